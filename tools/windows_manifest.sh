#!/usr/bin/env bash
# Fails unless a Windows executable carries an application manifest (a resource of type 24,
# number 1) that declares the program aware of long paths.
#   tools/windows_manifest.sh program.exe
set -euo pipefail
# objdump lists the resource tree: type 0x18 (24) at the top level, then its entry number 1.
resources="$(x86_64-w64-mingw32-objdump -p "$1" | sed -n '/^The .rsrc Resource Directory/,$p')"
if ! grep -A2 -E '^[0-9a-f]+   Entry: ID: 0x000018,' <<<"$resources" |
    grep -qE '^[0-9a-f]+     Entry: ID: 0x000001,'; then
  echo "$1 carries no application manifest"
  exit 1
fi
if ! LC_ALL=C grep -aqE '<longPathAware[^>]*>true</longPathAware>' "$1"; then
  echo "$1 has a manifest that does not declare long paths"
  exit 1
fi
echo "$1 declares itself aware of long paths"
