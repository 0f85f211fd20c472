#!/usr/bin/env bash
# The user-path check: the real, sanitizer-built `otpix` on simulated benches under Xvfb and
# openbox, driven only by X input (xdotool) the way people use it: chips chosen by name and by
# button, every option row changed by keys, mouse and wheel, program, read, match, load, save and
# export, the three ways out (Exit, the close box, SIGTERM), then a seeded random run over the
# window. A crash, a sanitizer report, a hang or a wrong exit status fails it, naming the step.
#
#   scripts/window-user-test.sh                  # seed drawn and printed
#   OTPIX_MONKEY_SEED=1234 scripts/window-user-test.sh     # replays a random run
#   OTPIX_MONKEY_SECONDS=300 scripts/window-user-test.sh   # a longer random run
#
# Builds only what is missing of the dev preset (otpix, otpix-cli). Needs xvfb, openbox and
# xdotool (scripts/install-deps.sh installs them).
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
  "$CLI" --simulate "$1" --sim-state "$2" match "$3" --save "$FILES/cli-$3.ksc" >/dev/null ||
    fail "otpix-cli could not match the $3 the window programmed"
  same_selection "$FILES/cli-$3.ksc" "$4" "the chip after the window's programming"
}

# ---- KSC420 on a UT540: by name, every row, fuse string, program, read, match, load, save,
# export; out through the Exit button.
start_program "UT540:KSC420D" "$WORK/bench-420.json"
step "starting otpix on a UT540 with a KSC420D"
find_window "$SELECTION_TITLE" 30
choose_by_name KSC420
step "changing every option row of the KSC420 by keys, mouse and wheel"
change_rows "$ROW_TOP" 14
save_as "$FILES/ksc420-rows.ksc"
type_fuse_string 00001
save_as "$FILES/ksc420-typed.ksc"
same_selection "$FILES/ksc420-typed.ksc" 00001 "the typed fuse string"
program_chip
read_chip
match_chip
save_as "$FILES/ksc420-matched.ksc"
same_selection "$FILES/ksc420-matched.ksc" 00001 "the matched configuration after programming"
load_file "$FILES/ksc420-rows.ksc"
save_as "$FILES/ksc420-loaded.ksc"
same_selection "$FILES/ksc420-loaded.ksc" "$(fuse_string_of "$FILES/ksc420-rows.ksc")" \
  "the loaded file"
export_to "$FILES/ksc420-order.txt"
step "leaving by the Exit button"
click_main "${EXIT_BUTTON[@]}"
expect_clean_end "the Exit button"
chip_carries "UT540:KSC420D" "$WORK/bench-420.json" KSC420 00001

# ---- KSC536 on a UT540: by its button, every row (the lower ones reached by Tab), program;
# out through the close box.
start_program "UT540:KSC536" "$WORK/bench-536.json"
step "starting otpix on a UT540 with a KSC536"
find_window "$SELECTION_TITLE" 30
choose_by_button 3 1 2 KSC536
step "changing every option row of the KSC536 by keys, mouse and wheel"
change_rows "$ROW_TOP" 15
tab_through_rows 16
save_as "$FILES/ksc536-rows.ksc"
program_chip
match_chip
save_as "$FILES/ksc536-matched.ksc"
same_selection "$FILES/ksc536-matched.ksc" "$(fuse_string_of "$FILES/ksc536-rows.ksc")" \
  "the matched configuration after programming"
step "leaving by the close box"
click_close_box "$MAIN_TITLE"
expect_clean_end "the close box"

# ---- KSC520 on a UT520: by name, its frame, Advanced mode and every row; out through SIGTERM.
start_program "UT520:KSC520" "$WORK/bench-520.json"
step "starting otpix on a UT520 with a KSC520"
find_window "$SELECTION_TITLE" 30
choose_by_name KSC520
step "changing the KSC520 frame by keys, mouse and wheel"
change_frame
step "switching to Advanced mode and changing every option row"
click_main "${MODE_BUTTON[@]}"
change_rows "$FRAME_ROW_TOP" 9
save_as "$FILES/ksc520-rows.ksc"
program_chip
read_chip
step "back to Simple mode by the menu (its question answered by Enter)"
menu_entry 2 Down Return
keys Return
step "leaving by SIGTERM"
kill -TERM "$PID"
expect_clean_end "SIGTERM"

# ---- the random run
step "random run of ${MONKEY_SECONDS}s, seed $SEED"
start_program "UT540:KSC420D" "$WORK/bench-monkey.json"
find_window "$SELECTION_TITLE" 30
monkey "$MONKEY_SECONDS" "$SEED" "UT540:KSC420D" "$WORK/bench-monkey.json"
step "ending the random run by SIGTERM"
kill -TERM "$PID"
expect_clean_end "SIGTERM after the random run"
step "done in $((SECONDS - STARTED))s"
