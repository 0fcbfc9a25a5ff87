#!/usr/bin/env bash
# Fails when anything under src/core includes Qt, the platform layer or the windows.
set -eu
dir=${1:-src/core}
hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]|qt|platform/|ui/)' "$dir" || true)
if [ -n "$hits" ]; then
  echo "core must stay free of Qt, platform and ui includes:"; echo "$hits"; exit 1
fi
echo "core layering ok"
