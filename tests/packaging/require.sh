# Sourced by the packaging checks: 'require TOOL...' skips the check (status 77) with a note when
# a tool is not installed, so a machine without the validators still runs the other tests.
require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
}

# The one .deb in a folder, for package=$(package_in DIR) under set -e: none skips the check,
# as the package could not be made here.
package_in() {
  local packages=("$1"/*.deb)
  if [[ ! -f ${packages[0]} ]]; then
    echo "skipped: no package in $1 (its making was skipped or failed)" >&2
    exit 77
  fi
  if ((${#packages[@]} != 1)); then
    echo "expected one .deb in $1, found: ${packages[*]}" >&2
    exit 1
  fi
  echo "${packages[0]}"
}
