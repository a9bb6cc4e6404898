#!/usr/bin/env bash
# Runs the README's examples as a reader types them and compares what they print with what the
# README shows. An example is a block of indented lines that begins with a command ("$ " and the
# command); each command of the block runs in turn, in one folder holding the sample game, with
# `orrel` the program of BUILD, and the lines after it, up to the next command, are what it
# prints on the terminal (standard output and standard error). The sample is made and every
# command runs under the frozen clock the documents' pictures are made at, in UTC, so that the
# stocks are the README's. Trailing blanks and carriage returns are not compared: a terminal
# shows a line the same without them. With --write, the README's examples are written anew with
# what their commands print (after a change of the output, to show it).
# Usage: tools/check_readme_examples.sh BUILD [--write]
#        (exit 77, a skip: libfaketime is not installed)
set -euo pipefail
build=$(cd "$1" && pwd)
write=${2:-}
cd "$(dirname "$0")/.."
source tools/frozen_clock.sh
[ -n "$frozen_clock_library" ] || {
  echo "skipped: libfaketime is not installed"
  exit 77
}
readme=$PWD/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"; remove_frozen_clock_leftovers' EXIT

# `orrel` for the examples: the built program, under the frozen clock.
mkdir "$work/bin" "$work/game"
cat >"$work/bin/orrel" <<EOF
#!/usr/bin/env bash
source "$PWD/tools/frozen_clock.sh"
frozen $shown_moment UTC0 "$build/orrel" "\$@"
EOF
chmod +x "$work/bin/orrel"
frozen "$shown_moment" UTC0 "$build/orrel_make_sample" "$work/game/sample" >/dev/null

# Each example in a file of its own, its indentation taken off; an empty line belongs to it when
# an indented line follows.
examples_of() {
  awk -v dir="$work" -v write="$1" '
    function flush_blanks() { for (; blanks > 0; blanks--) if (!write) print "" > (dir "/example." count) }
    /^    \$ / && !example {
      example = 1; count++
      if (write) { while ((getline line < (dir "/printed." count)) > 0) print (line == "" ? "" : "    " line) }
    }
    example && /^$/ { blanks++; next }
    example && /^    / { flush_blanks(); sub(/^    /, ""); if (!write) print > (dir "/example." count); next }
    example { example = 0; if (write) for (; blanks > 0; blanks--) print ""; blanks = 0 }
    write { print }
  ' "$readme"
}
examples_of ""

plain() { sed -e 's/[[:space:]]*$//'; }
failed=0
examples=0
for example in "$work"/example.*; do
  [ -e "$example" ] || break
  examples=$((examples + 1))
  shown=$(plain <"$example")
  printed=$(
    while IFS= read -r line; do
      [ "${line#\$ }" != "$line" ] || continue
      printf '%s\n' "$line"
      (cd "$work/game" && PATH="$work/bin:$PATH" bash -o pipefail -c "${line#\$ }" 2>&1) ||
        printf 'exit status %s\n' "$?"
    done <"$example" | plain
  )
  printf '%s\n' "$printed" >"$work/printed.${example##*.}"
  if [ "$shown" != "$printed" ] && [ "$write" != --write ]; then
    echo "The README shows:"
    printf '%s\n' "$shown"
    echo "The commands print (diff from what it shows):"
    diff <(printf '%s\n' "$shown") <(printf '%s\n' "$printed") || true
    failed=1
  fi
done
if [ "$write" = --write ]; then
  examples_of 1 >"$work/README.md"
  cp "$work/README.md" "$readme"
  echo "the README's $examples examples written anew"
  exit 0
fi
[ "$examples" -gt 0 ] || {
  echo "the README shows no example (an indented block beginning with \"\$ \")"
  exit 1
}
[ "$failed" = 0 ] && echo "the README's $examples examples print what it shows"
exit "$failed"
