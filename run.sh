#!/usr/bin/env bash
# Installs what is missing, builds what is stale, and opens the game with a local server that lasts as long as the game
# does. Flags go to the game: try --help.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
source tools/setup.sh

install_missing_packages
build release build dunewild dunewild-server assets
programs=$PWD/build
cd "$caller"

server_flags=(--port 0)
previous=
for argument in "$@"; do
    case $argument in
    --server | --server=* | --help | -h | --version) exec "$programs/dunewild" "$@" ;;
    --data-dir=*) server_flags+=(--data-dir "${argument#*=}/server") ;;
    esac
    [[ $previous != --data-dir ]] || server_flags+=(--data-dir "$argument/server")
    previous=$argument
done

exec {announcement}< <(exec "$programs/dunewild-server" "${server_flags[@]}")
server=$!
trap 'kill "$server" 2>/dev/null && wait "$server" || true' EXIT
if ! read -r _ _ address <&"$announcement"; then
    echo "The local server did not start: playing offline." >&2
    address=none
fi
"$programs/dunewild" --server "$address" "$@"
