#!/usr/bin/env bash
# A windowed run (SDL's offscreen driver where there is no display) with
# --fixed-step and a script, and no --frames: it ends by itself once the last
# event is done, after as many frames as the same script headless, with the
# same --state; the replay it recorded, played back headless and in a window,
# ends with that state too, as does the replay of a run at the window's own
# pace. Skipped (77) where no OpenGL window can be made.
# usage: window_script_end.sh RUNNER WORKDIR SCRIPT
set -uo pipefail
runner=$1
work=$2
script=$3
rm -rf "$work"
mkdir -p "$work"
[ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
size=270x585
# No sound card is needed (nor wanted in a test run).
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() {  # run NAME TIMEOUT ARGS...: a run into $work/NAME
  local name=$1 limit=$2
  shift 2
  timeout "$limit" "$runner" --data-dir "$work/$name" --size $size --state "$work/$name.json" "$@" 2>"$work/$name.stderr"
}

run headless 120 --headless --script "$script" || fail "the headless run exited with $?"
run window 240 --fixed-step --script "$script"
status=$?
if [ $status -ne 0 ] && grep -q "no display here\|no OpenGL 3.3 window\|the host could not start" "$work/window.stderr"; then
  echo "skipped: no OpenGL window here"; exit 77
fi
[ $status -eq 124 ] && fail "the windowed script run did not end by itself (killed after 240 s)"
[ $status -eq 0 ] || [ $status -eq 124 ] || fail "the windowed run exited with $status: $(tail -5 "$work/window.stderr")"
grep -q "window: ${size}" "$work/window.stderr" || fail "no ${size} window: $(grep 'window:' "$work/window.stderr")"
frames() { grep -o "runner: ran [0-9]* frames" "$work/$1.stderr" | grep -o "[0-9]*"; }
[ "$(frames window)" = "$(frames headless)" ] ||
  fail "the window ran $(frames window) frames and headless $(frames headless)"
cmp -s "$work/headless.json" "$work/window.json" ||
  fail "the window ended elsewhere than headless: $(cat "$work/window.json") / $(cat "$work/headless.json")"

replay=$(ls "$work"/window/replays/*.jsonl 2>/dev/null | head -1)
if [ -z "$replay" ]; then
  fail "the windowed run recorded no replay"
else
  run back-headless 120 --headless --replay "$replay" || fail "the headless replay exited with $?"
  run back-window 240 --replay "$replay" || fail "the windowed replay exited with $?"
  for back in back-headless back-window; do
    cmp -s "$work/window.json" "$work/$back.json" ||
      fail "$back ended elsewhere: $(cat "$work/$back.json") / $(cat "$work/window.json")"
  done
fi
# At the window's own pace (no --fixed-step) the frames differ from headless,
# but the replay gives each frame the time it had: the same end.
run own-pace 240 --script "$script" || fail "the windowed run at its own pace exited with $?"
replay=$(ls "$work"/own-pace/replays/*.jsonl 2>/dev/null | head -1)
if [ -z "$replay" ]; then
  fail "the windowed run at its own pace recorded no replay"
else
  run own-pace-back 120 --headless --replay "$replay" || fail "the replay of the own-pace run exited with $?"
  cmp -s "$work/own-pace.json" "$work/own-pace-back.json" ||
    fail "the own-pace replay ended elsewhere: $(cat "$work/own-pace-back.json") / $(cat "$work/own-pace.json")"
fi

[ $failures -eq 0 ] && echo "ok: the windowed script run ended by itself; its replay ends alike headless and windowed"
exit $((failures > 0))
