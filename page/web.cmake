# web.cmake -- the browser build (emcmake): the page program and its static files
# The top level includes it after the system's modules, in place of the native programs.
# The program twice: life50 with WebAssembly SIMD, life50-plain for browsers without it (the
# page loads the one the browser can run).
foreach(variant simd plain)
    set(page life50)
    if(variant STREQUAL plain)
        set(page life50-plain)
    endif()
    add_executable(${page} programs/life50-web.cpp)
    target_link_libraries(${page} PRIVATE automaton-lanes-${variant} control host-web board-pattern)
    # Asyncify lets the polling loop hand control back to the browser; the loop's calls into
    # the host are direct, so indirect calls need no instrumenting.
    target_link_options(${page} PRIVATE -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sEXIT_RUNTIME
                        -sENVIRONMENT=web -sFORCE_FILESYSTEM
                        "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']")
    # The site: the page's files and nothing else of the build, for any static host.
    set_target_properties(${page} PROPERTIES SUFFIX ".js"
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
endforeach()

# The page's own files go beside the program (copied again whenever they change).
set(site_pages index.html inputs.js page.js page.css icon.svg manifest.webmanifest sw.js
    examples/pair.rle examples/pairs.rle examples/scatter.rle examples/growth.rle)
foreach(page ${site_pages})
    configure_file(${PROJECT_SOURCE_DIR}/page/${page} ${CMAKE_BINARY_DIR}/site/${page} COPYONLY)
endforeach()
# Each file also precompressed (gzip -9, no name or time in it), for servers that send a
# file's .gz to browsers that take gzip (scripts/serve-web.py does).
set(site_files ${site_pages} life50.js life50.wasm life50-plain.js life50-plain.wasm)
add_custom_target(site-gzip ALL
                  COMMAND gzip -9 -n -k -f ${site_files}
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/site
                  DEPENDS life50 life50-plain
                  COMMENT "The site's files precompressed")
