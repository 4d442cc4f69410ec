# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the staged files of the Debian package, before they
# are packed: what a package built with Debian's own tools has and CPack does not do.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
if(NOT CPACK_TAVREL_GZIP)
    message(FATAL_ERROR "gzip is needed to build the Debian package")
endif()

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")

# -9n: the smallest file, and no name or time stamp in it, so the same input packs the same.
function(compress file)
    execute_process(COMMAND "${CPACK_TAVREL_GZIP}" -9nf "${file}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "gzip ${file} exited with ${rc}")
    endif()
endfunction()

# The package's changelog: the version being packaged, by whom and when.
file(COPY_FILE "${CPACK_TAVREL_CHANGELOG}" "${doc}/changelog.Debian")
compress("${doc}/changelog.Debian")

# What lintian is told to pass over, each with the reason (packaging/README.md).
file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
file(COPY_FILE "${CPACK_TAVREL_LINTIAN_OVERRIDES}"
     "${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")

# Man pages are installed compressed.
file(GLOB_RECURSE pages "${root}/share/man/*")
foreach(page ${pages})
    if(NOT page MATCHES "\\.gz$")
        compress("${page}")
    endif()
endforeach()

# CPack strips the program already; what strip keeps by default, the compiler's version notes
# (.comment) and .note, nothing at run time reads.
if(CPACK_TAVREL_STRIP)
    file(GLOB programs "${root}/bin/*")
    foreach(program ${programs})
        execute_process(COMMAND "${CPACK_TAVREL_STRIP}" --remove-section=.comment
                                --remove-section=.note "${program}" RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "strip ${program} exited with ${rc}")
        endif()
    endforeach()
endif()
