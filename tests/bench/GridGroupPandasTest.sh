#!/usr/bin/env bash
# bench_grid_group passes without pandas only when pandas is really not installed: a pandas that is
# there but breaks, lacks a dependency or finds other groups fails the benchmark. Each case puts a
# stand-in "pandas" package first on PYTHONPATH.
set -u
bench=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0

# case name, the stand-in's __init__.py, the exit status expected (0 or 1), a line the output must hold
check() {
  mkdir -p "$dir/$1/pandas"
  printf '%s\n' "$2" >"$dir/$1/pandas/__init__.py"
  PYTHONPATH="$dir/$1" "$bench" --benchmark_filter='^$' >"$dir/$1.out" 2>&1
  local got=$?
  if [ "$(( got != 0 ))" != "$3" ] || ! grep -qF "$4" "$dir/$1.out"; then
    echo "FAIL $1: exit status $got, expected $([ "$3" = 0 ] && echo 0 || echo 'not 0') and \"$4\""
    cat "$dir/$1.out"
    status=1
  else
    echo "ok   $1"
  fi
}

check absent "raise ModuleNotFoundError(\"No module named 'pandas'\", name='pandas')" 0 "pandas      not available"
check broken "raise RuntimeError('pandas broke')" 1 "RuntimeError: pandas broke"
check dependency "raise ModuleNotFoundError(\"No module named 'numpy'\", name='numpy')" 1 "No module named 'numpy'"

# The real pandas, reading one region fewer: the group count no longer matches.
if /usr/bin/python3 -c 'import pandas' 2>/dev/null; then
  check fewer_groups "$(cat <<'PY'
import os, sys
here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path = [p for p in sys.path if os.path.abspath(p or '.') != here]
del sys.modules['pandas']
import pandas as real
sys.modules['pandas'] = real
_read = real.read_csv
real.read_csv = lambda *a, **k: (lambda df: df[df['region'] != 'Region 00'])(_read(*a, **k))
PY
)" 1 "980 groups"
elif [ "${CI:-}" = true ]; then
  echo "FAIL fewer_groups: pandas is not installed (scripts/install-deps.sh installs python3-pandas)"
  status=1
else
  echo "Skipped: missing from the install: pandas (python3-pandas), so the group count was not checked"
fi
exit $status
