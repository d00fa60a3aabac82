#!/usr/bin/env bash
# Given the build, then `cpack -G DEB` makes one package of the installed files,
# under /usr, whose dependencies name the package of every library the programs
# link and the pieces they load at run time, and no development package.
# Arguments: the build folder, the source folder, the project version.
set -euo pipefail
build=$1 source=$2 version=$3
. "$(dirname "$0")/package_files.sh"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: ${#debs[@]} packages made"; exit 1; }
deb=${debs[0]}

arch=$(dpkg --print-architecture)
# A native package: the project's version as it is, without a Debian revision.
[ "$(basename "$deb")" = "tavrin_${version}_${arch}.deb" ] || fail "file name $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = tavrin ] || fail "Package"
[ "$(dpkg-deb -f "$deb" Version)" = "${version}" ] || fail "Version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture"

# The files: exactly those of an install under /usr, the programs executable.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sed 's|^\./usr/||' | LC_ALL=C sort)
if [ "$files" != "$(installed_files "$source")" ]; then
  fail "the package's files differ from the expected ones:"
  diff <(installed_files "$source") <(echo "$files") || true
fi
for program in tavrin tavrin-cli; do
  grep -qE "^-rwxr-xr-x root/root .* \./usr/bin/$program\$" <<<"$listing" ||
    fail "/usr/bin/$program is not an executable owned by root"
done

# The dependencies.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort -u)
has() { grep -qx "$1" <<<"$names"; }
for needed in libz3-4 qt6-qpa-plugins libqt6svg6 fonts-ipafont-gothic fonts-ipafont-mincho; do
  has "$needed" || fail "Depends lacks $needed"
done
twice=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort | uniq -d)
[ -z "$twice" ] || fail "Depends names $(echo $twice) more than once: $depends"
for name in $names; do
  case $name in *-dev) fail "Depends names the development package $name" ;; esac
done
unpacked=$out/root
dpkg-deb -x "$deb" "$unpacked"
for program in "$unpacked"/usr/bin/*; do
  for soname in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owners=$( (dpkg -S "*/$soname" 2>/dev/null || true) |
      awk -v name="$soname" '{ n = split($NF, part, "/"); if (part[n] == name) print $1 }' |
      sed 's/:.*//' | grep -v -- '-dev$' | sort -u || true)
    [ -n "$owners" ] || { fail "no package holds $soname"; continue; }
    ok=0
    for owner in $owners; do has "$owner" && ok=1; done
    [ $ok = 1 ] || fail "$(basename "$program") links $soname of $owners, not in Depends: $depends"
  done
done

# Debian's own package checker finds no error and no warning (its informational
# and pedantic notes are not counted).
if command -v lintian >/dev/null; then
  lintian --no-cfg "$deb" >"$out/lintian.log" 2>&1 || true
  if grep -E '^[EW]: ' "$out/lintian.log"; then
    fail "lintian reports errors or warnings"
  fi
else
  fail "lintian is missing (Debian package lintian)"
fi

exit $failed
