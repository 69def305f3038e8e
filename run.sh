#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo workspace when missing, starts the stand-in
# workspace service on 127.0.0.1 for it and starts the client against that service.
# With --mariadb (first argument) the demo is also loaded into a MariaDB server as workspace MARIA:
# a private one in a temporary folder, stopped at the end, or the one CORVEL_DEMO_MARIADB_HOST
# names (see scripts/create-demo.sh for the other settings; its two databases are made again).
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
BUILD=${CORVEL_BUILD_DIR:-$ROOT/build}
DEMO=${CORVEL_DEMO_DIR:-$BUILD/demo}
MARIADB=0
if [ "${1:-}" = --mariadb ]; then
  MARIADB=1
  shift
  DEMO=${CORVEL_DEMO_DIR:-$BUILD/demo-mariadb}
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start it from a desktop session, or under a virtual display: xvfb-run -a ./run.sh" >&2
  exit 2
fi

bash scripts/install-deps.sh
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)" --target corvel workspace-service

# The demo is made again when its SQL changed since it was made.
stale=0
for f in demo/*.sql demo/paginas/* scripts/create-demo.sh; do
  [ -f "$DEMO/central.db" ] && [ ! "$f" -nt "$DEMO/central.db" ] || stale=1
done
if [ "$MARIADB" = 1 ]; then
  if [ -z "${CORVEL_DEMO_MARIADB_HOST:-}" ]; then
    source scripts/mariadb-server.sh
    start_private_mariadb
    trap stop_private_mariadb EXIT
    export CORVEL_DEMO_MARIADB_PORT=$CORVEL_TEST_MARIADB_PORT CORVEL_DEMO_MARIADB_USER=$CORVEL_TEST_MARIADB_USER
    export CORVEL_DEMO_MARIADB_PASSWORD=$CORVEL_TEST_MARIADB_PASSWORD CORVEL_DEMO_MARIADB_SOCKET=$CORVEL_TEST_MARIADB_SOCKET
  fi
  bash scripts/create-demo.sh --mariadb "$DEMO"
elif [ "$stale" = 1 ] || [ ! -f "$DEMO/workspaces.json" ]; then
  bash scripts/create-demo.sh "$DEMO"
fi

LOG=$(mktemp)
"$BUILD/tools/workspace-service/workspace-service" --config "$DEMO/workspaces.json" >"$LOG" 2>&1 &
SERVICE=$!
CLIENT=""
cleanup() {
  [ -n "$CLIENT" ] && kill "$CLIENT" 2>/dev/null || true
  kill "$SERVICE" 2>/dev/null || true
  wait "$SERVICE" ${CLIENT:+"$CLIENT"} 2>/dev/null || true
  rm -f "$LOG"
  [ "$MARIADB" = 1 ] && [ -n "${MARIADB_PID:-}" ] && stop_private_mariadb
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

URL=""
for _ in $(seq 1 100); do
  URL=$(sed -n 's/^workspace-service listening on \(http:[^ ]*\)$/\1/p' "$LOG")
  [ -n "$URL" ] && break
  kill -0 "$SERVICE" 2>/dev/null || { cat "$LOG" >&2; exit 1; }
  sleep 0.1
done
[ -n "$URL" ] || { echo "run.sh: the workspace service did not start" >&2; cat "$LOG" >&2; exit 1; }
# The demo's pages are served by the same service, whose port changes with every start.
echo "UPDATE pagina_web SET URL = '$URL' || substr(URL, instr(URL, '/paginas/')) WHERE instr(URL, '/paginas/') > 0;" |
  sqlcipher "$DEMO/central.db" >/dev/null
workspaces=DEMO
if [ "$MARIADB" = 1 ]; then
  source scripts/demo-mariadb.sh
  demo_mariadb_settings
  echo "UPDATE mn_pagina_web SET URL = CONCAT('$URL', SUBSTR(URL, INSTR(URL, '/paginas/'))) WHERE INSTR(URL, '/paginas/') > 0;" |
    demo_mariadb_client "$M_CENTRAL"
  workspaces="DEMO and MARIA (MariaDB at $M_HOST:$M_PORT)"
fi
echo "run.sh: workspace service at $URL (workspaces $workspaces; users DEMO/demo, VENTAS/ventas and ADMIN/admin)"

# The service is on loopback: never through a proxy of the environment.
export no_proxy="127.0.0.1,localhost${no_proxy:+,$no_proxy}"
export NO_PROXY="$no_proxy"
# In the background, so that a signal to this script reaches the trap at once.
CORVEL_SERVICES_WORKSPACE="$URL" CORVEL_SERVICES_WORKSPACE_SECONDARY="$URL" "$BUILD/src/app/corvel" "$@" &
CLIENT=$!
set +e
wait "$CLIENT"
status=$?
CLIENT=""
exit $status
