#!/usr/bin/env bash
# Installs the Debian packages the build needs, but only those that are missing.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libhidapi-dev libudev-dev nlohmann-json3-dev)
# Web updates: HTTPS through libcurl on OpenSSL (also MD5 digests and the tests' HTTPS server),
# zip archives read in-process.
packages+=(libcurl4-openssl-dev libssl-dev libarchive-dev)
# Fuzzing: clang with libFuzzer and the sanitizers' run-time.
packages+=(clang libclang-rt-14-dev)
# Several tools' threads on the real HID library are checked under helgrind.
packages+=(valgrind)
# The format check of CI reads the tracked files.
packages+=(clang-format git)
# Packaging: the icon's PNG sizes, the manual page, the .deb and the checks of what it installs.
packages+=(librsvg2-bin help2man dpkg-dev desktop-file-utils appstream lintian)
# The window: Qt 6 Widgets, SVG and Test (with the OpenGL headers Qt's CMake files ask for), and
# Xvfb for its screenshots.
packages+=(qt6-base-dev qt6-svg-dev libgl-dev xvfb xauth)
# The user-path check drives the window with real X input under a light window manager, and
# keeps a picture of the screen when it fails.
packages+=(openbox xdotool x11-utils x11-apps)
# Windows: otpix-cli.exe and its tests cross-built with MinGW-w64 (posix threads), run under Wine.
packages+=(g++-mingw-w64-x86-64-posix wine wine64)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
