#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages of tools/packages.txt that the machine lacks:
#   tools/install_packages.sh build   what building the program and the sample tool needs
#   tools/install_packages.sh test    that and everything the tests need (tools/test_all.sh)
# Nothing is fetched or installed when every package is there already. Without root, apt-get
# runs through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  build) wanted='^build$' ;;
  test) wanted='^(build|test)$' ;;
  *)
    echo "Usage: tools/install_packages.sh build|test" >&2
    exit 2
    ;;
esac

# The list's packages of the steps asked for; comments and blank lines are skipped.
packages=()
while read -r name step _; do
  case "$name" in '' | '#'*) continue ;; esac
  [[ "$step" =~ $wanted ]] && packages+=("$name")
done <tools/packages.txt

# Installed means installed: a package removed with its configuration kept is not.
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install_packages: these packages are missing and apt-get is not here to install them:" \
    "${missing[*]}" >&2
  exit 1
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "install_packages: installing ${missing[*]}"
# Another install running at the same time holds dpkg's lock: wait for it rather than fail.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo[@]}" "${apt[@]}" update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
