#!/usr/bin/env bash
# rooms.sh fails on every way of writing an include it cannot read: each
# case plants one file in core/ of a copy of src/ that reaches writers/
# (above core/) in its own way, and rooms.sh must fail naming that file.
# A plain include of core/ planted the same way passes, so each failure is
# the include's own.
#   rooms_planted.sh SOURCE-DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$1/src" "$work/src"

up='"writers/writers.h"'
bom=$'\xef\xbb\xbf'
# name of the planted file | its text
cases=(
  "planted.h|#include $up"
  "planted.h|#include \"core/../writers/writers.h\""
  "planted.h|#define UP $up"$'\n'"#include UP"
  "planted.inc|#define UP $up"$'\n'"#include UP"
  "planted.h|#include \\"$'\n'"$up"
  "planted.h|%:include $up"
  "planted.h|/* a note */ #include $up"
  "planted.h|/* a note"$'\n'"   that ends here */ #include $up"
  "planted.h|#include /* a note */ $up"
  "planted.h|# /* a note */ include $up"
  "planted.h|${bom}#include $up"
  "planted.h|#import $up"
  "planted.h|#include_next $up"
)

plant() {
  rm -f "$work/src/core/planted".*
  printf '%s\n' "$2" >"$work/src/core/$1"
}

failed=0
plant planted.h '#include "core/numbers.h"'
if ! "$here/rooms.sh" "$work" >/dev/null 2>"$work/log"; then
  echo "a plain include of core/ planted in core/ fails:" >&2
  cat "$work/log" >&2
  failed=1
fi
for case in "${cases[@]}"; do
  name="${case%%|*}"
  plant "$name" "${case#*|}"
  if "$here/rooms.sh" "$work" >/dev/null 2>"$work/log"; then
    echo "PASSED, should fail: ${case#*|}" >&2
    failed=1
  elif ! grep -q "src/core/$name:" "$work/log"; then
    echo "failed without naming src/core/$name: ${case#*|}" >&2
    cat "$work/log" >&2
    failed=1
  else
    echo "refused: $(grep "src/core/$name:" "$work/log" | head -1 | sed 's/^ *//')"
  fi
done
exit "$failed"
