# Sourced by the end-to-end tests. Makes a scratch folder $work and a cleanup, run on exit, that
# stops the program under test ($app, when the test sets it) and the X server and removes $work.
# start_xvfb then starts a private X server on a display it picks itself and points the program
# at it.
work=$(mktemp -d)
xvfb='' app=''
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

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
