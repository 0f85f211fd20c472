#!/usr/bin/env bash
# Builds the otpix .deb from a release build with Debian's hardening flags, then checks it with
# lintian and runs it unpacked. The package lands in build/package/deb/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake --preset package
cmake --build --preset package

output=build/package/deb
tests/packaging/make-package.sh cpack build/package "$output"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
tests/packaging/lintian.sh "$output"
tests/packaging/package-smoke.sh "$output" "$version"
printf '\nThe package: %s\n' "$(ls "$output"/*.deb)"
