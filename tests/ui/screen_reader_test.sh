#!/usr/bin/env bash
# Runs the program under a fresh X server with a session bus and the accessibility bus, and
# drives it the way a screen reader does (screen_reader_test.py); then closes the window as a
# window manager would and checks the exit code.
#   screen_reader_test.sh PROGRAM WM_CLOSE SCRIPT
set -uo pipefail
program=$1 closer=$2 script=$3

skip() {
  echo "SKIPPED: $1 (scripts/setup installs it)"
  exit 77
}
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# The system's Python, which the Debian packages of the accessibility bindings extend.
python=''
for candidate in /usr/bin/python3 "$(command -v python3)"; do
  if [ -x "$candidate" ] && "$candidate" -c 'import pyatspi' 2>/dev/null; then
    python=$candidate
    break
  fi
done
[ -n "$python" ] || skip "python3-pyatspi is not installed"
launcher=''
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate
done
[ -n "$launcher" ] || skip "at-spi2-core is not installed"

if [ -z "${CIEVKA_IN_SESSION:-}" ]; then
  # A private session bus, from which the accessibility bus is started on demand.
  exec env CIEVKA_IN_SESSION=1 dbus-run-session -- "$0" "$@"
fi

source "$(dirname "$0")/xvfb.sh"

start_xvfb
# Qt otherwise serves the accessibility bus only when the desktop says a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_program "$program"

timeout 120 "$python" "$script" "$(basename "$program")" "$window"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the screen reader's walk ended with $status"; exit 1; }

close_and_expect_clean_exit "$closer"
