#!/bin/sh
# link_warnings_as_errors.sh LINK-COMMAND...: runs a link and fails it, its
# output removed, when the linker said a warning. The linker's own
# --fatal-warnings passes over some of them: those about the code that
# link-time optimisation hands it.
said=$(mktemp)
status=0
"$@" 2>"$said" || status=$?
cat "$said" >&2
if [ "$status" -eq 0 ] && grep -q 'warning:' "$said"; then
  echo "link-time warnings are errors in this build" >&2
  status=1
  output=
  previous=
  for word in "$@"; do
    [ "$previous" != -o ] || output=$word
    previous=$word
  done
  [ -z "$output" ] || rm -f "$output"
fi
rm -f "$said"
exit "$status"
