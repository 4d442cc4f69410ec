#!/usr/bin/env bash
# Builds the test configuration (Debug, toolkit asserts on) and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/tools/install-deps.sh" g++ cmake make pkg-config libwxgtk3.2-dev \
    libgtest-dev libgmock-dev xvfb xauth desktop-file-utils appstream
build="$here/build-test"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVREL_TESTS=ON >/dev/null
cmake --build "$build" -j2
cd "$build"
ctest --output-on-failure
