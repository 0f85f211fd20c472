#!/usr/bin/env bash
# The package is otpix at the project's version, depends on what its binaries link, applies the
# udev rule from its maintainer scripts and holds exactly the listed files.
# Usage: package-contents.sh PACKAGE_DIR VERSION FILE_LIST...
set -euo pipefail
source "$(dirname "$0")/require.sh"
require dpkg-deb
package=$(package_in "$1")
version=$2
shift 2

expect_field() {
  local value
  value=$(dpkg-deb --field "$package" "$1")
  if [[ ! $value =~ $2 ]]; then
    echo "$1 is '$value', expected to match '$2'"
    exit 1
  fi
}
expect_field Package '^otpix$'
expect_field Version "^${version//./\\.}\$"
expect_field Depends 'libhidapi-hidraw0'
expect_field Depends 'libudev1'
for script in postinst postrm; do
  if ! dpkg-deb --info "$package" "$script" | grep -q 'udevadm control --reload-rules'; then
    echo "$script does not reload the udev rules"
    exit 1
  fi
done

diff -u --label expected --label "$(basename "$package")" <(sort -u "$@") \
  <(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { print $6 }' | sort)
