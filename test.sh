#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, starts a private MariaDB server, runs
# every test, lists the skipped ones with their reasons (scripts/list-skips.sh), stops the server.
# Under CI=true it then builds the tests again with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan, with the fuzz harnesses), runs the whole suite there
# against the same server with leak detection on, and replays every fuzz corpus once; a
# sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
BUILD=${CORVEL_BUILD_DIR:-$ROOT/build}

bash scripts/install-deps.sh

# Every C++ file follows the root .clang-format; a difference fails the run after the tests.
format_status=0
bash scripts/check-format.sh || format_status=1

# In CI every warning is an error.
options=()
if [ "${CI:-}" = true ]; then
  options+=(-DCORVEL_WERROR=ON)
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"

source scripts/mariadb-server.sh
start_private_mariadb
trap stop_private_mariadb EXIT

set +e
(cd "$BUILD" && ctest --output-on-failure --parallel "$(nproc)" "$@")
status=$?
# ctest counts a skip as a pass: name each one, and under CI=true fail on what the install lacks.
bash scripts/list-skips.sh "$BUILD" || status=1
set -e

if [ "${CI:-}" = "true" ]; then
  ASAN_BUILD=${CORVEL_ASAN_BUILD_DIR:-$ROOT/build-asan}
  started=$SECONDS
  cmake -S . -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVEL_FUZZ=ON -DCORVEL_WERROR=ON >/dev/null
  cmake --build "$ASAN_BUILD" --parallel "$(nproc)"
  echo "test.sh: sanitizer build took $((SECONDS - started)) s"
  source scripts/sanitizer-env.sh
  set +e
  (cd "$ASAN_BUILD" && ctest --output-on-failure --parallel "$(nproc)" "$@")
  asan_status=$?
  bash scripts/list-skips.sh "$ASAN_BUILD" || asan_status=1
  set -e
  echo "test.sh: sanitizer build and run took $((SECONDS - started)) s"
  [ $asan_status -eq 0 ] || status=$asan_status
fi
[ $format_status -eq 0 ] || status=1
exit $status
