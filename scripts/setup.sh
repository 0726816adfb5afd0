#!/usr/bin/env bash
# Installs the Debian packages that building and testing Mirevo needs, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  qt6-multimedia-dev qt6-pdf-dev qt6-svg-dev libqt6svg6
  libexiv2-dev exiv2 zlib1g-dev libwebp-dev libavcodec-dev libavformat-dev libavutil-dev libswscale-dev qt6-image-formats-plugins dpkg-dev libtbb-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth lintian bash-completion gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libgl-dev libxkbcommon-dev zlib1g-dev
  desktop-file-utils appstream fonts-dejavu-core dbus-daemon man-db
  qt6ct adwaita-qt6
  libhwy-dev file
  emscripten node-acorn chromium
  libimage-exiftool-perl pngcheck webp jpeginfo libtiff-tools ffmpeg
  g++-aarch64-linux-gnu qemu-user
)
# The web build's tests run on Node; a node from elsewhere (nodesource) would conflict with Debian's.
if ! command -v node >/dev/null; then packages+=(nodejs); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
