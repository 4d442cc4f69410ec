# TAVREL_SANITIZE: every target, tests included, built with AddressSanitizer (leaks too) and
# UndefinedBehaviorSanitizer. Undefined behaviour stops the program instead of being reported
# and passed over, so a test that hits it fails.
if(TAVREL_SANITIZE)
    set(TAVREL_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${TAVREL_SANITIZE_FLAGS})
    add_link_options(${TAVREL_SANITIZE_FLAGS})
endif()
