#!/usr/bin/env bash
# The include check reads names, not declarations: a writer declared by
# hand in core/ would include nothing and still build, since every
# executable links all rooms. The rooms' libraries tell: every symbol of
# the program that a room's objects use and do not define must be defined
# in a room below it (docs/ARCHITECTURE.md). session/, dataset/ and
# writers/ also reach app/ at link time, but only through the seam
# session/ declares for it: the functions of session/top_forms.h and
# session/program_table.h, which app/ defines. Anything else of app/ (a
# fileCreation(Session&) declared by hand in a writer) fails here.
#   room_links.sh SOURCE-DIR ROOM=LIBRARY ...
set -euo pipefail

source "$(dirname "$0")/room_arrows.sh"
# gui/ is an executable, not a library: nothing links against it.
unset 'below[gui]'
# app/ alone, not what lies below it: the session's arrow up is link-only.
declare -A linkOnly=([session]=app [dataset]=app [writers]=app)
seamHeaders=(session/top_forms.h session/program_table.h)
srcDir="$1/src"
shift
declare -A lib=()
for arg in "$@"; do lib[${arg%%=*}]="${arg#*=}"; done

# The program's own symbols (namespace moltra) an archive defines or leaves
# undefined, one mangled name a line.
symbols() {
  nm -P "$2" 2>/dev/null | awk -v want="$1" '
    $1 ~ /6moltra/ && ((want == "U" && $2 == "U") || (want == "D" && $2 != "U")) { print $1 }' | sort -u
}

# The names of the functions the seam's headers declare, one a line: a
# declaration at namespace scope ends its line with ");".
seamNames() {
  local header
  for header in "${seamHeaders[@]}"; do
    sed -n 's|^[^/#[:space:]u][^(]*[^A-Za-z0-9_:]\([A-Za-z_][A-Za-z0-9_]*\)(.*);[[:space:]]*$|\1|p' "$srcDir/$header"
  done | sort -u
}

# Of app/'s symbols, those that are one of the seam's functions (a function
# returning a std::string demangles with its ABI tag: "outputFolder[abi:cxx11](...)").
seamSymbols() {
  local names mangled
  names="$(seamNames)"
  [[ -n "$names" ]] || { echo "no function declared in ${seamHeaders[*]}" >&2; exit 2; }
  mangled="$(symbols D "${lib[app]}")"
  paste <(cat <<<"$mangled") <(c++filt <<<"$mangled") |
    awk -F'\t' -v want="^moltra::($(paste -sd'|' <<<"$names"))(\\[abi:[^]]*\\])*[(]" '$2 ~ want { print $1 }'
}

bad=0
for room in "${!below[@]}"; do
  [[ -n "${lib[$room]:-}" ]] || { echo "no library given for $room/" >&2; exit 2; }
done
seam="$(seamSymbols)"
[[ -n "$seam" ]] || { echo "app/ defines none of the functions of ${seamHeaders[*]}" >&2; exit 2; }
for room in "${!below[@]}"; do
  visited=" $room "
  defined="$(symbols D "${lib[$room]}")"
  queue=(${below[$room]})
  while ((${#queue[@]})); do
    r="${queue[0]}"; queue=("${queue[@]:1}")
    [[ "$visited" == *" $r "* ]] && continue
    visited+="$r "
    defined+=$'\n'"$(symbols D "${lib[$r]}")"
    queue+=(${below[$r]})
  done
  [[ -n "${linkOnly[$room]:-}" ]] && defined+=$'\n'"$seam"
  missing="$(comm -23 <(symbols U "${lib[$room]}") <(sort -u <<<"$defined"))"
  if [[ -n "$missing" ]]; then
    echo "$room/ uses what no room below it defines:" >&2
    c++filt <<<"$missing" | sed 's/^/  /' >&2
    bad=1
  fi
done
exit "$bad"
