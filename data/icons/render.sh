#!/usr/bin/env bash
# Renders the application icon's PNG sizes from hicolor/scalable/apps/tavrel.svg into the
# hicolor tree beside it. The PNGs are committed, so a build needs no SVG renderer; run this
# after changing the SVG (needs rsvg-convert, Debian package librsvg2-bin).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
svg="$here/hicolor/scalable/apps/tavrel.svg"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "$here/hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$here/hicolor/${size}x${size}/apps/tavrel.png"
done
