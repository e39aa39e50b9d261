#!/usr/bin/env bash
# The batch road of the demo company (platform/host/scripts/demo.script) with its December enlarged by
# N output notes (notas.sql), for N = 20 000 and 200 000 by default: the peak memory of korva-host over
# the whole road, and the PostgreSQL client library's own results of the ledger window's item and
# summary pages at that size (bench_resultado_paginas). The goal: the peak grows between the sizes by
# no more than 1.5 times what those results grow.
#
#   bash bench/estrada_lote/estrada.sh [N ...]
#
# Each size has a database of its own, korva_bench_estrada_N, loaded with the demo (scripts/pg.sh
# demo) and the notes on the first run and reused later; the road changes what it runs on (a new
# period, December closed), so it runs on a fresh copy, korva_bench_estrada_N_run. Drop them with
# scripts/pg.sh drop; KORVA_BENCH_DB, when set, names them in place of korva_bench_estrada. Needs the
# private cluster (scripts/pg.sh start) and the build (korva-host, bench_resultado_paginas).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${KORVA_BUILD_DIR:-$here/build}
pg() { bash "$here/scripts/pg.sh" "$@"; }
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(20000 200000)

pg status | grep -q '^running' || { echo "the private cluster is not running: bash scripts/pg.sh start" >&2; exit 2; }
socket=$(pg socket)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A copy of database $1 as $2, with $1's settings.
copy_db() {
  pg psql -d postgres -c "DROP DATABASE IF EXISTS $2 WITH (FORCE)" -c "CREATE DATABASE $2 TEMPLATE $1"
  pg psql -d postgres <<SQL
SELECT format('ALTER DATABASE %I SET %s = %s', '$2', split_part(c, '=', 1),
              CASE WHEN split_part(c, '=', 1) = 'search_path' THEN substr(c, strpos(c, '=') + 1)
                   ELSE quote_literal(substr(c, strpos(c, '=') + 1)) END)
  FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase, unnest(s.setconfig) c
 WHERE d.datname = '$1' AND s.setrole = 0 \gexec
SQL
}

declare -A peak window results
for n in "${sizes[@]}"; do
  case "$n" in ''|*[!0-9]*) echo "not a number of notes: $n" >&2; exit 2 ;; esac
  db=${KORVA_BENCH_DB:-korva_bench_estrada}_$n
  held=$(pg psql -d "$db" -tAc "SELECT notas FROM public.bench_estrada" 2>/dev/null || true)
  if [ "$held" != "$n" ]; then
    echo "loading the demo company with $n more output notes into $db ..."
    KORVA_DEMO_DB=$db pg demo
    pg psql -d "$db" -q -v notas="$n" -f "$here/bench/estrada_lote/notas.sql" >/dev/null
    pg psql -d "$db" -q -c "CREATE TABLE public.bench_estrada AS SELECT $n AS notas" -c "VACUUM ANALYZE" >/dev/null
  fi
  echo
  echo "$n more notes: the client library's results of the ledger window's pages"
  "$build/out/bench_resultado_paginas" --base "$db" | tee "$work/results-$n"
  results[$n]=$(awk '/^total/ {print $2}' "$work/results-$n")

  copy_db "$db" "${db}_run"
  mkdir -p "$work/road-$n"
  start=$(date +%s.%N)
  # The whole road's peak from time(1); the peak up to the first file's store read from the process
  # (its high-water mark) while the log has not reached the writer window's "close" yet.
  (cd "$work/road-$n" && exec env TZ=America/Sao_Paulo KORVA_DB_HOST="$socket" KORVA_DB_NAME="${db}_run" \
     /usr/bin/time -f "%M" -o "$work/peak-$n" "$build/out/korva-host" --batch "$here/platform/host/scripts/demo.script" \
     >"$work/road-$n.log" 2>&1) &
  timer=$!
  host="" before=0
  while kill -0 "$timer" 2>/dev/null; do
    [ -n "$host" ] || host=$(pgrep -P "$timer" -x korva-host || true)
    if [ -n "$host" ]; then
      hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$host/status" 2>/dev/null || true)
      if [ -n "$hwm" ] && ! grep -q '^> close' "$work/road-$n.log"; then before=$hwm; fi
    fi
    sleep 0.1
  done
  if ! wait "$timer"; then
    tail -20 "$work/road-$n.log" >&2
    echo "the road failed at $n notes" >&2
    exit 1
  fi
  end=$(date +%s.%N)
  peak[$n]=$(cat "$work/peak-$n")
  window[$n]=$before
  printf 'the road: %.1f s, peak %s KiB (up to the first file stored: %s KiB); EFD-12.txt %s lines, %s bytes\n' \
    "$(echo "$end - $start" | bc)" "${peak[$n]}" "${window[$n]}" "$(wc -l < "$work/road-$n/EFD-12.txt")" \
    "$(stat -c %s "$work/road-$n/EFD-12.txt")"
done

echo
printf '%10s %14s %30s %20s\n' notes "peak KiB" "peak up to the first file KiB" "pages' results KiB"
for n in "${sizes[@]}"; do
  printf '%10s %14s %30s %20s\n' "$n" "${peak[$n]}" "${window[$n]}" "$(( ${results[$n]} / 1024 ))"
done
if [ ${#sizes[@]} -ge 2 ]; then
  a=${sizes[0]} b=${sizes[-1]}
  dr=$(( (${results[$b]} - ${results[$a]}) / 1024 ))
  # growth LABEL KIB_AT_A KIB_AT_B
  growth() {
    printf 'from %s to %s notes, %s grows %s KiB, the results %s KiB: %.2f (goal 1.5)\n' "$a" "$b" "$1" \
      "$(( $3 - $2 ))" "$dr" "$(echo "($3 - $2) / $dr" | bc -l)"
  }
  growth "the whole road's peak" "${peak[$a]}" "${peak[$b]}"
  growth "the peak up to the first file stored" "${window[$a]}" "${window[$b]}"
fi
