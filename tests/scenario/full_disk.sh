#!/usr/bin/env bash
# full_disk.sh DIR OLD COMMAND...: runs COMMAND with DIR a full disk of its own (a small tmpfs in
# a mount namespace of this script's, so nothing stays mounted) holding the file OLD with the
# text "old", then says what became of OLD. Exits 77 where no such disk can be made.
set -uo pipefail
if [ "${RAILBOX_FULL_DISK_INSIDE:-}" != 1 ]; then
  RAILBOX_FULL_DISK_INSIDE=1 exec unshare -m --propagation private "$0" "$@" || exit 77
fi
dir=$1 old=$2
shift 2
mount -t tmpfs -o size=64k railbox-full "$dir" 2>/dev/null || exit 77
printf old > "$dir/$old"
dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null
"$@"
echo "exit: $?"
echo "kept: $(cat "$dir/$old")"
echo "entries: $(ls -A "$dir" | wc -l)"
