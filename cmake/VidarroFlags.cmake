# The one compile configuration of every Vidarro target: an INTERFACE target that each target
# links privately (vidarro_set_flags does it).
get_filename_component(VIDARRO_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(VIDARRO_WERROR "Treat compiler warnings as errors" OFF)

add_library(vidarro_common_cfg INTERFACE)
target_compile_features(vidarro_common_cfg INTERFACE cxx_std_20)
target_compile_definitions(vidarro_common_cfg INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_USE_QSTRINGBUILDER
    QT_STRICT_ITERATORS
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_UP_TO=0x060400
    $<$<OR:$<CONFIG:Debug>,$<BOOL:$ENV{CI}>>:_GLIBCXX_ASSERTIONS>)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(vidarro_common_cfg INTERFACE
        -Wall -Wextra -pedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow)
    if(VIDARRO_WERROR)
        target_compile_options(vidarro_common_cfg INTERFACE -Werror)
    endif()
    if(VIDARRO_SANITIZE)
        target_compile_options(vidarro_common_cfg INTERFACE -fsanitize=address,undefined
            -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(vidarro_common_cfg INTERFACE -fsanitize=address,undefined)
    endif()
endif()

function(vidarro_set_flags target)
    target_link_libraries(${target} PRIVATE vidarro_common_cfg)
endfunction()
