#!/usr/bin/env bash
# Private PostgreSQL cluster of the project: Unix socket only, no TCP port.
#
#   scripts/pg.sh start            create the cluster when missing, start it, build the template
#   scripts/pg.sh server           create the cluster when missing and start it (no template)
#   scripts/pg.sh stop             stop it
#   scripts/pg.sh reset            stop, remove, create and start again, rebuild the template
#   scripts/pg.sh status           running or not
#   scripts/pg.sh template         (re)build korva_template from suite/ when suite/ changed
#   scripts/pg.sh clone NAME       new database NAME from the template
#   scripts/pg.sh drop NAME        drop database NAME
#   scripts/pg.sh demo             (re)create the demo database korva_demo with the demo company
#   scripts/pg.sh socket           print the socket folder
#   scripts/pg.sh log              print the server's log file
#   scripts/pg.sh psql [ARGS]      psql on the cluster as its superuser
#
# KORVA_PGDIR chooses the cluster folder (default: .pgdata in the project). Started as root, the
# server runs as the unprivileged user korvapg (created when missing). When korvapg cannot reach the
# project folder, the cluster goes to a folder made by mktemp under $TMPDIR (/tmp), named in
# .pgdata/fallback and checked at every run: it and what it holds must be korvapg's, closed to others
# and no symbolic link, else the script refuses to run.
#
# Every cluster keeps PostgreSQL's durable defaults (fsync, synchronous commit, full-page writes):
# the demo's and a user's data live in it, and the test suite runs as fast with them (measured), so
# the throwaway test databases keep them too. Bound values are never written to the server's log.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PGBIN=${KORVA_PGBIN:-/usr/lib/postgresql/15/bin}
SUPERUSER=postgres
TEMPLATE=korva_template
DEMO_DB=${KORVA_DEMO_DB:-korva_demo}
RUNAS_USER=korvapg

is_root() { [ "$(id -u)" = 0 ]; }

die() { echo "pg.sh: $*" >&2; exit 1; }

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

