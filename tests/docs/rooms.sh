#!/usr/bin/env bash
# The rooms below app/ never include one of its headers: app/ is the top of
# the program, and a writer, reader or shared table that reached up into it
# would tie the rooms into a knot again.
#   rooms.sh SOURCE-DIR
set -euo pipefail
src="$1/src"
rooms=()
for room in core ui platform session dataset writers; do
  [[ -d "$src/$room" ]] || { echo "no room $src/$room" >&2; exit 1; }
  rooms+=("$src/$room")
done
found="$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]app/' "${rooms[@]}" || true)"
if [[ -n "$found" ]]; then
  echo "included from app/ by a room below it:" >&2
  echo "$found" >&2
  exit 1
fi
echo "no room below app/ includes app/"
