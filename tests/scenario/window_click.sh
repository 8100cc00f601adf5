#!/usr/bin/env bash
# window_click.sh: the game in a real window under Xvfb, real mouse clicks where level 1's first
# train stands once it has rolled in, and the game's own picture of 9 s in read where that
# train's wagons stood: a started train has left, so orange is no longer seen there.
# Usage: window_click.sh RAILBOX DATA_DIR PICTURE
set -euo pipefail
railbox=$1 data=$2 picture=$3
rm -rf "$data" "$picture"
"$railbox" --data-dir "$data" --frames 720 --screenshot "$picture" --at 9 &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name . | head -n 1)
# The first train's engine stands ready about 6.5 s in, here in the window of 540 x 960
# (canvas 664, 1234). Clicks before that tap the train while it rolls, which starts nothing, so
# the clicks go on however fast or slow this machine runs the game.
while kill -0 "$game" 2>/dev/null; do
  xdotool mousemove --window "$window" 332 617 click 1 2>/dev/null || true
  sleep 0.25
done
wait "$game"
# Red minus blue over the first train's two wagons (canvas pixels): about 0.6 while the orange
# train still stands there.
shift=$(convert "$picture" -crop 24x80+653+1278 +repage -format '%[fx:mean.r-mean.b]' info:)
echo "window_click: red minus blue where the first train stood: $shift"
awk -v d="$shift" 'BEGIN { exit !(d < 0.2) }'
