#!/usr/bin/env bash
# Runs every benchmark at a tiny size: SOURCE_DIR OUT_DIR (the built programs) WORK_DIR.
# A run fails on an exit other than 0, and, for a benchmark that compares the files of two ways of
# writing, on a verdict "NO" or on no verdict "yes" at all. Four benchmarks run at a time, each on its
# own database; their verdicts are printed in the list's order.
set -uo pipefail
src=$1 out=$2 work=$3
pg() { bash "$src/scripts/pg.sh" "$@"; }
pg status | grep -q '^running' || { echo "the private cluster is not running"; exit 1; }

# Every database of benchmark $1: its own and those it makes beside it (one per size).
drop_dbs() {
  local d
  for d in $(pg psql -d postgres -tAc "SELECT datname FROM pg_database WHERE starts_with(datname, 't_bench_tiny_$1')"); do
    pg drop "$d" >/dev/null
  done
}

nomes=()
# NAME COMPARES(0|1) COMMAND...: started beside the others, at most four at a time.
run() {
  nomes+=("$1")
  while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n; done
  roda "$@" >"$work/$1.verdict" 2>&1 &
}

roda() {
  local nome=$1 compara=$2
  shift 2
  local pasta=$work/$nome log=$work/$nome.log
  rm -rf "$pasta" && mkdir -p "$pasta"
  drop_dbs "$nome"
  local inicio=$SECONDS rc=0
  KORVA_BENCH_DB=t_bench_tiny_$nome "$@" >"$log" 2>&1 || rc=$?
  local motivo=""
  if [ "$rc" != 0 ]; then
    motivo="exit $rc"
  elif [ "$compara" = 1 ] && grep -Eq ': NO( |$)' "$log"; then
    motivo="the files differ"
  elif [ "$compara" = 1 ] && ! grep -Eq ': yes( |$)' "$log"; then
    motivo="no verdict on the files"
  fi
  drop_dbs "$nome"
  rm -rf "$pasta"
  if [ -n "$motivo" ]; then
    echo "FAIL: $nome: $motivo"
    tail -20 "$log" | sed 's/^/    /'
  else
    echo "ok: $nome ($((SECONDS - inicio)) s)"
  fi
}

mkdir -p "$work"
run grava_linha 0 "$out/bench_grava_linha" --rows 2000 --out "$work/grava_linha"
run ecd_totais 0 "$out/bench_ecd_totais" --lines 2000,4000 --out "$work/ecd_totais"
run efd_engine 1 "$out/bench_efd_engine" --parents 200 --out "$work/efd_engine"
run efd_bloco0 1 "$out/bench_efd_bloco0" --itens 50 --participantes 50 --linhas 200 --out "$work/efd_bloco0"
run efd_bloco_c 1 "$out/bench_efd_bloco_c" --notas 50 --out "$work/efd_bloco_c"
run efd_completo 1 "$out/bench_efd_completo" --itens 50 --participantes 50 --linhas 200 --energia 10 \
  --transportes 10 --out "$work/efd_completo"
run ecd_bloco_i 1 "$out/bench_ecd_bloco_i" --lancamentos 200 --out "$work/ecd_bloco_i"
run icms_debitos 0 "$out/bench_icms_debitos" --linhas 200
run retornos_fixo 0 "$out/bench_retornos_fixo" --rows 2000 --out "$work/retornos_fixo"
run sintegra_54_75 1 "$out/bench_sintegra_54_75" --linhas 500 --produtos 50 --participantes 20 \
  --out "$work/sintegra_54_75"
run guarda_arquivo 1 "$out/bench_guarda_arquivo" --mb 1 --out "$work/guarda_arquivo"
run estrada 0 bash "$src/bench/estrada_lote/estrada.sh" 10

wait
fails=0
for nome in "${nomes[@]}"; do
  cat "$work/$nome.verdict"
  grep -q '^FAIL: ' "$work/$nome.verdict" && fails=$((fails + 1))
  rm -f "$work/$nome.verdict"
done
[ "$fails" = 0 ] || { echo "$fails benchmark(s) failed"; exit 1; }
