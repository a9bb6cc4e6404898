#!/usr/bin/env bash
# Checks that every link of the documents (README.md and doc/*.md) names a file that exists:
# each relative target of a Markdown link or picture, `[text](target)` or `![alt](target)`,
# taken from the folder of the document that holds it; and that an #anchor after it (or alone,
# a place in the same document) names a heading of that document, as a Markdown renderer names
# it (in lower case, blanks as "-", other signs but "-" and "_" left out). Links with a scheme
# (https:, mailto:) are not checked.
# Prints every link that names no file or heading, with its document and line; fails when there
# is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The anchors of a document's headings, one a line.
anchors() {
  sed -n 's/^#\{1,6\} \{1,\}//p' "$1" | tr '[:upper:]' '[:lower:]' |
    sed -e 's/[^[:alnum:] _-]//g' -e 's/ /-/g'
}

broken=0
for document in README.md doc/*.md; do
  folder=$(dirname "$document")
  # One link a line: the line's number, then the target (what stands between the parentheses).
  while IFS=: read -r line target; do
    case "$target" in
      *:*) continue ;;
    esac
    file=${target%%#*}
    anchor=${target#"$file"}
    anchor=${anchor#\#}
    if [ -n "$file" ] && [ ! -e "$folder/$file" ]; then
      echo "$document:$line: the link to \"$file\" names no file"
      broken=1
    elif [ -n "$anchor" ] && ! anchors "${file:+$folder/}${file:-$document}" | grep -qxF -- "$anchor"; then
      echo "$document:$line: the link to \"$target\" names no heading there"
      broken=1
    fi
  done < <(grep -n -o '\]([^)[:space:]]*)' "$document" | sed 's/^\([0-9]*\):\](\(.*\))$/\1:\2/')
done
exit "$broken"
