#!/usr/bin/env bash
# Cold start of the annual-return program to its first page shown, and its
# resident memory with the new return open, on a virtual display.
#   bench/cold_start.sh [BUILD_DIR] [DISPLAY_NUMBER] [RUNS]
# The program runs in a family folder of its own under the temporary folder.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
disp="${2:-65}"
runs="${3:-5}"
family="$(mktemp -d)"
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$family"
}
trap cleanup EXIT
"$here/scripts/layout.sh" "$build" "$family" >/dev/null
Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$disp" QT_QPA_PLATFORM=xcb
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# True when a window of the process is viewable.
shown() {
  local ids
  ids=$(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}')
  for id in $ids; do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && return 0
  done
  return 1
}

cd "$family/Varnel"
for i in $(seq "$runs"); do
  start=$(date +%s%N)
  ./Varnel19 >/dev/null 2>&1 &
  pid=$!
  until shown; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing a window" >&2; exit 1; }
    sleep 0.002
  done
  end=$(date +%s%N)
  sleep 0.5  # the first page settles
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  echo "run $i: first page shown after $(( (end - start) / 1000000 )) ms, resident $(( rss / 1024 )) MB"
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
