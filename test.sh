#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server, runs every test, stops the server.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
BUILD=${CORVEL_BUILD_DIR:-$ROOT/build}

bash scripts/install-deps.sh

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
set -e
exit $status
