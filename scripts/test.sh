#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite; ends with the
# tests that were skipped and why.
# Usage: scripts/test.sh [default|sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
scripts/setup.sh "$preset"
status=0
ctest --preset "$preset" -j "$(nproc)" || status=$?

# The build folder of the preset, as CMakePresets.json names it.
build=build
[ "$preset" = default ] || build="build-$preset"
log="$build/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
    # Each skipped program, then each reason its output gives: the line after
    # GoogleTest's "Skipped", QtTest's "SKIP" lines.
    awk '
        /^[0-9]+\/[0-9]+ Testing: / { test = $3; n = 0; delete vu; next }
        apres_skipped { apres_skipped = 0; if (!($0 in vu)) { vu[$0] = 1; raisons[++n] = $0 } ; next }
        /: Skipped$/ { apres_skipped = 1; next }
        /^SKIP   : / { r = $0; sub(/^SKIP   : /, "", r); if (!(r in vu)) { vu[r] = 1; raisons[++n] = r }; next }
        /^Skip regular expression found in output/ {
            if (!entete) { print ""; print "Tests skipped:"; entete = 1 }
            print "  " test
            for (i = 1; i <= n; ++i) print "    " raisons[i]
        }
    ' "$log"
fi
exit "$status"
