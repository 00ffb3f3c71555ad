#!/usr/bin/env bash
# SIGTERM and SIGINT stop a headless run at its next frame: the game says so and exits with
# 128 + the signal, where it used to play a script on regardless or end a --frames run with 0.
# Each run is signalled once it has shown that it runs (its first line), never after a sleep.
#   StopSignals.sh EXE WORK
set -u
exe=$1
work=$2
mkdir -p "$work"
failed=0

# run SIGNAL WANTED_EXIT ARGS...: starts the game, waits for its first line of output, signals
run() {
  local signal=$1 want=$2
  shift 2
  local err="$work/stderr.txt"
  coproc GAME { exec "$exe" "$@" 2>"$err"; }
  local pid=$GAME_PID first=""
  # The first line: the script's first dump (the handlers are installed by then).
  if ! IFS= read -r -t 120 first <&"${GAME[0]}"; then
    echo "FAIL $*: no first line"; kill -KILL "$pid" 2>/dev/null; failed=1; return
  fi
  kill "-$signal" "$pid"
  cat <&"${GAME[0]}" >/dev/null  # the rest, until it ends
  wait "$pid"
  local rc=$?
  if [ "$rc" -ne "$want" ]; then
    echo "FAIL $* (SIG$signal): exit $rc, wanted $want"; cat "$err"; failed=1
  elif ! grep -q "stopped by SIG$signal" "$err"; then
    # Without the line the exit code may be the shell's for a process killed outright.
    echo "FAIL $* (SIG$signal): no \"stopped by SIG$signal\" line"; cat "$err"; failed=1
  else
    echo "ok $* (SIG$signal): exit $rc"
  fi
}

# A script that would wait for a day of game time after its first dump.
printf '%s\n' '{"dump": "Canvas/Panel"}' '{"wait": {"seconds": 86400}}' > "$work/long.jsonl"
run TERM 143 --headless --script "$work/long.jsonl"
run INT 130 --headless --script "$work/long.jsonl"
# A --frames run: its first line is on standard error, so that is what comes through the pipe.
runframes() {
  local signal=$1 want=$2
  local err="$work/stderr.txt"
  coproc GAME { exec "$exe" --headless --frames 100000000 2>&1 >/dev/null; }
  local pid=$GAME_PID first=""
  if ! IFS= read -r -t 120 first <&"${GAME[0]}"; then
    echo "FAIL --frames: no first line"; kill -KILL "$pid" 2>/dev/null; failed=1; return
  fi
  kill "-$signal" "$pid"
  cat <&"${GAME[0]}" > "$err"
  wait "$pid"
  local rc=$?
  if [ "$rc" -ne "$want" ] || ! grep -q "stopped by SIG$signal after [0-9]* frames" "$err"; then
    echo "FAIL --frames (SIG$signal): exit $rc, wanted $want"; echo "$first"; cat "$err"; failed=1
  else
    echo "ok --frames (SIG$signal): exit $rc"
  fi
}
runframes TERM 143
runframes INT 130
exit $failed
