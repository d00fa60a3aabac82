#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the project differs from what
# clang-format makes of it with the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format}"
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
  'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
[ ${#files[@]} -gt 0 ] || { echo "no sources found" >&2; exit 1; }
if ! report=$("$clang_format" --style=file --dry-run --Werror "${files[@]}" 2>&1); then
  echo "Not formatted with .clang-format (run: clang-format -i FILE):" >&2
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error.*/  \1/p' <<<"$report" | sort -u >&2
  exit 1
fi
echo "${#files[@]} files formatted"
