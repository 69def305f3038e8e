#!/usr/bin/env bash
# Builds the demo workspace into a folder (default: build/demo): the central database and the
# sample business database as plain SQLite files, made with the sqlcipher command-line tool
# from the SQL in demo/, and the stand-in service's configuration file workspaces.json.
# With --mariadb the same workspace is also copied into a MariaDB server as workspace MARIA: its
# central database (tables prefixed "mn_") and its sales database, reached as
#   CORVEL_DEMO_MARIADB_HOST (127.0.0.1), CORVEL_DEMO_MARIADB_PORT (3306),
#   CORVEL_DEMO_MARIADB_USER (root), CORVEL_DEMO_MARIADB_PASSWORD (empty),
#   CORVEL_DEMO_MARIADB_SOCKET (optional, only for loading),
#   CORVEL_DEMO_MARIADB_CENTRAL (corvel_central), CORVEL_DEMO_MARIADB_VENTAS (corvel_ventas).
# Both databases are dropped and made again.
# Usage: scripts/create-demo.sh [--mariadb] [folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
MARIADB=0
if [ "${1:-}" = --mariadb ]; then
  MARIADB=1
  shift
fi
TARGET=${1:-$ROOT/build/demo}

command -v sqlcipher >/dev/null || { echo "create-demo.sh: the sqlcipher tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
mkdir -p "$TARGET"
TARGET=$(cd "$TARGET" && pwd)
case "$TARGET" in
  *";"* | *$'\n'*) echo "create-demo.sh: a folder whose path holds ';' or a line break cannot go into a connect string: $TARGET" >&2; exit 1 ;;
esac

# The path as it stands inside an XML element inside an SQL string literal.
shopt -u patsub_replacement 2>/dev/null || true
escape() {
  local v=$1
  v=${v//&/&amp;}
  v=${v//</&lt;}
  v=${v//>/&gt;}
  v=${v//\'/\'\'}
  printf '%s' "$v"
}

WORK=$(mktemp -d "$TARGET/.create.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

sqlcipher "$WORK/ventas.db" <"$ROOT/demo/ventas.sql" >/dev/null
sqlcipher "$WORK/ventas.db" <"$ROOT/demo/ventas-detalle.sql" >/dev/null
sqlcipher "$WORK/central.db" <"$ROOT/demo/central-esquema.sql" >/dev/null
datos=$(<"$ROOT/demo/central-datos.sql")
datos=${datos//@CENTRAL_DB@/$(escape "$TARGET/central.db")}
datos=${datos//@VENTAS_DB@/$(escape "$TARGET/ventas.db")}
printf '%s\n' "$datos" | sqlcipher "$WORK/central.db" >/dev/null
sqlcipher "$WORK/central.db" <"$ROOT/demo/central-conjuntos.sql" >/dev/null
sqlcipher "$WORK/central.db" <"$ROOT/demo/central-formularios.sql" >/dev/null
sqlcipher "$WORK/central.db" <"$ROOT/demo/central-navegador.sql" >/dev/null
sqlcipher "$WORK/central.db" <"$ROOT/demo/central-cubos.sql" >/dev/null
sqlcipher "$WORK/central.db" <"$ROOT/demo/central-permisos.sql" >/dev/null
# The viewer runs the column Sentencias; rows written with only Sentencia_sql get it copied, once
# every definition is in.
echo "UPDATE conjunto_dato SET Sentencias = Sentencia_sql WHERE Sentencias IS NULL OR Sentencias = '';" |
  sqlcipher "$WORK/central.db" >/dev/null

# The update service publishes the program's own version: the check finds it up to date.
mkdir -p "$TARGET/updates" "$TARGET/paginas"
version=$(sed -n 's/^project(Corvel VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
printf '%s' "$version" >"$TARGET/updates/version_actual.html"
cp "$ROOT"/demo/paginas/*.html "$TARGET/paginas/"
maria_entry=""
if [ "$MARIADB" = 1 ]; then
  # shellcheck source=scripts/demo-mariadb.sh
  source "$ROOT/scripts/demo-mariadb.sh"
  load_demo_mariadb "$WORK/central.db" "$WORK/ventas.db"
  maria_entry=$(demo_mariadb_workspace)
fi
cat >"$WORK/workspaces.json" <<JSON
{
  "data_folder": ".",
  "update_folder": "updates",
  "pages_folder": "paginas",
  "workspaces": [
    { "codigo": "DEMO", "tipo_base_datos": "SQLITE", "nombre_base": "central.db" }${maria_entry:+,
    $maria_entry}
  ]
}
JSON
mv -f "$WORK/ventas.db" "$WORK/central.db" "$WORK/workspaces.json" "$TARGET/"
echo "create-demo.sh: demo workspace DEMO in $TARGET"
[ "$MARIADB" = 1 ] && echo "create-demo.sh: demo workspace MARIA on $M_HOST:$M_PORT (databases $M_CENTRAL and $M_VENTAS)"
exit 0
