# TAVREL_HARDEN: the hardening a Debian package is built with (what dpkg-buildflags gives with
# hardening=+all): stack protection, glibc's checked string and memory functions, position-
# independent code, and relocations made read-only before the program starts. Every target gets
# it, as the program links the project's libraries. The sanitizer and fuzzing builds have their
# own instrumentation and go without.
if(TAVREL_HARDEN AND NOT TAVREL_SANITIZE AND NOT TAVREL_FUZZ)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    # glibc checks buffer sizes only in optimised code and warns in every file of a build that
    # is not; a compiler that defines the macro itself gets this value instead.
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
