# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DPROGRAM=... -P version_check.cmake
#
# Every place that shows the program's version derives it from the one project version in
# CMakeLists.txt, read here from the source, not from CMake's variables:
#   the window title      "Tavrel Ver<major>.<minor> ["                 (tavrel_version.h)
#   the About box         "Tavrel ver<major>.<minor>.<patch>.<build>"   (tavrel_version.h)
#   the release           <major>.<minor>.<patch>: the AppStream metainfo, the man page, the
#                         Debian package and its changelog
# and the release date is the same in the metainfo, the man page and the changelog.
cmake_policy(VERSION 3.25)

# One quoted argument each, so a semicolon in a text stays one.
function(fail text)
    message(FATAL_ERROR "${text}")
endfunction()

# The one line of a file that matches a pattern.
function(one_line file pattern out)
    if(NOT EXISTS "${file}")
        fail("missing: ${file}")
    endif()
    file(STRINGS "${file}" lines REGEX "${pattern}")
    list(LENGTH lines count)
    if(NOT count EQUAL 1)
        fail("${file}: expected one line matching '${pattern}', found ${count}: ${lines}")
    endif()
    # file(STRINGS) escapes a line's semicolons to keep it one list element.
    string(REPLACE "\\;" ";" lines "${lines}")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        fail("${what}: '${actual}', expected '${expected}'")
    endif()
    message("${what}: ${actual}")
endfunction()

# The source of truth.
file(READ "${SOURCE_DIR}/CMakeLists.txt" lists)
if(NOT lists MATCHES
   "\nproject\\(tavrel VERSION ([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)[ )]")
    fail("CMakeLists.txt: no four-part project version")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(patch ${CMAKE_MATCH_3})
set(build ${CMAKE_MATCH_4})
set(release "${major}.${minor}.${patch}")
if(NOT lists MATCHES "\nset\\(TAVREL_RELEASE_DATE ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)")
    fail("CMakeLists.txt: no TAVREL_RELEASE_DATE")
endif()
set(date ${CMAKE_MATCH_1})
message("project version ${major}.${minor}.${patch}.${build}, released ${date}")

# The header the title and the About box are built from.
set(header "${BUILD_DIR}/generated/tavrel_version.h")
foreach(part MAJOR:${major} MINOR:${minor} PATCH:${patch} BUILD:${build})
    string(REPLACE ":" ";" part "${part}")
    list(GET part 0 name)
    list(GET part 1 value)
    one_line("${header}" "^#define TAVREL_VERSION_${name} " line)
    string(REGEX REPLACE "^#define TAVREL_VERSION_${name} +" "" line "${line}")
    expect("TAVREL_VERSION_${name}" "${line}" "${value}")
endforeach()
one_line("${header}" "^#define TAVREL_SHORT_VERSION " line)
expect("TAVREL_SHORT_VERSION" "${line}" "#define TAVREL_SHORT_VERSION \"${major}.${minor}\"")

# The program: the title is one string literal; the About box formats the four numbers above.
# (Each is looked up on its own: an unmatched "[" keeps a CMake list from splitting.)
file(STRINGS "${PROGRAM}" title REGEX "Tavrel Ver")
expect("title text in the program" "${title}" "Tavrel Ver${major}.${minor} [")
file(STRINGS "${PROGRAM}" about REGEX "Tavrel ver")
expect("About text in the program" "${about}" "Tavrel ver%d.%d.%d.%d")

# The AppStream metainfo: the newest release comes first.
file(GLOB metainfo "${BUILD_DIR}/data/*.metainfo.xml")
file(READ "${metainfo}" meta_text)
if(NOT meta_text MATCHES "<release version=\"([^\"]*)\" date=\"([^\"]*)\"")
    fail("${metainfo}: no release")
endif()
expect("metainfo release" "${CMAKE_MATCH_1}" "${release}")
expect("metainfo release date" "${CMAKE_MATCH_2}" "${date}")

# The man page's title line: .TH NAME SECTION DATE SOURCE MANUAL.
one_line("${BUILD_DIR}/data/tavrel.1" "^\\.TH " th)
if(NOT th MATCHES "^\\.TH TAVREL 1 \"([^\"]*)\" \"([^\"]*)\"")
    fail("tavrel.1: unexpected title line ${th}")
endif()
expect("man page date" "${CMAKE_MATCH_1}" "${date}")
expect("man page source" "${CMAKE_MATCH_2}" "Tavrel ${release}")

# The package: CPack's version and the Debian revision, and the changelog entry.
include("${BUILD_DIR}/CPackConfig.cmake")
expect("package version" "${CPACK_PACKAGE_VERSION}" "${release}")
set(deb_version "${release}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(changelog "${BUILD_DIR}/packaging/changelog.Debian")
one_line("${changelog}" "^tavrel " first)
expect("changelog entry" "${first}" "tavrel (${deb_version}) unstable; urgency=medium")
one_line("${changelog}" "^ -- " trailer)
if(NOT trailer MATCHES "^ -- [^<]+ <[^>]+>  (.+)$")
    fail("${changelog}: unexpected trailer line '${trailer}'")
endif()
set(changelog_date "${CMAKE_MATCH_1}")
# date(1) gives the day of the week independently of the build's own reckoning.
find_program(date_tool date NO_CACHE)
if(date_tool)
    execute_process(COMMAND "${date_tool}" -R -u -d "${date} 00:00:00 UTC"
                    OUTPUT_VARIABLE expected_date OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        fail("date -d '${date}' exited with ${rc}")
    endif()
    expect("changelog date" "${changelog_date}" "${expected_date}")
else()
    message("date(1) not found: the changelog date's day of the week is not checked")
endif()
