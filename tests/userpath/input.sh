# shellcheck shell=bash
# Real X input for the user-path check: windows found by their titles, keys and text typed into
# the window that has the keyboard, clicks and wheel notches at places measured from a window's
# client area. The windows have fixed client areas (the main window 833 x 687, the selection
# window 479 x 535, both below their menu bar), so a place inside them is its design position
# plus the menu bar's height, which is the client height less the design height.

MAIN_TITLE='^Kelvra Otpix V'
SELECTION_TITLE='Select Device$'
FILE_DIALOG_TITLE='^(Save As|Open)$'
MAIN_HEIGHT=687
SELECTION_HEIGHT=535
KEY_DELAY=30

# The visible window of otpix whose title matches REGEX, into WIN (false when there is none).
window_shown() {
  WIN=$(xdotool search --all --onlyvisible --pid "$PID" --name "$1" 2>/dev/null | head -n 1)
  [[ -n $WIN ]]
}

# Gone when two searches a moment apart find it no more: a search fails as a whole when another
# window goes away while it runs.
window_gone() {
  ! window_shown "$1" && sleep 0.1 && ! window_shown "$1"
}

# find_window REGEX [SECONDS]: waits for the window, into WIN.
find_window() {
  wait_until "${2:-15}" "window \"$1\"" window_shown "$1"
}

# await_gone REGEX [SECONDS]
await_gone() {
  wait_until "${2:-15}" "closing of window \"$1\"" window_gone "$1"
}

# The active window's title (empty when none is active).
active_title() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || return 0
  xdotool getwindowname "$active" 2>/dev/null || true
}

# window_geometry: WIN's client area on the screen into X, Y, WIDTH and HEIGHT (from xwininfo:
# the xdotool of Debian 12 counts a reparented window's frame twice). False when WIN has gone.
window_geometry() {
  local key value
  X="" Y="" WIDTH="" HEIGHT=""
  while IFS=: read -r key value; do
    case $key in
      *"Absolute upper-left X") X=${value// /} ;;
      *"Absolute upper-left Y") Y=${value// /} ;;
      *"Width") WIDTH=${value// /} ;;
      *"Height") HEIGHT=${value// /} ;;
    esac
  done < <(xwininfo -id "$WIN" 2>/dev/null)
  [[ -n $HEIGHT ]]
}

# use_window REGEX DESIGN_HEIGHT: the window comes to the front and takes the keyboard; the
# screen position of its client area below the menu bar goes into CX and CY, the menu bar's
# height into MENU_BAR. Clicks and keys then go to it.
use_window() {
  find_window "$1"
  xdo windowactivate --sync "$WIN"
  window_geometry || fail "window \"$1\" has gone"
  MENU_BAR=$((HEIGHT - $2))
  CX=$X
  CY=$((Y + MENU_BAR))
}

use_main() {
  use_window "$MAIN_TITLE" "$MAIN_HEIGHT"
}

use_selection() {
  use_window "$SELECTION_TITLE" "$SELECTION_HEIGHT"
}

# keys KEY...: key strokes to the window that has the keyboard.
keys() {
  xdo key --clearmodifiers --delay "$KEY_DELAY" "$@"
}

# type_text TEXT
type_text() {
  xdo type --clearmodifiers --delay "$KEY_DELAY" "$1"
}

# click X Y [BUTTON]: a click (button 1; 3 right; 4 and 5 a wheel notch up and down) at a design
# position of the window in use.
click() {
  xdo mousemove "$((CX + $1))" "$((CY + $2))" click "${3:-1}"
}

# program_window_shows PATTERN: a shown window of the program whose xwininfo matches PATTERN.
program_window_shows() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$PID" --name '^otpix$' 2>/dev/null); do
    xwininfo -id "$window" 2>/dev/null | grep -q "$1" && return 0
  done
  return 1
}

# A pop-up (an open menu or list) of the program shows: a window the window manager leaves alone.
popup_shown() {
  program_window_shows 'Override Redirect State: yes'
}

# click_for_popup X Y: a click that opens a menu; waits until it shows.
click_for_popup() {
  click "$1" "$2"
  wait_until 10 "pop-up menu" popup_shown
}

# A main-menu entry: the menu opened by a click on its title, the entry reached by keys
# (menus: 0 File, 1 Device, 2 Switch Mode, 3 Help; each Right moves one menu on).
menu_entry() {
  local menu=$1 k
  shift
  use_main
  click_for_popup 15 $((-MENU_BAR / 2))
  for ((k = 0; k < menu; ++k)); do keys Right; done
  keys "$@"
}
