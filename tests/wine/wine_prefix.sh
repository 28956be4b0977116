#!/bin/sh
# wine_prefix.sh make|remove FOLDER [ARCH]: the wine prefix that one test
# run shares, of ARCH (win64, the default, or win32: a prefix with 32-bit
# Windows alone, for the 32-bit program). Its first start takes seconds, so
# it is made once per run; its server stays up between the runs of the
# program (-p: until a minute after the last one).
#
# Without wine: nothing to make, and the tests skip; under CI=true that is
# a broken set-up, and making the prefix fails.
set -eu
what=$1
export WINEPREFIX=$2 WINEARCH=${3:-win64} WINEDEBUG=-all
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
    # No offer to fetch the .NET and HTML engines: the tests need neither.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    # A prefix of another width than asked for (a 32-bit one needs wine32)
    # would test the program where it is not meant to run.
    if ! grep -qx "#arch=$WINEARCH" "$WINEPREFIX/system.reg" 2>/dev/null; then
      echo "wine made no $WINEARCH prefix at $WINEPREFIX" >&2
      [ "$WINEARCH" != win32 ] || echo "(a 32-bit prefix needs wine32: apt-get install wine32:i386)" >&2
      exit 1
    fi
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
    echo "usage: wine_prefix.sh make|remove FOLDER [win64|win32]" >&2
    exit 2
    ;;
esac
