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
rm -f "$out/EFD-12.txt" "$out/ECD-2022.txt"
echo
echo "korva-host --batch platform/host/scripts/demo.script"
(cd "$out" && TZ=${KORVA_TZ:-America/Sao_Paulo} KORVA_DB_HOST="$(bash "$here/scripts/pg.sh" socket)" \
  KORVA_DB_NAME=korva_demo "$build/out/korva-host" --batch "$here/platform/host/scripts/demo.script")
echo
echo "korva-host --open contabil --batch platform/host/scripts/contabil.script"
(cd "$out" && TZ=${KORVA_TZ:-America/Sao_Paulo} KORVA_DB_HOST="$(bash "$here/scripts/pg.sh" socket)" \
  KORVA_DB_NAME=korva_demo "$build/out/korva-host" --open contabil --batch "$here/platform/host/scripts/contabil.script")
echo
echo "EFD ICMS/IPI file: $out/EFD-12.txt, $(wc -l < "$out/EFD-12.txt") lines"
echo "ECD file of 2022: $out/ECD-2022.txt, $(wc -l < "$out/ECD-2022.txt") lines"
# The structural check of the ECD file: its faults, or a line saying there are none.
echo "korva-sped-check ecd $out/ECD-2022.txt"
"$build/out/korva-sped-check" ecd "$out/ECD-2022.txt" || echo "korva-sped-check: the ECD file is not sound (exit $?)"
