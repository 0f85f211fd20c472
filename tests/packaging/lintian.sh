#!/usr/bin/env bash
# lintian finds no error and no warning in the package; what it says for information is shown.
# Usage: lintian.sh PACKAGE_DIR
set -euo pipefail
source "$(dirname "$0")/require.sh"
require lintian
package=$(package_in "$1")
lintian --fail-on error,warning --display-info "$package"
