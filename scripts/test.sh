#!/usr/bin/env bash
# Builds everything and runs every test: the native tests, the stand-in's
# tests and the end-to-end tests on every JDK of the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/ensure-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
scripts/check-install.sh build
