vidarro_add_base_library(vidarro_core
    SOURCES
        app/Version.cpp
    DEPS
        ZLIB::ZLIB
)
