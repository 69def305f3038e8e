# Sourced by test.sh: a private MariaDB server in a temporary folder, on a Unix socket there and
# on a free TCP port of 127.0.0.1, started and stopped by its PID.

start_private_mariadb() {
  MARIADB_DIR=$(mktemp -d /tmp/corvel-mariadb.XXXXXX)
  local port attempt
  local user_opt=()
  if [ "$(id -u)" = 0 ]; then user_opt=(--user=root); fi
  mariadb-install-db --no-defaults "${user_opt[@]}" --datadir="$MARIADB_DIR/data" --tmpdir="$MARIADB_DIR" \
    --auth-root-authentication-method=normal --skip-test-db >"$MARIADB_DIR/install.log" 2>&1
  # Another program may take the free port before the server binds it: then it stops, and the
  # next attempt picks another port.
  for attempt in 1 2 3; do
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
    mariadbd --no-defaults "${user_opt[@]}" --datadir="$MARIADB_DIR/data" --tmpdir="$MARIADB_DIR" \
      --socket="$MARIADB_DIR/mysql.sock" --port="$port" --bind-address=127.0.0.1 \
      --pid-file="$MARIADB_DIR/mariadbd.pid" --skip-grant-tables=0 --character-set-server=utf8mb4 \
      --collation-server=utf8mb4_general_ci --innodb-buffer-pool-size=64M \
      --log-error="$MARIADB_DIR/error.log" >/dev/null 2>&1 &
    MARIADB_PID=$!
    if wait_private_mariadb; then break; fi
    kill "$MARIADB_PID" 2>/dev/null || true
    wait "$MARIADB_PID" 2>/dev/null || true
    MARIADB_PID=""
  done
  if [ -z "$MARIADB_PID" ]; then
    echo "test.sh: the private MariaDB server did not start" >&2
    cat "$MARIADB_DIR/error.log" >&2
    return 1
  fi
  # Tests reach the server by TCP as root with a password, as a real client would.
  mariadb --no-defaults --socket="$MARIADB_DIR/mysql.sock" -uroot -e \
    "ALTER USER 'root'@'localhost' IDENTIFIED BY 'corvel'; CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY 'corvel'; GRANT ALL ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION; FLUSH PRIVILEGES;"
  export CORVEL_TEST_MARIADB_SOCKET="$MARIADB_DIR/mysql.sock"
  export CORVEL_TEST_MARIADB_PORT="$port"
  export CORVEL_TEST_MARIADB_USER=root
  export CORVEL_TEST_MARIADB_PASSWORD=corvel
  echo "$(basename "$0"): private MariaDB server on 127.0.0.1:$port (pid $MARIADB_PID)"
}

# Until the server answers (a loaded machine may take a while), or has stopped.
wait_private_mariadb() {
  local i
  for i in $(seq 1 600); do
    if mariadb-admin --no-defaults --socket="$MARIADB_DIR/mysql.sock" -uroot ping >/dev/null 2>&1; then return 0; fi
    kill -0 "$MARIADB_PID" 2>/dev/null || return 1
    sleep 0.5
  done
  return 1
}

stop_private_mariadb() {
  if [ -n "${MARIADB_PID:-}" ] && kill -0 "$MARIADB_PID" 2>/dev/null; then
    kill "$MARIADB_PID"
    wait "$MARIADB_PID" 2>/dev/null || true
  fi
  [ -n "${MARIADB_DIR:-}" ] && rm -rf "$MARIADB_DIR"
}
