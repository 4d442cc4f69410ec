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
                "${share}/doc/tavrel/guide.md" "${share}/doc/tavrel/example/show.tbl"
                "${share}/doc/tavrel/copyright")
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

    elseif(TAVREL_CHECK STREQUAL "licence")
        # LICENSE is the MIT licence of the vendor, and the installed copyright file and the
        # metainfo say the same.
        file(READ "${SOURCE_DIR}/LICENSE" license)
        if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([0-9]+) ([^\n]+)\n\n(.*)$")
            fail("LICENSE does not start with the MIT title and one copyright line")
        endif()
        set(year "${CMAKE_MATCH_1}")
        set(holder "${CMAKE_MATCH_2}")
        string(STRIP "${CMAKE_MATCH_3}" terms)
        if(NOT holder STREQUAL VENDOR)
            fail("LICENSE: the copyright holder is '${holder}', the vendor '${VENDOR}'")
        endif()
        if(NOT terms MATCHES "^Permission is hereby granted, free of charge," OR NOT terms MATCHES
           "IN NO EVENT SHALL THE\nAUTHORS OR COPYRIGHT HOLDERS BE LIABLE")
            fail("LICENSE does not hold the MIT terms")
        endif()

        # The copyright file, paragraph by paragraph (an empty line ends one).
        set(copyright "${share}/doc/tavrel/copyright")
        file(READ "${copyright}" text)
        string(REGEX REPLACE "\n\n+" "\n\n" text "${text}")
        string(REPLACE ";" "\\;" text "${text}")
        string(REPLACE "\n\n" ";" paragraphs "${text}")
        list(GET paragraphs 0 header)
        if(NOT header MATCHES
           "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n")
            fail("${copyright}: not in the machine-readable format: ${header}")
        endif()
        set(files_all "")
        set(mit_text "")
        foreach(paragraph ${paragraphs})
            string(STRIP "${paragraph}" paragraph)
            if(paragraph MATCHES "^Files: \\*\n")
                set(files_all "${paragraph}")
            elseif(paragraph MATCHES "^License: MIT\n(.*)$")
                # The text: each line indented by one space, " ." for an empty line.
                set(mit_text "\n${CMAKE_MATCH_1}")
                string(REPLACE "\n .\n" "\n\n" mit_text "${mit_text}")
                string(REPLACE "\n " "\n" mit_text "${mit_text}")
                string(STRIP "${mit_text}" mit_text)
            endif()
        endforeach()
        if(NOT files_all STREQUAL "Files: *\nCopyright: ${year} ${holder}\nLicense: MIT")
            fail("${copyright}: the files are not given as MIT, ${year} ${holder}: '${files_all}'")
        endif()
        if(NOT mit_text STREQUAL terms)
            fail("${copyright}: the MIT text differs from LICENSE:\n${mit_text}")
        endif()

        file(READ "${metainfo}" meta_text)
        if(NOT meta_text MATCHES "<project_license>MIT</project_license>")
            fail("${metainfo} does not give MIT as the project's licence")
        endif()
        # The metadata's own licence has its paragraph in the copyright file.
        if(NOT meta_text MATCHES "<metadata_license>([^<]+)</metadata_license>")
            fail("${metainfo} has no metadata_license")
        endif()
        set(meta_license "${CMAKE_MATCH_1}")
        file(READ "${copyright}" text)
        if(NOT text MATCHES "\nFiles: data/${APP_ID}\\.metainfo\\.xml\\.in\n[^\n]+\nLicense: ${meta_license}\n"
           OR NOT text MATCHES "\nLicense: ${meta_license}\n [^\n]")
            fail("${copyright} does not give the metainfo's licence ${meta_license}")
        endif()
        message("MIT, ${year} ${holder}; metadata ${meta_license}")

    elseif(TAVREL_CHECK STREQUAL "databases")
        # The install of install_files, a direct one, registered the file type and the desktop
        # entry in the caches of its data folder, with whichever tools are installed.
        find_program(mime_tool update-mime-database NO_CACHE)
        find_program(desktop_tool update-desktop-database NO_CACHE)
        if(NOT mime_tool AND NOT desktop_tool)
            message("${skip_marker} neither update-mime-database nor update-desktop-database "
                    "is installed")
            return()
        endif()
        set(mime_cache "${share}/mime/globs2")
        set(desktop_cache "${share}/applications/mimeinfo.cache")
        if(mime_tool)
            if(NOT EXISTS "${mime_cache}")
                fail("the install did not build the MIME database: no ${mime_cache}")
            endif()
            file(STRINGS "${mime_cache}" globs REGEX "application/x-tavrel-table")
            if(NOT globs MATCHES ":application/x-tavrel-table:\\*\\.tbl")
                fail("${mime_cache} gives *.tbl no type: ${globs}")
            endif()
        endif()
        if(desktop_tool)
            if(NOT EXISTS "${desktop_cache}")
                fail("the install did not build the desktop database: no ${desktop_cache}")
            endif()
            file(STRINGS "${desktop_cache}" handlers REGEX "^application/x-tavrel-table=")
            string(REPLACE "\\;" ";" handlers "${handlers}")
            if(NOT handlers MATCHES "=(.*;)?${APP_ID}\\.desktop;")
                fail("${desktop_cache} gives application/x-tavrel-table no ${APP_ID}.desktop: "
                     "${handlers}")
            endif()
        endif()

        # A staged install, as a package build makes, carries no caches.
        set(staged "${PREFIX}-staged")
        file(REMOVE_RECURSE "${staged}")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${staged}"
                                "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
                        RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            fail("cmake --install with DESTDIR exited with ${rc}")
        endif()
        if(NOT EXISTS "${staged}/usr/share/mime/packages/tavrel.xml")
            fail("the staged install is not in ${staged}")
        endif()
        foreach(cache "${staged}/usr/share/mime/globs2" "${staged}/usr/share/mime/mime.cache"
                "${staged}/usr/share/applications/mimeinfo.cache")
            if(EXISTS "${cache}")
                fail("a staged install built ${cache}")
            endif()
        endforeach()
        message("caches built by the direct install, none by the staged one")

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

