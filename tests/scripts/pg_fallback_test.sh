#!/usr/bin/env bash
# Run as root with a project folder that the server's user cannot reach, scripts/pg.sh puts the
# cluster in a folder made by mktemp and named in the project; a recorded folder that is a link,
# holds a link, is not the server user's or is open to others is refused, and nothing is done
# through the link. Once started there (over a small suite of the test's), every later command
# works, and everything in the folder stays the server user's.
set -euo pipefail
src=$1
[ "$(id -u)" = 0 ] || { echo "needs root: the fallback is a root run's"; exit 77; }
id korvapg >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin korvapg

work=$(mktemp -d)
# Every server the test started is stopped, also one whose folder the script came to refuse.
stop_all() {
  local d
  for d in "$work"/tmp/korva-pg.*/data; do
    [ -f "$d/postmaster.pid" ] && runuser -u korvapg -- "${KORVA_PGBIN:-/usr/lib/postgresql/15/bin}/pg_ctl" -D "$d" -m immediate stop >/dev/null 2>&1
  done
  rm -rf "$work"
}
trap stop_all EXIT
# The project: closed to korvapg. The fallback folders go to a folder of the test's.
project=$work/closed/project
mkdir -p "$project/scripts" "$work/tmp"
chmod 700 "$work/closed"
chmod 755 "$work" "$work/tmp"
cp "$src/scripts/pg.sh" "$project/scripts/"
mkdir -p "$project/suite/schema" "$project/suite/packages"
echo "CREATE TABLE marca (x integer);" >"$project/suite/schema/001_marca.sql"
echo "public" >"$project/suite/search_path.txt"
record=$project/.pgdata/fallback

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
pg() { env -u KORVA_PGDIR TMPDIR="$work/tmp" bash "$project/scripts/pg.sh" "$@"; }

# A new fallback folder: unpredictable, the server user's, closed to others, recorded, kept.
sock=$(pg socket)
dir=$(dirname "$sock")
[[ "$dir" =~ ^$work/tmp/korva-pg\.[A-Za-z0-9]{10}$ ]] || fail "fallback folder $dir is not a mktemp one"
[ "$(stat -c '%U %a' "$dir")" = "korvapg 700" ] || fail "fallback folder: $(stat -c '%U %a' "$dir")"
[ "$(cat "$record")" = "$dir" ] || fail "record holds $(cat "$record")"
[ "$(pg socket)" = "$sock" ] || fail "a second run chose another folder"
[ "$(pg log)" = "$dir/server.log" ] || fail "log path $(pg log)"

# A file of someone else's that a link points at: never touched.
victim=$work/victim
echo "do not touch" >"$victim"
chmod 600 "$victim"
before=$(stat -c '%U %a %s' "$victim")

refused() {  # name, then the folder the record names
  local name=$1 target=$2 out rc=0
  printf '%s\n' "$target" >"$record"
  out=$(pg start 2>&1) || rc=$?
  [ "$rc" != 0 ] || fail "$name: accepted"
  [[ "$out" == *refused* ]] || fail "$name: no refusal in: $out"
  [ "$(stat -c '%U %a %s' "$victim")" = "$before" ] && [ "$(cat "$victim")" = "do not touch" ] ||
    fail "$name: the linked file changed"
  [ ! -e "$target/data/PG_VERSION" ] || fail "$name: a cluster was made there"
}

mk() {  # a pre-created folder: owner, mode
  local d
  d=$(mktemp -d "$work/tmp/korva-pg.XXXXXXXXXX")
  chown "$1" "$d"
  chmod "$2" "$d"
  printf '%s\n' "$d"
}

d=$(mk korvapg 700); ln -s "$victim" "$d/server.log"; refused "log is a link" "$d"
d=$(mk korvapg 700); ln -s "$work" "$d/data"; refused "data is a link" "$d"
d=$(mk root 700); ln -s "$victim" "$d/server.log"; refused "folder of another user" "$d"
d=$(mk korvapg 755); refused "folder open to others" "$d"
d=$(mk korvapg 700); touch "$d/template.sha"; refused "file of another user inside" "$d"
d=$(mk korvapg 700); ln -s "$d" "$work/tmp/korva-pg.link"; refused "folder is a link" "$work/tmp/korva-pg.link"
ln -s "$victim" "$work/tmp/linked-record"; rm -f "$record"; ln -s "$work/tmp/linked-record" "$record"
out=$(pg socket 2>&1) && fail "a record that is a link: accepted" || [[ "$out" == *refused* ]] || fail "record link: $out"
rm -f "$record"

# A recorded folder gone (a reboot empties /tmp): a new one under a new name.
printf '%s\n' "$dir" >"$record"
rm -rf "$dir"
again=$(dirname "$(pg socket)")
[ "$again" != "$dir" ] || fail "a vanished folder was made again under its old name"
[ "$(stat -c '%U %a' "$again")" = "korvapg 700" ] || fail "new folder: $(stat -c '%U %a' "$again")"

# The fallback in use: started, then every command again (the template rebuilt after the suite
# changed), with nothing of root's left in the folder.
out=$(pg start 2>&1) || fail "start in the fallback folder: $out"
echo "CREATE TABLE outra (y integer);" >"$project/suite/schema/002_outra.sql"
for c in start template status "clone korva_t1" "drop korva_t1" server template; do
  out=$(pg $c 2>&1) || fail "'$c' after start: $out"
done
[ "$(pg status)" = "running at $again/socket" ] || fail "status: $(pg status)"
[ "$(pg psql -d korva_template -tAc "SELECT count(*) FROM outra")" = 0 ] || fail "the template was not rebuilt"
bad=$(find "$again" -mindepth 1 -maxdepth 1 ! -user korvapg -print)
[ -z "$bad" ] || fail "not korvapg's in the fallback folder: $bad"
[ -f "$again/template.sha" ] && [ ! -L "$again/template.sha" ] || fail "no template stamp"
pg stop

[ "$fails" = 0 ] && echo "ok" || exit 1
