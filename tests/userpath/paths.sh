# shellcheck shell=bash
# The ways people go through the window, each a function of the user-path check. Places are
# design positions inside a window's client area (see input.sh); choices are made by keys,
# clicks and wheel notches, and what they did is read back from the files the window writes.

# ---- the selection window ----------------------------------------------------------------------

SEARCH_BOX=(239 474)
# Group buttons "1 Channel Devices" .. "4+ Channel Devices".
group_button_x() { echo $((105 + 89 * ($1 - 1))); }
GROUP_BUTTON_Y=130

# choose_by_name NAME: the name typed into "All Devices:" and Enter.
choose_by_name() {
  step "choosing $1 by typing its name into \"All Devices:\" and Enter"
  activate "$SELECTION_TITLE"
  click_client "$SELECTION_HEIGHT" "${SEARCH_BOX[@]}"
  keys ctrl+a BackSpace
  type_text "$1"
  keys Return
  await_gone "$SELECTION_TITLE"
  find_window "$MAIN_TITLE"
  await_workflow
}

# choose_by_button GROUP ROW COLUMN NAME: the group to the front, then a click on the chip.
choose_by_button() {
  step "choosing $4 by its button"
  activate "$SELECTION_TITLE"
  click_client "$SELECTION_HEIGHT" "$(group_button_x "$1")" "$GROUP_BUTTON_Y"
  sleep 0.4 # the group slides in
  click_client "$SELECTION_HEIGHT" $((59 + 90 * ($3 - 1))) $((211 + 85 * ($2 - 1)))
  await_gone "$SELECTION_TITLE"
  find_window "$MAIN_TITLE"
  await_workflow
}

# ---- the main window ---------------------------------------------------------------------------

PROGRAM_BUTTON=(400 587)
READ_BUTTON=(400 615)
EXIT_BUTTON=(400 670)
MORE_OPTIONS_BUTTON=(502 615)
MODE_BUTTON=(502 555)
FUSE_BOX=(775 555)
EXPORT_BUTTON=(749 670)
PACKAGE_BOX=(758 588)
BULK_BOX=(758 616)
ROW_X=413      # the drop-downs' middle
ROW_TITLE_X=120
ROW_TOP=42     # the first row's middle
ROW_PITCH=22

# A workflow runs while its wait window shows; clicks within 300 ms after it are dropped.
await_workflow() {
  wait_until 30 "end of the workflow (wait window)" window_gone '^Please Wait'
  sleep 0.5
}

# change_drop_down X Y: a drop-down changed every way a person does: arrow keys on the closed
# drop-down, a choice in the open list by keys and by the mouse, and wheel notches over it.
change_drop_down() {
  local x=$1 y=$2
  click_main "$x" "$y"              # opens the list
  keys Escape Down Down Up          # closed: the arrows step through the choices
  keys alt+Down Down Return         # open: a choice by keys
  click_client "$MAIN_HEIGHT" "$x" "$y"
  xdo mousemove_relative 0 "$((2 * ROW_PITCH))" click 1  # open: a choice by the mouse
  xdo mousemove "$((CX + x))" "$((CY + y))" click 5 click 5 click 4
}

# change_rows FIRST_Y COUNT: every row of a panel, top down.
change_rows() {
  local k
  for ((k = 0; k < $2; ++k)); do change_drop_down "$ROW_X" $(($1 + k * ROW_PITCH)); done
}

# tab_through_rows COUNT: from the first row, Tab to each next one and a step by Down; the panel
# scrolls to the row that takes the keyboard, so rows below the visible ones are reached too.
tab_through_rows() {
  click_main "$ROW_X" "$ROW_TOP"
  keys Escape
  local k
  for ((k = 1; k < $1; ++k)); do keys Tab Down; done
}

# The KSC520 frame: its drop-downs (sensitivity, output mode, T04, prox level) and its sliders
# (CH [7:0], CH [8], P [7:0], P [8]) by clicks, keys and wheel notches.
FRAME_DROP_DOWN_X=263
FRAME_DROP_DOWNS_Y=(49 71 197 324)
FRAME_SLIDER_X=365
FRAME_SLIDERS_Y=(117 155 244 282)
FRAME_ROW_TOP=350  # the first option row below the frame

change_frame() {
  local y
  for y in "${FRAME_DROP_DOWNS_Y[@]}"; do change_drop_down "$FRAME_DROP_DOWN_X" "$y"; done
  for y in "${FRAME_SLIDERS_Y[@]}"; do
    click_main "$FRAME_SLIDER_X" "$y"
    keys Left Left Right End Home Prior
    xdo click 4 click 5 click 5
  done
}

# click_close_box TITLE: the close box at the right end of the window's title bar.
click_close_box() {
  activate "$1"
  local left right top bottom
  window_geometry || fail "window $WIN has gone"
  read -r left right top bottom < <(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  xdo mousemove "$((X + WIDTH + right - top / 2))" "$((Y - top / 2))" click 1
}

# type_fuse_string HEX: typed into the fuse string box and set with Enter.
type_fuse_string() {
  step "typing the fuse string $1 and Enter"
  click_main "${FUSE_BOX[@]}"
  keys ctrl+a BackSpace
  type_text "$1"
  keys Return
}

# File dialogs: the path typed into the name box, then Enter.
answer_file_dialog() {
  activate '^(Save As|Open)$'
  keys ctrl+a
  type_text "$1"
  keys Return
  await_gone '^(Save As|Open)$'
}

# save_as FILE: File > Save...; waits until the file is written.
save_as() {
  step "saving the selection as $(basename "$1")"
  rm -f "$1"
  menu_entry 0 s
  answer_file_dialog "$1"
  wait_until 10 "file $1" test -s "$1"
}

# load_file FILE: File > Load...
load_file() {
  step "loading $(basename "$1")"
  menu_entry 0 l
  answer_file_dialog "$1"
}

# export_to FILE: "Export Order Details".
export_to() {
  step "exporting the order details to $(basename "$1")"
  rm -f "$1"
  click_main "${EXPORT_BUTTON[@]}"
  answer_file_dialog "$1"
  wait_until 10 "file $1" test -s "$1"
  grep -q 'CRC#' "$1" || fail "the order export $1 has no CRC line"
}

program_chip() {
  step "programming the chip (Alt+P)"
  activate "$MAIN_TITLE"
  keys alt+p
  await_workflow
}

read_chip() {
  step "reading the chip (the Read Chip button)"
  click_main "${READ_BUTTON[@]}"
  await_workflow
}

match_chip() {
  step "matching the chip's configuration (More Options)"
  click_main "${MORE_OPTIONS_BUTTON[@]}"
  keys Down Return
  await_workflow
}

# The fuse string a configuration file holds (its second line).
fuse_string_of() {
  sed -n '2{s/\r$//;p}' "$1"
}

# same_selection FILE EXPECTED WHAT
same_selection() {
  local found
  found=$(fuse_string_of "$1")
  [[ $found == "$2" ]] || fail "$3: the window saved the fuse string '$found', '$2' expected"
}
