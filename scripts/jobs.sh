#!/usr/bin/env bash
# Prints how many compile jobs a build runs at once: BUILD_JOBS when set,
# otherwise one per core; never more than one per 2 GiB of available memory
# (the Qt-heavy test sources take over a gigabyte each to compile).
set -euo pipefail
jobs=${BUILD_JOBS:-$(nproc)}
case "$jobs" in '' | *[!0-9]* | 0) jobs=$(nproc) ;; esac
# VARNEL_MEMINFO: another file in the form of /proc/meminfo (the script's own test).
mem_gib=$(awk '/MemAvailable/ {print int($2 / 1048576)}' "${VARNEL_MEMINFO:-/proc/meminfo}" 2>/dev/null || echo 0)
by_mem=$(( ${mem_gib:-0} / 2 )); [ "$by_mem" -ge 1 ] || by_mem=1
[ "$by_mem" -lt "$jobs" ] && jobs=$by_mem
echo "$jobs"
