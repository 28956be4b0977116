#!/bin/sh
# wine_prefix.sh make|remove FOLDER: the wine prefix that one test run
# shares. Its first start takes seconds, so it is made once per run; its
# server stays up between the runs of the program (-p: until a minute after
# the last one).
#
# Without wine: nothing to make, and the tests skip; under CI=true that is
# a broken set-up, and making the prefix fails.
set -eu
what=$1
export WINEPREFIX=$2 WINEDEBUG=-all
if ! command -v wine >/dev/null 2>&1; then
  if [ "${CI:-}" = true ]; then
    echo "wine is not installed, and CI=true" >&2
    exit 1
  fi
  echo "wine is not installed: the wine tests will skip"
  exit 0
fi
case $what in
  make)
    [ ! -d "$WINEPREFIX" ] || wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # No drive but C: and Z: (the root): drive F: is each test's to map.
    rm -f "$WINEPREFIX/dosdevices/f:"
    # Detached from the test's output, which ctest waits to see closed.
    wineserver -p60 </dev/null >/dev/null 2>&1
    ;;
  remove)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    ;;
  *)
    echo "usage: wine_prefix.sh make|remove FOLDER" >&2
    exit 2
    ;;
esac
