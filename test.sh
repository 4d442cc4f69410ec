#!/usr/bin/env bash
# Builds the test configuration (Debug, toolkit asserts on) and runs every test, two at a time.
# Each test case is a ctest test of its own (labels unit and gui); the GUI tests share X servers
# that ctest starts before them and stops after them. Examples, in build-test:
#   ctest -L unit            the unit tests only
#   ctest -R TypingTest      the tests whose names match
# ./test.sh --sanitize does the same in build-asan with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; any report fails the test it came from.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sanitize=0
case "${1:-}" in
"") ;;
--sanitize) sanitize=1 ;;
*)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac
"$here/tools/install-deps.sh" g++ cmake make pkg-config libwxgtk3.2-dev \
    libgtest-dev libgmock-dev libx11-dev libxtst-dev libxi-dev xvfb xauth xclip xdotool \
    desktop-file-utils appstream python3 clang-format lintian
if [ "$sanitize" -eq 0 ]; then
    build="$here/build-test"
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVREL_TESTS=ON >/dev/null
    cmake --build "$build" -j2
    cd "$build"
    ctest -j2 --output-on-failure
    exit
fi

build="$here/build-asan"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVREL_TESTS=ON -DTAVREL_SANITIZE=ON \
    >/dev/null
cmake --build "$build" -j2
# Leaks inside the toolkit's own libraries are theirs; the file names no code of ours.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$build"
ctest -j2 --output-on-failure
