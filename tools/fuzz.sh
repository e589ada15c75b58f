#!/usr/bin/env bash
# Fuzzes one target for a while: `tools/fuzz.sh TARGET [SECONDS] [LIBFUZZER FLAGS...]`, e.g. `tools/fuzz.sh career 600`.
# The targets are the *Fuzz.cpp files of tests/fuzz/, by their lower-case names. It builds the fuzz preset into
# build-fuzz/, grows a corpus of its own in build-fuzz/corpus/TARGET/ from the seeds in tests/fuzz/corpus/TARGET/, and
# leaves what it finds in build-fuzz/findings/TARGET/.
#
# Only this needs clang, so test.sh does not install it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

if (($# < 1)); then
    echo "Usage: $0 TARGET [SECONDS] [LIBFUZZER FLAGS...]" >&2
    exit 2
fi
target=$1 seconds=${2:-600}
shift $(($# < 2 ? 1 : 2))

install_missing_packages $(grep -v '^#' packages.txt) clang libclang-rt-14-dev
build fuzz build-fuzz "fuzz_$target"

# The targets write their data folders on every input, and would wait on the disk.
[[ -d /dev/shm ]] && export TMPDIR=/dev/shm
export LSAN_OPTIONS=suppressions=$PWD/tools/sanitizer/leaks.supp UBSAN_OPTIONS=print_stacktrace=1
corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
mkdir -p "$corpus" "$findings"
exec nice build-fuzz/fuzz/"$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 -timeout=60 \
    -artifact_prefix="$findings/" "$@" "$corpus" "tests/fuzz/corpus/$target"
