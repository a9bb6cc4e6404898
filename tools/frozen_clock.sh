# Sourced by the scripts that run programs under a frozen clock:
#   frozen SECONDS ZONE command...
# runs the command with the clock stopped at SECONDS (since 1970, UTC) in time zone ZONE and
# colours allowed (NO_COLOR empty). The clock library is loaded into the command directly, never
# through the faketime wrapper: in each process it makes a semaphore and a shared memory object
# named after that process, and one that ends by exec or _exit (an emulator, wine, a shell)
# leaves them behind, where a later wrapper whose process got the same number would fail on
# them. So once the command has ended, every such file of a process that has gone is removed.
# The monotonic clock keeps running, so that timed waits inside the command end.
# Sets frozen_clock_library ("" when the library is not installed: frozen then fails), and
# shown_moment, the moment the documents' pictures and examples are made at (15:07:09 UTC on
# 5 January 2024).
shown_moment=1704467229
frozen_clock_library=""
for candidate in /usr/lib/*/faketime/libfaketime.so.1; do
  [ -e "$candidate" ] && frozen_clock_library="$candidate" && break
done

remove_frozen_clock_leftovers() {
  local file number
  for file in /dev/shm/sem.faketime_sem_* /dev/shm/faketime_shm_*; do
    [ -e "$file" ] || continue
    number="${file##*_}"
    case "$number" in *[!0-9]* | "") continue ;; esac
    [ -d "/proc/$number" ] || rm -f "$file"
  done
}

frozen() {
  local seconds="$1" zone="$2" status=0
  shift 2
  [ -n "$frozen_clock_library" ] || return 1
  env TZ="$zone" NO_COLOR= FAKETIME="$seconds" FAKETIME_FMT=%s NO_FAKE_STAT=1 \
    DONT_FAKE_MONOTONIC=1 FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$frozen_clock_library" \
    "$@" || status=$?
  remove_frozen_clock_leftovers
  return "$status"
}