# A fallback folder is used only when it is korvapg's alone: no link, not open to others, in a
# folder that others cannot rename it out of, and nothing directly in it a link or someone else's.
check_fallback() {
  local d=$1 parent bad
  case "$d" in /*) ;; *) die "fallback folder '$d' is not an absolute path: refused" ;; esac
  [ ! -L "$d" ] || die "fallback folder $d is a symbolic link: refused"
  [ -d "$d" ] || die "fallback folder $d is not a folder: refused"
  [ "$(stat -c %U "$d")" = "$RUNAS_USER" ] || die "fallback folder $d does not belong to $RUNAS_USER: refused"
  [ $((0$(stat -c %a "$d") & 077)) = 0 ] || die "fallback folder $d is open to other users: refused"
  parent=$(dirname "$d")
  [ ! -L "$parent" ] && [ "$(stat -c %u "$parent")" = 0 ] || die "fallback folder $d is not in a folder of root: refused"
  if [ $((0$(stat -c %a "$parent") & 01000)) = 0 ] && [ $((0$(stat -c %a "$parent") & 022)) != 0 ]; then
    die "fallback folder $d is in a folder that others may change: refused"
  fi
  bad=$(find "$d" -mindepth 1 -maxdepth 1 \( -type l -o ! -user "$RUNAS_USER" \) -print -quit)
  [ -z "$bad" ] || die "$bad in the fallback folder is a link or not $RUNAS_USER's: refused"
}

# The cluster folder: inside the project unless the unprivileged user cannot reach it; then the
# fallback folder named by the record, or a new one.
cluster_dir() {
  local d=${KORVA_PGDIR:-$here/.pgdata}
  if is_root && [ -z "${KORVA_PGDIR:-}" ]; then
    ensure_runas_user
    mkdir -p "$d"
    if ! runuser -u "$RUNAS_USER" -- test -x "$d" 2>/dev/null; then
      [ ! -L "$d" ] || die "$d is a symbolic link: refused"
      chmod 700 "$d"
      local record=$d/fallback f=""
      [ ! -L "$record" ] || die "$record is a symbolic link: refused"
      [ -f "$record" ] && f=$(head -n 1 "$record")
      if [ -n "$f" ] && { [ -e "$f" ] || [ -L "$f" ]; }; then
        check_fallback "$f"
      else
        # None yet, or gone with /tmp: a new one, never a name known before.
        f=$(mktemp -d "${TMPDIR:-/tmp}/korva-pg.XXXXXXXXXX")
        chown -h "$RUNAS_USER" "$f"
        chmod 700 "$f"
        printf '%s\n' "$f" >"$record.new"
        mv -f "$record.new" "$record"
      fi
      d=$f
    fi
  fi
  printf '%s\n' "$d"
}

FALLBACK_RECORD=""

DIR=$(cluster_dir) || exit 1
# The record of a fallback folder in use.
if [ "$DIR" != "${KORVA_PGDIR:-$here/.pgdata}" ]; then FALLBACK_RECORD=$here/.pgdata/fallback; fi
DATA=$DIR/data
SOCK=$DIR/socket
LOG=$DIR/server.log

psql_su() { PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 -h "$SOCK" -U "$SUPERUSER" "$@"; }

# Loads a file's many small transactions without waiting for each commit to reach the disk; the
# caller ends with a statement of its own, committed synchronously, which makes them all durable
# (the log is written in order). Only the load's sessions commit this way.
psql_load() { PGOPTIONS="-c synchronous_commit=off" psql_su "$@"; }

running() { [ -f "$DATA/postmaster.pid" ] && as_owner "$PGBIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1; }

init_cluster() {
  [ -f "$DATA/PG_VERSION" ] && return 0
  ensure_runas_user
  mkdir -p "$DIR"
  [ ! -L "$DIR" ] || die "$DIR is a symbolic link: refused"
  if is_root; then chown -R -h -P "$RUNAS_USER" "$DIR"; fi
  chmod 700 "$DIR"
  as_owner mkdir -p -m 700 "$DATA" "$SOCK"
  as_owner "$PGBIN/initdb" -D "$DATA" -U "$SUPERUSER" --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
}

# The server settings of the project, one function for every cluster the script makes.
server_settings() {
  cat <<CONF
# Written by scripts/pg.sh at every start; edits here are lost.
listen_addresses = ''
unix_socket_directories = '$SOCK'
unix_socket_permissions = 0700
max_connections = 800
shared_buffers = 256MB
# The modules' runs are many queries of a second or less: compiling them costs more than it gains.
jit = off
# A run's larger groupings (the EFD's item list) are hashed in memory, not sorted on disk (measured).
work_mem = 8MB
fsync = on
synchronous_commit = on
full_page_writes = on
timezone = 'America/Sao_Paulo'
datestyle = 'ISO, DMY'
lc_messages = 'C.UTF-8'
shared_preload_libraries = ''
log_parameter_max_length = 0
log_parameter_max_length_on_error = 0
CONF
}

# Writes the settings to korva.conf, included last by postgresql.conf so that they win over its
# earlier lines; the lines by which older versions of this script turned durability off go.
apply_settings() {
  local conf=$DATA/postgresql.conf
  [ ! -L "$conf" ] && [ ! -L "$DATA/korva.conf" ] || die "a symbolic link among the settings files: refused"
  if grep -qE '^[[:space:]]*(fsync|synchronous_commit|full_page_writes)[[:space:]]*=[[:space:]]*off' "$conf"; then
    as_owner sed -i -E '/^[[:space:]]*(fsync|synchronous_commit|full_page_writes)[[:space:]]*=[[:space:]]*off/d' "$conf"
  fi
  if ! grep -qxF "include 'korva.conf'" "$conf"; then
    printf '%s\n' "include 'korva.conf'" | as_owner tee -a "$conf" >/dev/null
  fi
  server_settings | as_owner tee "$DATA/korva.conf" >/dev/null
}

# A durability setting still off (set by ALTER SYSTEM) goes back to its default.
check_durable() {
  local off
  off=$(psql_su -d postgres -tAc "SELECT string_agg(name, ' ') FROM pg_settings
                                   WHERE name IN ('fsync', 'synchronous_commit', 'full_page_writes')
                                     AND setting <> 'on'")
  [ -n "$off" ] || return 0
  local n
  for n in $off; do psql_su -d postgres -c "ALTER SYSTEM RESET $n"; done
  psql_su -d postgres -tAc "SELECT pg_reload_conf()" >/dev/null
}

server() {
  init_cluster
  apply_settings
  if running; then
    as_owner "$PGBIN/pg_ctl" -D "$DATA" reload >/dev/null
  else
    as_owner rm -f "$DATA/postmaster.pid"
    [ ! -L "$LOG" ] || die "$LOG is a symbolic link: refused"
    as_owner "$PGBIN/pg_ctl" -D "$DATA" -l "$LOG" -w -t 60 start >/dev/null
  fi
  check_durable
}

start() {
  server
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

# The template's stamp lives in the cluster folder, which is the server user's: it is read and written
# as that user, a new file renamed over the old one, so that nothing root does there goes through a
# link the user put there, and what the folder holds stays the user's (the fallback's check).
read_stamp() { as_owner cat "$DIR/template.sha" 2>/dev/null || true; }

write_stamp() {
  printf '%s\n' "$1" | as_owner sh -c 'umask 077; t=$(mktemp "$1/template.sha.XXXXXXXXXX") && cat >"$t" && mv -f "$t" "$1/template.sha"' sh "$DIR"
}

template() {
  local sum
  sum=$( (suite_files | xargs cat; cat "$here/suite/search_path.txt") | sha1sum | cut -c1-40)
  if [ "$(read_stamp)" = "$sum" ] && \
     psql_su -d postgres -tAc "select 1 from pg_database where datname='$TEMPLATE'" | grep -q 1; then
    return 0
  fi
  psql_su -d postgres -c "UPDATE pg_database SET datistemplate = false WHERE datname = '$TEMPLATE'" \
          -c "DROP DATABASE IF EXISTS $TEMPLATE" -c "CREATE DATABASE $TEMPLATE"
  apply_db_settings "$TEMPLATE"
  local f
  for f in $(suite_files); do
    psql_load -d "$TEMPLATE" -f "$f" >/dev/null || { echo "pg.sh: failed loading $f" >&2; exit 1; }
  done
  psql_su -d postgres -c "UPDATE pg_database SET datistemplate = true WHERE datname = '$TEMPLATE'"
  write_stamp "$sum"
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
    psql_load -d "$DEMO_DB" -f "$f" >/dev/null || { echo "pg.sh: failed loading $f" >&2; exit 1; }
  done
  psql_su -d "$DEMO_DB" -c "CHECKPOINT" >/dev/null
}

cmd=${1:-status}; shift || true
case "$cmd" in
  start) start ;;
  server) server ;;
  stop) stop ;;
  # A fallback folder is not made again under its known name: the next run makes a new one.
  reset) stop; rm -rf "$DIR"; if [ -n "$FALLBACK_RECORD" ]; then rm -f "$FALLBACK_RECORD"; exec bash "${BASH_SOURCE[0]}" start; fi; start ;;
  status) if running; then echo "running at $SOCK"; else echo "stopped"; fi ;;
  template) template ;;
  clone) clone "$1" ;;
  drop) drop "$1" ;;
  demo) demo ;;
  socket) echo "$SOCK" ;;
  log) echo "$LOG" ;;
  psql) psql_su "$@" ;;
  *) echo "usage: scripts/pg.sh start|server|stop|reset|status|template|clone NAME|drop NAME|demo|socket|log|psql" >&2; exit 2 ;;
esac
