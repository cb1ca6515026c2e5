#!/usr/bin/env bash
# The compile jobs a build runs at once: never more than one per 2 GiB of
# available memory, however many are asked for, and at least one.
#   jobs_test.sh PATH/TO/jobs.sh
set -uo pipefail
jobs_sh=$1
fail=0
check() {  # what, got, expected
  if [ "$2" != "$3" ]; then echo "FAIL: $1: $2 jobs, expected $3"; fail=1; else echo "ok: $1: $2"; fi
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A machine's memory as /proc/meminfo gives it (kB).
meminfo() { printf 'MemTotal:       %d kB\nMemAvailable:   %d kB\n' $(( $1 * 2 * 1048576 )) $(( $1 * 1048576 )) > "$dir/meminfo"; }
meminfo 8
check "1000 asked, 8 GiB free" "$(BUILD_JOBS=1000 VARNEL_MEMINFO=$dir/meminfo bash "$jobs_sh")" 4
check "3 asked, 8 GiB free" "$(BUILD_JOBS=3 VARNEL_MEMINFO=$dir/meminfo bash "$jobs_sh")" 3
meminfo 5
check "1000 asked, 5 GiB free" "$(BUILD_JOBS=1000 VARNEL_MEMINFO=$dir/meminfo bash "$jobs_sh")" 2
meminfo 1
check "1000 asked, 1 GiB free" "$(BUILD_JOBS=1000 VARNEL_MEMINFO=$dir/meminfo bash "$jobs_sh")" 1
exit $fail
