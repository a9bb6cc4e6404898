#!/usr/bin/env bash
# Checks that the page on the layout of the source (doc/layout.md) names only what the tree
# holds: each name it writes in backticks is
#   - a path from the top of the tree (one with a "/": `src/map/`, `fuzz/fuzz_run.h`), which
#     must exist;
#   - a file's name (one with a file's ending: `svg_map.cpp`, `page.js`, `windows_*.cpp`), which
#     some file of the tree must carry, and a name with "*" and no ending, which some file's
#     name without its ending must match;
#   - anything else (a file pair's stem such as `map_layout`, a function, an option, a test),
#     which must be a file's name without its ending, or a word of the tree's code, scripts or
#     build files.
# Prints every name that names nothing, with its line; fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
page=doc/layout.md

# The tree's files: those git tracks where there is a checkout, else those on the disk.
if files=$(git ls-files 2>/dev/null) && [ -n "$files" ]; then
  :
else
  files=$(find . -path ./build -prune -o -type f -print | sed 's#^\./##')
fi
names=$(printf '%s\n' "$files" | sed 's#.*/##' | sort -u)
stems=$(printf '%s\n' "$names" | sed 's/\..*$//' | sort -u)
# The code, scripts and build files, where a name that is no file must stand as a word.
code=$(printf '%s\n' "$files" | grep -Ev '^doc/|\.md$|\.png$' || true)

has_word() {
  local word=$1 file
  while IFS= read -r file; do
    [ -f "$file" ] && grep -qwF -- "$word" "$file" && return 0
  done <<<"$code"
  return 1
}

broken=0
while IFS=: read -r line name; do
  case "$name" in
    */*)
      [ -e "${name%/}" ] && continue
      ;;
    *.h | *.cpp | *.sh | *.py | *.pl | *.cmake | *.in | *.txt | *.js | *.css | *.html | *.bash | \
      *.png | *.json)
      # A name with "*" in it stands for the files it matches.
      # shellcheck disable=SC2254
      while IFS= read -r file; do
        case "$file" in
          $name) continue 2 ;;
        esac
      done <<<"$names"
      ;;
    *"*"*)
      # A name with "*" in it stands for the files it matches.
      # shellcheck disable=SC2254
      while IFS= read -r file; do
        case "$file" in
          $name) continue 2 ;;
        esac
      done <<<"$stems"
      ;;
    *)
      word=${name%"()"}
      grep -qxF -- "$word" <<<"$stems" && continue
      has_word "$word" && continue
      ;;
  esac
  echo "$page:$line: \`$name\` names nothing in the tree"
  broken=1
done < <(grep -n -o '`[^`]*`' "$page" | sed 's/^\([0-9]*\):`\(.*\)`$/\1:\2/')
exit "$broken"
