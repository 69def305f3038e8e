#!/usr/bin/env bash
# Runs the libFuzzer harnesses of tests/fuzz: every one, or the one named, for a number of
# seconds each (default 60).
#   scripts/fuzz.sh                      every harness, 60 s each
#   scripts/fuzz.sh fuzz_ini 600         one harness, ten minutes
# Builds them first in build-asan (clang, -DCORVEL_FUZZ=ON: AddressSanitizer and
# UndefinedBehaviorSanitizer on). Inputs that found new paths go to build-asan/fuzz-corpus/<harness>
# (the seeds in tests/fuzz/corpus/<harness> are only read); a failing input is written to
# build-asan/fuzz-crashes/<harness>/ and ends the run: add it to the seed corpus with its mend.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${CORVEL_ASAN_BUILD_DIR:-$ROOT/build-asan}
SECONDS_EACH=${2:-60}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVEL_FUZZ=ON >/dev/null

if [ $# -ge 1 ] && [ "$1" != all ]; then
  harnesses=("$1")
else
  harnesses=()
  for dir in tests/fuzz/corpus/*/; do harnesses+=("$(basename "$dir")"); done
fi
cmake --build "$BUILD" --parallel "${CORVEL_JOBS:-$(nproc)}" --target "${harnesses[@]}"

source scripts/sanitizer-env.sh
status=0
for h in "${harnesses[@]}"; do
  mkdir -p "$BUILD/fuzz-corpus/$h" "$BUILD/fuzz-crashes/$h"
  echo "fuzz: $h for ${SECONDS_EACH}s"
  if ! "$BUILD/tests/fuzz/$h" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-crashes/$h/" \
    "$BUILD/fuzz-corpus/$h" "tests/fuzz/corpus/$h"; then
    echo "fuzz: $h failed; the input is in $BUILD/fuzz-crashes/$h/" >&2
    status=1
  fi
done
exit $status
