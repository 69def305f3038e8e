#!/usr/bin/env bash
# Lists every .cpp/.h under src, tests, bench and tools that differs from the root .clang-format
# and exits non-zero when there is one. `clang-format -i FILE` mends a listed file.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }

mapfile -d '' files < <(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
    exit 0
fi

# One clang-format per batch of files; each difference is reported as FILE:LINE:COL: error: ...
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 100 clang-format --dry-run -Werror 2>&1) || status=$?
mapfile -t differing < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u)

if [ ${#differing[@]} -gt 0 ]; then
    echo "Not formatted as the root .clang-format says (${#differing[@]} files):"
    printf '  %s\n' "${differing[@]}"
    exit 1
fi
if [ $status -ne 0 ]; then
    echo "$report" >&2
    echo "clang-format failed (status $status)" >&2
    exit $status
fi
echo "Every C++ file is formatted."
