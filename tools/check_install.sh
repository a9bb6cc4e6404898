#!/usr/bin/env bash
# Builds the package preset (the release build linked as usual, as a distribution package wants
# it), installs it under a temporary prefix and checks what lands there
# (the program answers --version and --help, man renders the page without a warning, the
# program runs on the installed sample game), then makes the packages, checks their names and
# contents, has lintian look at the .deb (at every level, pedantic included: it must say nothing)
# and installs and purges the .deb in a throwaway dpkg root. Prints one line at the end saying
# what it checked.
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

echo "install and packages: $(basename "$deb") and $(basename "$tgz") checked"
