#!/usr/bin/env bash
# Drives the program under a fresh X server with random bursts of key presses, text entries
# (numbers, junk, huge exponents) and clicks on the fields and the mode buttons, for a bounded
# time. After every burst the program must still run and answer a window manager's ping within
# 100 ms; every fault box that opened is closed. At the end the window is closed as a window
# manager would, and the program must end with exit code 0.
#   soak_test.sh PROGRAM WM_CLOSE WM_PING
# CIEVKA_SOAK_SECONDS bounds the run (default 60); CIEVKA_SOAK_SEED repeats a run (the seed is
# printed at the start): the same seed gives the same bursts in the same order, and how many of
# them fit the time depends on the machine.
set -uo pipefail
program=$1 closer=$2 pinger=$3
seconds=${CIEVKA_SOAK_SECONDS:-60}
seed=${CIEVKA_SOAK_SEED:-$SRANDOM}
ping_ms=100

echo "seed $seed, $seconds s (repeat with CIEVKA_SOAK_SEED=$seed CIEVKA_SOAK_SECONDS=$seconds)"
RANDOM=$seed

source "$(dirname "$0")/xvfb.sh"
fail() {
  echo "FAIL: $1 (seed $seed, burst $bursts)"
  echo "last burst: ${burst[*]}"
  exit 1
}

start_xvfb

start_program "$program"
xdotool windowfocus --sync "$window"

# Where to click, in the window's coordinates: the fields (Edit1 to Edit8), then the indicators
# of the two mode buttons, then a spot on the picture.
fields=("124 182" "264 130" "124 262" "352 218" "352 286" "260 34" "260 58" "260 82")
radios=("38 34" "38 58")
picture="212 230"
keys=(0 1 2 3 4 5 6 7 8 9 period comma e E x minus plus space BackSpace Delete Left Right
      Home End Tab shift+Tab ctrl+a ctrl+z ctrl+shift+z ctrl+c ctrl+x ctrl+v Up Down Return
      Escape shift+Left shift+End)
texts=("0.5" "20" "40" "1000" "194" "0" "0,51" "1e4000" "1e-5000" "-1e4000" "1e308" "1e-308"
       "20x" "1..5" "abc" "" " " "12345678901234567890" "0.0001" "1e40" "1e400" "999999999"
       "-0" "+7" "1e" "e5" "," "." "20,5." "1 0" "0x10" "inf" "nan")

# Sets `text`. Not run in a subshell: a subshell seeds its own RANDOM, and the run would no
# longer follow the seed.
random_text() {
  case $((RANDOM % 4)) in
    0) text=${texts[RANDOM % ${#texts[@]}]} ;;
    1) text="$((RANDOM % 2000)).$((RANDOM % 1000))" ;;
    2) text="$((RANDOM % 10))e$((RANDOM % 9000 - 4500))" ;;
    *) text="$((RANDOM % 100000000))" ;;
  esac
}

# One burst: a few runs of keys, text entries and clicks. Every step is an xdotool call, so
# that a step's text is never taken for the next command.
presses=0 entries=0 clicks=0 boxes=0 bursts=0 slowest=0
run_burst() {
  burst=()
  local steps=$((4 + RANDOM % 8))
  for ((s = 0; s < steps; s++)); do
    case $((RANDOM % 5)) in
      0 | 1)
        local n=$((10 + RANDOM % 40)) run=()
        for ((k = 0; k < n; k++)); do run+=("${keys[RANDOM % ${#keys[@]}]}"); done
        burst+=("keys:${run[*]}")
        xdotool key --delay 0 "${run[@]}"
        presses=$((presses + n))
        ;;
      2)
        local at=${fields[RANDOM % ${#fields[@]}]} text
        random_text
        burst+=("text@$at:'$text'")
        # shellcheck disable=SC2086
        xdotool mousemove --window "$window" $at click 1 key ctrl+a
        if [ -n "$text" ]; then xdotool type --delay 1 -- "$text"; else xdotool key BackSpace; fi
        entries=$((entries + 1)) clicks=$((clicks + 1))
        ;;
      3)
        local at=${radios[RANDOM % 2]}
        burst+=("radio@$at")
        # shellcheck disable=SC2086
        xdotool mousemove --window "$window" $at click 1
        clicks=$((clicks + 1))
        ;;
      *)
        local at=${fields[RANDOM % ${#fields[@]}]}
        [ $((RANDOM % 4)) -eq 0 ] && at=$picture
        burst+=("click@$at")
        # shellcheck disable=SC2086
        xdotool mousemove --window "$window" $at click --repeat $((1 + RANDOM % 2)) --delay 30 1
        clicks=$((clicks + 1))
        ;;
    esac
  done
}

# Closes the fault boxes until none is left; a closed box can let its pass carry on into the
# next one.
close_boxes() {
  local found
  for _ in $(seq 50); do
    found=$(xdotool search --onlyvisible --name '^cievka$' 2>/dev/null)
    [ -z "$found" ] && return 0
    for box in $found; do
      xdotool windowfocus --sync "$box" key Return 2>/dev/null && boxes=$((boxes + 1))
    done
    sleep 0.05
  done
  return 1
}

end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
  bursts=$((bursts + 1))
  run_burst
  kill -0 "$app" 2>/dev/null || { wait "$app"; fail "the program ended (exit code $?)"; }
  answer=$("$pinger" "$window" "$ping_ms") || fail "the window did not answer the ping: $answer"
  ms=${answer#answered in }
  ms=${ms%% *}
  ms=${ms%.*}
  [ "$ms" -gt "$slowest" ] && slowest=$ms
  close_boxes || fail "a fault box would not close"
  xdotool windowfocus --sync "$window" 2>/dev/null || fail "the window is gone"
done
echo "$bursts bursts: $presses key presses, $entries text entries, $clicks clicks," \
  "$boxes fault boxes closed; slowest ping answer ${slowest} ms"

"$closer" "$window" || { echo "FAIL: could not send the close request"; exit 1; }
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "the program did not end after its window was closed"
wait "$app"
status=$?
app=''
echo "exit code $status"
[ "$status" -eq 0 ]
