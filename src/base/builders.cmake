# FFmpeg argument builders: filter chain, video and audio fragments, time range, the one-pass
# and two-pass strings, the preview strings and their runnable argument vectors.
vidarro_add_base_library(vidarro_builders
    SOURCES
        ffargs/ArgText.cpp
        ffargs/AudioArgs.cpp
        ffargs/BuildEnvironment.cpp
        ffargs/CommandLines.cpp
        ffargs/FFmpegEncoders.cpp
        ffargs/FilterArgs.cpp
        ffargs/PreviewArgs.cpp
        ffargs/RunnableArgs.cpp
        ffargs/VideoArgs.cpp
    DEPS
        vidarro_state
        vidarro_media
        vidarro_runner
        vidarro_core
)
