# Application parameters, folder layout, tool locators and the command-line options record.
target_sources(vidarro_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/app/AppParams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/AppRoot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/FontParams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/RunParams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/ToolLocators.cpp
)
