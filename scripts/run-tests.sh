#!/usr/bin/env bash
# Runs the test suite from the build folder, beside the displays that
# scripts/with-display.sh started (./test runs it so). The tests on a real
# display spend their time waiting for the display, not computing: they run
# under a ctest of their own, one on each display of the pool (and those that
# take RESOURCE_LOCK real_display one at a time on the spare one), at the same
# time as the others run one per core. Their report follows the others'; the
# run fails when a test of either fails.
set -uo pipefail
: "${VARNEL_DISPLAY_RESOURCES:?run through scripts/with-display.sh}"
displays=$(grep -o '"id"' "$VARNEL_DISPLAY_RESOURCES" | wc -l)
report=$(mktemp "${TMPDIR:-/tmp}/varnel-window-tests.XXXXXX")
trap 'rm -f "$report"' EXIT
ctest -L real_display --resource-spec-file "$VARNEL_DISPLAY_RESOURCES" -j"$((displays + 1))" \
  --output-on-failure --timeout 300 >"$report" 2>&1 &
windows=$!
ctest -LE real_display --output-on-failure -j"$(nproc)" --timeout 300
others=$?
echo "The window tests, on $displays displays:"
wait "$windows"
shown=$?
cat "$report"
[ "$others" -eq 0 ] && [ "$shown" -eq 0 ]
