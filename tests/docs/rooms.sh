#!/usr/bin/env bash
# Each room of src/ includes only its own headers and those of the rooms
# below it (docs/ARCHITECTURE.md): a header reached from a room above, or
# sideways, would tie the rooms into a knot again. Inside writers/, a
# heading's folder uses its own headers, those of writers/common/ and
# writers/writers.h. The headers of session/ name only ui/host.h of ui/.
# No include climbs with "..", and every include is written plainly (below).
#   rooms.sh SOURCE-DIR
set -euo pipefail
src="$1/src"

source "$(dirname "$0")/room_arrows.sh"

# What a room may include: itself and everything below it.
reach() {
  local room="$1" r out="$1"
  for r in ${below[$room]}; do out+=" $(reach "$r")"; done
  tr ' ' '\n' <<<"$out" | awk 'NF && !seen[$0]++' | paste -sd' ' -
}

bad=()
for room in "${!below[@]}"; do
  [[ -d "$src/$room" ]] || { echo "no room $src/$room" >&2; exit 1; }
done
# The checks below read the header's name from the include's own line, so
# every file of src/ (whatever its name: the build may include a .inc as
# well as a .h) may hold only includes written plainly: `#include`, then the
# header's name in quotes or angle brackets, on one line. Anything else the
# preprocessor takes for an include names its header where this check
# cannot read it, and would pass whatever it reaches: through a macro, a
# line continued with a backslash, the digraph "%:", a comment before or
# inside the directive, #import or #include_next, a byte-order mark before
# it. Comments are followed across lines as the preprocessor follows them,
# and lines are joined as it joins them, before the include is looked at.
while IFS= read -r found; do
  bad+=("$found")
done < <(find "$src" -type f -exec env LC_ALL=C awk -v root="$src/" '
  # The text of a line with its comments blanked; a block comment left open
  # goes on in the next line.
  function uncommented(text,  out, open, line) {
    out = ""
    while (text != "") {
      if (incomment) {
        open = index(text, "*/")
        if (!open) return out
        text = substr(text, open + 2); incomment = 0; out = out " "
        continue
      }
      open = index(text, "/*"); line = index(text, "//")
      if (line && (!open || line < open)) return out substr(text, 1, line - 1)
      if (!open) return out text
      out = out substr(text, 1, open - 1) " "; text = substr(text, open + 2); incomment = 1
    }
    return out
  }
  function check(text, bare, first, joined,  rel) {
    if (bare !~ /^[ \t]*(#|%:|\?\?=)[ \t]*(include|include_next|import)([^A-Za-z0-9_]|$)/) return
    rel = "src/" substr(file, length(root) + 1) ":" first ": "
    if (joined)
      print rel "an include continued on the next line; write it on one line"
    else if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) {
      if (text ~ /^[ \t]*(%:|\?\?=)/)
        print rel "an include written with a digraph; write #include"
      else if (bare ~ /^[ \t]*#[ \t]*(import|include_next)/)
        print rel "#import or #include_next; write #include"
      else if (text ~ /\/\*/ || prior)
        print rel "a comment before or inside an include; write the include alone on its line"
      else
        print rel "an include through a macro; name the header itself"
    }
  }
  FNR == 1 {
    if (pending != "") check(pending, pendingBare, start, 1)
    pending = ""; pendingBare = ""; incomment = 0; file = FILENAME
    if ($0 ~ /^\xef\xbb\xbf/)
      print "src/" substr(file, length(root) + 1) ":1: a byte-order mark; save the file without it"
    sub(/^\xef\xbb\xbf/, "")
  }
  {
    line = $0
    prior = incomment
    bare = uncommented(line)
    if (pending == "") start = FNR
    if (line ~ /\\$/) {
      pending = pending substr(line, 1, length(line) - 1)
      pendingBare = pendingBare substr(bare, 1, length(bare) - 1)
      next
    }
    if (pending != "") { check(pending line, pendingBare bare, start, 1); pending = ""; pendingBare = ""; next }
    check(line, bare, start, 0)
  }
  END { if (pending != "") check(pending, pendingBare, start, 1) }' {} +)
for dir in "$src"/*/; do
  room="$(basename "$dir")"
  [[ -v "below[$room]" ]] || bad+=("src/$room/: a folder of src/ that is not a room of the diagram")
done
for room in "${!below[@]}"; do
  allowed=" $(reach "$room") "
  while IFS=: read -r file line text; do
    [[ -n "$file" ]] || continue
    header="${text#*[<\"]}"
    header="${header%%[>\"]*}"
    # "core/../writers/writers.h" would pass as core/ while reaching
    # writers/: a path that climbs is no path the rooms can be read from.
    if [[ "/$header/" == */../* ]]; then
      bad+=("src/${file#"$src"/}:$line: \"$header\" climbs with ..; name the header by its room")
      continue
    fi
    [[ "$text" == *'<'* && "$header" != */* ]] && continue  # <vector>, <zip.h>
    target="${header%%/*}"
    rel="${file#"$src"/}"
    if [[ "$header" != */* || ! -v "below[$target]" ]]; then
      # A system header in angle brackets (<QtWidgets/QWidget>) is no room.
      [[ "$text" == *'<'* ]] && continue
      bad+=("src/$rel:$line: \"$header\" is not named by its room")
      continue
    fi
    if [[ "$allowed" != *" $target "* ]]; then
      bad+=("src/$rel:$line: $room/ includes $header, but $target/ is not below $room/")
      continue
    fi
    # The session's headers reach every writer and dataset file; of the
    # form layer they name only the host, so a file that uses forms
    # includes ui/form.h (or its dialog's header) itself.
    if [[ "$room" == session && "$rel" == *.h && "$target" == ui && "$header" != ui/host.h ]]; then
      bad+=("src/$rel:$line: a header of session/ includes $header, but of ui/ it names only ui/host.h: a file that uses forms includes the form layer itself")
      continue
    fi
    # Headings of writers/: their own folder, common/ and the one header
    # that declares every writer.
    if [[ "$room" == writers && "$target" == writers && "$header" != writers/writers.h ]]; then
      from="${rel#writers/}"; from="${from%%/*}"
      to="${header#writers/}"; to="${to%%/*}"
      if [[ "$to" != common && "$to" != "$from" ]]; then
        bad+=("src/$rel:$line: writers/$from/ includes $header; a helper writers of several headings share belongs in writers/common/")
      fi
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$src/$room" || true)
done

if ((${#bad[@]})); then
  echo "includes against the rooms of docs/ARCHITECTURE.md:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
for room in core ui platform session dataset writers app gui; do
  echo "$room/ includes only: $(reach "$room")"
done
