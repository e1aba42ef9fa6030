# giflib-windows.cmake -- giflib for the Windows build, from Debian's source of the version
# this machine has (scripts/debian-source.sh, once into the build folder): GIF::GIF
execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-source.sh libgif-dev ${CMAKE_BINARY_DIR}/debian-sources
    OUTPUT_VARIABLE LIFE50_GIFLIB OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
    message(FATAL_ERROR "giflib's Debian source could not be fetched")
endif()
# The library's own files, as its Makefile builds them; its warnings are not ours.
add_library(giflib STATIC
    ${LIFE50_GIFLIB}/dgif_lib.c
    ${LIFE50_GIFLIB}/egif_lib.c
    ${LIFE50_GIFLIB}/gifalloc.c
    ${LIFE50_GIFLIB}/gif_err.c
    ${LIFE50_GIFLIB}/gif_font.c
    ${LIFE50_GIFLIB}/gif_hash.c
    ${LIFE50_GIFLIB}/openbsd-reallocarray.c
    ${LIFE50_GIFLIB}/quantize.c)
set_target_properties(giflib PROPERTIES C_STANDARD 99 C_EXTENSIONS ON)
target_compile_options(giflib PRIVATE -w)
target_include_directories(giflib SYSTEM PUBLIC ${LIFE50_GIFLIB})
add_library(GIF::GIF ALIAS giflib)
