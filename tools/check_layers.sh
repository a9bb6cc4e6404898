#!/usr/bin/env bash
# Checks that the product's folders include only downwards: each folder of src/ may include its
# own headers and those of the folders before it in this list, and none of the product includes
# the test kit. Prints every include that breaks the order; fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

layers=(base platform gamedata stats capture export map run)
rank() {
  local k
  for k in "${!layers[@]}"; do
    [ "${layers[$k]}" = "$1" ] && { echo "$k"; return; }
  done
  echo -1
}

broken=0
for folder in "${layers[@]}"; do
  own=$(rank "$folder")
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    case "$file" in *_test.cpp) continue ;; esac
    while IFS= read -r included; do
      target=${included%%/*}
      other=$(rank "$target")
      if [ "$other" -lt 0 ] || [ "$other" -gt "$own" ]; then
        echo "src/$file includes \"$included\""
        broken=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
exit "$broken"
