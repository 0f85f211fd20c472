#!/usr/bin/env bash
# Takes the README's picture of the main window after a read, under Xvfb: docs/main-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release --target app_window_screenshot
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/release/tests/app/app_window_screenshot docs/main-window.png
echo "docs/main-window.png written"
