#!/usr/bin/env bash
# A document as the build printed it (the User Guide unless told otherwise):
# a PDF of a sensible number of pages whose text holds every heading of its
# Markdown source, in order.
#   user_guide_pdf.sh DOCUMENT.pdf SOURCE.md [TITLE LEAST-PAGES MOST-PAGES]
set -euo pipefail
pdf="$1" source="$2" want_title="${3:-MOLTRA User Guide}" least="${4:-8}" most="${5:-40}"
for tool in pdfinfo pdftotext; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install poppler-utils" >&2; exit 1; }
done
pages="$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
title="$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')"
echo "pages: $pages, title: $title"
[[ "$title" == "$want_title" ]] || { echo "the title is \"$title\"" >&2; exit 1; }
# A few pages per chapter, neither an empty print nor a runaway one.
((pages >= least && pages <= most)) || { echo "$pages pages" >&2; exit 1; }

# pdftotext breaks lines where the page does, and gives ligatures as
# single characters; compare word streams of plain letters.
text="$(pdftotext -enc UTF-8 "$pdf" - | sed 's/ﬁ/fi/g; s/ﬂ/fl/g; s/ﬀ/ff/g; s/ﬃ/ffi/g; s/ﬄ/ffl/g' | tr -s ' \n\f' '  ')"
rest="$text"
while IFS= read -r line; do
  [[ "$line" =~ ^#+\ (.*)$ ]] || continue
  heading="$(printf '%s' "${BASH_REMATCH[1]}" | sed 's/\*\*//g; s/`//g' | tr -s ' ' ' ')"
  case "$rest" in
    *"$heading"*) rest="${rest#*"$heading"}" ;;
    *) echo "heading missing or out of order: $heading" >&2; exit 1 ;;
  esac
  echo "ok: $heading"
done < <(grep -v '^    ' "$source")
