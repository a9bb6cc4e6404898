#!/usr/bin/env bash
# Fails unless every DLL a Windows executable imports is one of the system's own, so that the
# program runs on a bare Windows with nothing installed beside it.
#   tools/windows_imports.sh program.exe
set -euo pipefail
imports="$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p')"
echo "$1 imports:" $imports
unexpected=0
for dll in $imports; do
  case "${dll,,}" in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | shell32.dll | ucrtbase.dll | \
      api-ms-win-*.dll) ;;
    *)
      echo "not a system DLL: $dll"
      unexpected=1
      ;;
  esac
done
exit "$unexpected"
