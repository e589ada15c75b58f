#!/bin/sh
# Shoots a new player's first minutes and every screen that the driver can open, at three window sizes, and lays the
# shots out as labelled contact sheets in docs/look/. Run it by hand after a build:
#
#   tools/look/screens.sh [BUILD_FOLDER] [SHOTS_FOLDER]
#
# Each screen gets a game of its own, so that what one screen's sample data leaves behind cannot change the next.
# The shots stay in SHOTS_FOLDER (a new temporary folder by default) for a closer look at full size.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shots=${2:-$(mktemp -d)}
sizes="1280x720 2400x1080 800x480"
drive() { "$build/dunewild-drive" --seed 1 --size "$@"; }

for size in $sizes; do
    mkdir -p "$shots/$size"
    sed "s#SHOTS#$shots/$size#" "$root/tools/look/first-run.drive" | drive "$size" - || echo "the first run failed at $size"
    "$build/dunewild-drive" --list-screens | xargs -P 3 -n 1 sh -c '
        printf "open %s\nwait 1\nshot %s/%s.png\n" "$4" "$1" "$4" | "$2" --seed 1 --size "$3" - ||
            echo "$4 failed at $3"' shoot "$shots/$size" "$build/dunewild-drive" "$size"
done

/usr/bin/python3 "$root/tools/look/sheets.py" "$shots" "$root/docs/look" $sizes
echo "shots in $shots, sheets in $root/docs/look"
