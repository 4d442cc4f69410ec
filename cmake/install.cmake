# The desktop application around the editor: the window icon built into the program, what
# `cmake --install` puts where, the Debian package (`cpack -G DEB`), and, with TAVREL_TESTS,
# tests of the installed files.
#
# The same file also runs as a script (cmake -P) for those tests; that part comes first.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_policy(VERSION 3.25)
    # Script mode. TAVREL_CHECK names the check; PREFIX is the installation it looks at.
    # A check whose tool is missing prints the skip marker the test is registered with.
    set(skip_marker "TAVREL-SKIP:")

    function(fail)
        string(JOIN "" text ${ARGN})
        message(FATAL_ERROR "${text}")
    endfunction()

    # The value of the first "key=" line of a desktop entry.
    function(desktop_value file key out)
        file(STRINGS "${file}" lines REGEX "^${key}=")
        list(LENGTH lines count)
        if(NOT count EQUAL 1)
            fail("${file}: expected one ${key}= line, found ${count}")
        endif()
        string(REGEX REPLACE "^${key}=" "" value "${lines}")
        # file(STRINGS) escapes the semicolons of a line to keep it one list element.
        string(REPLACE "\\;" ";" value "${value}")
        set(${out} "${value}" PARENT_SCOPE)
    endfunction()

    # Runs a validator and fails on a non-zero exit or, when quiet_ok, on any output.
    function(run_validator quiet_ok)
        execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                        ERROR_VARIABLE err)
        message("${out}${err}")
        if(NOT rc EQUAL 0)
            fail("${ARGN} exited with ${rc}")
        endif()
        if(quiet_ok AND NOT "${out}${err}" STREQUAL "")
            fail("${ARGN} reported problems")
        endif()
    endfunction()

    set(share "${PREFIX}/share")
    set(desktop "${share}/applications/${APP_ID}.desktop")
    set(metainfo "${share}/metainfo/${APP_ID}.metainfo.xml")
    set(mime "${share}/mime/packages/tavrel.xml")
    set(man "${share}/man/man1/tavrel.1")

    if(TAVREL_CHECK STREQUAL "files")
        file(REMOVE_RECURSE "${PREFIX}")
        execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                        RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            fail("cmake --install exited with ${rc}")
        endif()

        foreach(path "${PREFIX}/bin/tavrel" "${desktop}" "${metainfo}" "${mime}" "${man}"
                "${share}/icons/hicolor/scalable/apps/tavrel.svg"
                "${share}/doc/tavrel/guide.md" "${share}/doc/tavrel/example/show.tbl")
            if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
                fail("not installed: ${path}")
            endif()
        endforeach()
        execute_process(COMMAND test -x "${PREFIX}/bin/tavrel" RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            fail("${PREFIX}/bin/tavrel is not executable")
        endif()

        # Each PNG is in the folder of its own size: the IHDR chunk holds width and height.
        string(REPLACE "," ";" sizes "${ICON_SIZES}")
        foreach(size ${sizes})
            set(png "${share}/icons/hicolor/${size}x${size}/apps/tavrel.png")
            if(NOT EXISTS "${png}")
                fail("not installed: ${png}")
            endif()
            file(READ "${png}" head LIMIT 24 HEX)
            string(SUBSTRING "${head}" 0 16 signature)
            string(SUBSTRING "${head}" 32 8 width)
            string(SUBSTRING "${head}" 40 8 height)
            math(EXPR width "0x${width}")
            math(EXPR height "0x${height}")
            if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size
               OR NOT height EQUAL size)
                fail("${png} is not a ${size}x${size} PNG (${width}x${height})")
            endif()
        endforeach()

        # The pieces name each other: the desktop entry starts the installed program with the
        # installed icon for the declared file type, and the metainfo launches that entry.
        desktop_value("${desktop}" Exec exec)
        desktop_value("${desktop}" Icon icon)
        desktop_value("${desktop}" MimeType types)
        if(NOT exec STREQUAL "tavrel %f")
            fail("Exec=${exec}: expected the installed program with one file")
        endif()
        if(NOT EXISTS "${share}/icons/hicolor/scalable/apps/${icon}.svg")
            fail("Icon=${icon} names no installed icon")
        endif()
        if(NOT types STREQUAL "application/x-tavrel-table;")
            fail("MimeType=${types}")
        endif()
        file(READ "${mime}" mime_text)
        if(NOT mime_text MATCHES "<mime-type type=\"application/x-tavrel-table\">"
           OR NOT mime_text MATCHES "<glob pattern=\"\\*\\.tbl\"/>")
            fail("${mime} does not give *.tbl the type application/x-tavrel-table")
        endif()
        file(READ "${metainfo}" meta_text)
        if(NOT meta_text MATCHES "<launchable type=\"desktop-id\">${APP_ID}\\.desktop</launchable>")
            fail("${metainfo} does not launch ${APP_ID}.desktop")
        endif()
        if(NOT meta_text MATCHES "<release version=\"${VERSION}\"")
            fail("${metainfo} has no release ${VERSION}")
        endif()
        file(READ "${man}" man_text)
        if(NOT man_text MATCHES "\"Tavrel ${VERSION}\"")
            fail("${man} does not carry version ${VERSION}")
        endif()
        message("installed into ${PREFIX}")

    elseif(TAVREL_CHECK STREQUAL "desktop")
        if(NOT TOOL)
            message("${skip_marker} desktop-file-validate is not installed")
            return()
        endif()
        run_validator(TRUE "${TOOL}" "${desktop}")

    elseif(TAVREL_CHECK STREQUAL "metainfo")
        if(NOT TOOL)
            message("${skip_marker} appstreamcli is not installed")
            return()
        endif()
        run_validator(FALSE "${TOOL}" validate --no-net "${metainfo}")

    elseif(TAVREL_CHECK STREQUAL "man")
        if(NOT TOOL)
            message("${skip_marker} groff is not installed")
            return()
        endif()
        # -ww: every warning; -z: no output, only the diagnostics.
        run_validator(TRUE "${TOOL}" -man -Tutf8 -ww -z "${man}")

    elseif(TAVREL_CHECK STREQUAL "mime")
        if(NOT TOOL)
            message("${skip_marker} update-mime-database is not installed")
            return()
        endif()
        # Builds a MIME database from the installed package file alone and looks the glob up.
        set(data_home "${PREFIX}-mime")
        set(db "${data_home}/mime")
        file(REMOVE_RECURSE "${data_home}")
        file(COPY "${mime}" DESTINATION "${db}/packages")
        run_validator(FALSE "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${data_home}"
                      "${TOOL}" "${db}")
        file(STRINGS "${db}/globs2" globs REGEX "application/x-tavrel-table")
        if(NOT globs MATCHES ":application/x-tavrel-table:\\*\\.tbl")
            fail("the MIME database gives *.tbl no type: ${globs}")
        endif()
        file(READ "${db}/subclasses" subclasses)
        if(NOT subclasses MATCHES "application/x-tavrel-table text/plain")
            fail("application/x-tavrel-table is not a kind of text/plain")
        endif()
        message("${globs}")

    else()
        fail("unknown check '${TAVREL_CHECK}'")
    endif()
    return()
