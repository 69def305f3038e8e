#!/usr/bin/env bash
# The demo workspace loaded into MariaDB (scripts/create-demo.sh --mariadb) holds the same rows
# as the SQLite demo, and every data set's statement gives the same rows there as on SQLite. Needs
# the private server of scripts/mariadb-server.sh (CORVEL_TEST_MARIADB_*): under CI=true a missing
# server fails.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${CORVEL_TEST_MARIADB_PORT:-}" ]; then
  echo "Skipped: no MariaDB server (CORVEL_TEST_MARIADB_PORT is not set)" >&2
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

# Every data set's statement (cubes read theirs through a data set) runs on both engines with its
# variables filled in as the viewers would (dates as each engine's literal) and gives the same rows.
# Numbers are compared to six decimals and rows in sorted order (ties of an "order by" may differ).
fill() {
  local engine=$1 prefix=$2 desde hasta
  if [ "$engine" = MYSQL ]; then
    desde="str_to_date('2025-1-1', '%Y-%m-%d')" hasta="str_to_date('2025-12-31', '%Y-%m-%d')"
  else
    desde=20250101 hasta=20251231
  fi
  sed -E "s/<Prefijo_tablas>/$prefix/gI; s/@Desde\b/$desde/gI; s/@Hasta\b/$hasta/gI; s/@Region\b/Norte/gI;
    s/@Buscar\b/PRODUCTO 1/gI; s/@IdRegistro\b/7/gI; s/@[A-Za-z_]+/1/g"
}
normalize() {
  awk -F '\t' -v OFS='\t' '{
    for (i = 1; i <= NF; i++) {
      if ($i == "NULL") $i = ""
      else if ($i ~ /^-?[0-9]+(\.[0-9]+)?(e[-+]?[0-9]+)?$/) $i = sprintf("%.6f", $i)
    }
    print
  }' | LC_ALL=C sort
}
ran=0
while IFS=$'\t' read -r id origen sentencia; do
  case "$origen" in
    4) database=$M_VENTAS prefix="" file=$WORK/ventas.db ;;
    1 | 2) database=$M_CENTRAL prefix=mn_ file=$WORK/central.db ;;
    *) continue ;;
  esac
  [ -n "$sentencia" ] && [ "$sentencia" != NULL ] || { fail "data set $id has no statement"; continue; }
  if ! maria=$(printf '%s' "$sentencia" | fill MYSQL "$prefix" | demo_mariadb_client -N -B "$database" 2>&1); then
    fail "data set $id: $maria"
    continue
  fi
  sqlite_sql=$(sqlcipher "$WORK/central.db" "SELECT Sentencias FROM conjunto_dato WHERE Id = $id;" | fill SQLITE "")
  lite=$(printf '%s;\n' "$sqlite_sql" | sqlcipher -separator $'\t' -nullvalue NULL "$file" 2>&1) ||
    { fail "data set $id on SQLite: $lite"; continue; }
  if [ "$(normalize <<<"$maria")" != "$(normalize <<<"$lite")" ]; then
    fail "data set $id: $(wc -l <<<"$maria") rows on MariaDB, $(wc -l <<<"$lite") on SQLite, or other values"
  fi
  # Only the list of cancelled sales (a negative amount) is empty in the demo.
  [ -n "$lite" ] || [ "$id" = 106 ] || fail "data set $id gives no rows"
  ran=$((ran + 1))
done < <(demo_mariadb_client -N -B "$M_CENTRAL" -e \
  "SELECT Id, Id_origen_dato, REPLACE(REPLACE(Sentencias, CHAR(13), ' '), CHAR(10), ' ') FROM mn_conjunto_dato ORDER BY Id;")
[ "$ran" -gt 10 ] || fail "only $ran data set statements ran"
echo "$ran data set statements gave the same rows on both engines"

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "demo on MariaDB: ok"
