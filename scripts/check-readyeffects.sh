#!/usr/bin/env bash
# Writes the Ready Effects again from their definitions into a temporary folder and compares
# them byte for byte with the committed movies; fails on any difference or extra file.
#   scripts/check-readyeffects.sh <glowedit_readyeffects> <data/readyeffects> <data/swf>
set -eu
tool=$1; data=$2; swf=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$tool" "$data" "$tmp" >/dev/null
diff -rq "$tmp" "$swf"
echo "ready effects match their definitions"
