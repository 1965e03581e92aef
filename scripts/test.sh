#!/usr/bin/env bash
# Builds and runs every test. Extra arguments go to ctest (for example -L unit).
# "-L fuzz" runs the fuzz targets instead, built apart with clang (scripts/fuzz.sh);
# they are never part of the default run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "-L" ] && [ "${2:-}" = "fuzz" ]; then
    shift 2
    exec scripts/fuzz.sh "$@"
fi
scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
