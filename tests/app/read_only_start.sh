#!/usr/bin/env bash
# The program started from a folder it cannot write (a desktop launcher may
# start it in /): an import, a run and a conversion succeed, and the folder
# is left as it was. The script player stands in for the program.
#
# Permission bits do not stop the superuser: as root the folder is a
# read-only tmpfs in a mount namespace of the test's own; as root without
# that capability, the player runs as nobody in a folder nobody cannot
# write; else the folder is made unwritable.
#   read_only_start.sh MOLTRA_PLAY SCRIPT
set -euo pipefail
play="$1" template="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
start="$work/start"
mkdir "$start"
sed "s#@START@#$start#g" "$template" > "$work/run.script"
chmod 644 "$work/run.script"

writable() { ( cd "$1" && touch .probe 2>/dev/null && rm -f .probe ); }
check_left_alone() {
  if [[ -n "$(ls -A "$start")" ]]; then
    echo "the program wrote into the folder it was started from:" >&2
    ls -la "$start" >&2
    exit 1
  fi
  echo "nothing written into $start"
}

if [[ "$(id -u)" == 0 ]] && unshare -m --propagation private true 2>/dev/null; then
  echo "read-only tmpfs at $start"
  unshare -m --propagation private bash -c '
    set -euo pipefail
    mount -t tmpfs -o ro tmpfs "$1"
    if ( cd "$1" && touch .probe 2>/dev/null ); then echo "the tmpfs is writable" >&2; exit 1; fi
    cd "$1"
    "$2" "$3"' _ "$start" "$play" "$work/run.script"
  check_left_alone
  exit 0
fi

chmod 555 "$start"
if [[ "$(id -u)" == 0 ]]; then
  if ! command -v setpriv >/dev/null; then
    echo "SKIPPED: root without CAP_SYS_ADMIN and without setpriv: no folder root cannot write" >&2
    exit 77
  fi
  echo "running as nobody in $start"
  if setpriv --reuid=65534 --regid=65534 --clear-groups bash -c "$(declare -f writable); writable '$start'"; then
    echo "SKIPPED: nobody can write $start" >&2
    exit 77
  fi
  ( cd "$start" && setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work" "$play" "$work/run.script" )
else
  if writable "$start"; then echo "SKIPPED: $start stays writable" >&2; exit 77; fi
  echo "unwritable folder $start"
  ( cd "$start" && "$play" "$work/run.script" )
fi
check_left_alone
