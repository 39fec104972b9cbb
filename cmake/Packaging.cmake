# Installs the player (as asdplayer: "player" is too generic a name for a system) and
# asdtool with what a desktop needs (desktop entry, icon, file type, manual pages) and
# packs them as a Debian package: `make package`. asdgen, a developer's tool, stays out.
include(GNUInstallDirs)

set(resources ${PROJECT_SOURCE_DIR}/player/resources)
set(desktop ${resources}/desktop)
set(package_name asdplayer)
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${package_name})

install(PROGRAMS $<TARGET_FILE:player> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME asdplayer)
# A renamed program is installed as a plain file: strip it as install(TARGETS) strips.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/asdplayer\"
            RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
            message(FATAL_ERROR \"could not strip asdplayer\")
        endif()
    endif()")
install(TARGETS asdtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The asdtool commands that need FFmpeg or Qt Gui: asdtool runs this program for them.
install(TARGETS asdtool-media RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/asdplayer)

# The face and its artwork, where an installed player looks when "./player.skn" is missing.
install(FILES ${resources}/player.skn DESTINATION ${CMAKE_INSTALL_DATADIR}/asdplayer)
install(DIRECTORY ${resources}/skin DESTINATION ${CMAKE_INSTALL_DATADIR}/asdplayer
        FILES_MATCHING PATTERN "*.png")

install(FILES ${desktop}/asdplayer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/asdplayer.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The icon: the SVG, and PNGs rendered from it for the sizes menus and panels ask for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(kIconSizes 16 24 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS kIconSizes)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/asdplayer.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${desktop}/asdplayer.svg
        DEPENDS ${desktop}/asdplayer.svg
        COMMENT "Rendering the ${size}x${size} icon")
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${desktop}/asdplayer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the package's changelog are installed compressed, without a time stamp.
set(man_pages ${PROJECT_SOURCE_DIR}/player/shell/asdplayer.1
              ${PROJECT_SOURCE_DIR}/tools/asdtool/asdtool.1)
set(compressed_docs)
foreach(page IN LISTS man_pages)
    get_filename_component(name ${page} NAME)
    set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND gzip -9nc ${page} > ${gz}
        DEPENDS ${page}
        COMMENT "Compressing the manual page ${name}")
    list(APPEND compressed_docs ${gz})
    install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${changelog_gz}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
    COMMENT "Compressing the package changelog")
list(APPEND compressed_docs ${changelog_gz})
install(FILES ${changelog_gz} ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${package_doc_dir})
add_custom_target(desktop_files ALL DEPENDS ${icon_pngs} ${compressed_docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${package_name})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vehicle recorder player developers <player@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for the recordings of a two-camera vehicle recorder")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plays the ASD recordings of a vehicle recorder's SD card: front and rear\n\
video side by side with sound, the vehicle number and capture time, a\n\
speed gauge, a compass with the position and a graph of the G-sensor.\n\
The asdtool command reads the same recordings in a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: the fonts the face and the
# overlay draw with, and the window-system plugins of Qt.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, shared-mime-info")
include(CPack)
