#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) into
# build-fuzz/ and runs each for a given time, growing a working corpus there from
# the seeds in fuzz/corpus/. A crash input lands in build-fuzz/crashes/<target>/;
# once fixed, keep it in fuzz/crashes/<target>/ so the test run replays it.
#
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]
#   targets: program clip conditions csv help xref vcd ltest expr reports
#   (default: all, 60 seconds each)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(program clip conditions csv help xref vcd ltest expr reports)
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install clang)" >&2; exit 2; }

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRIN_FUZZ=ON -DTAVRIN_BUILD_GUI=OFF -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/tavrin_fuzz_}"

failed=0
for target in "${targets[@]}"; do
  work="build-fuzz/corpus/$target"
  crashes="build-fuzz/crashes/$target"
  mkdir -p "$work" "$crashes"
  echo "== $target: $seconds s"
  if ! "build-fuzz/fuzz/tavrin_fuzz_$target" -max_total_time="$seconds" -timeout=25 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "fuzz/corpus/$target" \
      >"build-fuzz/$target.log" 2>&1; then
    failed=1
    echo "   FOUND A FAULT: see build-fuzz/$target.log and $crashes/"
  fi
  grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "build-fuzz/$target.log" | sed 's/^/   /'
done
exit "$failed"
