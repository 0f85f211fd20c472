#!/usr/bin/env bash
# The AppStream data passes appstreamcli's strict validation, without looking anything up online.
set -euo pipefail
source "$(dirname "$0")/require.sh"
require appstreamcli
appstreamcli validate --no-net --strict "$1"
