#!/usr/bin/env bash
# Start-up time and memory of the program against a bare Qt dialog of the same size and title:
# both are started alternately on a fresh Xvfb, each timed from exec to its window's MapNotify.
# Prints the medians of both and their ratios; for reference also those of the same dialog with
# one line of text, which has to read the font configuration as the program does.
#   bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: startup.sh BUILD_DIR [RUNS]}
runs=${2:-31}
program=$build/ui/cievka
bare=$build/bench/bare_dialog
timer=$build/bench/map_timer
for f in "$program" "$bare" "$timer"; do
  [ -x "$f" ] || { echo "missing $f (build the targets cievka, bare_dialog, map_timer)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=''
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One untimed start of each warms the file cache.
"$timer" "$program" >/dev/null
"$timer" "$bare" >/dev/null
for _ in $(seq "$runs"); do
  "$timer" "$program" >>"$work/program" 2>/dev/null
  "$timer" "$bare" >>"$work/bare" 2>/dev/null
  "$timer" "$bare" --text >>"$work/text" 2>/dev/null
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
p_ms=$(cut -d' ' -f1 "$work/program" | median)
b_ms=$(cut -d' ' -f1 "$work/bare" | median)
p_kib=$(cut -d' ' -f2 "$work/program" | median)
b_kib=$(cut -d' ' -f2 "$work/bare" | median)
t_ms=$(cut -d' ' -f1 "$work/text" | median)
t_kib=$(cut -d' ' -f2 "$work/text" | median)
awk -v pm="$p_ms" -v bm="$b_ms" -v tm="$t_ms" -v pk="$p_kib" -v bk="$b_kib" -v tk="$t_kib" \
    -v n="$runs" 'BEGIN {
  printf "runs: %d each, alternating\n", n
  printf "exec to MapNotify, median: program %.1f ms, bare dialog %.1f ms, ratio %.2f\n", pm, bm, pm / bm
  printf "peak RSS, median: program %.1f MiB, bare dialog %.1f MiB, ratio %.2f\n", pk / 1024, bk / 1024, pk / bk
  printf "reference, the dialog with one line of text: %.1f ms (program x%.2f), %.1f MiB (program x%.2f)\n", tm, pm / tm, tk / 1024, pk / tk
}'
