#!/usr/bin/env bash
# Runs a command with real X displays beside it: virtual screens (Xvfb), each
# with a window manager (openbox) of its own, as a user's desktop has one. The
# tests that need windows, focus and clicks as on a desktop open their windows
# there (not on DISPLAY: the tests that run offscreen stay offscreen).
#   scripts/with-display.sh COMMAND [ARGS...]
#
# Several window tests run side by side, one on each display of a pool: the
# displays are named to ctest in a resource file (resource "displays", the id
# of each being its display number), handed to every ctest this script runs
# (--resource-spec-file) and named in VARNEL_DISPLAY_RESOURCES; a test declared
# with RESOURCE_GROUPS "displays:1" is given a display of its own in
# CTEST_RESOURCE_GROUP_0_DISPLAYS. One more display, named in
# VARNEL_REAL_DISPLAY, is for a window test run outside ctest and for those
# that take RESOURCE_LOCK real_display instead (one at a time).
# VARNEL_DISPLAYS sets the size of the pool (default: half the cores, at least 2).
# All are stopped when the command ends.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: scripts/with-display.sh COMMAND [ARGS...]" >&2; exit 2; }
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "with-display: $tool is missing (scripts/deps.sh installs it)" >&2; exit 2; }
done
pool=${VARNEL_DISPLAYS:-$(( $(nproc) / 2 ))}
[[ "$pool" =~ ^[0-9]+$ ]] || { echo "with-display: VARNEL_DISPLAYS is not a number: $pool" >&2; exit 2; }
[ -n "${VARNEL_DISPLAYS:-}" ] || [ "$pool" -ge 2 ] || pool=2
[ "$pool" -ge 1 ] || { echo "with-display: VARNEL_DISPLAYS must be at least 1" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/varnel-display.XXXXXX")
pids=()
stop() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT

# Starts display number $1 of the run (the pool's and the spare one): Xvfb,
# which picks a free display number itself and writes it to descriptor 3, then
# its window manager.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display-$1" 2>"$work/xvfb-$1.log" &
  pids+=($!)
  echo $! >"$work/xvfb-$1.pid"
}
# The number of display $1 of the run, once its Xvfb has given it (in $number).
display_of() {
  local pid; pid=$(cat "$work/xvfb-$1.pid")
  for _ in $(seq 1 100); do
    [ -s "$work/display-$1" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/xvfb-$1.log" >&2; echo "with-display: Xvfb did not start" >&2; return 2; }
    sleep 0.1
  done
  [ -s "$work/display-$1" ] || { echo "with-display: Xvfb gave no display" >&2; return 2; }
  number=$(tr -d '[:space:]' <"$work/display-$1")
}
start_wm() {
  DISPLAY=":$2" openbox --sm-disable >"$work/openbox-$1.log" 2>&1 &
  pids+=($!)
}
# A window manager is up when it has named itself on the root window.
wm_up() { DISPLAY=":$1" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_wm() {
  for _ in $(seq 1 100); do
    wm_up "$2" && return 0
    sleep 0.1
  done
  wm_up "$2" || { cat "$work/openbox-$1.log" >&2; echo "with-display: the window manager of :$2 did not start" >&2; return 2; }
}

count=$((pool + 1))
for i in $(seq 1 "$count"); do start_xvfb "$i"; done
numbers=()
for i in $(seq 1 "$count"); do display_of "$i"; numbers+=("$number"); done
for i in $(seq 1 "$count"); do start_wm "$i" "${numbers[$((i - 1))]}"; done
for i in $(seq 1 "$count"); do wait_wm "$i" "${numbers[$((i - 1))]}"; done

spec="$work/displays.json"
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": ['
  for i in $(seq 0 $((pool - 1))); do
    [ "$i" -gt 0 ] && printf ', '
    printf '{"id": "%s", "slots": 1}' "${numbers[$i]}"
  done
  printf ']}]}\n'
} >"$spec"
export VARNEL_DISPLAY_RESOURCES="$spec"
export VARNEL_REAL_DISPLAY=":${numbers[$pool]}"

# ctest is given the pool unless its command line names a resource file itself.
if [ "$(basename "$1")" = ctest ]; then
  given=no
  for a in "$@"; do
    case "$a" in --resource-spec-file|--resource-spec-file=*) given=yes ;; esac
  done
  if [ "$given" = no ]; then
    cmd=("$1" --resource-spec-file "$spec")
    "${cmd[@]}" "${@:2}"
    exit
  fi
fi
"$@"
