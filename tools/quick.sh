#!/usr/bin/env bash
# The developer's quick loop: configure, build and run the tests with one compiler (g++ by
# default; `tools/quick.sh clang-sanitize` for clang++ under the sanitizers). Any further
# arguments go to ctest, for example `tools/quick.sh gcc -R Reading`.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-gcc}"
shift || true
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" "$@"
