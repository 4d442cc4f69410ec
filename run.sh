#!/usr/bin/env bash
# Builds the editor (Release, into build/) and starts it with the given arguments.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/tools/install-deps.sh" g++ cmake make pkg-config libwxgtk3.2-dev
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j2 --target tavrel
exec "$here/build/tavrel" "$@"