# The licence. LICENSE holds the MIT text and the copyright line; the installed copyright file
# is that text in the machine-readable form Debian asks for (packaging/copyright.in), so the two
# cannot differ.
set(TAVREL_VENDOR "Korvell, Inc")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE tavrel_license)
if(NOT tavrel_license MATCHES "^MIT License\n\nCopyright \\(c\\) ([0-9]+ [^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE: expected the MIT licence with one copyright line")
endif()
set(TAVREL_COPYRIGHT "${CMAKE_MATCH_1}")
set(tavrel_mit_text "${CMAKE_MATCH_2}")
if(NOT TAVREL_COPYRIGHT MATCHES " ${TAVREL_VENDOR}$")
    message(FATAL_ERROR "LICENSE: the copyright holder is not ${TAVREL_VENDOR}: ${TAVREL_COPYRIGHT}")
endif()
# In a copyright file a licence text is indented by one space and an empty line is " .".
string(REPLACE "\n\n" "\n.\n" tavrel_mit_text "${tavrel_mit_text}")
string(REPLACE "\n" "\n " TAVREL_MIT_TEXT " ${tavrel_mit_text}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/data/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A direct install registers the *.tbl type and the desktop entry that opens it in the caches of
# the data folder it installs into, when the tools are there: without that, an install into
# ~/.local gives the file manager neither the type nor the program to open it with until
# something else rebuilds the caches. A staged install (DESTDIR: cpack, a distribution's package
# build) leaves the caches out of the package; the package manager's triggers rebuild them.
install(CODE "set(tavrel_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
        if(IS_ABSOLUTE "${tavrel_datadir}")
            set(tavrel_share "${tavrel_datadir}")
        else()
            set(tavrel_share "${CMAKE_INSTALL_PREFIX}/${tavrel_datadir}")
        endif()
        foreach(tool_dir "update-mime-database:mime" "update-desktop-database:applications")
            string(REPLACE ":" ";" tool_dir "${tool_dir}")
            list(GET tool_dir 0 tool)
            list(GET tool_dir 1 dir)
            find_program(tavrel_tool_path ${tool} NO_CACHE)
            if(NOT tavrel_tool_path)
                message(STATUS "Not found, not run: ${tool} ${tavrel_share}/${dir}")
                continue()
            endif()
            message(STATUS "Updating: ${tavrel_share}/${dir}")
            execute_process(COMMAND "${tavrel_tool_path}" "${tavrel_share}/${dir}"
                            RESULT_VARIABLE rc)
            if(NOT rc EQUAL 0)
                message(WARNING "${tool} ${tavrel_share}/${dir} exited with ${rc}; *.tbl files "
                                "may not open in Tavrel until it is run")
            endif()
            unset(tavrel_tool_path)
        endforeach()
    endif()
]])

# --- The Debian package: cpack -G DEB ----------------------------------------------------------
# lintian reports no errors on the package. What it still says, and why, is in
# packaging/README.md; the package_lintian test runs it on every test run where it is installed.
#
# One name and one address: a comma in the Maintainer field separates contacts, so
# "Korvell, Inc <...>" reads as two, the first without an address.
set(tavrel_maintainer_doc "Maintainer field of the Debian package: Name <address>, no comma")
set(TAVREL_PACKAGE_MAINTAINER "Korvell Inc <tavrel@korvell.com>"
    CACHE STRING "${tavrel_maintainer_doc}")
# A build folder configured before keeps the old default, with the comma, in its cache.
if(TAVREL_PACKAGE_MAINTAINER STREQUAL "Korvell, Inc <tavrel@korvell.com>")
    set(TAVREL_PACKAGE_MAINTAINER "Korvell Inc <tavrel@korvell.com>"
        CACHE STRING "${tavrel_maintainer_doc}" FORCE)
