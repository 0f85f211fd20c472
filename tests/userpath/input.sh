# shellcheck shell=bash
# Real X input for the user-path check: windows found by their titles, keys and text typed into
# the active window, clicks and wheel notches at places measured from a window's client area.
# The windows have fixed client areas (the main window 833 x 687, the selection window
# 479 x 535, both below their menu bar), so a place inside them is the design position plus the
# menu bar's height, which is the client height less the design height.

MAIN_TITLE='^Kelvra Otpix V'
SELECTION_TITLE='Select Device$'
MAIN_HEIGHT=687
SELECTION_HEIGHT=535

# The visible window of otpix whose title matches REGEX, into WIN (false when there is none).
window_shown() {
  WIN=$(xdotool search --all --onlyvisible --pid "$PID" --name "$1" 2>/dev/null | head -n 1)
  [[ -n $WIN ]]
}

window_gone() {
  ! window_shown "$1"
}

# find_window REGEX [SECONDS]: waits for the window, into WIN.
find_window() {
  wait_until "${2:-15}" "window \"$1\"" window_shown "$1"
}

# await_gone REGEX [SECONDS]
await_gone() {
  wait_until "${2:-15}" "closing of window \"$1\"" window_gone "$1"
}

# activate REGEX: the window comes to the front and takes the keyboard; into WIN.
activate() {
  find_window "$1"
  xdo windowactivate --sync "$WIN"
}

# The active window's title (empty when none is active).
active_title() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || return 0
  xdotool getwindowname "$active" 2>/dev/null || true
}

# keys KEY...: key strokes to the window that has the keyboard.
keys() {
  xdo key --clearmodifiers --delay 60 "$@"
}

# type_text TEXT
type_text() {
  xdo type --clearmodifiers --delay 60 "$1"
}

# window_geometry: WIN's client area on the screen into X, Y, WIDTH and HEIGHT (xwininfo: the
# xdotool of Debian 12 counts a reparented window's frame twice).
window_geometry() {
  local info
  info=$(xwininfo -id "$WIN" 2>/dev/null) || return 1
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# client_origin DESIGN_HEIGHT: the screen position of the client area of WIN below its menu bar,
# into CX and CY, and the menu bar's height into MENU_BAR.
client_origin() {
  window_geometry || fail "window $WIN has gone"
  MENU_BAR=$((HEIGHT - $1))
  CX=$X
  CY=$((Y + MENU_BAR))
}

# click_client DESIGN_HEIGHT X Y [BUTTON]: a click (or wheel notch: button 4 up, 5 down) at a
# design position of WIN's client area.
click_client() {
  client_origin "$1"
  xdo mousemove "$((CX + $2))" "$((CY + $3))" click "${4:-1}"
}

# In the main window.
click_main() {
  activate "$MAIN_TITLE"
  click_client "$MAIN_HEIGHT" "$@"
}

# A main-menu entry: the menu opened by a click on its title, the entry reached by keys
# (menus: 0 File, 1 Device, 2 Switch Mode, 3 Help; each Right moves one menu on).
menu_entry() {
  local menu=$1
  shift
  activate "$MAIN_TITLE"
  client_origin "$MAIN_HEIGHT"
  xdo mousemove "$((CX + 15))" "$((CY - (MENU_BAR / 2)))" click 1
  local k
  for ((k = 0; k < menu; ++k)); do keys Right; done
  keys "$@"
}
