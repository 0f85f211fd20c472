#!/usr/bin/env bash
# Builds the fuzz targets with clang (preset "fuzz", build/fuzz) and runs each for SECONDS
# (default 60), one after the other. Inputs that reach new code are kept in fuzz/corpus/<target>;
# a finding leaves its input in build/fuzz/findings/ and makes the script fail once every target
# has run. Run longer by giving more seconds: scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
targets=(definition catalogue ram_image fuse_string config_file ini tool_reports setup_string
         state_file version_file)

# Files of the project that seed a target besides its checked-in corpus.
seed_files() {
  case $1 in
    definition) echo resources/definitions/*.def tests/*/fixtures/*.def ;;
    catalogue) echo resources/KSCCFG.txt tests/*/fixtures/KSCCFG.txt ;;
    ram_image) echo resources/PRAMHEX.hex ;;
  esac
}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

findings=build/fuzz/findings
mkdir -p "$findings"
passed=0
failed=0
for target in "${targets[@]}"; do
  corpus=fuzz/corpus/$target
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/$target-")
  [[ -f fuzz/dict/$target.dict ]] && options+=(-dict="fuzz/dict/$target.dict")
  seeds=build/fuzz/seeds/$target
  rm -rf "$seeds" && mkdir -p "$seeds"
  # shellcheck disable=SC2046 # the seed files are plain words
  for file in $(seed_files "$target"); do cp "$file" "$seeds/"; done
  log=$findings/$target.log
  if "build/fuzz/fuzz/fuzz_$target" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
    echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, $coverage, corpus $(ls "$corpus" | wc -l)"
    passed=$((passed + 1))
  else
    echo "fuzz_$target: FINDING (input and log in $findings)"
    grep -E 'FINDING|ERROR: |SUMMARY|^#[0-9]+ *(INITED|DONE)|Test unit written' "$log" | head -20
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed targets clean, $failed with findings"
((failed == 0))
