# stage NAME COMMAND...: runs one CI stage, prints its time and keeps it for the summary; the first
# stage that fails ends the run with the summary so far.
stage_times=()

stage() {
  local name=$1 start status=0
  shift
  printf '\n==== %s: %s\n' "$name" "$*"
  start=$(date +%s)
  "$@" || status=$?
  local seconds=$(($(date +%s) - start))
  stage_times+=("$(printf '%5d s  %s' "$seconds" "$name")")
  if ((status != 0)); then
    printf '\n==== %s FAILED (exit status %d) after %d s\n' "$name" "$status" "$seconds"
    stage_summary
    exit 1
  fi
  printf '==== %s: %d s\n' "$name" "$seconds"
}

stage_summary() {
  printf '\n==== stage times\n'
  printf '%s\n' "${stage_times[@]}"
  printf '%5d s  in all\n' "$SECONDS"
}