endif()
if(NOT TAVREL_PACKAGE_MAINTAINER MATCHES "^[^,<>]+ <[^,<>@ ]+@[^,<> ]+>$")
    message(FATAL_ERROR "TAVREL_PACKAGE_MAINTAINER: expected 'Name <address>' without a comma, "
                        "got '${TAVREL_PACKAGE_MAINTAINER}'")
endif()
set(TAVREL_DEBIAN_REVISION 1)
set(TAVREL_DEBIAN_VERSION ${TAVREL_RELEASE}-${TAVREL_DEBIAN_REVISION})

# The package's changelog entry is dated with the release, in the form "Tue, 15 Dec 2026
# 00:00:00 +0000". The day of the week by Sakamoto's method, 0 being Sunday.
if(NOT TAVREL_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "TAVREL_RELEASE_DATE: expected YYYY-MM-DD, got '${TAVREL_RELEASE_DATE}'")
endif()
set(year ${CMAKE_MATCH_1})
set(month ${CMAKE_MATCH_2})
set(day ${CMAKE_MATCH_3})
set(day_2 ${CMAKE_MATCH_3})
string(REGEX REPLACE "^0" "" month "${month}")
string(REGEX REPLACE "^0" "" day "${day}")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR month_index "${month} - 1")
list(GET month_offsets ${month_index} month_offset)
if(month LESS 3)
    math(EXPR year_for_day "${year} - 1")
else()
    set(year_for_day ${year})
endif()
math(EXPR weekday "(${year_for_day} + ${year_for_day} / 4 - ${year_for_day} / 100 \
                   + ${year_for_day} / 400 + ${month_offset} + ${day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
list(GET weekday_names ${weekday} weekday)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET month_names ${month_index} month_name)
set(TAVREL_RELEASE_DATE_RFC2822 "${weekday}, ${day_2} ${month_name} ${year} 00:00:00 +0000")
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in
               ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VENDOR "${TAVREL_VENDOR}")
set(CPACK_PACKAGE_VERSION ${TAVREL_RELEASE})
set(CPACK_PACKAGE_CONTACT ${TAVREL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TAVREL_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAVREL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "editor for show cue tables and their cue lists
Tavrel edits the cue table of a theatre or event show in a grid: each row is a
cue, each column plain text, a file path, a date or a timecode at 30 frames per
second. Every save writes the table file and, beside it, a cue list in which
every timecode is packed into one 32-bit number for the playback equipment.")
# What Debian's own packaging does that CPack does not: the changelog, compressed man pages, no
# compiler notes in the program. Done on the staged files just before they are packed.
find_program(TAVREL_GZIP gzip)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/deb_staging.cmake)
set(CPACK_TAVREL_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
set(CPACK_TAVREL_LINTIAN_OVERRIDES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides)
set(CPACK_TAVREL_GZIP ${TAVREL_GZIP})
set(CPACK_TAVREL_STRIP ${CMAKE_STRIP})
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)

# --- Tests of the installed files --------------------------------------------------------------
if(TAVREL_TESTS)
    set(tavrel_check_prefix ${CMAKE_BINARY_DIR}/install-check)
    string(REPLACE ";" "," tavrel_icon_sizes_csv "${TAVREL_ICON_SIZES}")
    set(tavrel_check_args
        -DPREFIX=${tavrel_check_prefix} -DBUILD_DIR=${CMAKE_BINARY_DIR}
        -DAPP_ID=${TAVREL_APP_ID} -DVERSION=${TAVREL_RELEASE}
        -DICON_SIZES=${tavrel_icon_sizes_csv} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
        "-DVENDOR=${TAVREL_VENDOR}")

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
    # The licence, and the caches a direct install builds; these find what they need themselves.
    foreach(check licence databases)
        add_test(NAME install_${check}
                 COMMAND ${CMAKE_COMMAND} ${tavrel_check_args} -DTAVREL_CHECK=${check}
                         -P ${CMAKE_CURRENT_LIST_FILE})
        set_tests_properties(install_${check} PROPERTIES
                             FIXTURES_REQUIRED tavrel_installed
                             SKIP_REGULAR_EXPRESSION "TAVREL-SKIP:")
    endforeach()

    # Every place that shows the version agrees with the project version.
    add_test(NAME package_version
             COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                     -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPROGRAM=$<TARGET_FILE:tavrel>
                     -P ${CMAKE_SOURCE_DIR}/tests/package/version_check.cmake)

    # The Debian package of this build, checked by lintian (skipped where it is not installed).
    # It packs the test build rather than a Release build of its own: what lintian checks is the
    # packaging (control fields, copyright, changelog, man page, permissions, the libraries the
    # program needs), which is the same; only the compiler's optimisation differs, which lintian
    # does not see. cpack builds the target "preinstall" first, so it takes the build tree's lock.
    add_test(NAME package_lintian
             COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/lintian_check.sh ${CMAKE_CPACK_COMMAND}
                     ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/package-check
                     ${TAVREL_DEBIAN_VERSION})
    set_tests_properties(package_lintian PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600
                                                    RESOURCE_LOCK tavrel_build_tree)
endif()
