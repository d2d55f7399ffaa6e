#!/bin/sh
# Draws the two sample pictures of sample/ with ImageMagick and converts
# them with veldor-picture: nothing in them comes from elsewhere.
#   src/picture_tool/make_sample_pictures.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Mount Fuji at dawn over a lake, 400x300 (KRC).
convert -size 400x210 gradient:'#1d2b53-#f4a261' \
  \( -size 400x90 gradient:'#6d8fb3-#14213d' \) -append \
  -fill '#ffd166' -draw 'circle 330,95 330,73' \
  -fill '#3d405b' -draw 'polygon 0,210 120,110 175,60 225,60 280,110 400,210' \
  -fill '#f1faee' -draw 'polygon 148,85 175,60 225,60 252,85 232,80 212,92 196,80 178,92' \
  -fill '#2a9d8f' -draw 'polygon 0,210 0,180 60,165 110,190 160,175 220,200 290,170 350,185 400,172 400,210' \
  -fill '#ffd166' -draw 'rectangle 324,222 336,226' -draw 'rectangle 320,240 340,243' \
  -draw 'rectangle 326,258 334,260' \
  "$work/fuji.png"

# A plum branch in blossom under the moon, 256x200 (HGR).
convert -size 256x200 radial-gradient:'#3a3f6b-#0b0d1f' \
  -fill '#fdf6d8' -draw 'circle 180,60 180,26' \
  -stroke '#5b3a29' -strokewidth 7 -fill none \
  -draw 'polyline 0,170 60,150 110,120 150,112 200,80' \
  -strokewidth 4 -draw 'polyline 110,120 130,160 170,175' -draw 'polyline 60,150 70,110 95,90' \
  -stroke none -fill '#f28cb1' \
  -draw 'circle 96,88 96,80' -draw 'circle 152,110 152,102' -draw 'circle 200,80 200,72' \
  -draw 'circle 130,158 130,150' -draw 'circle 170,175 170,167' -draw 'circle 72,112 72,105' \
  -fill '#ffffff' \
  -draw 'circle 96,88 96,86' -draw 'circle 152,110 152,108' -draw 'circle 200,80 200,78' \
  -draw 'circle 130,158 130,156' -draw 'circle 170,175 170,173' -draw 'circle 72,112 72,110' \
  "$work/ume.png"

"$build/veldor-picture" to-krc "$work/fuji.png" "$here/sample/FUJI.KRC"
"$build/veldor-picture" to-hgr "$work/ume.png" "$here/sample/UME.HGR"
