#!/usr/bin/env bash
# Lists every test that the last ctest run in BUILD_DIR skipped, with its reason: ctest counts a
# GoogleTest skip as a pass. A test program's skip is GoogleTest's "<file>:<line>: Skipped" and its
# message; a script test's is a line "Skipped: <reason>". Under CI=true a skip for want of
# something the install provides (a reason beginning "missing from the install") fails.
# Usage: scripts/list-skips.sh BUILD_DIR
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0

skips=$(awk '
  /^[0-9]+\/[0-9]+ Test: / { test = $3; reading = 0; next }
  /: Skipped$/ { reading = 1; reason = ""; next }
  reading && /^\[  SKIPPED \] / {
    name = substr($0, 14)
    sub(/ \([0-9]+ ms\)$/, "", name)
    print test ": " name ": " reason
    reading = 0
    next
  }
  reading { if ($0 != "") reason = reason (reason == "" ? "" : " ") $0; next }
  /^Skipped: / { print test ": " substr($0, 10) }
' "$log")

if [ -z "$skips" ]; then
  echo "$(basename "$0"): no test was skipped"
  exit 0
fi
echo "$(basename "$0"): $(printf '%s\n' "$skips" | wc -l) skipped:"
printf '%s\n' "$skips" | sed 's/^/  /'
if [ "${CI:-}" = true ] && printf '%s\n' "$skips" | grep -q ': missing from the install'; then
  echo "$(basename "$0"): under CI=true nothing that scripts/install-deps.sh installs may be missing" >&2
  exit 1
fi
exit 0
