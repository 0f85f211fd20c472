#!/usr/bin/env bash
# Fails when a library folder includes a folder that docs/layers.txt does not allow it, when its
# CMake files do not name the library of a folder it includes (otpix_<folder>), or when a folder
# that builds a library has no line there; lists the places.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=docs/layers.txt
status=0

# Every top folder that builds a library of the program needs its floor.
for cmake in */CMakeLists.txt; do
  folder=${cmake%%/*}
  case $folder in tests | bench | fuzz) continue ;; esac
  grep -q otpix_add_library "$cmake" || continue
  if ! grep -qE "^$folder:" "$layers"; then
    echo "$folder/ builds a library but has no line in $layers"
    status=1
  fi
done

# Every quoted include "folder/..." of a listed folder names the folder itself or one it may use.
while IFS= read -r line; do
  folder=${line%%:*}
  allowed=" $folder ${line#*:} "
  declare -A named=()
  while IFS= read -r hit; do
    [[ -z $hit ]] && continue
    included=$(sed -E 's/^[^:]+:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^/"]+)\/.*/\1/' <<<"$hit")
    if [[ $allowed != *" $included "* ]]; then
      echo "${hit%%:#*}: $folder/ may not include $included/"
      status=1
    elif [[ $included != "$folder" && -z ${named[$included]:-} ]]; then
      named[$included]=1
      if ! find "$folder" -name CMakeLists.txt -exec grep -qE "\botpix_$included\b" {} + ; then
        echo "$folder/ includes $included/ but its CMake files do not name otpix_$included"
        status=1
      fi
    fi
  done < <(git ls-files --cached --others --exclude-standard -- "$folder/*.h" "$folder/*.cpp" |
    xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' || true)
  unset named
done < <(grep -vE '^[[:space:]]*(#|$)' "$layers")

if ((status == 0)); then echo "Every folder includes only the floors $layers allows it."; fi
exit "$status"
