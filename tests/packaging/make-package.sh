#!/usr/bin/env bash
# Makes the .deb of an already built tree in a fresh folder; the package checks then read it.
# Usage: make-package.sh CPACK BUILD_DIR OUTPUT_DIR
set -euo pipefail
source "$(dirname "$0")/require.sh"
cpack=$1 build=$2 output=$3
rm -rf "$output"  # the checks that read it then skip rather than read an old package
require dpkg-shlibdeps
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$output"
rm -rf "$output/_CPack_Packages"
