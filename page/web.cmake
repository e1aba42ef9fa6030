# web.cmake -- the browser build (emcmake): the page program and its static files
# The top level includes it after the system's modules, in place of the native programs.
add_executable(life50 programs/life50-web.cpp)
target_link_libraries(life50 PRIVATE automaton control host-web board-pattern)
# Asyncify lets the polling loop hand control back to the browser; the loop's calls into the
# host are direct, so indirect calls need no instrumenting.
target_link_options(life50 PRIVATE -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sEXIT_RUNTIME
                    -sENVIRONMENT=web -sFORCE_FILESYSTEM
                    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']")
# The site: the page's files and nothing else of the build, for any static host.
set_target_properties(life50 PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

# The page's own files go beside the program (copied again whenever they change).
set(site_pages index.html inputs.js page.js page.css icon.svg manifest.webmanifest sw.js
    examples/pair.rle examples/pairs.rle examples/scatter.rle examples/growth.rle)
foreach(page ${site_pages})
    configure_file(${PROJECT_SOURCE_DIR}/page/${page} ${CMAKE_BINARY_DIR}/site/${page} COPYONLY)
endforeach()
# The icon as PNGs too, for the app manifest (browsers install an app by a PNG icon).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(site_icons)
foreach(scale 4 12)
    math(EXPR side "46 * ${scale}")
    set(icon ${CMAKE_BINARY_DIR}/site/icon-${side}.png)
    add_custom_command(OUTPUT ${icon}
                       COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/icon-png.py
                               ${PROJECT_SOURCE_DIR}/page/icon.svg ${scale} ${icon}
                       DEPENDS ${PROJECT_SOURCE_DIR}/page/icon.svg ${PROJECT_SOURCE_DIR}/scripts/icon-png.py)
    list(APPEND site_icons ${icon})
endforeach()
# Each file also precompressed (gzip -9, no name or time in it), for servers that send a
# file's .gz to browsers that take gzip (scripts/serve-web.py does).
set(site_files ${site_pages} life50.js life50.wasm icon-184.png icon-552.png)
add_custom_target(site-gzip ALL
                  COMMAND gzip -9 -n -k -f ${site_files}
                  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/site
                  DEPENDS life50 ${site_icons}
                  COMMENT "The site's files precompressed")
