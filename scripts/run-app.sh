#!/usr/bin/env bash
# Installs the dependencies, builds, and starts the application (arguments go to it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -x build/src/ui/tavrin ]; then
  exec build/src/ui/tavrin "$@"
fi
exec build/src/cli/tavrin-cli "$@"