endif()

include(GNUInstallDirs)

set(TAVREL_APP_ID com.korvell.Tavrel)
set(TAVREL_ICON_SIZES 16 24 32 48 64 128 256)
set(TAVREL_DATA ${CMAKE_SOURCE_DIR}/data)

# --- The window icon, built into the program ---------------------------------------------------
# Every PNG size becomes a byte array in a generated header, so the window has its icon wherever
# the program runs from, installed or not.
set(tavrel_icon_header ${CMAKE_BINARY_DIR}/generated/tavrel_icon_png.h)
set(tavrel_icon_arrays "")
set(tavrel_icon_table "")
foreach(size ${TAVREL_ICON_SIZES})
    set(png ${TAVREL_DATA}/icons/hicolor/${size}x${size}/apps/tavrel.png)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
    file(READ ${png} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REPEAT "0x..," 16 line)
    string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
    string(REGEX REPLACE "\n    $" "" bytes "${bytes}")
    string(APPEND tavrel_icon_arrays
           "inline const unsigned char kTavrelIcon${size}[] = {\n    ${bytes}\n};\n")
    string(APPEND tavrel_icon_table
           "    {${size}, kTavrelIcon${size}, sizeof kTavrelIcon${size}},\n")
endforeach()
file(CONFIGURE OUTPUT ${tavrel_icon_header} CONTENT
"// Generated by cmake/install.cmake from data/icons/hicolor/*/apps/tavrel.png. Do not edit.
#ifndef TAVREL_ICON_PNG_H
#define TAVREL_ICON_PNG_H

#include <cstddef>

struct TavrelIconPng
{
    int size;
    const unsigned char* data;
    std::size_t length;
};

${tavrel_icon_arrays}
inline const TavrelIconPng kTavrelIconPngs[] = {
${tavrel_icon_table}};

#endif
" @ONLY)
target_include_directories(tavrel_ui PRIVATE ${CMAKE_BINARY_DIR}/generated)

# --- Installation ------------------------------------------------------------------------------
configure_file(${TAVREL_DATA}/${TAVREL_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${TAVREL_APP_ID}.metainfo.xml @ONLY)
configure_file(${TAVREL_DATA}/tavrel.1.in ${CMAKE_BINARY_DIR}/data/tavrel.1 @ONLY)

install(TARGETS tavrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TAVREL_DATA}/${TAVREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAVREL_DATA}/tavrel-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tavrel.xml)
install(FILES ${CMAKE_BINARY_DIR}/data/${TAVREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/data/tavrel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${TAVREL_DATA}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/example/show.tbl
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/example)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.png")

# --- The Debian package: cpack -G DEB ----------------------------------------------------------
set(TAVREL_PACKAGE_MAINTAINER "Korvell, Inc <tavrel@korvell.com>"
    CACHE STRING "Maintainer field of the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VENDOR "Korvell, Inc")
set(CPACK_PACKAGE_VERSION ${TAVREL_RELEASE})
set(CPACK_PACKAGE_CONTACT ${TAVREL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAVREL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "editor for show cue tables and their cue lists
Tavrel edits the cue table of a theatre or event show in a grid: each row is a
cue, each column plain text, a file path, a date or a timecode at 30 frames per
second. Every save writes the table file and, beside it, a cue list in which
every timecode is packed into one 32-bit number for the playback equipment.")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)

# --- Tests of the installed files --------------------------------------------------------------
if(TAVREL_TESTS)
    set(tavrel_check_prefix ${CMAKE_BINARY_DIR}/install-check)
    string(REPLACE ";" "," tavrel_icon_sizes_csv "${TAVREL_ICON_SIZES}")
    set(tavrel_check_args
        -DPREFIX=${tavrel_check_prefix} -DBUILD_DIR=${CMAKE_BINARY_DIR}
        -DAPP_ID=${TAVREL_APP_ID} -DVERSION=${TAVREL_RELEASE}
        -DICON_SIZES=${tavrel_icon_sizes_csv})

    add_test(NAME install_files
             COMMAND ${CMAKE_COMMAND} ${tavrel_check_args} -DTAVREL_CHECK=files
                     -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(install_files PROPERTIES FIXTURES_SETUP tavrel_installed)

    find_program(TAVREL_DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(TAVREL_APPSTREAMCLI appstreamcli)
    find_program(TAVREL_GROFF groff)
    find_program(TAVREL_UPDATE_MIME_DATABASE update-mime-database)
    foreach(check desktop metainfo man mime)
        if(check STREQUAL "desktop")
            set(tool ${TAVREL_DESKTOP_FILE_VALIDATE})
        elseif(check STREQUAL "metainfo")
            set(tool ${TAVREL_APPSTREAMCLI})
        elseif(check STREQUAL "man")
            set(tool ${TAVREL_GROFF})
        else()
            set(tool ${TAVREL_UPDATE_MIME_DATABASE})
        endif()
        add_test(NAME install_${check}
                 COMMAND ${CMAKE_COMMAND} ${tavrel_check_args} -DTAVREL_CHECK=${check}
                         -DTOOL=${tool} -P ${CMAKE_CURRENT_LIST_FILE})
        set_tests_properties(install_${check} PROPERTIES
                             FIXTURES_REQUIRED tavrel_installed
                             SKIP_REGULAR_EXPRESSION "TAVREL-SKIP:")
    endforeach()
endif()
