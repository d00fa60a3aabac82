#!/usr/bin/env bash
# Installs the Debian packages Tavrin needs; does nothing when they are all present.
set -euo pipefail

# libqt6svg6 draws the windows' icon; libz3-dev is the prover's solver; libcli11-dev
# reads tavrin-cli's arguments and nlohmann-json3-dev lays out its JSON (both
# header-only); dpkg-dev and file serve cpack's Debian package, appstream and lintian
# the package tests.
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
  qt6-base-dev qt6-translations-l10n xvfb xauth poppler-utils fonts-ipafont
  binutils-z80 pasmo libz80ex-dev gtkwave libasmjit-dev libz3-dev libcli11-dev nlohmann-json3-dev
  libqt6svg6 desktop-file-utils shared-mime-info libglib2.0-bin dpkg-dev file appstream lintian
  clang-format)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
