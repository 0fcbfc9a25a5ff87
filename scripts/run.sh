#!/usr/bin/env bash
# Sets up what is missing, builds the editor and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOWEDIT_BUILD_BENCH=OFF >/dev/null
cmake --build build --target glowedit
exec build/glowedit "$@"
