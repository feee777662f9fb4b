#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the app and the tests need; does
# nothing when they are all there. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-window
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtquick-shapes qml6-module-qttest
  qml6-module-qtqml  # QtQml's type info, which qmllint reads
  qt6-httpserver-dev qt6-websockets-dev
  qcoro-qt6-dev libsimdjson-dev libmpv-dev libsqlite3-dev libqrencode-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-roboto
  xdg-utils
  clang-format  # the house style, which the tests check
  ffmpeg
  mpv curl  # bench/player/run.sh and first_frame_bench compare the app with the mpv player
  libisal-dev  # gzip guides, inflated as they arrive (ISA-L: several times zlib's speed)
  libpq-dev postgresql  # the account service on PostgreSQL, and its tests' private server
  libssl-dev  # the account service's PIN hash
  chromium  # the portal's test in a real browser
  tzdata  # the catch-up guide's days in other time zones, in tests
  zbar-tools  # reads back the playlist screen's QR code in tests
  clang libclang-rt-14-dev llvm  # the fuzz targets: clang, libFuzzer and the sanitizers, readable stack traces
  fonts-noto-core fonts-noto-cjk  # Roboto's fallbacks: Arabic, Hebrew, Devanagari, Thai, Chinese, Japanese, Korean...
  # The Debian package (packaging/): checks of its desktop entry and metainfo, dpkg-shlibdeps for its
  # dependencies, and what it depends on beyond the above, so that its test installs it offline.
  desktop-file-utils appstream dpkg-dev
  libmpv2 qt6-qpa-plugins qt6-wayland fonts-roboto-unhinted ca-certificates
  dbus playerctl  # the media controls' tests: a private session bus, and the desktop's side of MPRIS
  weston  # the app as a native Wayland client, and its test under a headless compositor
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
