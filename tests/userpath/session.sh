# shellcheck shell=bash
# The user-path check's session: a private home, the X server and window manager, the runs of the
# real `otpix`, and the failure report. Every wait here is bounded; a failure names its step.
#
# Set by the caller before `session_open`: ROOT (the work tree), OTPIX (the program), WORK (an
# empty temporary folder).

STEP="setting up"
PID=""       # the running otpix, empty between runs
RUN=0        # runs so far; each has its own log
RUN_LOG=""
STARTED=$SECONDS

# ---- reporting ---------------------------------------------------------------------------------

step() {
  STEP="$*"
  printf '[%3ds] %s\n' "$((SECONDS - STARTED))" "$STEP"
}

fail() {
  printf '\nUSER-PATH CHECK FAILED in step "%s":\n  %s\n' "$STEP" "$*" >&2
  screenshot failure
  if [[ -n $RUN_LOG && -s $RUN_LOG ]]; then
    printf '\nLast lines of the program output (%s):\n' "$RUN_LOG" >&2
    tail -n 40 "$RUN_LOG" >&2
  fi
  printf '\nEverything the run left is in %s\n' "$WORK" >&2
  KEEP_WORK=1
  exit 1
}

# Pictures (xwd format) of the screen and of each window of otpix into the work folder, when xwd
# is installed.
screenshot() {
  command -v xwd >/dev/null || return 0
  [[ -n ${DISPLAY:-} ]] || return 0
  timeout 10 xwd -root -silent -out "$WORK/screen-$1.xwd" 2>/dev/null || return 0
  local window
  if [[ -n $PID ]]; then
    for window in $(xdotool search --onlyvisible --pid "$PID" 2>/dev/null); do
      timeout 10 xwd -id "$window" -silent -out "$WORK/screen-$1-window-$window.xwd" 2>/dev/null
    done
  fi
  printf 'Screenshots: %s/screen-%s*.xwd\n' "$WORK" "$1" >&2
}

# ---- bounded waits -----------------------------------------------------------------------------

# wait_until SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; fails the check after
# SECONDS, or at once when otpix ends unexpectedly.
wait_until() {
  local limit=$1 what=$2
  shift 2
  local deadline=$((SECONDS + limit))
  until "$@"; do
    if [[ -n $PID ]] && program_ended; then
      "$@" && return 0 # it ended just now, which may be what was awaited
      reap
      check_sanitizers
      fail "otpix ended (status $STATUS) while waiting for $what"
    fi
    ((SECONDS < deadline)) || fail "no $what within ${limit}s (the window hangs or the path is broken)"
    sleep 0.1
  done
}

# Every call of an X client is bounded (timeout runs the program, not these functions): a hung X
# server fails the step instead of stopping the check.
xdotool() { timeout 10 xdotool "$@"; }
xwininfo() { timeout 10 xwininfo "$@"; }
xprop() { timeout 10 xprop "$@"; }

# xdotool where its failure is the check's: a command that cannot finish is a hang of the X side.
xdo() {
  xdotool "$@" || fail "xdotool $* did not succeed"
}

# ---- private home, X server, window manager -----------------------------------------------------

session_open() {
  mkdir -p "$WORK"/{home,runtime,bin,files,logs}
  chmod 700 "$WORK/runtime"
  export HOME="$WORK/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
  export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  # No machine settings: no update address, so the update check of the start reaches no server.
  export KELVRA_SOFTWARE_INI="$WORK/software.ini"
  unset OTPIX_UPDATE_BASE OTPIX_UPDATE_CA SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
  # Links and folders the program opens go to a stand-in that only notes them: nothing leaves the
  # window.
  printf '#!/bin/sh\necho "$0 $*" >>"%s/logs/opened.txt"\n' "$WORK" >"$WORK/bin/xdg-open"
  chmod +x "$WORK/bin/xdg-open"
  export PATH="$WORK/bin:$PATH"
  export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_ACCESSIBILITY=0
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
  # Sanitizer reports go to files of their own; leaks of the toolkit's libraries are not ours.
  export ASAN_OPTIONS="log_path=$WORK/logs/sanitizer:detect_leaks=0:abort_on_error=0:max_free_fill_size=65536"
  export UBSAN_OPTIONS="log_path=$WORK/logs/sanitizer:print_stacktrace=1"
  SETTINGS="$XDG_DATA_HOME/Kelvra/Otpix/Otpix.ini"

  step "starting the X server and the window manager"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
    3>"$WORK/display" >"$WORK/logs/xvfb.log" 2>&1 &
  XVFB_PID=$!
  wait_until 15 "X server" x_server_ready
  export DISPLAY
  openbox --config-file "$ROOT/tests/userpath/openbox-rc.xml" >"$WORK/logs/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  wait_until 15 "window manager" window_manager_running
}

