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

# Starts the program RUNS times; for each run prints the time from the start
# to the first viewable top-level window (the X server asked in-process, every
# millisecond) and the resident memory half a second later.
cd "$family/Varnel"
python3 - "$runs" <<'PY'
import ctypes, os, subprocess, sys, time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
x.XFree.argtypes = [ctypes.c_void_p]

class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]

x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
IS_VIEWABLE = 2

def shown():
    r, p, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
    children = ctypes.POINTER(ctypes.c_ulong)()
    if not x.XQueryTree(display, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children), ctypes.byref(n)):
        return False
    try:
        a = Attributes()
        return any(x.XGetWindowAttributes(display, children[i], ctypes.byref(a)) and a.map_state == IS_VIEWABLE
                   for i in range(n.value))
    finally:
        if children:
            x.XFree(children)

for run in range(1, int(sys.argv[1]) + 1):
    start = time.monotonic()
    prog = subprocess.Popen(["./Varnel19"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not shown():
        if prog.poll() is not None:
            sys.exit("the program ended before showing a window")
        time.sleep(0.001)
    ms = (time.monotonic() - start) * 1000
    time.sleep(0.5)  # the first page settles, the new return open
    with open(f"/proc/{prog.pid}/status") as f:
        rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS"))
    print(f"run {run}: first page shown after {ms:.0f} ms, resident {rss / 1024:.0f} MB")
    prog.terminate()
    prog.wait()
PY
