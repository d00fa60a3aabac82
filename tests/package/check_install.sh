#!/usr/bin/env bash
# Given the build, then `cmake --install` into a temporary DESTDIR puts every file
# where a Linux desktop looks for it, and nothing else; the installed programs run;
# the desktop entry, the MIME type, the icon and the manual pages agree.
# Arguments: the build folder, the source folder, the project version.
set -euo pipefail
build=$1 source=$2 version=$3
. "$(dirname "$0")/package_files.sh"

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
root=$dest/usr

found=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [ "$found" != "$(installed_files "$source")" ]; then
  fail "installed files differ from the expected ones:"
  diff <(installed_files "$source") <(echo "$found") || true
fi
for program in tavrin tavrin-cli; do
  [ -x "$root/bin/$program" ] || fail "/usr/bin/$program is not executable"
done

# The installed tool runs and reads the installed examples.
[ "$("$root/bin/tavrin-cli" --version)" = "Version $version" ] || fail "tavrin-cli --version"
# Every example passes the ladder check but no_end.lad, which shows its error 205;
# the others pass the test file installed beside them.
for example in "$root"/share/doc/tavrin/examples/*.lad; do
  status=0
  out=$("$root/bin/tavrin-cli" check "$example") || status=$?
  if [ "$(basename "$example")" = no_end.lad ]; then
    [ $status = 1 ] && grep -q '^エラー  205$' <<<"$out" || fail "check no_end.lad ($status): $out"
  else
    [ $status = 0 ] || fail "check $(basename "$example"): $out"
    status=0
    out=$("$root/bin/tavrin-cli" test "$example") || status=$?
    [ $status = 0 ] || fail "test $(basename "$example") ($status): $out"
  fi
done
[ -f "$root/share/doc/tavrin/examples/no_end.lad" ] || fail "no_end.lad, which the README checks, is missing"

# The desktop entry: valid, opening a file through the command line, with an
# icon and a MIME type that are installed.
desktop=$root/share/applications/tavrin.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
field() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(field Exec)" = "tavrin %f" ] || fail "Exec is '$(field Exec)'"
[ -n "$(field Name)" ] && [ -n "$(field 'Name\[ja\]')" ] || fail "English and Japanese names"
[ -f "$root/share/icons/hicolor/scalable/apps/$(field Icon).svg" ] || fail "icon $(field Icon)"
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$root/share/mime/packages/tavrin.xml")
[ "$(field MimeType)" = "$type;" ] || fail "MimeType '$(field MimeType)' is not '$type;'"

# The MIME database built from the installed package file maps .lad files, and
# files beginning with "#TYPE=LAD0", to the type.
mime=$dest/mime
cp -r "$root/share/mime" "$mime"
update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -qx "50:$type:\*\.lad" "$mime/globs2" || fail "no glob for *.lad in globs2"
if command -v gio >/dev/null; then
  # Given the installed share folder and programs, the desktop picks Tavrin.
  apps=$dest/apps
  mkdir -p "$apps/applications"
  cp -r "$mime" "$apps/mime"
  cp "$desktop" "$apps/applications/"
  update-desktop-database "$apps/applications" 2>/dev/null || true
  cp "$source/examples/traffic_light.lad" "$dest/without extension"
  for file in "$root/share/doc/tavrin/examples/traffic_light.lad" "$dest/without extension"; do
    got=$(XDG_DATA_DIRS=$apps XDG_DATA_HOME=$dest/none gio info -a standard::content-type "$file" |
      sed -n 's/.*standard::content-type: //p')
    [ "$got" = "$type" ] || fail "gio sees $(basename "$file") as '$got'"
  done
  default=$(PATH="$root/bin:$PATH" XDG_DATA_DIRS=$apps XDG_DATA_HOME=$dest/none gio mime "$type" |
    sed -n 's/^Default application for .*: //p')
  [ "$default" = "tavrin.desktop" ] || fail "default application is '$default'"
fi

# The AppStream metadata: valid, naming the desktop entry and the MIME type.
metainfo=$root/share/metainfo/io.github.tavrin.tavrin.metainfo.xml
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" >"$dest/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$dest/appstream.log")"
else
  fail "appstreamcli is missing (Debian package appstream)"
fi
grep -q '<url type="homepage">https://' "$metainfo" || fail "the AppStream metadata has no home page"
grep -q '<screenshot type="default">' "$metainfo" || fail "the AppStream metadata has no screenshot"
grep -q '<launchable type="desktop-id">tavrin.desktop</launchable>' "$metainfo" ||
  fail "the AppStream metadata does not launch tavrin.desktop"
grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the AppStream metadata lacks $type"

# The licence in Debian's machine-readable form, with LICENSE's own text, and the
# changelog, compressed as Debian keeps it.
copyright=$root/share/doc/tavrin/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" "$copyright" ||
  fail "the copyright file names another holder than LICENSE"
# The text of the stand-alone licence paragraph, the second "License: Expat".
licence=$(awk 'text { print } /^License: Expat$/ && ++seen == 2 { text = 1 }' "$copyright" |
  sed 's/^ //; s/^\.$//')
[ "$licence" = "$(sed '1,/^Copyright/d' "$source/LICENSE" | sed '1{/^$/d}')" ] ||
  fail "the copyright file's licence text differs from LICENSE"
changelog=$root/share/doc/tavrin/changelog.gz
# gzip's header byte 8 is 2 after -9 (the slowest, smallest compression).
[ "$(od -An -tu1 -j8 -N1 "$changelog" | tr -d ' ')" = 2 ] || fail "changelog.gz is not made with gzip -9"
[ "$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"

# The manual pages: compressed, and tavrin-cli's names every command and option
# of its --help.
for page in tavrin tavrin-cli; do
  gzip -t "$root/share/man/man1/$page.1.gz" || fail "$page.1.gz"
done
manual=$(zcat "$root/share/man/man1/tavrin-cli.1.gz")
help=$("$root/bin/tavrin-cli" --help)
for command in $(sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' <<<"$help"); do
  grep -qF "\\fB$command" <<<"$manual" || fail "the manual page lacks the command $command"
done
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -qF -- "${option//-/\\-}" <<<"$manual" || fail "the manual page lacks $option"
done
if command -v man >/dev/null; then
  for page in tavrin tavrin-cli; do
    warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$root/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
  done
fi

exit $failed
