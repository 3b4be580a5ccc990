#!/usr/bin/env bash
# Runs one command on a desktop of its own: an Xvfb display, the openbox window manager, a D-Bus
# session (which starts the accessibility bus on demand) and a runtime folder of its own, so real
# pointer drags, keyboard focus and the screen reader's view can be tested without touching the
# user's desktop. Ends with 77 (skipped) when one of the tools is not installed.
set -u

for tool in Xvfb openbox dbus-run-session xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed; this test needs its own X display with a window manager" \
      "(packages xvfb, openbox, xdotool, dbus-x11, at-spi2-core, python3-pyatspi)"
    exit 77
  fi
done

session="$(mktemp -d "${TMPDIR:-/tmp}/zentora-desktop.XXXXXX")"
chmod 700 "$session"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$session"
}
trap cleanup EXIT

# The server picks a free display number and writes it to the descriptor we give it.
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp -noreset 3>"$session/display" 2>"$session/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$session/display" ] && break
  sleep 0.1
done
if [ ! -s "$session/display" ]; then
  echo "SKIP: Xvfb did not start: $(cat "$session/xvfb.log")"
  exit 77
fi
export DISPLAY=":$(head -n1 "$session/display")"

# The window manager and everything below keep their files in the session folder.
export HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" XDG_CONFIG_HOME="$session/home/config" \
  XDG_CACHE_HOME="$session/home/cache" XDG_DATA_HOME="$session/home/data" XDG_STATE_HOME="$session/home/state"
export TMPDIR="$session/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"

openbox --startup "touch $session/wm-ready" >"$session/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -e "$session/wm-ready" ] && break
  sleep 0.1
done

export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
dbus-run-session -- "$@"
