#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Only Debian's own package archive is used; nothing else is downloaded.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-multimedia-dev gstreamer1.0-plugins-good qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core qt6-translations-l10n
  xvfb xauth xdotool imagemagick x11-utils x11-xkb-utils openbox wmctrl xclip python3 poppler-utils
  clang libclang-rt-14-dev
  desktop-file-utils appstream shared-mime-info man-db xdg-utils libfile-mimeinfo-perl dpkg-dev fakeroot file binutils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
