#!/usr/bin/env bash
# A till without a window manager: the program itself on a display of its own (Xvfb) where
# nothing else gives a window the keyboard, driven by real key events (XTEST, through
# xdotool) and nothing else: the sign-in with a wrong password and its message, the main
# menu, the sales screen and back, and Alt+F4 with its question. Each step waits until the
# window that should have the keyboard has it, judged by the X server's own input focus.
# Arguments: the program, the sample database it is built with.
set -euo pipefail
program=${1:?program}
sample=${2:?sample database}
hang=120  # seconds a step may wait before the test calls it a hang

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# To standard error: a step that prints a window's id runs in a command substitution.
fail() {
  {
    echo "FAIL: $*"
    echo "--- windows shown:"
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do echo "$w $(xdotool getwindowname "$w")"; done
    echo "--- the program's log:"
    cat "$work/kelvorant.log" 2>/dev/null || true
    echo "--- its output:"
    cat "$work/program.out" 2>/dev/null || true
    echo "--- the X server's output:"
    cat "$work/xvfb.out" 2>/dev/null || true
  } >&2
  exit 1
}

# The server picks a display number nobody uses and tells it on a descriptor, so tests
# running at the same time never share one. It never resets: a server resets when its last
# client leaves, and a client connecting meanwhile (the program, while a step's xdotool call
# has just ended) is turned away.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset > "$work/xvfb.out" 2>&1 &
xvfb_pid=$!
exec 3>&-
deadline=$((SECONDS + hang))
while ((SECONDS < deadline)); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.out")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb named no display"
export DISPLAY=":$(head -n1 "$work/display")"

# A program folder of its own with a copy of the sample, and every file the program
# writes (log, station settings, user data) inside the test's folder.
mkdir -p "$work/home" "$work/user"
cp "$sample" "$work/home/kelvorant.mdb"
printf '"%s"\r\n' "$work/home/kelvorant.mdb" > "$work/home/Lokasi.txt"
export KELVORANT_HOME="$work/home" KELVORANT_LOG="$work/kelvorant.log" KELVORANT_STATION="$work/station.ini"
export HOME="$work/user" XDG_DATA_HOME="$work/user/data" XDG_CONFIG_HOME="$work/user/config"
export XDG_CACHE_HOME="$work/user/cache" XDG_RUNTIME_DIR="$work/user/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

"$program" > "$work/program.out" 2>&1 &
program_pid=$!

focused() { xdotool getwindowfocus 2>/dev/null || true; }
name_of() { xdotool getwindowname "$1" 2>/dev/null || true; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Waits until the focused window satisfies the test named; prints its id.
wait_focus() {
  local what=$1 test=$2 w
  local deadline=$((SECONDS + hang))
  while ((SECONDS < deadline)); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for $what"
    w=$(focused)
    if [ -n "$w" ] && $test "$w"; then
      echo "$w"
      return
    fi
    sleep 0.1
  done
  w=$(focused)
  fail "$what never took the keyboard; it is on window $w \"$(name_of "$w")\""
}
wait_log() {
  local deadline=$((SECONDS + hang))
  while ((SECONDS < deadline)); do
    grep -qF "$1" "$work/kelvorant.log" 2>/dev/null && return
    sleep 0.1
  done
  fail "the log never said: $1"
}
key() { xdotool key --clearmodifiers "$@"; }
type_text() { xdotool type --delay 20 "$1"; }

is_login() { [[ "$(name_of "$1")" == Login* ]]; }
is_box() { [[ "$(name_of "$1")" == Pesan* ]]; }
login=$(wait_focus "the sign-in" is_login)

# A wrong password: the message takes the keyboard, Enter answers it and the keys go back
# to the sign-in's password box.
type_text ADMIN
key Return
type_text salah
key Return
wait_log "box [Pesan] in frmuser: Password salah"
wait_focus "the sign-in's message" is_box > /dev/null
key Return
is_that_login() { [ "$1" = "$login" ]; }
wait_focus "the sign-in after its message" is_that_login > /dev/null
type_text admin
key Return

# The main window, once the sign-in is gone.
# The main window fills the screen (the splash, which lies over the sign-in, does not).
wide() { [ "$(xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {print $2}')" -ge 1000 ] 2>/dev/null; }
# Only a window with a name: between two windows of the program the X server may say the
# keyboard is on its root window, which is shown and as wide as the screen.
named() { [ -n "$(name_of "$1")" ]; }
not_login() { [ "$1" != "$login" ] && viewable "$1" && ! is_login "$1" && wide "$1" && named "$1"; }
main=$(wait_focus "the main window" not_login)
viewable "$login" && fail "the sign-in is still shown"

# Enter on the main menu's first button, "Transaksi Penjualan": the sales screen.
key Return
not_main() { [ "$1" != "$main" ] && viewable "$1" && named "$1"; }
sales=$(wait_focus "the sales screen" not_main)

# Esc in its customer box closes it: the keyboard goes back to the main window.
key Escape
is_main() { [ "$1" = "$main" ]; }
wait_focus "the main window after the sales screen" is_main > /dev/null
viewable "$sales" && fail "the sales screen is still shown"

# Alt+F4: the question whether to end, whose first button "Ya" Enter presses.
key alt+F4
question=$(wait_focus "the closing question" not_main)
key Return
deadline=$((SECONDS + hang))
while ((SECONDS < deadline)); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after the question ($question) was answered"
rc=0
wait "$program_pid" || rc=$?
program_pid=""
[ "$rc" -eq 0 ] || fail "the program ended with $rc"
echo "PASS: sign-in, message, main window, sales screen and Alt+F4 by keys alone on $DISPLAY"
