#!/usr/bin/env bash
# Runs the README's window command as it stands under a virtual X server: the window must open on
# the simulated bench, and SIGTERM must close it with exit status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/readme-block.sh

command=$(readme_block 'bash scripts/run-window.sh')
[[ $command == 'bash scripts/run-window.sh' ]] || { echo "README.md shows no window command"; exit 1; }
home=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$home"' EXIT
export DISPLAY=$display HOME=$home XDG_STATE_HOME=$home/state XDG_CONFIG_HOME=$home/config \
  XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=xcb
# The X server answers after a moment; the window and xdotool need it from their start.
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "The X server $display did not start."; exit 1; }
# The build happens before the window opens: it may take a while on a fresh machine.
$command &
window=$!
if ! timeout 900 xdotool search --sync --name 'Select Device' >/dev/null; then
  echo "The selection window did not appear."
  kill -KILL "$window" 2>/dev/null
  exit 1
fi
kill -TERM "$window"
status=0
timeout 60 tail --pid="$window" -f /dev/null || { echo "The window did not end on SIGTERM."; exit 1; }
wait "$window" || status=$?
if ((status != 0)); then
  echo "The window ended with exit status $status on SIGTERM."
  exit 1
fi
echo "The window opened on the simulated bench and closed on SIGTERM."
