#!/usr/bin/env bash
# Prints what ./run says before it builds a program: how much of the build is
# left and about how long it takes. Only compile and link steps are counted:
# the configure check and the re-check of the source folders that every build
# runs, and the quick steps that generate sources and databases, take seconds.
#   build_notice.sh BUILD_DIR PROGRAM MINUTES BUILT TARGET...
# MINUTES: about how long the whole build of the targets takes on one core;
# BUILT: the program's file under BUILD_DIR, there once it has been built.
# BUILD_JOBS (through scripts/jobs.sh) is the number of compile jobs at once.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build=$1 prog=$2 minutes=$3 built=$4
shift 4
# The compile and link steps still to run, out of all of the targets' compile
# and link steps, where an earlier build (or one cut short) left a build
# folder: the time told is that of the steps left, not of the whole build.
left=""; all=""
if [ -f "$build/build.ninja" ]; then
  # Every build first re-checks the globbed source folders and re-reads the
  # build files when they changed; a dry run stops at that step as if it were
  # all there is to do. The check is run now (the build would run it next),
  # so that sources added since the last configure are counted, and the dry
  # run reads the build files through a file that only includes them: no step
  # makes that file, so the dry run goes on to every step of the targets.
  ninja -C "$build" build.ninja >/dev/null 2>&1 || true
  whole=$(mktemp)
  trap 'rm -f "$whole"' EXIT
  printf 'include build.ninja\n' >"$whole"
  left=$(ninja -C "$build" -f "$whole" -n "$@" 2>/dev/null | grep -cE '^\[[0-9]+/[0-9]+\] (Building [A-Z]+ object|Linking )' || true)
  rm -f "$whole"
  all=$(ninja -C "$build" -t commands "$@" 2>/dev/null | grep -cE '(c|g)\+\+ .* -o |[ /]ar [a-z]*c[a-z]* ' || true)
fi
case "$left" in '' | *[!0-9]*) left="" ;; esac
case "$all" in '' | *[!0-9]* | 0) left=""; all="" ;; esac
# As many jobs as the build itself will run (BUILD_JOBS, the cores, the memory).
jobs=$("$here/jobs.sh")
[ "$jobs" -gt 1 ] && running="$jobs compile jobs at once" || running="one compile job at a time"
# Minutes of the steps left, rounded up: the whole build's minutes on one core
# in the share of the steps left, over the jobs.
wait_min=$(( (minutes * ${left:-1} + ${all:-1} * jobs - 1) / (${all:-1} * jobs) ))
[ "$wait_min" -ge 1 ] || wait_min=1
[ "$wait_min" -gt 1 ] && unit=minutes || unit=minute
[ "${left:-1}" -eq 1 ] && steps=step || steps=steps
if [ ! -x "$build/$built" ] && [ "${left:-1}" -gt 0 ]; then
  if [ -n "$left" ] && [ "$left" -lt "$all" ]; then
    echo "The first start builds what is left of $prog and the databases it ships with ($left of its $all compile and link steps): about $wait_min $unit, running $running on this machine's $(nproc) cores (BUILD_JOBS=N runs N at once, memory allowing); later starts take seconds."
  else
    echo "The first start builds $prog and the databases it ships with: about $wait_min $unit, running $running on this machine's $(nproc) cores (BUILD_JOBS=N runs N at once, memory allowing); later starts take seconds."
  fi
elif [ -n "$left" ] && [ "$left" -gt 0 ]; then
  echo "Building what changed in $prog ($left compile and link $steps: about $wait_min $unit)..."
else
  echo "Building what changed in $prog (a few seconds)..."
fi
