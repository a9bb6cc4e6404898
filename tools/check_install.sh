#!/usr/bin/env bash
# Builds the package preset (the release build linked as usual, as a distribution package wants
# it), installs it under a temporary prefix and checks what lands there
# (the program answers --version and --help, man renders the page without a warning, the
# program runs on the installed sample game), then makes the packages, checks their names and
# contents, has lintian look at the .deb (at every level, pedantic included: it must say nothing)
# and installs and purges the .deb in a throwaway dpkg root; last, runs the README's commands
# (building the release preset, installing it under a home of its own) and the manual's
# examples against that install. Prints one line at the end saying what it checked.
#   tools/check_install.sh
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check_install: $*" >&2
  exit 1
}

# Exactly these lines, in this order, or a failure showing both.
same_lines() {
  local what=$1 expected=$2 actual=$3
  [ "$expected" = "$actual" ] ||
    fail "$what differ:"$'\n'"--- expected"$'\n'"$expected"$'\n'"--- actual"$'\n'"$actual"
}

cmake --preset package >/dev/null
cmake --build --preset package >/dev/null

# What the program component installs under share/, beside bin/orrel.
shared_files="share/bash-completion/completions/orrel
share/orrel/orrel-export.schema.json
share/orrel/sample/ALIENS.DAT
share/orrel/sample/AVOIDS.DAT
share/orrel/sample/KVCORP.DAT
share/orrel/sample/KVDATA.DAT
share/orrel/sample/SHIPFILE.DAT
share/orrel/sample/TRAVELS.DAT"

# The install: the program, the manual page, the export's schema, the sample game and the bash
# completion, nothing else.
prefix="$work/prefix"
cmake --install build/package --prefix "$prefix" >/dev/null
same_lines "installed files" "$(printf '%s\n' ./bin/orrel ./share/man/man1/orrel.1 \
  $(sed 's|^|./|' <<<"$shared_files") | sort)" "$(cd "$prefix" && find . -type f | sort)"

page="$prefix/share/man/man1/orrel.1"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l failed"
[ -z "$warnings" ] || fail "man -l $page warns:"$'\n'"$warnings"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^NAME' || fail "man -l shows no NAME section"

# --version prints the version the manual's title line carries; --help the usage line.
program="$prefix/bin/orrel"
manual_version=$(sed -n 's/^\.TH ORREL 1 [^ ]* "\([^"]*\)".*/\1/p' "$page")
[ -n "$manual_version" ] || fail "no version in the manual's title line"
version_line=$("$program" --version | tail -n 1 | tr -d '\r')
[ "$version_line" = "$manual_version" ] ||
  fail "--version says \"$version_line\", the manual \"$manual_version\""
"$program" --help | tr -d '\r' | grep -q '^Usage is:   ORREL  ' || fail "--help shows no usage line"

# The manual's example runs on the installed sample game, and its trader is listed.
(cd "$work" && "$program" --quiet "Mira Sol" sample.cap -KV "$prefix/share/orrel/sample") ||
  fail "the installed program does not run on the installed sample"
[ -s "$work/sample.cap" ] || fail "no capture from the installed sample"
"$program" --traders --quiet -KV "$prefix/share/orrel/sample" | grep -q '^  [0-9] .* Mira Sol$' ||
  fail "--traders does not list the sample's trader"

