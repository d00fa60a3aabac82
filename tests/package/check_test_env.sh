#!/usr/bin/env bash
# The scripts that run the tests leave no temporary folder behind: the runtime
# folder they make when the session has none is gone when they end, and one the
# session has is kept.
set -euo pipefail
source_dir=$1
fail() { echo "FAIL: $*" >&2; status=1; }
status=0
tmp=$(mktemp -d)
trap 'rm -rf -- "$tmp"' EXIT
for script in run-tests.sh sanitize.sh; do
  grep -qx 'source scripts/test-env.sh' "$source_dir/scripts/$script" ||
    fail "scripts/$script does not take its test environment from scripts/test-env.sh"
done
for runtime in "" "$tmp/session"; do
  mkdir -p "$tmp/made"
  [ -z "$runtime" ] || mkdir -p "$runtime"
  used=$(cd "$source_dir" && env -u XDG_RUNTIME_DIR ${runtime:+XDG_RUNTIME_DIR="$runtime"} \
    TMPDIR="$tmp/made" bash -c 'set -euo pipefail; source scripts/test-env.sh
      [ -d "$XDG_RUNTIME_DIR" ] && [ "$QT_QPA_PLATFORM" = offscreen ] && echo "$XDG_RUNTIME_DIR"')
  [ -n "$used" ] || fail "no runtime folder (given: ${runtime:-none})"
  if [ -z "$runtime" ]; then
    [ -z "$(ls -A "$tmp/made")" ] || fail "left behind: $(ls -A "$tmp/made")"
  else
    [ "$used" = "$runtime" ] && [ -d "$runtime" ] || fail "the session's runtime folder was not kept"
  fi
  rm -rf -- "$tmp/made"
done
exit $status
