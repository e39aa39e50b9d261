#!/usr/bin/env bash
# The main job: builds, starts the private database with the demo company and walks the road of one
# request through the host program in batch mode.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
bash "$here/scripts/pg.sh" start
bash "$here/scripts/pg.sh" demo
echo "Demo database korva_demo at $(bash "$here/scripts/pg.sh" socket)"
bash "$here/scripts/pg.sh" psql -d korva_demo -f "$here/suite/demo/summary.psql"
bash "$here/scripts/pg.sh" psql -d korva_demo -f "$here/suite/demo/300_summary.psql"
echo "Accounting books of 2022 (entries, items, accounts; the trial balance sums to zero):"
bash "$here/scripts/pg.sh" psql -d korva_demo -f "$here/suite/demo/700_summary.psql"

# The host program in batch mode on the demo company: the ICMS/IPI period list, its rows, close. The
# module compares the server's clock with the local one, so the host runs in the suite's time zone.
build=${KORVA_BUILD_DIR:-$here/build}
# The files the script produces go to build/demo.
out="$build/demo"
mkdir -p "$out"
rm -f "$out/EFD-12.txt" "$out/EFD-2023-12.txt" "$out/EFD-2020-12.txt" "$out/ECD-2022.txt" "$out/ECF-2022.txt" "$out/Livro-12.pdf" "$out/DIME-12.txt" \
  "$out/GIA-MS-12.txt" "$out/GIA-MT-12.xml" \
  "$out"/Sintegra-*-12.txt "$out/PGVAT-SP-12.txt" "$out/DIEF-PA-12.txt" "$out/DMA-BA-12.txt"
# One batch script of the host program, run in the output folder: host [--open MODULE] SCRIPT [LABEL].
host() {
  local open=()
  if [ "$1" = --open ]; then open=(--open "$2"); shift 2; fi
  echo
  echo "korva-host ${open[*]}${open:+ }--batch platform/host/scripts/$1${2:+ ($2)}"
  (cd "$out" && TZ=${KORVA_TZ:-America/Sao_Paulo} KORVA_DB_HOST="$(bash "$here/scripts/pg.sh" socket)" \
    KORVA_DB_NAME=korva_demo "$build/out/korva-host" "${open[@]}" --batch "$here/platform/host/scripts/$1")
}
host demo.script
host --open contabil contabil.script
host --open contabil contabil_ecf.script
host dime.script "the Santa Catarina company"
host gia.script "the Mato Grosso do Sul and Mato Grosso companies"
[ -f "$here/platform/host/scripts/sintegra.script" ] && host sintegra.script "the São Paulo and Mato Grosso do Sul companies"
[ -f "$here/platform/host/scripts/pgvat.script" ] && host pgvat.script "the São Paulo company"
[ -f "$here/platform/host/scripts/dief.script" ] && host dief.script "the Pará company"
host dma.script "the Bahia company"
echo
echo "EFD ICMS/IPI file: $out/EFD-12.txt, $(wc -l < "$out/EFD-12.txt") lines"
echo "EFD ICMS/IPI file of December 2023 (layout 017): $out/EFD-2023-12.txt, $(wc -l < "$out/EFD-2023-12.txt") lines"
echo "EFD ICMS/IPI file of December 2020 (layout 014): $out/EFD-2020-12.txt, $(wc -l < "$out/EFD-2020-12.txt") lines"
echo "ECD file of 2022: $out/ECD-2022.txt, $(wc -l < "$out/ECD-2022.txt") lines"
echo "ECF file of 2022: $out/ECF-2022.txt, $(wc -l < "$out/ECF-2022.txt") lines"
# The printed ICMS book of December: its pages and the book/page of its first page.
echo "ICMS book of December: $out/Livro-12.pdf, $(pdfinfo "$out/Livro-12.pdf" | awk '/^Pages:/ {print $2}') page(s)," \
  "first page book/page $(pdftotext -f 1 -l 1 -layout "$out/Livro-12.pdf" - |
    sed -n 's/.*Livro: *\([0-9.]*\).*/\1/p;s/.*Folha: *\([0-9.]*\).*/\1/p' | paste -sd/)"
# The structural check of the ECD file: its faults, or a line saying there are none.
echo "korva-sped-check ecd $out/ECD-2022.txt"
"$build/out/korva-sped-check" ecd "$out/ECD-2022.txt" || echo "korva-sped-check: the ECD file is not sound (exit $?)"
echo "korva-sped-check ecf $out/ECF-2022.txt"
"$build/out/korva-sped-check" ecf "$out/ECF-2022.txt" || echo "korva-sped-check: the ECF file is not sound (exit $?)"
# The EFD ICMS/IPI files of December 2024 (layout 018), December 2023 (layout 017) and December 2020
# (layout 014), likewise.
echo "DIME of December (Santa Catarina): $out/DIME-12.txt, $(wc -l < "$out/DIME-12.txt") lines"
echo "korva-retorno-check DIME $out/DIME-12.txt"
"$build/out/korva-retorno-check" DIME "$out/DIME-12.txt" || echo "korva-retorno-check: the DIME file is not sound (exit $?)"
echo "korva-retorno-check GIA $out/GIA-MS-12.txt $out/GIA-MT-12.xml"
"$build/out/korva-retorno-check" GIA "$out/GIA-MS-12.txt" "$out/GIA-MT-12.xml" ||
  echo "korva-retorno-check: a GIA file of MS or MT is not sound (exit $?)"
echo "xmllint --dtdvalid tests/fiscal/state_returns/gia_mt/DTDGia.DTD $out/GIA-MT-12.xml"
if xmllint --noout --nonet --nowarning --dtdvalid "$here/tests/fiscal/state_returns/gia_mt/DTDGia.DTD" "$out/GIA-MT-12.xml"; then
  echo "xmllint: the MT GIA validates against its document type"
else
  echo "xmllint: the MT GIA does not validate (exit $?)"
fi
# The returns of the later scripts, each through the checker when the script wrote it.
for r in "SINTEGRA Sintegra-SP-12.txt" "SINTEGRA Sintegra-SP-GRF-12.txt" "SINTEGRA Sintegra-MS-12.txt" \
  "PGVAT PGVAT-SP-12.txt" "DIEF DIEF-PA-12.txt" "DMA DMA-BA-12.txt"; do
  set -- $r
  [ -f "$out/$2" ] || continue
  echo "$1 file: $out/$2, $(grep -c "" "$out/$2") lines"
  echo "korva-retorno-check $1 $out/$2"
  "$build/out/korva-retorno-check" "$1" "$out/$2" || echo "korva-retorno-check: $2 is not sound (exit $?)"
done
for f in EFD-12.txt EFD-2023-12.txt EFD-2020-12.txt; do
  echo "korva-sped-check efd $out/$f"
  "$build/out/korva-sped-check" efd "$out/$f" || echo "korva-sped-check: $f is not sound (exit $?)"
done