# The packages, made from the package build.
packages="$work/packages"
(cd build/package && cpack -B "$packages" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed:"$'\n'"$(cat "$work/cpack.log")"
deb=$(ls "$packages"/*.deb)
tgz=$(ls "$packages"/*.tar.gz)
# Each package is named with the version the program prints.
version=${version_line#ORREL }
case "$(basename "$deb") $(basename "$tgz")" in
  "orrel_${version}_"*".deb orrel-${version}-"*".tar.gz") ;;
  *) fail "the packages $(basename "$deb") and $(basename "$tgz") do not carry version $version" ;;
esac

deb_files=$(printf '%s\n' ./usr/bin/orrel ./usr/share/doc/orrel/changelog.gz \
  ./usr/share/doc/orrel/copyright ./usr/share/man/man1/orrel.1.gz \
  $(sed 's|^|./usr/|' <<<"$shared_files") | sort)
same_lines ".deb files" "$deb_files" \
  "$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort)"
same_lines ".tar.gz files" "$(printf '%s\n' bin/orrel share/man/man1/orrel.1 "$shared_files" | sort)" \
  "$(tar tzf "$tgz" | grep -v '/$' | sed 's|^[^/]*/||' | sort)"
dpkg-deb --field "$deb" Depends | grep -q 'libc6' || fail ".deb has no dependency on libc6"

# lintian at every level, the informational and pedantic tags included (the hardening ones among
# them): anything it says fails the check.
lintian_status=0
lintian_said=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb" 2>&1) ||
  lintian_status=$?
lintian_said=$(grep -v 'running with root privileges' <<<"$lintian_said" || true)
[ -z "$lintian_said" ] && [ "$lintian_status" -eq 0 ] ||
  fail "lintian -I --pedantic on $deb (status $lintian_status):"$'\n'"$lintian_said"

# Install and purge in a dpkg root of its own, so the system's packages are never touched.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg_here=(dpkg --root="$root" --force-script-chrootless --force-not-root --force-depends)
"${dpkg_here[@]}" -i "$deb" >/dev/null 2>&1 || fail "dpkg -i $deb failed"
same_lines "files dpkg installed" "$deb_files" \
  "$(cd "$root" && find . -path ./var -prune -o -type f -print | sort)"
"${dpkg_here[@]}" -P orrel >/dev/null 2>&1 || fail "dpkg -P orrel failed"
left=$(cd "$root" && find . -path ./var -prune -o -print | grep -v '^\.$' | grep -v '^\./var$' || true)
[ -z "$left" ] || fail "dpkg -P left behind:"$'\n'"$left"

# The README's own commands, copied from it as a new user copies them, in the checkout: the
# first builds the release preset and runs it on a sample made there (the sample and its
# capture are ignored by git); then the install under "$HOME/.local" (here a home of its own),
# the manual and --help, and the run on the installed sample.
readme_command() {
  local line
  line=$(grep -m 1 -F -- "$1" README.md | sed 's/^    //') || true
  [ -n "$line" ] || fail "the README has no command with: $1"
  printf '%s\n' "$line"
}
first=$(readme_command 'tools/install_packages.sh build && cmake --preset release')
bash -c "$first" >"$work/first.log" 2>&1 ||
  fail "the README's first command failed:"$'\n'"$first"$'\n'"$(tail -n 20 "$work/first.log")"
grep -q '^Capture: ' "$work/first.log" || fail "the README's first command made no capture"

# The programs the release build makes are the program and the sample tool alone; the
# benchmarks are built when asked for by name.
release_programs=$(make -C build/release -n all 2>/dev/null | grep -o 'Built target [a-z_]*' |
  sed 's/Built target //' | sort -u | while read -r target; do
    if [ -f "build/release/$target" ] && [ -x "build/release/$target" ]; then echo "$target"; fi
  done)
same_lines "programs of the release build" "$(printf '%s\n' orrel orrel_make_sample)" \
  "$release_programs"

home="$work/home"
mkdir -p "$home"
rm -f sample.cap
for marker in 'cmake --install build/release --prefix "$HOME/.local"' \
  '"$HOME/.local/bin/orrel" "Mira Sol" sample.cap -KV'; do
  command=$(readme_command "$marker")
  HOME=$home MANPAGER=cat bash -c "$command" >"$work/readme.log" 2>&1 ||
    fail "the README's command failed:"$'\n'"$command"$'\n'"$(tail -n 20 "$work/readme.log")"
done
[ -s sample.cap ] || fail "the README's run on the installed sample made no capture"

# The manual's examples, from the page installed there (which names the sample where it lies),
# run as they are printed, but for the Windows ones.
installed_page="$home/.local/share/man/man1/orrel.1"
grep -q -F "$home/.local/share/orrel/sample" "$installed_page" ||
  fail "the installed manual does not name the installed sample"
examples=$(sed -n '/^\.SH EXAMPLES/,/^\.SH SEE ALSO/p' "$installed_page" |
  sed -n '/^\.EX/,/^\.EE/p' | grep -v -e '^\.E[XE]' -e 'orrel\.exe' -e '^set ' |
  sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\e/\\/g')
mkdir -p "$home/examples"
(cd "$home/examples" && PATH="$home/.local/bin:$PATH" bash -e -c "$examples") \
  >"$work/examples.log" 2>&1 ||
  fail "the manual's examples failed:"$'\n'"$examples"$'\n'"$(tail -n 20 "$work/examples.log")"
grep -q 'Fighter  Scan' "$work/examples.log" || fail "the manual's capture example showed no scan"
grep -qx 'Mira Sol' "$work/examples.log" || fail "the manual's name list lacks Mira Sol"
for made in sample.cap mira.cap mira.json mira.svg; do
  [ -s "$home/examples/$made" ] || fail "the manual's examples made no $made"
done

echo "install and packages: $(basename "$deb") and $(basename "$tgz") checked; the README's and the manual's commands run"
