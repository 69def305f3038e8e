# Sourced by create-demo.sh: copies the demo workspace, once built as SQLite files, into a
# MariaDB server as workspace MARIA (see create-demo.sh for the CORVEL_DEMO_MARIADB_* settings).
# The tables are made from the SQLite columns and filled row by row; the statements the viewers
# run get the server's spelling of what differs (table prefix of the central tables, dates).

demo_mariadb_settings() {
  M_HOST=${CORVEL_DEMO_MARIADB_HOST:-127.0.0.1}
  M_PORT=${CORVEL_DEMO_MARIADB_PORT:-3306}
  M_USER=${CORVEL_DEMO_MARIADB_USER:-root}
  M_PASSWORD=${CORVEL_DEMO_MARIADB_PASSWORD:-}
  M_SOCKET=${CORVEL_DEMO_MARIADB_SOCKET:-}
  M_CENTRAL=${CORVEL_DEMO_MARIADB_CENTRAL:-corvel_central}
  M_VENTAS=${CORVEL_DEMO_MARIADB_VENTAS:-corvel_ventas}
  M_PREFIX=mn_
  local v
  for v in "$M_CENTRAL" "$M_VENTAS"; do
    [[ $v =~ ^[A-Za-z0-9_]+$ ]] || { echo "create-demo.sh: not a database name: $v" >&2; return 1; }
  done
  [[ $M_PORT =~ ^[0-9]+$ ]] || { echo "create-demo.sh: not a port: $M_PORT" >&2; return 1; }
  # These go into a connect string and a JSON file as they stand.
  for v in "$M_HOST" "$M_USER" "$M_PASSWORD"; do
    case "$v" in
      *[\;\'\"\\\<\>\&[:space:]]*)
        echo "create-demo.sh: host, user and password cannot hold ; quotes, \\, <, >, & or spaces" >&2
        return 1
        ;;
    esac
  done
  return 0
}

demo_mariadb_client() {
  local target=(-h "$M_HOST" -P "$M_PORT" --protocol=TCP)
  [ -n "$M_SOCKET" ] && target=(--socket="$M_SOCKET")
  MYSQL_PWD=$M_PASSWORD mariadb --no-defaults "${target[@]}" -u "$M_USER" --default-character-set=utf8mb4 "$@"
}

# The CREATE TABLE of one SQLite table, in the server's types.
demo_mariadb_create_table() {
  local db=$1 table=$2 name=$3
  local cols=() cid col type notnull dflt pk def
  while IFS='|' read -r cid col type notnull dflt pk; do
    case "${type^^}" in
      INTEGER) def="BIGINT" ;;
      REAL) def="DOUBLE" ;;
      TEXT | "") def="LONGTEXT" ;;
      *) def=$type ;;
    esac
    if [ "$pk" = 1 ]; then
      def="BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY"
    else
      [ "$notnull" = 1 ] && def+=" NOT NULL"
      [ -n "$dflt" ] && def+=" DEFAULT $dflt"
    fi
    cols+=("\`$col\` $def")
  done < <(sqlcipher "$db" "PRAGMA table_info($table);")
  local IFS=,
  printf 'CREATE TABLE `%s` (%s) DEFAULT CHARSET=utf8mb4;\n' "$name" "${cols[*]}"
}

# Every table of a SQLite file into one database of the server, each name led by the prefix.
demo_mariadb_copy() {
  local db=$1 database=$2 prefix=$3 table
  {
    printf 'DROP DATABASE IF EXISTS `%s`;\nCREATE DATABASE `%s` DEFAULT CHARACTER SET utf8mb4;\nUSE `%s`;\n' \
      "$database" "$database" "$database"
    # SQLite's text literals double the apostrophe and never escape with a backslash.
    printf "SET sql_mode = 'NO_BACKSLASH_ESCAPES,NO_AUTO_VALUE_ON_ZERO,STRICT_TRANS_TABLES';\nSET autocommit = 0;\n"
    for table in $(sqlcipher "$db" "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name;"); do
      demo_mariadb_create_table "$db" "$table" "$prefix$table"
      printf '.mode insert %s\nSELECT * FROM "%s";\n' "$prefix$table" "$table" | sqlcipher "$db"
    done
    printf 'COMMIT;\n'
  } | demo_mariadb_client
}

demo_mariadb_parametros() {
  local database=$1 prefix=$2
  printf '<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>MYSQL</Tipo_base_datos><Cadena_conexion>Provider Name=MySQL;Server=%s;Port=%s;Database=%s;User ID=%s;Password=%s</Cadena_conexion><Prefijo_tablas>%s</Prefijo_tablas></Parametros_conexion>' \
    "$M_HOST" "$M_PORT" "$database" "$M_USER" "$M_PASSWORD" "$prefix"
}

load_demo_mariadb() {
  local central=$1 ventas=$2
  command -v mariadb >/dev/null || { echo "create-demo.sh: the mariadb client is missing (scripts/install-deps.sh installs it)" >&2; return 1; }
  demo_mariadb_settings
  demo_mariadb_copy "$ventas" "$M_VENTAS" ""
  demo_mariadb_copy "$central" "$M_CENTRAL" "$M_PREFIX"
  local p=$M_PREFIX
  demo_mariadb_client "$M_CENTRAL" <<SQL
SET sql_mode = 'NO_BACKSLASH_ESCAPES';
UPDATE ${p}origen_dato SET Parametros = '$(demo_mariadb_parametros "$M_CENTRAL" "$M_PREFIX")' WHERE Id IN (1, 2);
UPDATE ${p}origen_dato SET Parametros = '$(demo_mariadb_parametros "$M_VENTAS" "")' WHERE Id = 4;
-- The statements over the central tables name them with their prefix.
UPDATE ${p}conjunto_dato
   SET Sentencias = REGEXP_REPLACE(Sentencias, '(?i)\\b(from|join) +([a-z_]+)\\b', '\\1 ${p}\\2'),
       Sentencia_sql = REGEXP_REPLACE(Sentencia_sql, '(?i)\\b(from|join) +([a-z_]+)\\b', '\\1 ${p}\\2')
 WHERE Id_origen_dato IN (1, 2);
-- SQLite's strftime('%Y-%m', x) is date_format(x, '%Y-%m') here.
UPDATE ${p}conjunto_dato
   SET Sentencias = REGEXP_REPLACE(Sentencias, 'strftime\\(''([^'']*)'', *((?:[^()]|\\([^()]*\\))*)\\)', 'date_format(\\2, ''\\1'')'),
       Sentencia_sql = REGEXP_REPLACE(Sentencia_sql, 'strftime\\(''([^'']*)'', *((?:[^()]|\\([^()]*\\))*)\\)', 'date_format(\\2, ''\\1'')');
SQL
}

# The workspace entry of workspaces.json.
demo_mariadb_workspace() {
  printf '{ "codigo": "MARIA", "tipo_base_datos": "MYSQL", "servidor": "%s", "puerto": "%s", "usuario": "%s", "clave": "%s", "nombre_base": "%s", "prefijo_tablas": "%s" }' \
    "$M_HOST" "$M_PORT" "$M_USER" "$M_PASSWORD" "$M_CENTRAL" "$M_PREFIX"
}
