# Sourced by a window measurement: starts a private Xvfb display for the run and points
# DISPLAY at it; its process id is left in $xvfb for the caller's exit trap to end.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
# await_event LOG TEXT: waits up to 30 s for the window's event log to hold TEXT.
await_event() {
  for _ in $(seq 1 600); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
