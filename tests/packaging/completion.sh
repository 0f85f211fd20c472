#!/usr/bin/env bash
# The bash completion offers otpix-cli's commands, options, option choices, chip names and file
# names where the command line expects each of them.
# Usage: completion.sh COMPLETION_SCRIPT
set -uo pipefail
source "$1"

failed=0
# expect COMPLETIONS WORD...: completing the last word of the command line offers COMPLETIONS.
expect() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  _otpix_cli
  if [[ "${COMPREPLY[*]}" != "$expected" ]]; then
    echo "completing '$*': expected '$expected', got '${COMPREPLY[*]}'"
    failed=1
  fi
}

expect "program" otpix-cli pro
expect "--sim-state --simulate" otpix-cli --si
expect "--version" otpix-cli --vers
expect "KSC420 KSC420C" otpix-cli --simulate UT540:KSC420D --tool A1 program KSC420
expect "KSC420 KSC420C" otpix-cli select ksc420
expect "" otpix-cli chips K
expect "" otpix-cli select KSC420 K
expect "" otpix-cli --simulate U
expect "advanced" otpix-cli --mode a
expect "KSC520 KSC526 KSC528" otpix-cli --mode advanced select KSC52

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/chip.ksc"
expect "$folder/chip.ksc" otpix-cli save KSC420 --config "$folder/ch"
expect "$folder/chip.ksc" otpix-cli export KSC420 --fuse 01 -o "$folder/c"
exit $failed
