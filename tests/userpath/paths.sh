# shellcheck shell=bash
# The ways people go through the window, each a function of the user-path check. Places are
# design positions inside a window's client area (see input.sh); choices are made by keys,
# clicks and wheel notches, and what they did is read back from the files the window writes.

# ---- the selection window ----------------------------------------------------------------------

SEARCH_BOX=(239 474)
GROUP_BUTTON_Y=130

# The middle of group button N (1 "1 Channel Devices" .. 4 "4+ Channel Devices").
group_button_x() {
  echo $((105 + 89 * ($1 - 1)))
}

# The chosen chip's panel is up once the selection window has gone and the workflow has ended.
chip_chosen() {
  await_gone "$SELECTION_TITLE"
  await_workflow
  use_main
}

# choose_by_name NAME: the name typed into "All Devices:" and Enter.
choose_by_name() {
  step "choosing $1 by typing its name into \"All Devices:\" and Enter"
  use_selection
  click "${SEARCH_BOX[@]}"
  keys ctrl+a BackSpace
  type_text "$1"
  keys Return
  chip_chosen
}

# choose_by_button GROUP ROW COLUMN NAME: the group to the front, then a click on the chip.
choose_by_button() {
  step "choosing $4 by its button"
  use_selection
  click "$(group_button_x "$1")" "$GROUP_BUTTON_Y"
  sleep 0.4 # the group slides in
  click $((59 + 90 * ($3 - 1))) $((211 + 85 * ($2 - 1)))
  chip_chosen
}

# ---- the main window ---------------------------------------------------------------------------

READ_BUTTON=(400 615)
EXIT_BUTTON=(400 670)
MORE_OPTIONS_BUTTON=(502 615)
MODE_BUTTON=(502 555)
FUSE_BOX=(775 555)
EXPORT_BUTTON=(749 670)
ROW_X=413 # the drop-downs' middle
ROW_TOP=42 # the first row's middle
ROW_PITCH=22

# The wait window ("Please Wait...", 158 pixels wide) shows while a workflow runs.
workflow_running() {
  program_window_shows 'Width: 158$'
}

# Ended when two looks a moment apart find no wait window (see window_gone).
workflow_ended() {
  ! workflow_running && sleep 0.1 && ! workflow_running
}

# A workflow started by the last input: its wait window comes (it is given 3 s) and goes. Clicks
# within 300 ms after a workflow are dropped by the click guard.
await_workflow() {
  local deadline=$((SECONDS + 3))
  until workflow_running || ((SECONDS >= deadline)); do sleep 0.05; done
  wait_until 30 "end of the workflow (its wait window)" workflow_ended
  sleep 0.4
}

# change_drop_down X Y: a drop-down of the window in use changed every way a person does: arrow
# keys on the closed drop-down, a choice in the open list by keys and by the mouse (two entries
# down), and wheel notches over it. Fails when the program ends.
change_drop_down() {
  local x=$((CX + $1)) y=$((CY + $2))
  xdo mousemove "$x" "$y" click 1 sleep 0.15 \
    key --delay "$KEY_DELAY" Escape Down Down Up alt+Down Down Return \
    mousemove "$x" "$y" click 1 sleep 0.15 mousemove_relative 0 $((2 * ROW_PITCH)) click 1 \
    mousemove "$x" "$y" click 5 click 5 click 4
  if program_ended; then
    reap
    check_sanitizers
    fail "otpix ended (status $STATUS) after the changes of the drop-down at $1,$2"
  fi
}

# change_rows FIRST_Y COUNT: every option row, top down (also places where rows may come).
change_rows() {
  local k
  for ((k = 0; k < $2; ++k)); do change_drop_down "$ROW_X" $(($1 + k * ROW_PITCH)); done
}

# tab_through_rows COUNT: from the first row, Tab to each next one and a step by Down; the panel
# scrolls to the row that takes the keyboard, so rows below the visible ones are reached too.
tab_through_rows() {
  step "stepping through the option rows by Tab and Down"
  click "$ROW_X" "$ROW_TOP"
  local k chord=(Escape)
  for ((k = 1; k < $1; ++k)); do chord+=(Tab Down); done
  keys "${chord[@]}"
}

