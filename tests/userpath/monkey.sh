# shellcheck shell=bash
# The seeded random run: clicks, wheel notches and keys over whichever otpix window is in front,
# for a given time. The same seed gives the same actions (each one is written to
# monkey-actions.txt); the program's timing may still differ between runs. File dialogs are
# closed with Escape (nothing is written outside the run's folder) and links open only the
# stand-in of the session. A close by the monkey (Exit, Alt+F4) must end the program cleanly; it
# is then started again.

MONKEY_KEYS=(Tab shift+Tab Return space Escape Up Down Left Right Home End Prior Next BackSpace
  Delete alt+Down a b c d e f 0 1 2 5 9 k s alt+p alt+r)
# Rarer keys that end the program: the Exit button's and the window manager's close.
MONKEY_RARE_KEYS=(alt+e alt+F4)

# monkey SECONDS SEED SETUP BENCH: runs on the program started with SETUP and BENCH (already
# running).
monkey() {
  local setup=("$3" "$4") actions="$WORK/logs/monkey-actions.txt"
  local deadline=$((SECONDS + $1)) count=0 restarts=0 target=""
  RANDOM=$2
  : >"$actions"
  while ((SECONDS < deadline)); do
    if program_ended; then
      monkey_restart "$actions" "${setup[@]}"
      restarts=$((restarts + 1))
      target=""
      continue
    fi
    ((count % 10 == 0)) && monkey_check_main_window "$actions"
    monkey_target || continue
    local action
    action=$(monkey_action)
    printf '%s %s\n' "$count" "$action" >>"$actions"
    # An action the X server refuses (a window that has just gone) is no fault of the program.
    # shellcheck disable=SC2086
    xdotool $action >/dev/null 2>&1 || true
    count=$((count + 1))
    sleep 0.03
  done
  printf '  %d actions, %d clean closes on the way\n' "$count" "$restarts"
}

# The window to act on: the active one, into WIN with its geometry in X, Y, WIDTH and HEIGHT
# (looked at again only when another window comes to the front). A file dialog gets Escape;
# when no otpix window is in front, the selection window (or the main window) is brought
# forward. False when this round has nothing to act on.
monkey_target() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || active=""
  [[ -n $active && $active == "$target" ]] && return 0
  target=""
  if [[ -z $active || $(xdotool getwindowpid "$active" 2>/dev/null) != "$PID" ]]; then
    window_shown "$SELECTION_TITLE" || window_shown "$MAIN_TITLE" || return 1
    xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
    return 1
  fi
  if [[ $(xdotool getwindowname "$active" 2>/dev/null) =~ $FILE_DIALOG_TITLE ]]; then
    xdotool key Escape || true
    return 1
  fi
  WIN=$active
  window_geometry && ((WIDTH > 2 && HEIGHT > 2)) || return 1
  target=$active
}

# One action as xdotool arguments, drawn from RANDOM.
monkey_action() {
  local roll=$((RANDOM % 100))
  local x=$((X + 1 + RANDOM % (WIDTH - 2))) y=$((Y + 1 + RANDOM % (HEIGHT - 2)))
  if ((roll < 45)); then
    echo "mousemove $x $y click 1"
  elif ((roll < 62)); then
    echo "mousemove $x $y click $((4 + RANDOM % 2))"
  elif ((roll < 99)); then
    echo "key ${MONKEY_KEYS[RANDOM % ${#MONKEY_KEYS[@]}]}"
  else
    echo "key ${MONKEY_RARE_KEYS[RANDOM % ${#MONKEY_RARE_KEYS[@]}]}"
  fi
}

# The main window shows for as long as the program runs: once it has closed, the program must
# end within 10 s (a window that shows again within them was missed by a search that failed).
monkey_check_main_window() {
  window_shown "$MAIN_TITLE" && return 0
  local deadline=$((SECONDS + 10))
  until program_ended || window_shown "$MAIN_TITLE"; do
    ((SECONDS < deadline)) || fail "the main window closed but otpix still runs 10 s later" \
      "(windows left:$(shown_windows); last actions: $(tail -n 5 "$1" | tr '\n' ';'))"
    sleep 0.2
  done
}

# monkey_restart ACTIONS SETUP BENCH: the program ended during the run; only a clean close
# counts, then it starts again.
monkey_restart() {
  reap
  PID=""
  check_sanitizers
  ((STATUS == 0)) ||
    fail "otpix ended with status $STATUS during the random run" \
      "(last actions: $(tail -n 5 "$1" | tr '\n' ';'))"
  grep -q '^Updates=' "$SETTINGS" 2>/dev/null ||
    fail "otpix closed during the random run without writing its settings"
  printf '  the program closed cleanly (last action %s); starting it again\n' "$(tail -n 1 "$1")"
  start_program "$2" "$3"
  find_window "$SELECTION_TITLE" 30
}
