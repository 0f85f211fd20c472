#!/bin/sh
# Registers the firmware-update program and an installed version in Wine's registry the way their
# installers do (`wine reg add` under HKEY_LOCAL_MACHINE\Software) and checks that the Windows
# environment reads exactly that, and nothing of a key whose name differs in letter case.
# Usage: registry-check.sh PROBE.exe   (WINEPREFIX: the Wine prefix to use; a fresh one if unset)
set -eu
probe=$1
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX=$(mktemp -d)
  export WINEPREFIX
  fresh=yes
else
  fresh=no
fi

registered='Kelvra_Reflash Kelvra_Otpix kelvra_reflash_old'
cleanup() {
  for key in $registered; do wine reg delete "HKLM\\Software\\$key" /f >/dev/null 2>&1 || true; done
  if [ "$fresh" = yes ]; then rm -rf "$WINEPREFIX"; fi
}
trap cleanup EXIT

add() { wine reg add "HKLM\\Software\\$1" /v "$2" /t REG_SZ /d "$3" /f >/dev/null; }
add Kelvra_Reflash Install_Dir 'C:\Program Files\Kelvra Reflash'
add Kelvra_Reflash Version 'V2.1.0.7'
add Kelvra_Otpix Version 'V1.0.0.1 beta'
add kelvra_reflash_old Install_Dir 'C:\Old'

expected='Kelvra_Otpix/Version=V1.0.0.1 beta
Kelvra_Reflash/Install_Dir=C:\Program Files\Kelvra Reflash
Kelvra_Reflash/Version=V2.1.0.7'
read=$(wine "$probe" Kelvra_Reflash Kelvra_Otpix Kelvra_Reflash_Old | tr -d '\r' | LC_ALL=C sort)
if [ "$read" != "$expected" ]; then
  printf 'The registry read back differs.\nExpected:\n%s\nRead:\n%s\n' "$expected" "$read" >&2
  exit 1
fi
echo "registry paths read as registered"
