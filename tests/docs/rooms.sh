#!/usr/bin/env bash
# Each room of src/ includes only its own headers and those of the rooms
# below it (docs/ARCHITECTURE.md): a header reached from a room above, or
# sideways, would tie the rooms into a knot again. Inside writers/, a
# heading's folder uses its own headers, those of writers/common/ and
# writers/writers.h. The headers of session/ name only ui/host.h of ui/.
# No include climbs with "..", names its header through a macro or goes on
# past its line.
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
# The checks below read the header's name from the include's own line. An
# include through a macro (#include MOLTRA_UP) names its header nowhere this
# check can read, and one continued with a backslash spreads it over lines:
# either would pass whatever it reaches, so src/ writes neither. Lines are
# joined as the preprocessor joins them before the include is looked at.
while IFS= read -r found; do
  bad+=("$found")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -exec awk -v root="$src/" '
  function check(text, first, joined,  rel) {
    if (text !~ /^[ \t]*#[ \t]*include/) return
    rel = substr(file, length(root) + 1)
    if (joined)
      print "src/" rel ":" first ": an include continued on the next line; write it on one line"
    else if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/)
      print "src/" rel ":" first ": an include through a macro; name the header itself"
  }
  FNR == 1 { if (pending != "") check(pending, start, 1); pending = ""; file = FILENAME }
  {
    line = $0
    if (pending == "") start = FNR
    if (line ~ /\\$/) { pending = pending substr(line, 1, length(line) - 1); next }
    if (pending != "") { check(pending line, start, 1); pending = ""; next }
    check(line, start, 0)
  }
  END { if (pending != "") check(pending, start, 1) }' {} +)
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
