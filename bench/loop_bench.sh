#!/bin/sh
# The main loop as a player meets it: the real game, started in an empty save
# folder, sits on its title menu (a screen that does not change); its frames
# per second (buffer swaps counted by the preloaded swap_counter) and its CPU
# use are measured while the window shows, then while it is unmapped (hidden,
# as minimised). Run from the build folder on a display without vsync (Xvfb
# under make bench). The display refresh is what the loop paces itself to:
# Xvfb reports none, so the loop's default of 60 Hz.
set -u
SECONDS_MEASURED=${SECONDS_MEASURED:-5}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
XDG_DATA_HOME="$work" SDL_AUDIODRIVER=dummy SWAP_COUNT_FILE="$work/swaps" \
	LD_PRELOAD="$PWD/bench/libswap_counter.so" ./runeglade >"$work/log" 2>&1 &
pid=$!
# The CPU time of the game in seconds (user plus system).
cpu() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$pid/stat"; }
swaps() { od -An -tu8 -N8 "$work/swaps" 2>/dev/null | tr -d ' '; }
# Frames per second and CPU per cent over SECONDS_MEASURED.
measure() {
	s0=$(swaps); c0=$(cpu); t0=$(date +%s.%N)
	sleep "$SECONDS_MEASURED"
	s1=$(swaps); c1=$(cpu); t1=$(date +%s.%N)
	echo "$s0 $s1 $c0 $c1 $t0 $t1" | awk '{ t = $6 - $5; printf "%.1f frames per second, %.1f%% of a core", ($2 - $1) / t, 100 * ($4 - $3) / t }'
}
sleep 6  # the logo, then the title menu
[ -n "$(swaps)" ] || { echo "loop_bench: the game did not start"; cat "$work/log"; exit 1; }
shown=$(measure)
window=$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -1)
[ -n "$window" ] || { echo "loop_bench: no game window found"; exit 1; }
xdotool windowunmap "$window"
sleep 1
hidden=$(measure)
echo "title menu, no vsync: $shown; goal: at most the display refresh (60 Hz assumed under Xvfb)"
echo "title menu, window hidden: $hidden; goal: a few frames per second, near-zero CPU"
