#!/usr/bin/env bash
# Renders the PNG icon sizes, listed in the file sizes, from the SVG into
# hicolor/<size>x<size>/apps/.
# The PNGs are committed, so the build never needs rsvg-convert; run this
# again after editing the SVG. Needs librsvg2-bin.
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
