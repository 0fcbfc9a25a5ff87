#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test:
# the core and window tests, the fuzz targets briefly (when clang is there), then the core
# tests again under AddressSanitizer and UBSan.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
# Desktops set a language and a scale factor, and the window tests must not lean on either:
# they run once more as a German desktop at twice the size shows them (German where that
# locale is generated), so such a test fails here rather than on a user's machine.
german=$(locale -a 2>/dev/null | grep -i -m1 '^de_DE\.utf-\?8$' || true)
(cd build && env ${german:+LANG=$german LC_ALL=$german} QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j "$jobs" -L ui)
# With clang at hand, each fuzz target (readers of outside files) runs for about 20 seconds,
# with the flags of tests/fuzz/<target>.options when there are any. The platform layer is
# configured too, for the targets that read through Qt; only the fuzzers are built.
if command -v clang++ >/dev/null; then
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLOWEDIT_SANITIZE=ON -DGLOWEDIT_FUZZ=ON -DGLOWEDIT_BUILD_UI=ON -DGLOWEDIT_BUILD_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs" --target fuzzers
  for fuzzer in build-fuzz/tests/fuzz/*_fuzz; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer"); mkdir -p "build-fuzz/corpus/$name"
    options=$(cat "tests/fuzz/$name.options" 2>/dev/null || true)
    QT_QPA_PLATFORM=offscreen "$fuzzer" -max_total_time=20 $options "build-fuzz/corpus/$name" \
      $(ls -d "tests/fuzz/seeds/$name" 2>/dev/null) >"$fuzzer.log" 2>&1 || { tail -n 40 "$fuzzer.log"; exit 1; }
  done
fi
# Last, so the run closes on the test runner's summary.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLOWEDIT_SANITIZE=ON -DGLOWEDIT_BUILD_UI=OFF -DGLOWEDIT_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs" -L core)
