#!/usr/bin/env bash
# Checks numerology.exe at a real console, under wine:
# - in a pseudo-terminal (script), the echo of a name beyond ASCII shows as
#   typed, the console code page is the same before and after, and it ends
#   without waiting;
# - in a console window of its own (wineconsole under Xvfb, as when
#   double-clicked from Explorer) it waits for Enter, and Enter (xdotool)
#   ends it; sharing the console (wineconsole cmd /c), it ends by itself.
# - numerology-table at a console in a pseudo-terminal: names typed there
#   show as typed in the name column, each row as its line is entered.
# Run it through tests/with_wine.sh:
# - numerology-profile at a console in a pseudo-terminal: it asks for the
#   name and the birth date, and shows the name as typed.
# - numerology-table reads a pipe in the console's code page (cp437).
# usage: windows_console_check.sh NUMEROLOGY_EXE NUMEROLOGY_TABLE_EXE
#                                 NUMEROLOGY_PROFILE_EXE
set -euo pipefail
program=$(realpath "$1")
table=$(realpath "$2")
profile=$(realpath "$3")

# What a pseudo-terminal showed: wine wraps each character in cursor moves
# and writes a space as "ESC[K ESC[1C".
shown() {
  python3 -c '
import re, sys
text = sys.stdin.buffer.read().replace(b"\x1b[1C", b" ")
sys.stdout.buffer.write(re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", text))'
}

# Alone on wine's console in a Unix terminal: it must not wait.
screen=$(timeout 60 script -qec "wine '$program' Łódź" /dev/null </dev/null |
  shown) || {
  echo "FAIL: in a pseudo-terminal it did not end"
  exit 1
}
if [[ $screen != *"the string entered is Łódź"* ]]; then
  echo "FAIL: in a pseudo-terminal the echo showed: $screen"
  exit 1
fi
echo "ok   in a pseudo-terminal the echo shows Łódź and it ends by itself"
screen=$(timeout 60 script -qec \
  "wine cmd /c \"chcp & $(winepath -w "$program") Łódź & chcp\"" \
  /dev/null </dev/null | shown)
pages=$(grep -o 'code page: [0-9]*' <<<"$screen" || true)
if [[ $(wc -l <<<"$pages") != 2 || $(sort -u <<<"$pages" | wc -l) != 1 ]]; then
  echo "FAIL: the code page changed: $(grep 'code page' <<<"$screen")"
  exit 1
fi
echo "ok   the console code page is the same before and after"

# Types each line once the program has shown what comes before it: wine's
# console in a Unix terminal. numerology-table's input ends with Ctrl-C (that
# console does not pass Ctrl-Z on).
at_console() {
  python3 - "$@" <<'PY'
import os, pty, re, select, sys, termios, time

def shown(text):
    text = text.replace(b"\x1b[1C", b" ")
    return re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", text).decode("utf-8", "replace")

program, steps = sys.argv[1], sys.argv[2:]
pid, terminal = pty.fork()
if pid == 0:
    os.execvp("wine", ["wine", program])
screen = b""
def wait_for(text, seconds=60):
    global screen
    deadline = time.monotonic() + seconds
    while text not in shown(screen):
        ready, _, _ = select.select([terminal], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            sys.exit(f"FAIL: the console never showed {text!r}: {shown(screen)!r}")
        try:
            screen += os.read(terminal, 4096)
        except OSError:
            sys.exit(f"FAIL: it ended before showing {text!r}: {shown(screen)!r}")

# Steps alternate: what to wait for, then what to type ("^C" for Ctrl-C).
wait_for(steps[0])
# Typed before wine reads the console in raw mode, Enter would be a line feed.
deadline = time.monotonic() + 60
while termios.tcgetattr(terminal)[3] & termios.ICANON:
    if time.monotonic() > deadline:
        sys.exit("FAIL: wine never read the console")
    time.sleep(0.1)
for typed, expected in zip(steps[1::2], steps[2::2]):
    os.write(terminal, b"\x03" if typed == "^C" else typed.encode() + b"\r")
    wait_for(expected)
os.waitpid(pid, 0)
PY
}

at_console "$table" name,chaldean_total José José,16,7,13,4,neptune \
  Łódź Łódź,21,3,21,3,jupiter ^C "" || exit 1
echo "ok   numerology-table at a console shows José and Łódź as typed"
at_console "$profile" "enter a name" "José" "enter the birth date" \
  1940-10-09 "Profile of José" || exit 1
echo "ok   numerology-profile asks at a console and shows José as typed"
# A pipe into a program that has a console carries the console's code page
# (437 here), as cmd's echo writes it: cp437's é and í, read as such.
screen=$(timeout 60 script -qec "sh -c \"printf 'Jos\\\\202 Garc\\\\241a\\\\r\\\\n' | wine '$table'\"" \
  /dev/null </dev/null | shown | tr -d '\r')
if [[ $screen != *"José García,27,9,43,7,mars"* ]]; then
  echo "FAIL: a pipe in the console's code page showed: $screen"
  exit 1
fi
echo "ok   numerology-table reads a pipe in the console's code page"
display=:$((100 + $$ % 100))
Xvfb "$display" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 2

# Waits up to $2 seconds for process $1 to end; true if it did.
ends_within() {
  for _ in $(seq "$(($2 * 10))"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

wineconsole cmd /c "$(winepath -w "$program")" Fog >/dev/null 2>&1 &
shared=$!
if ! ends_within "$shared" 30; then
  echo "FAIL: sharing its console with cmd, it waited"
  kill "$shared"
  exit 1
fi
echo "ok   sharing its console with cmd, it ended by itself"

wineconsole "$program" Fog >/dev/null 2>&1 &
alone=$!
if ends_within "$alone" 10; then
  echo "FAIL: alone in its console window, it did not wait"
  exit 1
fi
echo "ok   alone in its console window, it waits"
# The console window's title is the program's path; wine may take a while
# to show it on a busy machine.
window=
for _ in $(seq 300); do
  window=$(xdotool search --name 'numerology\.exe' 2>/dev/null | head -n 1) ||
    true
  [[ -n $window ]] && break
  sleep 0.1
done
if [[ -z $window ]]; then
  echo "FAIL: no console window to press Enter in"
  kill "$alone"
  exit 1
fi
# A key sent while wine's console is still settling can be lost: press Enter
# again every few seconds until the program ends.
ended=
for _ in $(seq 10); do
  xdotool key --window "$window" Return 2>/dev/null || true
  if ends_within "$alone" 3; then
    ended=yes
    break
  fi
done
if [[ -z $ended ]]; then
  echo "FAIL: Enter did not end it"
  kill "$alone"
  exit 1
fi
status=0
wait "$alone" || status=$?
if ((status != 0)); then
  echo "FAIL: it ended with status $status"
  exit 1
fi
echo "ok   Enter ended it, status 0"
