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
rm -f "$out/EFD-12.txt" "$out/EFD-2023-12.txt" "$out/ECD-2022.txt" "$out/ECF-2022.txt" "$out/Livro-12.pdf" "$out/DIME-12.txt" \
  "$out/GIA-MS-12.txt" "$out/GIA-MT-12.xml"
echo
echo "korva-host --batch platform/host/scripts/demo.script"
(cd "$out" && TZ=${KORVA_TZ:-America/Sao_Paulo} KORVA_DB_HOST="$(bash "$here/scripts/pg.sh" socket)" \
  KORVA_DB_NAME=korva_demo "$build/out/korva-host" --batch "$here/platform/host/scripts/demo.script")
echo
echo "korva-host --open contabil --batch platform/host/scripts/contabil.script"
(cd "$out" && TZ=${KORVA_TZ:-America/Sao_Paulo} KORVA_DB_HOST="$(bash "$here/scripts/pg.sh" socket)" \
  KORVA_DB_NAME=korva_demo "$build/out/korva-host" --open contabil --batch "$here/platform/host/scripts/contabil.script")
echo
echo "korva-host --open contabil --batch platform/host/scripts/contabil_ecf.script"
(cd "$out" && TZ=${KORVA_TZ:-America/Sao_Paulo} KORVA_DB_HOST="$(bash "$here/scripts/pg.sh" socket)" \
  KORVA_DB_NAME=korva_demo "$build/out/korva-host" --open contabil --batch "$here/platform/host/scripts/contabil_ecf.script")
echo
echo "korva-host --batch platform/host/scripts/dime.script (the Santa Catarina company)"
(cd "$out" && TZ=${KORVA_TZ:-America/Sao_Paulo} KORVA_DB_HOST="$(bash "$here/scripts/pg.sh" socket)" \
  KORVA_DB_NAME=korva_demo "$build/out/korva-host" --batch "$here/platform/host/scripts/dime.script")
echo
echo "korva-host --batch platform/host/scripts/gia.script (the Mato Grosso do Sul and Mato Grosso companies)"
(cd "$out" && TZ=${KORVA_TZ:-America/Sao_Paulo} KORVA_DB_HOST="$(bash "$here/scripts/pg.sh" socket)" \
  KORVA_DB_NAME=korva_demo "$build/out/korva-host" --batch "$here/platform/host/scripts/gia.script")
echo
echo "EFD ICMS/IPI file: $out/EFD-12.txt, $(wc -l < "$out/EFD-12.txt") lines"
echo "EFD ICMS/IPI file of December 2023 (layout 017): $out/EFD-2023-12.txt, $(wc -l < "$out/EFD-2023-12.txt") lines"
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
# The EFD ICMS/IPI files of December 2024 (layout 018) and December 2023 (layout 017), likewise.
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
for f in EFD-12.txt EFD-2023-12.txt; do
  echo "korva-sped-check efd $out/$f"
  "$build/out/korva-sped-check" efd "$out/$f" || echo "korva-sped-check: $f is not sound (exit $?)"
done
