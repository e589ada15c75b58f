#!/usr/bin/env bash
# Checks that every C++ file of ours is formatted as .clang-format says and is clean by .clang-tidy's checks. Installs
# clang-format and clang-tidy if need be. `tools/tidy.sh [-jN] [REGEX]` runs N at once (3 by default) on the files whose
# path from the top of the tree matches REGEX (all by default; `^tests/` takes one folder). The clang build in
# build-tidy/ serves only to give clang-tidy the compile commands: g++'s precompiled headers in the other builds mean
# nothing to clang.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

jobs=3
if [[ ${1:-} == -j* ]]; then
    jobs=${1#-j}
    shift
fi
files=${1:-.}

install_missing_packages clang clang-format clang-tidy
status=0

echo "clang-format"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -E "$files" || true)
((${#sources[@]} == 0)) || clang-format --dry-run --Werror "${sources[@]}" || status=1

echo "clang-tidy"
[[ -f build-tidy/build.ninja ]] || cmake --preset tidy --log-level=WARNING
cmake --build build-tidy --target engine_messages schema_messages
# Our own files, not the generated ones that the build folder holds. A warning fails the check as an error does.
report=build-tidy/tidy.log
# The same files as the format check, each by its whole path.
ours=$(printf '%s\n' "${sources[@]}" | grep -E '^(Classes|server|tools|tests|bench)/' | sed 's/[.+]/\\&/g' | paste -sd'|')
{ run-clang-tidy -p build-tidy -quiet -j "$jobs" "^$PWD/($ours)\$" ||
    echo "tidy.sh: error: clang-tidy failed"; } 2>&1 | sed 's/\x1b\[[0-9;]*m//g' |
    grep -v -E '^(clang-tidy|[0-9]+ warnings? generated\.|Suppressed [0-9]+ warnings|Use -header-filter)' | tee "$report" ||
    true
! grep -q -E ': (warning|error): ' "$report" || status=1
exit $status
