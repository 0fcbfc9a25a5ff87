#!/usr/bin/env bash
# Regenerates the drawn pictures into a temporary folder and compares them byte for byte with
# the committed resources; also checks that every toolbar picture copied from the Tango icons
# is there. Fails on any difference, a missing file or a committed file nothing generates.
#   scripts/check-pictures.sh <glowedit_pictures> <data/pictures> <src/ui/resources>
set -eu
tool=$1; data=$2; res=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$tool" --data "$data" --out "$tmp" >/dev/null
status=0
# The generated folders must match file for file and byte for byte.
for d in wiring effects autolight palette borders; do
  diff -rq "$tmp/$d" "$res/$d" || status=1
done
# So must the drawn toolbar pictures and the resource list.
for f in pictures.qrc $(cd "$tmp" && ls toolbar/*.png); do
  cmp -s "$tmp/$f" "$res/$f" || { echo "differs or missing: $res/$f"; status=1; }
done
# The toolbar folder holds exactly the pictures of the toolbar table.
expected=$(grep -v '^\s*#' "$data/toolbar.txt" | awk 'NF { print "toolbar/" $1 ".png" }' | sort)
present=$(cd "$res" && find toolbar -type f | sort)
if [ "$expected" != "$present" ]; then
  echo "the toolbar pictures differ from data/pictures/toolbar.txt:"; diff <(echo "$expected") <(echo "$present") || true
  status=1
fi
[ $status -eq 0 ] && echo "pictures match their definitions"
exit $status
