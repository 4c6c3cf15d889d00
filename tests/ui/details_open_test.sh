#!/usr/bin/env bash
# Starts the program under a fresh X server and opens its details window with Ctrl+D, as a user
# does. With `found` the window must open from the module the program brings; with `missing`
# the program runs from a copy without its module, and Ctrl+D must show an error box instead.
# Either way the program must then end normally when its window is closed.
#   details_open_test.sh PROGRAM WM_CLOSE found|missing
set -uo pipefail
program=$1 closer=$2 scenario=$3
details='Podrobnosti vinutia'

source "$(dirname "$0")/xvfb.sh"
start_xvfb

if [ "$scenario" = missing ]; then
  cp "$program" "$work/cievka"
  program=$work/cievka
fi
start_program "$program"
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+d

if [ "$scenario" = found ]; then
  opened=$(timeout 30 xdotool search --sync --onlyvisible --name "^${details}\$" | head -n1)
  [ -n "$opened" ] || { echo "FAIL: Ctrl+D opened no window captioned '$details'"; exit 1; }
  echo "details window $opened: $(xdotool getwindowname "$opened")"
  xdotool search --onlyvisible --name '^cievka$' >/dev/null && { echo "FAIL: an error box opened"; exit 1; }
else
  box=$(timeout 30 xdotool search --sync --onlyvisible --name '^cievka$' | head -n1)
  [ -n "$box" ] || { echo "FAIL: no error box captioned 'cievka' appeared"; exit 1; }
  echo "error box $box"
  xdotool search --onlyvisible --name "^${details}\$" >/dev/null &&
    { echo "FAIL: a details window opened without its module"; exit 1; }
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^cievka$' >/dev/null || break
    sleep 0.1
  done
fi

close_and_expect_clean_exit "$closer"
