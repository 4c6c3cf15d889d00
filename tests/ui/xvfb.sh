# Sourced by the end-to-end tests. start_xvfb starts a private X server on a display it picks
# itself, in the scratch folder $work, and points the program at it: it sets DISPLAY and puts
# the server's pid in $xvfb for the test's cleanup to stop.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM
  # xdotool compares captions as text in the locale's encoding.
  export LC_ALL=C.UTF-8
}
