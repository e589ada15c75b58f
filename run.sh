#!/usr/bin/env bash
# Installs what is missing, builds what is stale and opens the game. Flags go to the game: try --help.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
source tools/setup.sh

install_missing_packages
build release build dunewild assets
game=$PWD/build/dunewild
cd "$caller"
exec "$game" "$@"
