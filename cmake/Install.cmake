# Install.cmake -- what `cmake --install` puts where, and the Debian package cpack builds of it.
# The icons are drawn by the life50-board just built; the manual pages go in compressed.
include(GNUInstallDirs)

set(LIFE50_DATA ${PROJECT_SOURCE_DIR}/data)
set(LIFE50_ICON_SIZES 16 32 48 64 128 256)
set(LIFE50_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/life50)

# The menu puts life50 among the games, and Debian keeps games' programs in games/.
set(LIFE50_GAMESDIR games)
install(TARGETS life50 life50-board RUNTIME DESTINATION ${LIFE50_GAMESDIR})

set(generated)
foreach(size ${LIFE50_ICON_SIZES})
    set(icon ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/life50.png)
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
                       COMMAND life50-board icon ${icon} --size ${size}
                       DEPENDS life50-board
                       COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
    # The board files' type has an icon of its own: another pattern on the same grid.
    set(typeicon ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/mimetypes/application-x-life50-board.png)
    add_custom_command(OUTPUT ${typeicon}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/mimetypes
                       COMMAND life50-board icon ${typeicon} --size ${size} --pattern ${LIFE50_DATA}/board-icon.cells
                       DEPENDS life50-board ${LIFE50_DATA}/board-icon.cells
                       COMMENT "Drawing the ${size}x${size} board file icon" VERBATIM)
    install(FILES ${typeicon} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/mimetypes)
    list(APPEND generated ${icon} ${typeicon})
endforeach()

# gzip -n keeps the name and time out of the archive, so that builds give the same bytes.
find_program(GZIP gzip REQUIRED)
foreach(page life50.6 life50-board.1 changelog)
    set(packed ${PROJECT_BINARY_DIR}/share/${page}.gz)
    add_custom_command(OUTPUT ${packed}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/share
                       COMMAND sh -c "${GZIP} -9n < \"$0\" > \"$1\"" ${LIFE50_DATA}/${page} ${packed}
                       DEPENDS ${LIFE50_DATA}/${page} VERBATIM)
    list(APPEND generated ${packed})
endforeach()
add_custom_target(life50-data ALL DEPENDS ${generated})
# Whatever builds the program builds all that its install takes (./run builds the two programs
# alone): the icons and the compressed pages.
add_dependencies(life50 life50-data)

install(FILES ${PROJECT_BINARY_DIR}/share/life50.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/share/life50-board.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The board files' type, so that file managers offer life50 for boards alone.
install(FILES ${LIFE50_DATA}/life50.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
# The menu entry and the thumbnailer name their programs by the paths they are installed at,
# known only at install time (`cmake --install --prefix` may move them): a menu's or a file
# manager's PATH need not hold games' folder.
install(CODE "
    set(LIFE50 \"\${CMAKE_INSTALL_PREFIX}/${LIFE50_GAMESDIR}/life50\")
    set(LIFE50_BOARD \"\${CMAKE_INSTALL_PREFIX}/${LIFE50_GAMESDIR}/life50-board\")
    configure_file(\"${LIFE50_DATA}/life50.desktop\" \"${PROJECT_BINARY_DIR}/share/life50.desktop\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/applications\"
         TYPE FILE FILES \"${PROJECT_BINARY_DIR}/share/life50.desktop\")
    configure_file(\"${LIFE50_DATA}/life50.thumbnailer\" \"${PROJECT_BINARY_DIR}/share/life50.thumbnailer\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/thumbnailers\"
         TYPE FILE FILES \"${PROJECT_BINARY_DIR}/share/life50.thumbnailer\")")
# The census as a Slurm job array, for those who run it on a cluster.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/slurm-census.sh
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/life50)
install(FILES ${LIFE50_DATA}/org.example.life50.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${LIFE50_DATA}/copyright ${PROJECT_BINARY_DIR}/share/changelog.gz
        DESTINATION ${LIFE50_DOCDIR})
# For a user, the manual pages and life50-board's guide with its picture; the README is the
# source tree's, its links and commands are of the tree.
install(FILES ${PROJECT_SOURCE_DIR}/docs/life50-board.md ${PROJECT_SOURCE_DIR}/docs/board-glider.gif
        DESTINATION ${LIFE50_DOCDIR})

# The Debian package: the runtime dependencies come from the binaries (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME life50)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "life50 maintainers <maintainers@life50.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "paint and step a two-state cellular automaton on a 50 x 50 field")
# cpack puts the summary first; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "life50 is a full-screen editor for a cellular automaton on a 50 x 50 field
whose edges wrap around: paint cells with the pointer, step generations,
view the field as a wallpaper picture and keep it in a board file. It looks
like a 640 x 480, 16-colour program with Polish texts, in a window scaled by
whole factors, with the mouse or a keyboard-driven pointer.
.
life50-board makes, shows and runs board files and tells how a field ends. It
imports patterns in RLE, plaintext, Life 1.05 and Life 1.06, gzip-compressed
too, exports RLE, plaintext and Life 1.06, and draws a board as a PNG of the
screen or its generations as an animated GIF.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# As the menu entry's category: Game.
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
