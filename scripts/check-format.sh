#!/usr/bin/env bash
# Fails when a C++ file under src/, tests/, bench/ or tools/ differs from .clang-format.
# Skipped (with a word) where clang-format is not installed.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format not installed: format check skipped"; exit 0
fi
files=$(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h' 2>/dev/null || true)
[ -n "$files" ] || exit 0
bad=$(echo "$files" | xargs clang-format --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u || true)
if [ -n "$bad" ]; then
  echo "not formatted (run clang-format -i on them):"; echo "$bad"; exit 1
fi
echo "format ok"
