#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and runs
# each for a short while (FIN_FUZZ_SECONDS, 10 s each: about a minute in all),
# seeded from the bank files under tests/. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFIN_BUILD_FUZZ=ON -DFIN_BUILD_TESTS=OFF -DFIN_FUZZ_SECONDS="${FIN_FUZZ_SECONDS:-10}" >/dev/null
targets=$(ninja -C build-fuzz -t targets all | sed -n 's/^\(fuzz_[a-z0-9_]*\): .*/\1/p' | sort -u)
cmake --build build-fuzz -j "$(nproc)" --target $targets
cd build-fuzz
ctest --output-on-failure -L fuzz "$@"
