#!/bin/sh
# Makes the contact sheets of the vehicles and of the worlds, by hand, after a release build:
#
#   tools/look/worlds.sh [FOLDER]      # docs/look by default
#
# vehicles_garage.jpg and vehicles_race.jpg show every vehicle that a player can drive, as it comes and dressed, and
# the race's sheet a ghost too. world_NAME.jpg shows a world's distance level at 100, 1000 and 3000 m (or as
# far as an upgraded vehicle gets), and its timed tracks half-way along. The daily lap is on Amber Dunes' sheet.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build}
out=${1:-$root/docs/look}
# Debian's own Python has the imaging library that the asset build uses too.
python=${PYTHON:-/usr/bin/python3}
sheet="$python $root/tools/look/sheet.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The garage offers the first nine vehicles of the catalogue.
vehicles=$($python -c '
import json, sys
ids = json.load(open(sys.argv[1] + "/gamedata.json"))["vehicles"][:9]
print(" ".join(i.removesuffix(".json") for i in ids))' "$root/assets/json")
name() {
    $python -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$root/assets/json/$1" "$2"
}

# Vehicles: in the garage and at the start of a race, as they come and dressed.
for place in garage race; do
    flags=""
    [ "$place" = garage ] && flags="--garage"
    for look in stock dressed; do
        extra=""
        [ "$look" = dressed ] && extra="--dressed"
        # shellcheck disable=SC2086
        "$build/dunewild-autopilot" --sheet "$work/$place-$look.png" $flags $extra --vehicle $vehicles
        $sheet split "$work/$place-$look.png" 5 9 "$work/$place-$look"
    done
done
# A timed track's reference ghost, a little after the start.
mkdir -p "$work/ghosts"
"$build/dunewild-autopilot" --level amber_track1 --vehicle jeep --upgrades 0 --trace 2.5 --seconds 3 \
    --shots "$work/ghosts" >/dev/null
for place in garage race; do
    set --
    i=0
    for vehicle in $vehicles; do
        label=$(name "vehicles/$vehicle.json" name)
        set -- "$@" "$label=$work/$place-stock/$i.png" "$label, dressed=$work/$place-dressed/$i.png"
        i=$((i + 1))
    done
    [ "$place" = race ] && set -- "$@" "A reference ghost=$work/ghosts/jeep_001.png"
    $sheet make "$out/vehicles_$place.jpg" "Vehicles in the $place, as they come and dressed" 6 "$@"
done

# Worlds: the upgraded vehicle of each that goes furthest on its distance level.
drive() { # LEVEL VEHICLE SECONDS_BETWEEN_PICTURES
    mkdir -p "$work/$1"
    "$build/dunewild-autopilot" --level "$1" --vehicle "$2" --upgrades 1 --distance 3100 --seconds 400 \
        --trace "$3" --shots "$work/$1" >"$work/$1.txt"
}
for pair in amber_dunes:tractor frost_pass:tractor ember_caves:tractor fern_marsh:superjeep rust_harbor:pickup; do
    world=${pair%%:*}
    vehicle=${pair##*:}
    prefix=${world%%_*}
    drive "${prefix}_distance" "$vehicle" 1
    set --
    for picked in $($sheet pick "$work/${prefix}_distance.txt" 100 1000 3000 | tr ' ' '@'); do
        set -- "$@" "Distance, ${picked##*@} m=${picked%%@*}"
    done
    # Every level of the world but its distance level, in the world's order.
    tracks=$($python -c '
import json, sys
world = next(w for w in json.load(open(sys.argv[1]))["worlds"] if w["id"] == sys.argv[2])
print(" ".join(l.removesuffix(".json") for l in world["levels"] if not l.endswith("_distance.json")))' \
        "$root/assets/json/worlds.json" "$world")
    for track in $tracks; do
        drive "$track" "$vehicle" 0.5
        metres=$($sheet pick "$work/$track.txt" 100000 | cut -d' ' -f2)
        picked=$($sheet pick "$work/$track.txt" $((metres / 2)) | cut -d' ' -f1)
        set -- "$@" "$(name "levels/$track.json" title), half-way=$picked"
    done
    $sheet make "$out/world_$prefix.jpg" "$(name "levels/${prefix}_distance.json" title)" 3 "$@"
done
ls -l "$out"
