#!/usr/bin/env bash
# Checks that every link of the documents (README.md and doc/*.md) names a file that exists:
# each relative target of a Markdown link or picture, `[text](target)` or `![alt](target)`,
# with any #anchor left off, taken from the folder of the document that holds it. Links with a
# scheme (https:, mailto:) and links to a place in the same document (#anchor) are not files.
# Prints every link that names no file, with its document and line; fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

broken=0
for document in README.md doc/*.md; do
  folder=$(dirname "$document")
  # One link a line: the line's number, then the target (what stands between the parentheses).
  while IFS=: read -r line target; do
    target=${target%%#*}
    case "$target" in
      '' | *:*) continue ;;
    esac
    if [ ! -e "$folder/$target" ]; then
      echo "$document:$line: the link to \"$target\" names no file"
      broken=1
    fi
  done < <(grep -n -o '\]([^)[:space:]]*)' "$document" | sed 's/^\([0-9]*\):\](\(.*\))$/\1:\2/')
done
exit "$broken"
