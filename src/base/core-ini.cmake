# Shared number helpers, atomic file writes, the encoding records and the INI store.
target_sources(vidarro_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/util/Numbers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/util/AtomicFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ffargs/EncodingParams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings/QepMemIniFile.cpp
)
