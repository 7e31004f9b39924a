#!/usr/bin/env bash
# Draws the window's 83 x 60 picture: a small calculator beside the four
# operator signs, on a blue gradient. Only shapes, no fonts, so the drawing
# does not change with the fonts installed. The window shows the top-left
# 73 x 41 pixels, so everything that matters sits there.
#
# Needs ImageMagick. Regenerate with: ui/picture/make-picture.sh
set -euo pipefail
out=${1:-"$(dirname "$0")/Picture.jpg"}

convert -size 83x60 gradient:'#2a6fc0'-'#cfe6ff' \
  -stroke '#1b2838' -strokewidth 1 \
  -fill '#3c4650' -draw 'roundrectangle 4,3 30,38 3,3' \
  -fill '#b8e0a0' -draw 'rectangle 7,6 27,12' \
  -fill '#e8e8e8' -stroke none \
  -draw 'rectangle 7,16 12,21'  -draw 'rectangle 15,16 20,21' -draw 'rectangle 23,16 28,21' \
  -draw 'rectangle 7,24 12,29'  -draw 'rectangle 15,24 20,29' -draw 'rectangle 23,24 28,29' \
  -draw 'rectangle 7,32 12,36'  -draw 'rectangle 15,32 20,36' \
  -fill '#f0a030' -draw 'rectangle 23,32 28,36' \
  -fill '#ffffff' \
  -draw 'rectangle 43,6 45,16'  -draw 'rectangle 39,10 49,12' \
  -draw 'rectangle 55,10 65,12' \
  -stroke '#ffffff' -strokewidth 2 \
  -draw 'line 40,22 48,30' -draw 'line 48,22 40,30' \
  -stroke none \
  -draw 'rectangle 55,25 65,27' -draw 'circle 60,22 61,22' -draw 'circle 60,30 61,30' \
  -fill '#1b2838' -draw 'rectangle 0,56 82,59' \
  -strip -sampling-factor 1x1 -quality 92 "$out"
