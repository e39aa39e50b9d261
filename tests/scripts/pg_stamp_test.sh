#!/usr/bin/env bash
# Run as root on a project folder the server's user can reach, scripts/pg.sh keeps the cluster in
# the project, owned by that user; the template's stamp there is written as that user, a new file
# renamed over the old one: a link the user puts in its place is replaced, never written through.
set -euo pipefail
src=$1
[ "$(id -u)" = 0 ] || { echo "needs root: the server's user is a root run's"; exit 77; }
id korvapg >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin korvapg

work=$(mktemp -d)
chmod 755 "$work"
project=$work/project
pg() { env -u KORVA_PGDIR bash "$project/scripts/pg.sh" "$@"; }
# Every server the test started is stopped, also one whose folder the script came to refuse.
stop_all() {
  local d
  for d in "$work"/project/.pgdata/data; do
    [ -f "$d/postmaster.pid" ] && runuser -u korvapg -- "${KORVA_PGBIN:-/usr/lib/postgresql/15/bin}/pg_ctl" -D "$d" -m immediate stop >/dev/null 2>&1
  done
  rm -rf "$work"
}
trap stop_all EXIT
mkdir -p "$project/scripts" "$project/suite/schema" "$project/suite/packages"
cp "$src/scripts/pg.sh" "$project/scripts/"
echo "CREATE TABLE marca (x integer);" >"$project/suite/schema/001_marca.sql"
echo "public" >"$project/suite/search_path.txt"

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

out=$(pg start 2>&1) || fail "start: $out"
stamp=$project/.pgdata/template.sha
[ "$(pg socket)" = "$project/.pgdata/socket" ] || fail "the cluster is not in the project: $(pg socket)"
[ "$(stat -c %U "$stamp")" = korvapg ] || fail "stamp: $(stat -c '%U %a' "$stamp")"

# A file of root's, and the stamp replaced by the server's user with a link to it.
victim=$work/victim
echo "do not touch" >"$victim"
chmod 644 "$victim"
runuser -u korvapg -- ln -sfn "$victim" "$stamp"
echo "CREATE TABLE outra (y integer);" >"$project/suite/schema/002_outra.sql"
out=$(pg template 2>&1) || fail "template after the link: $out"
[ "$(cat "$victim")" = "do not touch" ] && [ "$(stat -c '%U %a' "$victim")" = "root 644" ] || fail "the linked file changed"
[ -f "$stamp" ] && [ ! -L "$stamp" ] && [ "$(stat -c %U "$stamp")" = korvapg ] || fail "stamp: $(ls -l "$stamp")"
[ "$(pg psql -d korva_template -tAc "SELECT count(*) FROM outra")" = 0 ] || fail "the template was not rebuilt"
# The same suite again: the stamp holds, nothing is rebuilt.
before=$(stat -c %i "$stamp")
pg template
[ "$(stat -c %i "$stamp")" = "$before" ] || fail "an unchanged suite rebuilt the template"
leftovers=$(find "$project/.pgdata" -maxdepth 1 -name 'template.sha.*' -print)
[ -z "$leftovers" ] || fail "left behind: $leftovers"

[ "$fails" = 0 ] && echo "ok" || exit 1
