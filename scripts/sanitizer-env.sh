# Sourced by test.sh (CI) and scripts/fuzz.sh: how the sanitizer builds report. Any report ends
# the program with an error; leaks are checked at exit, with the suppressions of system
# libraries in tests/sanitizers/lsan.supp.
SANITIZER_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:strict_init_order=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$SANITIZER_ROOT/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
