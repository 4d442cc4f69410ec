#!/bin/sh
# lintian_check.sh CPACK BUILD_DIR OUT_DIR VERSION
# Builds the Debian package of BUILD_DIR into OUT_DIR and runs lintian on it. Fails when lintian
# reports any error (E:), when the package's version is not VERSION, or when it carries the MIME
# or desktop caches a direct install builds (they belong to the system, built by the package
# manager's triggers). Exits 77, skipped, where lintian is not installed.
set -u
cpack=$1
build=$2
out=$3
version=$4

if ! command -v lintian >/dev/null 2>&1; then
    echo "lintian is not installed"
    exit 77
fi

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$out"
mkdir -p "$out" || fail "cannot make $out"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" || fail "cpack exited with $?"
set -- "$out"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one package in $out, found: $*"
deb=$1

got=$(dpkg-deb -f "$deb" Version) || fail "dpkg-deb -f $deb"
[ "$got" = "$version" ] || fail "package version $got, expected $version"
dpkg-deb -c "$deb" >"$out/contents.txt" || fail "dpkg-deb -c $deb"
if grep -E '/(mime\.cache|globs2|mimeinfo\.cache)$' "$out/contents.txt"; then
    fail "the package carries a cache built at install time"
fi

# Errors and warnings are shown by default; informational tags too, for the reader.
lintian --display-info "$deb" >"$out/lintian.txt" 2>&1
rc=$?
cat "$out/lintian.txt"
if grep -q '^E: ' "$out/lintian.txt"; then
    fail "lintian reports errors"
fi
# lintian exits non-zero on errors, and on failing to run at all.
[ $rc -eq 0 ] || fail "lintian exited with $rc"
echo "lintian: no errors in $(basename "$deb")"
