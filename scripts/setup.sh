#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when missing.
set -euo pipefail
packages=(build-essential cmake pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          zlib1g-dev  # replays are packed with it
          fonts-ipafont-gothic fluid-soundfont-gm lame
          gettext  # msgfmt and xgettext: the catalogues of po/
          libgtest-dev xvfb xauth
          lintian appstream desktop-file-utils  # the package's checkers in the install test
          clang libclang-rt-14-dev)  # the fuzz targets (libFuzzer ships in libclang-rt)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
