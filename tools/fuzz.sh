#!/usr/bin/env bash
# Builds the libFuzzer targets and fuzzes whole runs for SECONDS (default 600), then the map for
# a quarter of that (at least 15 s), each in a fuzzer of its own so that whole runs keep their
# pace (drawing costs about twice what the other runs of an input cost together), then the bytes
# of the earlier export that --changes reads for a quarter too (at least 10 s):
#   tools/fuzz.sh [SECONDS] [extra libFuzzer options...]
# The corpus grows in build/fuzz/corpus from the seeds that the fixture builder writes, the
# map's in build/fuzz/map-corpus from the same seeds; an input that breaks a property is saved under
# build/fuzz/artifacts/ (the map's named map-...) and the script fails. Such an input belongs in
# fuzz/regressions/, which the test suite replays through both checks. Last, the typed export
# of every input in the grown corpus whose run succeeds is checked against the export's schema.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
map_seconds=$((seconds / 4 > 15 ? seconds / 4 : 15))

out=build/fuzz
mkdir -p "$out/corpus" "$out/map-corpus" "$out/export-corpus" "$out/artifacts"
"$out/orrel_make_fuzz_seeds" "$out/seeds" "$out/export-seeds"

ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$out/orrel_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$out/artifacts/" "$@" \
  "$out/corpus" "$out/seeds" fuzz/regressions
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$out/orrel_map_fuzzer" -max_total_time="$map_seconds" -max_len=65536 -timeout=20 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$out/artifacts/map-" "$@" \
  "$out/map-corpus" "$out/seeds" fuzz/regressions

export_seconds=$((seconds / 4 > 10 ? seconds / 4 : 10))
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$out/orrel_earlier_export_fuzzer" -max_total_time="$export_seconds" -max_len=65536 \
  -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$out/artifacts/export-" \
  "$@" "$out/export-corpus" "$out/export-seeds"

rm -rf "$out/exports"
"$out/orrel_fuzz_exports" "$out/exports" "$out/corpus" "$out/seeds" fuzz/regressions
find "$out/exports" -name '*.json' -print0 |
  xargs -0 -r python3 tools/validate_export.py schema/orrel-export.schema.json
