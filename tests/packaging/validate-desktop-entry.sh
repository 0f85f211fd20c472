#!/usr/bin/env bash
# The menu entry passes desktop-file-validate without a single remark.
set -euo pipefail
source "$(dirname "$0")/require.sh"
require desktop-file-validate
remarks=$(desktop-file-validate "$1" 2>&1) || true
if [[ -n $remarks ]]; then
  echo "$remarks"
  exit 1
fi
