#!/bin/sh
# sittings.sh DRIVER FOLDER: runs the folder's scripts in turn, each in a new process, on one data folder.
set -eu
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in "$2"/*.drive; do
    "$1" "$script" --seed 1 --data-dir "$data"
done
