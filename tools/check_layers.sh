#!/usr/bin/env bash
# Checks that the product's folders include only downwards: each folder of src/ may include its
# own headers and those of the folders on earlier levels of this list, and none of the product
# includes the test kit. Folders on one level are siblings: neither includes the other (the
# outputs, each written from the report; the page, which holds the drawing and the export, stands
# above them). A folder of src/ that no level names is an error.
# Prints every include that breaks the order; fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

levels=(base platform gamedata stats report output "capture export map" page run)
rank() {
  local k folder
  for k in "${!levels[@]}"; do
    for folder in ${levels[$k]}; do
      [ "$folder" = "$1" ] && { echo "$k"; return; }
    done
  done
  echo -1
}

broken=0
for folder in */; do
  folder=${folder%/}
  if [ "$(rank "$folder")" -lt 0 ]; then
    echo "src/$folder is on no level of tools/check_layers.sh"
    broken=1
  fi
done
for folder in ${levels[*]}; do
  own=$(rank "$folder")
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    case "$file" in *_test.cpp) continue ;; esac
    while IFS= read -r included; do
      target=${included%%/*}
      other=$(rank "$target")
      if [ "$target" = "$folder" ]; then
        continue
      fi
      if [ "$other" -lt 0 ] || [ "$other" -ge "$own" ]; then
        echo "src/$file includes \"$included\""
        broken=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
exit "$broken"
