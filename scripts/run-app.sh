#!/usr/bin/env bash
# Installs the dependencies, builds the application and tavrin-cli only (the tests
# and benchmarks are built by run-tests.sh), and starts the application (arguments
# go to it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh tavrin tavrin-cli
if [ -x build/src/ui/tavrin ]; then
  exec build/src/ui/tavrin "$@"
fi
exec build/src/cli/tavrin-cli "$@"
