#!/usr/bin/env bash
# The Debian package is reproducible: the sources copied into two different
# folders (with different file times), each configured and built in a build folder
# of its own (one inside the sources, one beside them, under other names), give
# byte-identical packages for one SOURCE_DATE_EPOCH.
#
#   bash tests/package/check_reproducible.sh [WORK_FOLDER]
#
# The sources are the working tree's files that git knows or would add (tracked
# and untracked, not ignored). SOURCE_DATE_EPOCH defaults to midnight UTC of
# NEWS.md's newest release. The two Release builds run one after the other,
# without ccache (a cache hit from the first folder would hide a path in the
# second); on two cores each takes some ten minutes. WORK_FOLDER (default: a new
# temporary folder, removed at the end) keeps both builds and packages.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -ge 1 ]; then
  work=$1
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
work=$(cd "$work" && pwd)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  date=$(grep -m1 -oE '^## [0-9.]+ \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$' "$source/NEWS.md" |
    sed -E 's/.*\((.*)\)$/\1/')
  SOURCE_DATE_EPOCH=$(date -u -d "$date" +%s)
fi
export SOURCE_DATE_EPOCH CCACHE_DISABLE=1
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" +%F))"

# Copies the sources into $1, every file with the time of the copy.
copy_sources() {
  mkdir -p "$1"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -xmf - -C "$1"
}

# Configures, builds and packs the sources $1 in the build folder $2; the package
# goes to $3.
build_package() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF >"$2.configure.log" 2>&1 ||
    { cat "$2.configure.log"; exit 1; }
  cmake --build "$2" --parallel "$(nproc)" >"$2.build.log" 2>&1 || { tail -50 "$2.build.log"; exit 1; }
  mkdir -p "$3"
  (cd "$2" && cpack -G DEB -B "$3") >"$2.cpack.log" 2>&1 || { cat "$2.cpack.log"; exit 1; }
}

first=$work/first/tavrin
second=$work/second/elsewhere/ladder-sources
copy_sources "$first"
sleep 1  # the second copy's files get other times
copy_sources "$second"
echo "building in $first/build-release"
build_package "$first" "$first/build-release" "$work/first-deb"
echo "building in $work/second/b"
build_package "$second" "$work/second/b" "$work/second-deb"

debs=("$work"/first-deb/*.deb "$work"/second-deb/*.deb)
[ ${#debs[@]} -eq 2 ] || { echo "FAIL: expected one package from each build: ${debs[*]}"; exit 1; }
echo "comparing $(basename "${debs[0]}")"
if cmp "${debs[0]}" "${debs[1]}"; then
  echo "OK: the two packages are byte-identical ($(sha256sum <"${debs[0]}" | cut -c1-16)...)"
  exit 0
fi

# Where they differ: the members, then the files inside.
echo "FAIL: the packages differ"
for n in 0 1; do
  mkdir -p "$work/unpacked$n"
  dpkg-deb -R "${debs[$n]}" "$work/unpacked$n"
done
diff -r "$work/unpacked0" "$work/unpacked1" || true
for n in 0 1; do
  grep -c -a -e "$first" -e "$second" -e "$work" "$work/unpacked$n/usr/bin/"* || true
done
exit 1
