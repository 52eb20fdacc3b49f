vidarro_add_base_library(vidarro_media
    SOURCES
        media/VideoFileInfo.cpp
    DEPS
        vidarro_core
)
