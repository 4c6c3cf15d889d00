#!/usr/bin/env bash
# Starts the program under a fresh X server, finds its window by its caption, does what a user
# does (optionally), closes the window as a window manager would, and checks the exit code.
#   close_window_test.sh PROGRAM WM_CLOSE [start|after-use]
set -uo pipefail
program=$1 closer=$2 scenario=${3:-start}

source "$(dirname "$0")/xvfb.sh"

start_xvfb

start_program "$program"
echo "found window $window: $(xdotool getwindowname "$window")"

if [ "$scenario" = after-use ]; then
  # Without a window manager the focus is given by hand. Typing runs passes, the radio
  # switch changes the mode, and an overflowing wire diameter raises a fault box, closed with
  # Enter; the program must then still end normally.
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers Tab Tab End && xdotool type --delay 20 1
  xdotool key --clearmodifiers ctrl+a && xdotool type --delay 20 1e400
  box=$(timeout 10 xdotool search --sync --onlyvisible --name '^cievka$' | head -n1)
  if [ -z "$box" ]; then
    echo "FAIL: no fault box captioned 'cievka' appeared"
    exit 1
  fi
  echo "fault box $box: $(xdotool getwindowname "$box")"
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^cievka$' >/dev/null || break
    sleep 0.1
  done
fi

close_and_expect_clean_exit "$closer"
