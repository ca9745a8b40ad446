# Shared by the desktop tests under Xvfb (sourced): waiting on the X server and reading its windows.

# Waits up to ten seconds for a command to succeed: the X server and the window manager answer in their time.
wait_for() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# WIDTHxHEIGHT+X+Y of a window's inside, as the X server has it.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h "+" x "+" y}'
}
