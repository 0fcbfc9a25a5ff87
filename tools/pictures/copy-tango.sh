#!/usr/bin/env bash
# Copies the toolbar pictures that data/pictures/toolbar.txt takes from the Tango icon theme
# (public domain; Debian package tango-icon-theme) into the resources. Run by a developer when
# the table changes; the build only uses the copies.
#   tools/pictures/copy-tango.sh [resource folder]
set -eu
cd "$(dirname "$0")/../.."
res=${1:-src/ui/resources}
tango=/usr/share/icons/Tango/24x24
[ -d "$tango" ] || { echo "install tango-icon-theme first"; exit 1; }
mkdir -p "$res/toolbar"
grep -v '^\s*#' data/pictures/toolbar.txt | while read -r name kind path; do
  [ "$kind" = tango ] || continue
  cp --dereference "$tango/$path" "$res/toolbar/$name.png"
done
echo "Tango pictures copied to $res/toolbar"
