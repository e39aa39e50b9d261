#!/usr/bin/env bash
# A throwaway cluster made by scripts/pg.sh with the settings it gives every cluster: durable (an
# older cluster with durability turned off is mended at its next start), and a committed row
# survives a backend killed with SIGKILL (the server's crash restart).
set -euo pipefail
src=$1
work=$(mktemp -d)
chmod 755 "$work"
export KORVA_PGDIR=$work/pg
pg() { bash "$src/scripts/pg.sh" "$@"; }
trap 'pg stop >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

pg server
sock=$(pg socket)
data=$KORVA_PGDIR/data
q() { psql -X -qtA -v ON_ERROR_STOP=1 -h "$sock" -U postgres -d postgres -c "$1"; }
durability() {
  q "SELECT string_agg(name || '=' || setting, ' ' ORDER BY name) FROM pg_settings
      WHERE name IN ('fsync', 'full_page_writes', 'synchronous_commit', 'log_parameter_max_length')"
}
durable="fsync=on full_page_writes=on log_parameter_max_length=0 synchronous_commit=on"
[ "$(durability)" = "$durable" ] || fail "a new cluster: $(durability)"

# A cluster made by an older script: its settings at the end of postgresql.conf, durability off.
pg stop
sed -i "/^include 'korva.conf'\$/d" "$data/postgresql.conf"
rm -f "$data/korva.conf"
cat >>"$data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$sock'
unix_socket_permissions = 0700
max_connections = 300
shared_buffers = 256MB
fsync = off
synchronous_commit = off
full_page_writes = off
timezone = 'America/Sao_Paulo'
CONF
pg server
[ "$(durability)" = "$durable" ] || fail "an older cluster after its start: $(durability)"
# Turned off by ALTER SYSTEM meanwhile, on a running server.
q "ALTER SYSTEM SET synchronous_commit = off" >/dev/null
q "SELECT pg_reload_conf()" >/dev/null
pg server
[ "$(durability)" = "$durable" ] || fail "after ALTER SYSTEM: $(durability)"

# A row committed and acknowledged, then its server process killed.
q "CREATE TABLE carimbo (quem text)"
coproc SESSAO { psql -X -qtA -h "$sock" -U postgres -d postgres 2>/dev/null; }
echo "SELECT pg_backend_pid();" >&"${SESSAO[1]}"
read -r pid <&"${SESSAO[0]}"
echo "INSERT INTO carimbo VALUES ('gravado'); SELECT 'confirmado';" >&"${SESSAO[1]}"
read -r ack <&"${SESSAO[0]}"
[ "$ack" = confirmado ] || fail "the insert was not acknowledged: $ack"
kill -9 "$pid"
# The server restarts by itself after the crash; bounded wait for it to take connections again.
for _ in $(seq 600); do
  pg_isready -q -h "$sock" && q "SELECT 1" >/dev/null 2>&1 && break
  sleep 0.1
done
grep -q "terminated by signal 9" "$(pg log)" || fail "no crash restart in the log"
[ "$(q "SELECT count(*) FROM carimbo WHERE quem = 'gravado'")" = 1 ] || fail "the committed row was lost"
kill "$SESSAO_PID" 2>/dev/null || true

[ "$fails" = 0 ] && echo "ok" || exit 1
