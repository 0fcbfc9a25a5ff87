#!/usr/bin/env bash
# Contact sheets of the shipped pictures for review (needs ImageMagick; not used by the build).
#   tools/pictures/contact-sheets.sh [resource folder] [output folder]
# Each set is shown on a dark and on a light background, at its own size and enlarged 4 times.
set -eu
res=${1:-src/ui/resources}; out=${2:-/tmp/glowedit-sheets}
mkdir -p "$out"
font=$(fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null || true)
sheet() {  # name, columns, files...
  local name=$1 cols=$2; shift 2
  for tag in dark light; do
    local bg='#2d2d2d' fg=white
    [ "$tag" = light ] && bg='#efefef' fg=black
    montage -background "$bg" -fill "$fg" ${font:+-font "$font"} -pointsize 9 -label '%t' \
      -geometry +6+4 -tile "${cols}x" "$@" "$out/$name-$tag.png"
    convert "$out/$name-$tag.png" -filter point -resize 400% "$out/$name-$tag-4x.png"
  done
}
sheet toolbar 10 $(grep -v '^\s*#' data/pictures/toolbar.txt | awk 'NF { print "'"$res"'/toolbar/" $1 ".png" }')
sheet wiring 8 $(ls "$res"/wiring/*.png | sort -V)
sheet effects 6 $(ls "$res"/effects/*.png | sort -V)
sheet autolight 10 $(ls "$res"/autolight/*.png | sort -V)
sheet palette 1 "$res"/palette/cursor.png
sheet borders-single 6 $(ls "$res"/borders/single/*.png | sort -V)
sheet borders-colored 6 $(ls "$res"/borders/colored/*.png | sort -V)
echo "sheets in $out"
