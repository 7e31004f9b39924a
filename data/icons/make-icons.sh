#!/usr/bin/env bash
# Renders the PNG icon sizes, listed in the file sizes, from the SVG into
# hicolor/<size>x<size>/apps/, and the 64-pixel one's RGBA pixels into
# <id>-64.rgba, the copy built into the program. All are committed, so the
# build never needs rsvg-convert or ImageMagick; run this again after editing
# the SVG. Needs librsvg2-bin and imagemagick.
set -euo pipefail
cd "$(dirname "$0")"

id=io.github.hesapmakinesi.HesapMakinesi
svg=hicolor/scalable/apps/$id.svg
for size in $(grep -v '^#' sizes); do
  dir=hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$dir/$id.png" "$svg"
done
convert "hicolor/64x64/apps/$id.png" -depth 8 "RGBA:$id-64.rgba"
