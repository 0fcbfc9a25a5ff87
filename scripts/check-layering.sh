#!/usr/bin/env bash
# Checks who may include whom, by the order written in src/README.md.
#   check-layering.sh <src dir> core   core stays free of Qt, platform and ui, and each core area
#                                      includes only itself and the areas on lower levels
#   check-layering.sh <src dir> ui     the same order rule for the window areas under ui/
# The order is the line "core: a < b, c < d" (or "ui: ...") of src/README.md: areas on one level
# never include each other, so no two areas can include each other.
set -eu
src=${1:-src}
layer=${2:-core}
readme="$src/README.md"
order=$(grep -E "^$layer: " "$readme" | head -n 1 | sed -E "s/^$layer: //") || true
if [ -z "$order" ]; then
  echo "$readme has no line \"$layer: ...\" with the order of the areas"; exit 1
fi

declare -A level
n=0
IFS='<' read -ra levels <<<"$order"
for group in "${levels[@]}"; do
  n=$((n + 1))
  IFS=',' read -ra areas <<<"$group"
  for a in "${areas[@]}"; do
    a=$(echo "$a" | tr -d ' `')
    [ -n "$a" ] && level[$a]=$n
  done
done

failed=0
if [ "$layer" = core ]; then
  hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]|qt|platform/|ui/)' "$src/core" || true)
  if [ -n "$hits" ]; then
    echo "core must stay free of Qt, platform and ui includes:"; echo "$hits"; failed=1
  fi
fi

for dir in "$src/$layer"/*/; do
  area=$(basename "$dir")
  # Folders of data (pictures, resource lists) are no area.
  [ -n "$(find "$dir" -name '*.h' -o -name '*.cpp' | head -n 1)" ] || continue
  if [ -z "${level[$area]:-}" ]; then
    echo "$layer/$area is not in the order of areas in $readme"; failed=1; continue
  fi
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    other=$(echo "$hit" | sed -E "s#.*\"$layer/([^/\"]+)/.*#\1#")
    [ "$other" = "$area" ] && continue
    if [ -z "${level[$other]:-}" ] || [ "${level[$other]}" -ge "${level[$area]}" ]; then
      echo "$layer/$area may not include $layer/$other: ${hit%%:*}"; failed=1
    fi
  done < <(grep -rnE "#\s*include\s*\"$layer/[^/\"]+/" "$dir" || true)
done

[ "$failed" = 0 ] || exit 1
echo "$layer layering ok ($order)"
