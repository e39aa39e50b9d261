#!/usr/bin/env bash
# CTest fixture: "up" starts the private cluster for a test run, "down" stops it again when "up" started it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
marker=${KORVA_TEST_OUTPUT:-$here/build/test-output}/.db-started-by-tests
mkdir -p "$(dirname "$marker")"
case "${1:-}" in
  up)
    if bash "$here/scripts/pg.sh" status | grep -q running; then rm -f "$marker"; else touch "$marker"; fi
    bash "$here/scripts/pg.sh" start ;;
  down)
    if [ -f "$marker" ]; then rm -f "$marker"; bash "$here/scripts/pg.sh" stop; fi ;;
  *) echo "usage: test-db.sh up|down" >&2; exit 2 ;;
esac