# The X server has said its display number and answers on it.
x_server_ready() {
  [[ -s $WORK/display ]] || return 1
  DISPLAY=":$(head -n 1 "$WORK/display")"
  xprop -display "$DISPLAY" -root >/dev/null 2>&1
}

window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

session_close() {
  if [[ -n $PID ]] && ! program_ended; then kill -KILL "$PID" 2>/dev/null || true; fi
  local server
  for server in ${OPENBOX_PID:-} ${XVFB_PID:-}; do
    kill "$server" 2>/dev/null || true
    local deadline=$((SECONDS + 5))
    until process_ended "$server" || ((SECONDS >= deadline)); do sleep 0.1; done
    kill -KILL "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  done
  if [[ -z ${KEEP_WORK:-} ]]; then rm -rf "$WORK"; fi
  return 0
}

# ---- the program's runs -------------------------------------------------------------------------

# start_program SETUP BENCH: otpix on a simulated bench whose chips keep their fuses in the
# state file BENCH.
start_program() {
  RUN=$((RUN + 1))
  RUN_LOG="$WORK/logs/run-$RUN.log"
  rm -f "$SETTINGS"
  (cd "$WORK/files" && exec "$OTPIX" --simulate "$1" --sim-state "$2") >"$RUN_LOG" 2>&1 &
  PID=$!
}

# process_ended PID: true once the process has ended (a child stays a zombie until reaped).
process_ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [[ ${stat:0:1} == Z ]]
}

program_ended() {
  process_ended "$PID"
}

# The exit status of the ended program into STATUS (in this shell: only it may wait for it).
reap() {
  STATUS=0
  wait "$PID" || STATUS=$?
}

# The titles of the program's visible windows, each in quotes.
shown_windows() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$PID" 2>/dev/null); do
    printf ' "%s"' "$(xdotool getwindowname "$window" 2>/dev/null)"
  done
}

# Fails when a sanitizer has reported anything, naming the report.
check_sanitizers() {
  local report
  for report in "$WORK"/logs/sanitizer*; do
    [[ -e $report ]] || continue
    printf '\nSanitizer report %s:\n' "$report" >&2
    head -n 60 "$report" >&2
    fail "a sanitizer reported an error (full report: $report)"
  done
  if [[ -n $RUN_LOG ]] && grep -qE 'runtime error:|ERROR: AddressSanitizer|SUMMARY: (Address|UndefinedBehavior)Sanitizer' "$RUN_LOG"; then
    fail "a sanitizer reported an error (see $RUN_LOG)"
  fi
}

# expect_clean_end HOW: the program ends within 20 s with status 0, no sanitizer report, and
# its close path wrote the settings file.
expect_clean_end() {
  local deadline=$((SECONDS + 20))
  until program_ended; do
    ((SECONDS < deadline)) || fail "otpix did not end within 20 s after $1 (windows still" \
      "shown:$(shown_windows))"
    sleep 0.1
  done
  reap
  PID=""
  check_sanitizers
  ((STATUS == 0)) || fail "otpix ended with status $STATUS after $1 (0 expected)"
  grep -q '^Updates=' "$SETTINGS" 2>/dev/null && grep -q '^Updates1=' "$SETTINGS" ||
    fail "the settings file $SETTINGS was not written when otpix ended after $1"
}
