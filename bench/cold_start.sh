#!/usr/bin/env bash
# Cold start of each program of the family to its first window, and its
# resident memory with a case open, on a virtual display:
#   bench/cold_start.sh [PROGRAM|all] [BUILD_DIR] [DISPLAY_NUMBER] [RUNS]
# PROGRAM is Varnel19, Varnel18, Yaldor, Femtar10 or Qubrin; all of them by
# default. Each program is started RUNS times (5 by default) in a family folder
# of its own under the temporary folder, laid out by scripts/layout.sh, with the
# user's name already set, so that no name screen comes before the first window.
# The case each program holds when its memory is read:
#   Varnel19, Varnel18  the new return the main window opens
#   Yaldor              the return of 2003, chosen on the start screen
#   Femtar10            the empty report (started as Femtar11, its installed name)
#   Qubrin              the new deal with its defaults, once the start screen is passed
# Each run also prints how long the program ran on a processor before its first
# window and how long it waited for one, which tells the program's own work from
# a busy machine. The medians are printed beside the goals (start <= 300 ms,
# resident <= 80 MB); the exit status is 1 when a median misses its goal.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
all=(Varnel19 Varnel18 Yaldor Femtar10 Qubrin)
which="${1:-all}"
build="$(cd "${2:-$here/build}" && pwd)"
disp="${3:-65}"
runs="${4:-5}"
if [ "$which" = all ]; then
  programs=("${all[@]}")
elif [[ " ${all[*]} " == *" $which "* ]]; then
  programs=("$which")
else
  echo "usage: $0 [${all[*]// /|}|all] [BUILD_DIR] [DISPLAY_NUMBER] [RUNS]" >&2
  exit 2
fi
for tool in Xvfb xdpyinfo xdotool; do
  command -v "$tool" >/dev/null || { echo "cold_start: $tool is missing (scripts/deps.sh installs it)" >&2; exit 2; }
done
if DISPLAY=":$disp" xdpyinfo >/dev/null 2>&1; then
  echo "cold_start: display :$disp is already in use; give another number" >&2
  exit 2
fi

family="$(mktemp -d)"
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$family"
}
trap cleanup EXIT
"$here/scripts/layout.sh" "$build" "$family" >/dev/null
# The user's name, in the file the name screen writes in the family folder: the
# start screens ask for it only while it is empty.
printf 'בודק\r\n' >"$family/USERZRVW.NAM"
mkdir -m 700 "$family/.runtime"
Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=":$disp" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$family/.runtime"
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
kill -0 "$xpid" 2>/dev/null || { echo "cold_start: Xvfb did not start on :$disp" >&2; exit 2; }

# For each run: the time from the start to the first viewable top-level window
# (the X server asked in-process, every millisecond); then the keys that pass
# the start screen, sent once the screen holds the input focus; then the
# resident memory half a second after the case's window is on view.
python3 - "$family" "$runs" "${programs[@]}" <<'PY'
import ctypes, os, re, statistics, subprocess, sys, time

family, runs, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
GOAL_MS, GOAL_MB = 300, 80

# name: (folder, command, keys that pass the start screen, the case window's caption)
PROGRAMS = {
    "Varnel19": ("Varnel", "./Varnel19", [], r"2019$"),
    "Varnel18": ("Varnel", "./Varnel18", [], r"2018$"),
    # The year list runs from the newest year down to 1999: End chooses 1999
    # and four steps up 2003.
    "Yaldor": ("Varnel", "./Yaldor", ["End", "Up", "Up", "Up", "Up", "Return"], r"2003$"),
    "Femtar10": ("FemtarME", "./Femtar11", [], r"6111"),
    "Qubrin": ("Shevach", "./Qubrin", ["Return"], r"שבח \d{4}$"),
}

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
x.XFree.argtypes = [ctypes.c_void_p]
x.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int)]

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
# A window may go between the listing and the question about it (a start
# screen closing): the error that brings is no fault here, where Xlib's own
# handler would end the measure.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
x.XSetErrorHandler(ignore_errors)
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
IS_VIEWABLE = 2

