#!/usr/bin/env bash
# Installs the dependencies, builds everything (tests and benchmarks too), and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
source scripts/test-env.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
