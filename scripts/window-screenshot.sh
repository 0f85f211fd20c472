#!/usr/bin/env bash
# Takes the README's pictures of the windows under Xvfb: docs/main-window.png (a chip with option
# rows, after a read), docs/main-window-ksc520.png (a chip with its frame, after a read) and
# docs/selection-window.png (the device selection window as the program starts).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release --target app_window_screenshot
for picture in options:main-window frame:main-window-ksc520 selection:selection-window; do
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    build/release/tests/app/app_window_screenshot "${picture%%:*}" "docs/${picture#*:}.png"
  echo "docs/${picture#*:}.png written"
done
