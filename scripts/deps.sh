#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# `deps.sh test` adds what the tests need besides: the real parsers that the
# interoperability tests run on the written files, the X server they need,
# and pdfinfo and pdftotext, which read the built User Guide back.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config googletest libgtest-dev qt6-base-dev libgl-dev
          libzip-dev libpugixml-dev libfreexl-dev mdbtools-dev)
if [[ ${1:-} == test ]]; then
  PACKAGES+=(r-cran-adegenet python3-biopython libbpp-popgen-dev populations phylip lamarc xvfb xauth
             libxml2-utils poppler-utils clang-14 libclang-rt-14-dev)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
