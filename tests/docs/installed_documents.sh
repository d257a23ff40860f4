#!/usr/bin/env bash
# An installed MOLTRA: `cmake --install` into a fresh prefix puts the
# program, its three documents, the desktop entry and the icon in place, and
# the program started from another folder opens the documents installed
# with it. The script player, copied beside the installed program, stands in
# for it with the scripted host.
#   installed_documents.sh BUILD_DIR MOLTRA_PLAY SCRIPT
set -euo pipefail
build="$1" play="$2" script="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/moltra "share/moltra/MOLTRA User Guide.pdf" "share/moltra/MOLTRA Manuscript.pdf" \
         "share/moltra/MOLTRA Version History.txt" \
         share/applications/moltra.desktop share/icons/hicolor/scalable/apps/moltra.svg; do
  [[ -f "$prefix/$f" ]] || { echo "not installed: $f" >&2; exit 1; }
  echo "installed: $f"
done
[[ -x "$prefix/bin/moltra" ]] || { echo "bin/moltra is not executable" >&2; exit 1; }
grep -qx 'Exec=moltra' "$prefix/share/applications/moltra.desktop"
grep -qx 'Icon=moltra' "$prefix/share/applications/moltra.desktop"
cp "$play" "$prefix/bin/"
cd "$(mktemp -d -p "$prefix")"
"$prefix/bin/$(basename "$play")" "$script"
