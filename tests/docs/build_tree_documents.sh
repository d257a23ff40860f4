#!/usr/bin/env bash
# A program started from the build folder (`./moltra run`) opens the three
# documents the build put beside it. The script player, copied beside the
# built program for the length of the test, stands in for it.
#   build_tree_documents.sh BUILD_DIR MOLTRA_PLAY SCRIPT
set -euo pipefail
build="$1" play="$2" script="$3"
for f in "MOLTRA User Guide.pdf" "MOLTRA Manuscript.pdf" "MOLTRA Version History.txt"; do
  [[ -s "$build/$f" ]] || { echo "not beside the built program: $f" >&2; exit 1; }
  echo "built: $f"
done
beside="$build/.moltra_play_documents_$$"
cwd="$(mktemp -d)"
trap 'rm -rf "$beside" "$cwd"' EXIT
cp "$play" "$beside"
cd "$cwd"
"$beside" "$script"
