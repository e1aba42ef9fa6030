# web.cmake -- the browser build (emcmake): the page program and its static files
# The top level includes it after the system's modules, in place of the native programs.
add_executable(life50 programs/life50-web.cpp)
target_link_libraries(life50 PRIVATE control host-web)
# Asyncify lets the polling loop hand control back to the browser; the loop's calls into the
# host are direct, so indirect calls need no instrumenting.
target_link_options(life50 PRIVATE -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sEXIT_RUNTIME
                    -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js
                    "-sEXPORTED_RUNTIME_METHODS=['FS']")
set_target_properties(life50 PROPERTIES SUFFIX ".js")

# The page's own files go beside the program (copied again whenever they change).
foreach(page index.html page.js page.css)
    configure_file(${PROJECT_SOURCE_DIR}/platform/hosts/web/${page} ${CMAKE_BINARY_DIR}/${page} COPYONLY)
endforeach()
