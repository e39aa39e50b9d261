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
