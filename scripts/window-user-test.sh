#!/usr/bin/env bash
# The user-path check: the real, sanitizer-built `otpix` on simulated benches under Xvfb and
# openbox, driven only by X input (xdotool) the way people use it: chips chosen by name and by
# button, every option row changed by keys, mouse and wheel, program, read, match, load, save and
# export, the three ways out (Exit, the close box, SIGTERM), then a seeded random run over the
# window. A crash, a sanitizer report, a hang (every wait is bounded), a wrong exit status or
# settings not written fails it, naming the step. Freed memory is filled, so a widget used after
# its deletion (even by the toolkit's own code, which the sanitizer does not watch) crashes.
#
#   scripts/window-user-test.sh                  # seed drawn and printed
#   OTPIX_MONKEY_SEED=1234 scripts/window-user-test.sh     # replays a random run
#   OTPIX_MONKEY_SECONDS=300 scripts/window-user-test.sh   # a longer random run
#
# A failure keeps the run's folder (printed): the program's output and sanitizer reports in
# logs/, the random run's actions in logs/monkey-actions.txt, pictures of the screen and of each
# window (screen-failure*.xwd). Builds only what is missing of the dev preset (otpix, otpix-cli);
# needs xvfb, openbox, xdotool and x11-utils (scripts/install-deps.sh installs them).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

SEED=${OTPIX_MONKEY_SEED:-$(((RANDOM << 15) | RANDOM))}
MONKEY_SECONDS=${OTPIX_MONKEY_SECONDS:-60}

[[ -f build/dev/build.ninja ]] || cmake --preset dev >/dev/null
cmake --build build/dev --target otpix otpix-cli >/dev/null
OTPIX="$ROOT/build/dev/app/otpix"
CLI="$ROOT/build/dev/cli/otpix-cli"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/otpix-user-path.XXXXXX")
# shellcheck source=tests/userpath/session.sh
source tests/userpath/session.sh
# shellcheck source=tests/userpath/input.sh
source tests/userpath/input.sh
# shellcheck source=tests/userpath/paths.sh
source tests/userpath/paths.sh
# shellcheck source=tests/userpath/monkey.sh
source tests/userpath/monkey.sh
trap session_close EXIT
echo "user-path check: random run seed $SEED (replay with OTPIX_MONKEY_SEED=$SEED), work in $WORK"
session_open
FILES="$WORK/files"

# chip_carries SETUP BENCH CHIP FUSES: the command line, on the bench the window left, finds the
# chip programmed with FUSES.
chip_carries() {
  step "checking with otpix-cli that the $3 carries $4"
  timeout 60 "$CLI" --simulate "$1" --sim-state "$2" match "$3" --save "$FILES/cli-$3.ksc" \
    >/dev/null ||
    fail "otpix-cli could not match the $3 the window programmed"
  same_selection "cli-$3.ksc" "$4" "the chip after the window's programming"
}

# start_on SETUP BENCH: otpix started, its selection window up.
start_on() {
  step "starting otpix on $1"
  start_program "$1" "$2"
  find_window "$SELECTION_TITLE" 30
}

# ---- KSC420 on a UT540: by name, every row, fuse string, program, read, match, load, save,
# export, the updates window; out through the Exit button.
start_on "UT540:KSC420D" "$WORK/bench-420.json"
choose_by_name KSC420
step "changing every option row of the KSC420 by keys, mouse and wheel"
change_rows "$ROW_TOP" 13
save_as ksc420-rows.ksc
type_fuse_string 00001
program_chip
read_chip
match_chip
save_as ksc420-matched.ksc
same_selection ksc420-matched.ksc 00001 "the typed fuse string, programmed and matched"
load_file ksc420-rows.ksc
save_as ksc420-loaded.ksc
same_selection ksc420-loaded.ksc "$(fuse_string_of ksc420-rows.ksc)" "the loaded file"
export_to ksc420-order.txt
open_updates_window
step "leaving by the Exit button (the updates window open)"
use_main
click "${EXIT_BUTTON[@]}"
expect_clean_end "the Exit button"
chip_carries "UT540:KSC420D" "$WORK/bench-420.json" KSC420 00001

# ---- KSC536 on a UT540: by its button, every row (by Tab too), program; out through the close
# box.
start_on "UT540:KSC536" "$WORK/bench-536.json"
choose_by_button 3 1 2 KSC536
step "changing every option row of the KSC536 by keys, mouse and wheel"
change_rows "$ROW_TOP" 14
tab_through_rows 15
save_as ksc536-rows.ksc
program_chip
step "leaving by the close box"
click_close_box "$MAIN_TITLE"
expect_clean_end "the close box"
chip_carries "UT540:KSC536" "$WORK/bench-536.json" KSC536 "$(fuse_string_of ksc536-rows.ksc)"

# ---- KSC520 on a UT520: by name, its frame, Advanced mode and every row; out through SIGTERM.
start_on "UT520:KSC520" "$WORK/bench-520.json"
choose_by_name KSC520
change_frame
step "switching to Advanced mode (its button) and changing every option row"
click "${MODE_BUTTON[@]}"
change_rows "$FRAME_ROW_TOP" 9
save_as ksc520-rows.ksc
program_chip
read_chip
step "back to Simple mode by the menu, its question answered by Enter"
menu_entry 2 Down Return
keys Return
step "leaving by SIGTERM"
kill -TERM "$PID"
expect_clean_end "SIGTERM"
chip_carries "UT520:KSC520" "$WORK/bench-520.json" KSC520 "$(fuse_string_of ksc520-rows.ksc)"

# ---- the random run
start_on "UT540:KSC420D" "$WORK/bench-monkey.json"
step "random run of ${MONKEY_SECONDS}s, seed $SEED"
monkey "$MONKEY_SECONDS" "$SEED" "UT540:KSC420D" "$WORK/bench-monkey.json"
step "ending the random run by SIGTERM"
kill -TERM "$PID"
expect_clean_end "SIGTERM after the random run"
step "passed in $((SECONDS - STARTED))s"
