#!/usr/bin/env bash
# Fails when anything has left files in the work tree or changed tracked ones (the tests write
# only under temporary folders).
set -euo pipefail
cd "$(dirname "$0")/.."

changes=$(git status --porcelain)
if [[ -n $changes ]]; then
  printf 'The work tree is not clean:\n%s\n' "$changes"
  exit 1
fi
echo "The work tree is clean."
