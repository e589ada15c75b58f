#!/usr/bin/env bash
# Builds everything and runs every test. `./test.sh asan` and `./test.sh tsan` do so under a sanitizer; any further
# arguments go to CTest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

preset=release folder=build
if [[ ${1:-} == asan || ${1:-} == tsan ]]; then
    preset=$1 folder=build-$1
    shift
fi

case $preset in
# The leak checker's tracer would read the dynamic TLS that it records from __tls_get_addr, and on this C library that
# record can hold a garbage range, which crashes the tracer at exit and fails a clean test. Left unrecorded, those
# blocks are still reached as ordinary heap memory through the thread's own TLS.
asan)
    export ASAN_OPTIONS=intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
    export LSAN_OPTIONS=suppressions=$PWD/tools/sanitizer/leaks.supp UBSAN_OPTIONS=print_stacktrace=1
    ;;
tsan) export TSAN_OPTIONS=second_deadlock_stack=1:suppressions=$PWD/tools/sanitizer/races.supp ;;
esac

install_missing_packages
build "$preset" "$folder"
ctest --test-dir "$folder" --parallel "$(nproc)" --output-on-failure --no-tests=error "$@"
