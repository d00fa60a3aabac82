#!/usr/bin/env bash
# The Debian package on a live system: apt-get installs it with its dependencies,
# the installed programs run (the window on a virtual display when xvfb-run is
# there), and apt-get purge leaves none of its files behind. It changes the
# system, so it is not part of the test run: run it by hand or in a throw-away
# container, as root or as a user who may use sudo.
#
#   bash tests/package/install_deb.sh build-release/tavrin_1.5.0_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
. "$(dirname "$0")/package_files.sh"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if dpkg-query -W -f='${Status}' tavrin 2>/dev/null | grep -q "install ok installed"; then
  echo "FAIL: tavrin is installed already; remove it first"
  exit 1
fi

work=$(mktemp -d)
chmod 755 "$work"  # apt's own user reads the package from here
trap 'rm -rf "$work"' EXIT
cp "$deb" "$work/"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -q "$work/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
files=$(dpkg -L tavrin | while read -r path; do [ -f "$path" ] && echo "$path"; done)

version=$(dpkg-query -W -f='${Version}' tavrin)
[ "$(tavrin-cli --version)" = "Version $version" ] || fail "tavrin-cli --version: $(tavrin-cli --version)"
out=$(tavrin-cli check /usr/share/doc/tavrin/examples/motor_start_stop.lad) || fail "check: $out"
status=0
out=$(tavrin-cli check /usr/share/doc/tavrin/examples/no_end.lad) || status=$?
[ $status = 1 ] || fail "check no_end.lad ended with $status: $out"
man -w tavrin >/dev/null 2>&1 || ! command -v man >/dev/null || fail "man finds no page tavrin"
if command -v xvfb-run >/dev/null; then
  # The window opens and runs until it is stopped: 124 is timeout's own status.
  home=$work/home
  mkdir -p "$home"
  status=0
  HOME=$home XDG_RUNTIME_DIR="" timeout 10 xvfb-run -a tavrin >"$work/window.log" 2>&1 || status=$?
  [ $status = 124 ] || fail "the window ended by itself with $status: $(cat "$work/window.log")"
fi

$sudo apt-get purge -y -q tavrin >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; exit 1; }
for path in $files; do
  [ ! -e "$path" ] || fail "$path is left after the purge"
done
[ ! -e /usr/share/doc/tavrin ] || fail "/usr/share/doc/tavrin is left after the purge"
[ $failed = 0 ] && echo "OK: $(basename "$deb") installs, runs and goes away again ($(wc -l <<<"$files") files)"
exit $failed