# The KSC520 frame: its drop-downs (sensitivity, output mode, T04, prox level) and its sliders
# (CH [7:0], CH [8], P [7:0], P [8]); the sliders and T04 work with the internal sensitivity,
# the sensitivity drop-down's last entry.
FRAME_DROP_DOWN_X=263
FRAME_DROP_DOWNS_Y=(49 71 197 324)
FRAME_SLIDER_X=365
FRAME_SLIDERS_Y=(117 155 244 282)
FRAME_ROW_TOP=350 # the first option row below the frame

change_frame() {
  step "changing the KSC520 frame by keys, mouse and wheel"
  local y
  change_drop_down "$FRAME_DROP_DOWN_X" "${FRAME_DROP_DOWNS_Y[0]}"
  click "$FRAME_DROP_DOWN_X" "${FRAME_DROP_DOWNS_Y[0]}"
  keys Escape End
  for y in "${FRAME_DROP_DOWNS_Y[@]:1}"; do change_drop_down "$FRAME_DROP_DOWN_X" "$y"; done
  for y in "${FRAME_SLIDERS_Y[@]}"; do
    click "$FRAME_SLIDER_X" "$y"
    keys Left Left Right End Home Prior
    xdo click 4 click 5 click 5
  done
}

# type_fuse_string HEX: typed into the fuse string box and set with Enter; the chip is read
# after the new selection.
type_fuse_string() {
  step "typing the fuse string $1 and Enter"
  use_main
  click "${FUSE_BOX[@]}"
  keys ctrl+a BackSpace
  type_text "$1"
  keys Return
  await_workflow
}

# A file dialog (it opens in the program's folder, the run's files folder): the name typed into
# its name box, then Enter.
answer_file_dialog() {
  find_window "$FILE_DIALOG_TITLE"
  xdo windowactivate --sync "$WIN"
  keys ctrl+a
  type_text "$1"
  keys Return
  await_gone "$FILE_DIALOG_TITLE"
}

# save_as NAME: File > Save...; waits until the file is written.
save_as() {
  step "saving the selection as $1 (File > Save...)"
  rm -f "$FILES/$1"
  menu_entry 0 s
  answer_file_dialog "$1"
  wait_until 10 "file $1" test -s "$FILES/$1"
}

# load_file NAME: File > Load...
load_file() {
  step "loading $1 (File > Load...)"
  menu_entry 0 l
  answer_file_dialog "$1"
}

# export_to NAME: "Export Order Details".
export_to() {
  step "exporting the order details to $1"
  rm -f "$FILES/$1"
  use_main
  click "${EXPORT_BUTTON[@]}"
  answer_file_dialog "$1"
  wait_until 10 "file $1" test -s "$FILES/$1"
  grep -q 'CRC#' "$FILES/$1" || fail "the order export $1 has no CRC line"
}

program_chip() {
  step "programming the chip (Alt+P)"
  use_main
  keys alt+p
  await_workflow
}

read_chip() {
  step "reading the chip (the Read Chip button)"
  use_main
  click "${READ_BUTTON[@]}"
  await_workflow
}

match_chip() {
  step "matching the chip's configuration (More Options > Match Chip Configuration)"
  use_main
  click_for_popup "${MORE_OPTIONS_BUTTON[@]}"
  keys Down Return
  await_workflow
}

# The fuse string a configuration file holds (its second line).
fuse_string_of() {
  sed -n '2{s/\r$//;p}' "$FILES/$1"
}

# same_selection NAME EXPECTED WHAT
same_selection() {
  local found
  found=$(fuse_string_of "$1")
  [[ $found == "$2" ]] || fail "$3: $1 holds the fuse string '$found', '$2' expected"
}

# click_close_box TITLE: the close box at the right end of the window's title bar.
click_close_box() {
  find_window "$1"
  local left right top bottom
  window_geometry || fail "window \"$1\" has gone"
  read -r left right top bottom < <(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  xdo mousemove "$((X + WIDTH + right - top / 2))" "$((Y - top / 2))" click 1
}

# Help > About > "Check For Updates": the updates window opens. Without an update address the
# check ends with a warning, which is answered.
open_updates_window() {
  step "opening the updates window (Help > About > Check For Updates)"
  menu_entry 3 Down Return
  use_window '^About$' 230
  click 263 206
  find_window '^Kelvra Web Updates$'
  local deadline=$((SECONDS + 5))
  until window_shown '^Warning$' || ((SECONDS >= deadline)); do sleep 0.1; done
  if [[ -n $WIN ]]; then
    xdo windowactivate --sync "$WIN"
    keys Return
    await_gone '^Warning$'
  fi
}
