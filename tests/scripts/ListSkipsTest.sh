#!/usr/bin/env bash
# scripts/list-skips.sh names every skipped test with its reason from a ctest log (where a skip
# counts as a pass), and under CI=true fails only on a skip for want of something installed.
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/build/Testing/Temporary"
log=$dir/build/Testing/Temporary/LastTest.log
status=0

fail() {
  echo "FAIL $1"
  cat "$dir/out"
  status=1
}

# A ctest log as ctest writes it: a test program with a skip for want of a locale, one for want
# of a server (its message on two lines) and one passing test, GoogleTest's closing list of the
# skipped tests, then a script test that skips.
program_block() {
  cat <<'LOG'
----------------------------------------------------------
3/9 Testing: test_runtime_query
3/9 Test: test_runtime_query
Command: "/w/build/tests/test_runtime_query"
Output:
----------------------------------------------------------
[ RUN      ] StatementGolden.SameTextsUnderACommaDecimalLocale
../tests/runtime/query/StatementGoldenTest.cpp:282: Skipped
missing from the install: the es_CL.UTF-8 locale (scripts/install-deps.sh generates it)

[  SKIPPED ] StatementGolden.SameTextsUnderACommaDecimalLocale (0 ms)
[ RUN      ] BackEnds/QueryIntegration.EmptyBlob/MariaDb
../tests/runtime/query/QueryIntegrationTest.cpp:61: Skipped
no private MariaDB server
(run ./test.sh)

[  SKIPPED ] BackEnds/QueryIntegration.EmptyBlob/MariaDb (3 ms)
[ RUN      ] StatementGolden.EveryBackEndEngineAndKind
[       OK ] StatementGolden.EveryBackEndEngineAndKind (0 ms)
[==========] 3 tests from 2 test suites ran. (3 ms total)
[  PASSED  ] 1 test.
[  SKIPPED ] 2 tests, listed below:
[  SKIPPED ] StatementGolden.SameTextsUnderACommaDecimalLocale
[  SKIPPED ] BackEnds/QueryIntegration.EmptyBlob/MariaDb
<end of output>
Test time =   0.05 sec
----------------------------------------------------------
Test Passed.
LOG
}
script_block() {
  cat <<'LOG'
----------------------------------------------------------
7/9 Testing: demo_mariadb
7/9 Test: demo_mariadb
Output:
----------------------------------------------------------
Skipped: no MariaDB server (CORVEL_TEST_MARIADB_PORT is not set)
<end of output>
Test Passed.
LOG
}

{ program_block; script_block; } >"$log"
CI= bash "$ROOT/scripts/list-skips.sh" "$dir/build" >"$dir/out" 2>&1 || fail "a skip outside CI failed the run"
for line in \
  "test_runtime_query: StatementGolden.SameTextsUnderACommaDecimalLocale: missing from the install: the es_CL.UTF-8 locale (scripts/install-deps.sh generates it)" \
  "test_runtime_query: BackEnds/QueryIntegration.EmptyBlob/MariaDb: no private MariaDB server (run ./test.sh)" \
  "demo_mariadb: no MariaDB server (CORVEL_TEST_MARIADB_PORT is not set)" \
  "3 skipped:"; do
  grep -qF -- "$line" "$dir/out" || fail "not listed: $line"
done

CI=true bash "$ROOT/scripts/list-skips.sh" "$dir/build" >"$dir/out" 2>&1 && fail "a missing locale passed under CI=true"

# Skips for want of a server, or of what no install provides, leave a CI run to the tests.
sed -i '/missing from the install/d' "$log"
CI=true bash "$ROOT/scripts/list-skips.sh" "$dir/build" >"$dir/out" 2>&1 || fail "a skip for want of a server failed under CI=true"

script_block | sed '/^Skipped/d' >"$log"
CI= bash "$ROOT/scripts/list-skips.sh" "$dir/build" >"$dir/out" 2>&1
grep -q "no test was skipped" "$dir/out" || fail "a run without skips"
[ $status = 0 ] && echo "ok"
exit $status
