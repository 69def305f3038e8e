#!/usr/bin/env bash
# The demo workspace loaded into MariaDB (scripts/create-demo.sh --mariadb) holds the same rows
# as the SQLite demo, and every data set's statement runs there. Needs the private server of
# scripts/mariadb-server.sh (CORVEL_TEST_MARIADB_*): under CI=true a missing server fails.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${CORVEL_TEST_MARIADB_PORT:-}" ]; then
  echo "no MariaDB server (CORVEL_TEST_MARIADB_PORT is not set)" >&2
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

WORK=$(mktemp -d /tmp/corvel-demo-mariadb.XXXXXX)
export CORVEL_DEMO_MARIADB_HOST=127.0.0.1
export CORVEL_DEMO_MARIADB_PORT=$CORVEL_TEST_MARIADB_PORT
export CORVEL_DEMO_MARIADB_USER=${CORVEL_TEST_MARIADB_USER:-root}
export CORVEL_DEMO_MARIADB_PASSWORD=${CORVEL_TEST_MARIADB_PASSWORD:-}
export CORVEL_DEMO_MARIADB_SOCKET=${CORVEL_TEST_MARIADB_SOCKET:-}
export CORVEL_DEMO_MARIADB_CENTRAL=demo_central_$$
export CORVEL_DEMO_MARIADB_VENTAS=demo_ventas_$$
source "$ROOT/scripts/demo-mariadb.sh"
demo_mariadb_settings
cleanup() {
  demo_mariadb_client -e "DROP DATABASE IF EXISTS $M_CENTRAL; DROP DATABASE IF EXISTS $M_VENTAS;" || true
  rm -rf "$WORK"
}
trap cleanup EXIT

bash "$ROOT/scripts/create-demo.sh" --mariadb "$WORK" >/dev/null
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

grep -q '"codigo": "MARIA", "tipo_base_datos": "MYSQL"' "$WORK/workspaces.json" || fail "workspaces.json has no MARIA entry"
grep -q '"prefijo_tablas": "mn_"' "$WORK/workspaces.json" || fail "the MARIA entry has no table prefix"

# Row counts, table by table, against the SQLite files the same run made.
compare_counts() {
  local file=$1 database=$2 prefix=$3 table expected actual checked=0
  for table in $(sqlcipher "$file" "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%';"); do
    expected=$(sqlcipher "$file" "SELECT count(*) FROM \"$table\";")
    actual=$(demo_mariadb_client -N -B "$database" -e "SELECT count(*) FROM \`$prefix$table\`;") || actual="(missing)"
    [ "$expected" = "$actual" ] || fail "$database.$prefix$table: $actual rows, the SQLite demo has $expected"
    checked=$((checked + 1))
  done
  [ "$checked" -gt 0 ] || fail "no table in $file"
  echo "$database: $checked tables compared"
}
compare_counts "$WORK/ventas.db" "$M_VENTAS" ""
compare_counts "$WORK/central.db" "$M_CENTRAL" mn_
for table in venta_detalle venta cliente producto; do
  [ "$(demo_mariadb_client -N -B "$M_VENTAS" -e "SELECT count(*) > 0 FROM $table;")" = 1 ] || fail "$table is empty"
done

# Every data set's statement (cubes read theirs through a data set), with its variables filled
# in as the viewers would.
ran=0
while IFS=$'\t' read -r id origen sentencia; do
  case "$origen" in
    4) database=$M_VENTAS prefix="" ;;
    1 | 2) database=$M_CENTRAL prefix=mn_ ;;
    *) continue ;;
  esac
  [ -n "$sentencia" ] && [ "$sentencia" != NULL ] || { fail "data set $id has no statement"; continue; }
  sql=$(printf '%s' "$sentencia" | sed -E "s/<Prefijo_tablas>/$prefix/gI; s/@[A-Za-z_]+/1/g")
  if ! out=$(demo_mariadb_client -N -B "$database" -e "$sql" 2>&1 >/dev/null); then
    fail "data set $id: $out"
  fi
  ran=$((ran + 1))
done < <(demo_mariadb_client -N -B "$M_CENTRAL" -e \
  "SELECT Id, Id_origen_dato, REPLACE(REPLACE(Sentencias, CHAR(13), ' '), CHAR(10), ' ') FROM mn_conjunto_dato ORDER BY Id;")
[ "$ran" -gt 10 ] || fail "only $ran data set statements ran"
echo "$ran data set statements ran"

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "demo on MariaDB: ok"
