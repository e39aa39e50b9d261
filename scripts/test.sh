#!/usr/bin/env bash
# Builds the project and runs every test.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
cd "${KORVA_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