def shown():
    """The viewable top-level windows."""
    r, p, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
    children = ctypes.POINTER(ctypes.c_ulong)()
    if not x.XQueryTree(display, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(children), ctypes.byref(n)):
        return []
    try:
        a = Attributes()
        return [children[i] for i in range(n.value)
                if x.XGetWindowAttributes(display, children[i], ctypes.byref(a)) and a.map_state == IS_VIEWABLE]
    finally:
        if children:
            x.XFree(children)

def focus():
    w, revert = ctypes.c_ulong(), ctypes.c_int()
    x.XGetInputFocus(display, ctypes.byref(w), ctypes.byref(revert))
    return w.value

def wait_for(prog, test, what, limit=60):
    end = time.monotonic() + limit
    while True:
        found = test()
        if found:
            return found
        if prog.poll() is not None:
            sys.exit(f"cold_start: the program ended before {what}")
        if time.monotonic() > end:
            prog.kill()
            sys.exit(f"cold_start: no {what} after {limit} s")
        time.sleep(0.001)

def caption(window):
    return subprocess.run(["xdotool", "getwindowname", str(window)], capture_output=True, text=True).stdout.strip()

def processor(pid):
    """The time the program's threads have run so far, and the time they have
    waited for a processor to run on (a busy machine), in milliseconds."""
    ran = waited = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                r, w, _ = f.read().split()
        except (FileNotFoundError, ProcessLookupError, ValueError):
            continue
        ran += int(r)
        waited += int(w)
    return ran / 1e6, waited / 1e6

def run_once(name):
    folder, command, keys, case = PROGRAMS[name]
    start = time.monotonic()
    prog = subprocess.Popen([command], cwd=os.path.join(family, folder),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        first = wait_for(prog, shown, "showing a window")[0]
        ms = (time.monotonic() - start) * 1000
        cpu, queued = processor(prog.pid)
        window, passed = first, ""
        if keys:
            wait_for(prog, lambda: focus() == first, "the start screen held the input focus")
            sent = time.monotonic()
            subprocess.run(["xdotool", "key", "--delay", "20", *keys], check=True)
            window = wait_for(prog, lambda: [w for w in shown() if w != first], "the case's window")[0]
            passed = f", the case's window {(time.monotonic() - sent) * 1000:.0f} ms after the keys"
        time.sleep(0.5)  # the case's window settles
        title = caption(window)
        if not re.search(case, title):
            sys.exit(f"cold_start: {name} shows \"{title}\", not the window of its case")
        with open(f"/proc/{prog.pid}/status") as f:
            rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS")) / 1024
        return ms, cpu, queued, passed, rss, title
    finally:
        prog.terminate()
        prog.wait()

summary = []
for name in programs:
    times, sizes = [], []
    for run in range(1, runs + 1):
        ms, cpu, queued, passed, rss, title = run_once(name)
        times.append(ms)
        sizes.append(rss)
        print(f"{name} run {run}: first window after {ms:.0f} ms (ran {cpu:.0f} ms, waited for a processor "
              f"{queued:.0f} ms){passed}; resident {rss:.0f} MB with \"{title}\" open", flush=True)
    summary.append((name, statistics.median(times), statistics.median(sizes)))

print()
print(f"median of {runs} runs   start (goal <= {GOAL_MS} ms)   resident (goal <= {GOAL_MB} MB)")
missed = False
for name, ms, mb in summary:
    ok_ms, ok_mb = ms <= GOAL_MS, mb <= GOAL_MB
    missed = missed or not (ok_ms and ok_mb)
    print(f"{name:<16} {ms:6.0f} ms {'met' if ok_ms else 'MISSED':<8}         "
          f"{mb:5.0f} MB {'met' if ok_mb else 'MISSED'}")
sys.exit(1 if missed else 0)
PY
