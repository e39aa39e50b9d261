#!/usr/bin/env bash
# Private PostgreSQL cluster of the project: Unix socket only, no TCP port.
#
#   scripts/pg.sh start            create the cluster when missing, start it, build the template
#   scripts/pg.sh stop             stop it
#   scripts/pg.sh reset            stop, remove, create and start again, rebuild the template
#   scripts/pg.sh status           running or not
#   scripts/pg.sh template         (re)build korva_template from suite/ when suite/ changed
#   scripts/pg.sh clone NAME       new database NAME from the template
#   scripts/pg.sh drop NAME        drop database NAME
#   scripts/pg.sh demo             (re)create the demo database korva_demo with the demo company
#   scripts/pg.sh socket           print the socket folder
#   scripts/pg.sh psql [ARGS]      psql on the cluster as its superuser
#
# KORVA_PGDIR chooses the cluster folder (default: .pgdata in the project). Started as root, the
# server runs as the unprivileged user korvapg (created when missing).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PGBIN=${KORVA_PGBIN:-/usr/lib/postgresql/15/bin}
SUPERUSER=postgres
TEMPLATE=korva_template
DEMO_DB=${KORVA_DEMO_DB:-korva_demo}
RUNAS_USER=korvapg

is_root() { [ "$(id -u)" = 0 ]; }

ensure_runas_user() {
  is_root || return 0
  if ! id "$RUNAS_USER" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$RUNAS_USER"
  fi
}

# Runs a server-side command as the cluster's owner.
as_owner() {
  if is_root; then runuser -u "$RUNAS_USER" -- "$@"; else "$@"; fi
}

# The cluster folder: inside the project unless the unprivileged user cannot reach it.
cluster_dir() {
  local d=${KORVA_PGDIR:-$here/.pgdata}
  if is_root && [ -z "${KORVA_PGDIR:-}" ]; then
    ensure_runas_user
    mkdir -p "$d"
    if ! runuser -u "$RUNAS_USER" -- test -x "$d" 2>/dev/null; then
      local sum
      sum=$(printf '%s' "$here" | sha1sum | cut -c1-12)
      d=/tmp/korva-pg-$sum
    fi
  fi
  printf '%s\n' "$d"
}

DIR=$(cluster_dir)
DATA=$DIR/data
SOCK=$DIR/socket
LOG=$DIR/server.log

psql_su() { PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 -h "$SOCK" -U "$SUPERUSER" "$@"; }

running() { [ -f "$DATA/postmaster.pid" ] && as_owner "$PGBIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; }

init_cluster() {
  [ -f "$DATA/PG_VERSION" ] && return 0
  ensure_runas_user
  mkdir -p "$DATA" "$SOCK"
  if is_root; then chown -R "$RUNAS_USER" "$DIR"; fi
  chmod 700 "$DIR" "$DATA" "$SOCK"
  as_owner "$PGBIN/initdb" -D "$DATA" -U "$SUPERUSER" --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  cat >>"$DATA/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$SOCK'
unix_socket_permissions = 0700
max_connections = 300
shared_buffers = 256MB
fsync = off
synchronous_commit = off
full_page_writes = off
timezone = 'America/Sao_Paulo'
datestyle = 'ISO, DMY'
lc_messages = 'C.UTF-8'
shared_preload_libraries = ''
CONF
}

start() {
  init_cluster
  if ! running; then
    rm -f "$DATA/postmaster.pid"
    if is_root; then touch "$LOG"; chown "$RUNAS_USER" "$LOG"; fi
    as_owner "$PGBIN/pg_ctl" -D "$DATA" -l "$LOG" -w -t 60 start >/dev/null
  fi
  template
}

stop() {
  if running; then as_owner "$PGBIN/pg_ctl" -D "$DATA" -m fast -w stop >/dev/null; fi
}

# Tables first, then the packages that use them; each folder in file-name order.
suite_files() {
  local d
  for d in schema packages; do
    find "$here/suite/$d" -name '*.sql' 2>/dev/null | LC_ALL=C sort
  done
}

search_path() { tr -d '\n' <"$here/suite/search_path.txt"; }

apply_db_settings() {
  psql_su -d postgres -c "ALTER DATABASE \"$1\" SET search_path = $(search_path)" \
          -c "ALTER DATABASE \"$1\" SET datestyle = 'ISO, DMY'"
}

template() {
  local sum stamp=$DIR/template.sha
  sum=$( (suite_files | xargs cat; cat "$here/suite/search_path.txt") | sha1sum | cut -c1-40)
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$sum" ] && \
     psql_su -d postgres -tAc "select 1 from pg_database where datname='$TEMPLATE'" | grep -q 1; then
    return 0
  fi
  psql_su -d postgres -c "UPDATE pg_database SET datistemplate = false WHERE datname = '$TEMPLATE'" \
          -c "DROP DATABASE IF EXISTS $TEMPLATE" -c "CREATE DATABASE $TEMPLATE"
  apply_db_settings "$TEMPLATE"
  local f
  for f in $(suite_files); do
    psql_su -d "$TEMPLATE" -f "$f" >/dev/null || { echo "pg.sh: failed loading $f" >&2; exit 1; }
  done
  psql_su -d postgres -c "UPDATE pg_database SET datistemplate = true WHERE datname = '$TEMPLATE'"
  echo "$sum" >"$stamp"
}

valid_name() { [[ "$1" =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || { echo "pg.sh: bad database name '$1'" >&2; exit 2; }; }

clone() {
  valid_name "$1"
  psql_su -d postgres -c "DROP DATABASE IF EXISTS $1" -c "CREATE DATABASE $1 TEMPLATE $TEMPLATE"
  apply_db_settings "$1"
}

drop() { valid_name "$1"; psql_su -d postgres -c "DROP DATABASE IF EXISTS $1 WITH (FORCE)"; }

demo() {
  clone "$DEMO_DB"
  local f
  for f in $(find "$here/suite/demo" -name '*.sql' | LC_ALL=C sort); do
    psql_su -d "$DEMO_DB" -f "$f" >/dev/null || { echo "pg.sh: failed loading $f" >&2; exit 1; }
  done
}

cmd=${1:-status}; shift || true
case "$cmd" in
  start) start ;;
  stop) stop ;;
  reset) stop; rm -rf "$DIR"; start ;;
  status) if running; then echo "running at $SOCK"; else echo "stopped"; fi ;;
  template) template ;;
  clone) clone "$1" ;;
  drop) drop "$1" ;;
  demo) demo ;;
  socket) echo "$SOCK" ;;
  psql) psql_su "$@" ;;
  *) echo "usage: scripts/pg.sh start|stop|reset|status|template|clone NAME|drop NAME|demo|socket|psql" >&2; exit 2 ;;
esac
