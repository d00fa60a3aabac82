#!/usr/bin/env bash
# One version everywhere: given the build, then the version CMake gives, NEWS.md's
# newest release, tavrin-cli --version (the whole version, as the About box shows
# it), the header of a Value Change Dump, the short form that heads generated
# files, the manual pages (version and date), the AppStream release, the package's
# version and changelog, and the version the help file and the README quote all
# agree. A release that changes one place and forgets another fails here.
# Arguments: the build folder, the source folder, the project version, and the
# SOURCE_DATE_EPOCH the build was configured with ("" when none).
set -euo pipefail
build=$1 source=$2 version=$3 epoch=${4:-}
. "$(dirname "$0")/package_files.sh"
short=${version%.*}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cli=$build/src/cli/tavrin-cli
example=$source/examples/motor_start_stop.lad

# The release notes.
heading=$(grep -m1 -E '^## [0-9]+\.[0-9]+\.[0-9]+ \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$' "$source/NEWS.md") ||
  fail "NEWS.md has no release heading"
news_version=$(sed -E 's/^## ([^ ]+) .*/\1/' <<<"$heading")
news_date=$(sed -E 's/.*\((.*)\)$/\1/' <<<"$heading")
[ "$news_version" = "$version" ] || fail "NEWS.md's newest release is $news_version, CMake's $version"
if [ -n "$epoch" ]; then
  page_date=$(date -u -d "@$epoch" +%Y-%m-%d)
else
  page_date=$news_date
fi

# The programs: the whole version, and the short one in generated files.
[ "$("$cli" --version)" = "Version $version" ] || fail "tavrin-cli --version says '$("$cli" --version)'"
"$cli" simulate "$example" --scans 1 --vcd "$out/run.vcd" >/dev/null
[ "$(head -1 "$out/run.vcd")" = "\$version Tavrin Version $version \$end" ] ||
  fail "the VCD header is '$(head -1 "$out/run.vcd")'"
"$cli" convert "$example" --lang il -o "$out/run.il" >/dev/null
grep -aq "^;(Tavrin Version $short - " "$out/run.il" ||
  fail "the generated file's header is '$(head -1 "$out/run.il" | tr -d '\r')'"

# The manual pages.
for page in tavrin tavrin-cli; do
  th=$(head -1 "$build/packaging/$page.1")
  expected=".TH ${page^^} 1 \"$page_date\" \"Tavrin $version\" \"User Commands\""
  [ "$th" = "$expected" ] || fail "$page.1 begins '$th', not '$expected'"
done

# AppStream, the package and its changelog.
metainfo=$build/packaging/io.github.tavrin.tavrin.metainfo.xml
grep -q "<release version=\"$version\" date=\"$news_date\"/>" "$metainfo" ||
  fail "the AppStream release is not $version of $news_date"
package_version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ "$package_version" = "$version" ] || fail "the package's version is '$package_version'"
if grep -q '^set(CPACK_DEBIAN_PACKAGE_RELEASE ' "$build/CPackConfig.cmake"; then
  fail "the package has a Debian revision: a native package's version is the project's"
fi
first=$(zcat "$build/packaging/changelog.gz" | head -1)
[ "$first" = "tavrin ($version) unstable; urgency=medium" ] || fail "the changelog begins '$first'"

# What the help file and the README quote: the short or the whole version.
for file in help/tavrin.hlp README.md; do
  for quoted in $(grep -oE 'Version [0-9]+\.[0-9]+(\.[0-9]+)?' "$source/$file" | sed 's/Version //' | sort -u); do
    [ "$quoted" = "$short" ] || [ "$quoted" = "$version" ] || fail "$file quotes Version $quoted"
  done
done
grep -q "tavrin_${version}_" "$source/README.md" || fail "README.md does not name the package tavrin_${version}_*.deb"

exit $failed
