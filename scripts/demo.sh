#!/usr/bin/env bash
# Sets everything up, builds, and runs the demo host on the bundled sample
# database. Without a display it runs under xvfb-run and writes screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default
if [ -x build/bin/ccam-demo ]; then
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec build/bin/ccam-demo "$@"
    fi
    echo "No display: writing the demo's screenshots to build/screenshots instead"
    exec xvfb-run -a build/bin/ccam-demo --screenshot build/screenshots "$@"
fi
exec build/bin/ccam-k4 --help
