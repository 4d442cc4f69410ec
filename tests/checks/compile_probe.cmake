# Builds one probe target and checks the outcome: cmake -DBUILD_DIR=... -DTARGET=...
# -DEXPECT=compiles|fails [-DMESSAGE=regex] -P compile_probe.cmake. A probe expected to fail
# must fail with MESSAGE in the compiler's output, so it cannot pass on some other error.
cmake_policy(VERSION 3.25)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${TARGET}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(EXPECT STREQUAL "compiles")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${TARGET} did not compile (exit ${rc})")
    endif()
elseif(EXPECT STREQUAL "fails")
    if(rc EQUAL 0)
        message(FATAL_ERROR "${TARGET} compiled, but it must not")
    endif()
    if(NOT out MATCHES "${MESSAGE}")
        message(FATAL_ERROR "${TARGET} failed, but not with /${MESSAGE}/")
    endif()
else()
    message(FATAL_ERROR "EXPECT must be compiles or fails, not '${EXPECT}'")
endif()
