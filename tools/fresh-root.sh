#!/usr/bin/env bash
# Tries the project as a stranger would: makes a bare Debian 12 root, clones the repository into it, and in a chroot
# runs ./test.sh and then ./run.sh under Xvfb, with nothing installed beforehand. Run as root on a Debian machine:
#
#     tools/fresh-root.sh ROOT [MIRROR]
#
# ROOT is a new folder with a few GiB free; MIRROR defaults to the first Debian mirror of this machine's apt sources.
# It leaves ROOT in place (delete it with `rm -rf --one-file-system ROOT`), and a picture of the game's first screen in
# ROOT/first-screen.png.
set -euo pipefail
root=${1:?usage: tools/fresh-root.sh ROOT [MIRROR]}
mirror=${2:-$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.{list,sources} 2>/dev/null |
    grep -oE -m1 'https?://[^ ]+/debian/?( |$)' | tr -d ' ' || true)}
repository=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
((EUID == 0)) || {
    echo "Run as root: debootstrap and chroot need it." >&2
    exit 1
}
[[ -n $mirror ]] || {
    echo "No Debian mirror in the apt sources: give one." >&2
    exit 1
}
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap

seconds() { date +%s; }
step() { printf '\n== %s\n' "$*"; }
since() { echo "$(($(seconds) - $1)) s"; }

if [[ ! -x $root/usr/bin/apt-get ]]; then
    step "debootstrap bookworm from $mirror"
    started=$(seconds)
    debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" "$mirror"
    echo "debootstrap took $(since "$started")"
fi

mounts=(proc sys dev dev/pts)
unmount() {
    local index
    for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
        mountpoint -q "$root/${mounts[index]}" && umount -l "$root/${mounts[index]}"
    done
    return 0
}
trap unmount EXIT
for folder in "${mounts[@]}"; do
    mountpoint -q "$root/$folder" || mount --bind "/$folder" "$root/$folder"
done
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

rm -rf "$root/root/dunewild"
git clone --quiet "$repository" "$root/root/dunewild"
inside() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 bash -c "$1"; }

step "./test.sh"
started=$(seconds)
inside 'cd /root/dunewild && ./test.sh'
echo "test.sh took $(since "$started")"

step "./run.sh under Xvfb"
started=$(seconds)
rm -f "$root/first-screen.png"
cat >"$root/root/open-menu.sh" <<'END'
# Opens the game through run.sh, waits for its window, takes a picture of the screen and closes the game.
cd /root/dunewild
./run.sh --size 1024x768 &
for _ in $(seq 120); do
    sleep 1
    xdotool search --name Dunewild >/dev/null 2>&1 && break
done
sleep 3
python3 -c 'import os; from PIL import ImageGrab; ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).save("/first-screen.png")'
kill "$(xdotool search --name Dunewild getwindowpid)" 2>/dev/null
wait
END
inside 'xvfb-run -a -s "-screen 0 1024x768x24" bash /root/open-menu.sh'
[[ -s $root/first-screen.png ]] || {
    echo "run.sh showed no window." >&2
    exit 1
}
echo "run.sh to the picture took $(since "$started"); it is in $root/first-screen.png"
