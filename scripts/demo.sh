#!/usr/bin/env bash
# Sets everything up, builds, and runs the demo host on the bundled sample
# database. Without a display it runs under xvfb-run and writes screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default
# The French locale that the set-up generates: Qt and our engine read LC_ALL
# before LANG, so prices and dates read as a practitioner expects them.
if locale -a 2>/dev/null | grep -qiE '^fr_FR\.utf-?8$'; then
    export LC_ALL=fr_FR.UTF-8
fi
# The demo's own store of the practitioner's acts, never the user's.
export CCAM_ACTES_FREQUENTS="$PWD/build/demo-actes-frequents.sqlite"
if [ -x build/bin/ccam-demo ]; then
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec build/bin/ccam-demo "$@"
    fi
    echo "No display: writing the demo's screenshots to build/screenshots instead"
    exec xvfb-run -a build/bin/ccam-demo --screenshot build/screenshots "$@"
fi
exec build/bin/ccam-k4 --help
