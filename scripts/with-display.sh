#!/usr/bin/env bash
# Runs a command with a real X display beside it: a virtual screen (Xvfb) with
# a window manager (openbox), as a user's desktop has one. The display's name
# is handed over in VARNEL_REAL_DISPLAY (not DISPLAY: the tests that run
# offscreen stay offscreen); the tests that need windows, focus and clicks as
# on a desktop open their windows there. Both are stopped when the command ends.
#   scripts/with-display.sh COMMAND [ARGS...]
set -euo pipefail
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "with-display: $tool is missing (scripts/deps.sh installs it)" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/varnel-display.XXXXXX")
xvfb_pid=""; wm_pid=""
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT
# Xvfb picks a free display number itself and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "with-display: Xvfb did not start" >&2; exit 2; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "with-display: Xvfb gave no display" >&2; exit 2; }
display=":$(tr -d '[:space:]' <"$work/display")"
DISPLAY="$display" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up when it has named itself on the root window.
for _ in $(seq 1 100); do
  DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { cat "$work/openbox.log" >&2; echo "with-display: the window manager did not start" >&2; exit 2; }
export VARNEL_REAL_DISPLAY="$display"
"$@"
