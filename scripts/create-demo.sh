#!/usr/bin/env bash
# Builds the demo workspace into a folder (default: build/demo): the central database and the
# sample business database as plain SQLite files, made with the sqlcipher command-line tool
# from the SQL in demo/, and the stand-in service's configuration file workspaces.json.
# Usage: scripts/create-demo.sh [folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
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
# The viewer runs the column Sentencias; rows written with only Sentencia_sql get it copied, once
# every definition is in.
echo "UPDATE conjunto_dato SET Sentencias = Sentencia_sql WHERE Sentencias IS NULL OR Sentencias = '';" |
  sqlcipher "$WORK/central.db" >/dev/null

# The update service publishes the program's own version: the check finds it up to date.
mkdir -p "$TARGET/updates" "$TARGET/paginas"
version=$(sed -n 's/^project(Corvel VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
printf '%s' "$version" >"$TARGET/updates/version_actual.html"
cp "$ROOT"/demo/paginas/*.html "$TARGET/paginas/"
cat >"$WORK/workspaces.json" <<'JSON'
{
  "data_folder": ".",
  "update_folder": "updates",
  "pages_folder": "paginas",
  "workspaces": [
    { "codigo": "DEMO", "tipo_base_datos": "SQLITE", "nombre_base": "central.db" }
  ]
}
JSON
mv -f "$WORK/ventas.db" "$WORK/central.db" "$WORK/workspaces.json" "$TARGET/"
echo "create-demo.sh: demo workspace DEMO in $TARGET"
