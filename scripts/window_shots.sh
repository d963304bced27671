#!/usr/bin/env bash
# Pictures of the program in its window under Xvfb, as a person sees the whole screen: full
# screen on a 1366 x 768 laptop and on a 1920 x 1080 monitor, and a 500 x 375 window, each
# at the first dialog, and full screen with the on-screen keys in English; and the page in
# Chromium at 1366 x 768 and 800 x 500. Written to docs/.
# usage: scripts/window_shots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb xdotool x11-apps python3
top=$PWD
shot() {  # SCREEN OUT [trivanta options...]; RESIZE="W H" makes the window that size first
  local size=$1 out=$2 display=:$((90 + RANDOM % 100)) work
  shift 2
  work=$(mktemp -d)
  cp build/run/*.icc build/run/*.fcc "$work"/
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  sleep 1
  (cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$top/build/run/trivanta" "$@" \
     >/dev/null 2>&1) &
  local app=$!
  for _ in $(seq 1 300); do [[ -e "$work/ventana.tmp" ]] && break; sleep 0.1; done
  # STEPS: what a hand does before the picture is taken: "X Y" clicks at that picture
  # pixel of a picture laid out in the screen's left PICTURE_AREA pixels (a number of
  # seconds alone waits that long).
  for step in ${STEPS:-}; do
    if [[ $step == *,* ]]; then
      read -r px py < <(awk -v s="$step" -v area="${PICTURE_AREA:-${size%x*}}" -v h="${size#*x}" 'BEGIN {
        split(s, p, ","); w = area; if (w * 3 > h * 4) w = int(h * 4 / 3); k = w / 640
        printf "%d %d\n", (area - w) / 2 + (p[1] + 0.5) * k, (h - w * 3 / 4) / 2 + (p[2] + 0.5) * k }')
      DISPLAY=$display xdotool mousemove "$px" "$py" click 1
      sleep 0.6
    else
      sleep "$step"
    fi
  done
  if [[ -n ${RESIZE:-} ]]; then
    # shellcheck disable=SC2086
    DISPLAY=$display xdotool search --name '^Trivanta$' windowsize $RESIZE
  fi
  sleep 1
  DISPLAY=$display xwd -root -silent >"$work/root.xwd"
  python3 - "$work/root.xwd" "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
size, width, height, order, bpp, line, colours = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
step, start, rows = bpp // 8, size + colours * 12, []
for y in range(height):
    row = data[start + y * line:start + (y + 1) * line]
    px = bytearray()
    for x in range(width):
        p = row[x * step:x * step + step]
        px += bytes((p[2], p[1], p[0])) if order == 0 else bytes(p[-3:])
    rows.append(b"\0" + bytes(px))
chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
open(sys.argv[2], "wb").write(png)
PY
  kill "$app" "$xvfb" 2>/dev/null || true
  wait "$app" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
  echo "$out"
}
scripts/build.sh >/dev/null
shot 1366x768 docs/window-1366x768-fullscreen.png --fullscreen
shot 1920x1080 docs/window-1920x1080-fullscreen.png --fullscreen
RESIZE="500 375" shot 800x600 docs/window-500x375.png
shot 1366x768 docs/window-1366x768-keys-en.png --fullscreen --keys --lang en
# The code beside the picture (a panel 560 pixels wide at this size): a doubly linked list
# of E, H, K and M, and the figure walking back to take E out.
walk="210,160 150,203 280,197 272,417 100,250 422,417 220,250 72,442 340,250 172,442 460,250 6 272,417 0.2"
STEPS=$walk PICTURE_AREA=806 shot 1366x768 docs/window-code-es.png --fullscreen --code
STEPS=$walk PICTURE_AREA=806 shot 1366x768 docs/window-code-en.png --fullscreen --code --lang en
scripts/setup_web.sh
scripts/build_web.sh page >/dev/null
english=$(mktemp -d)
(cd build/run && ./trivanta-headless --script "$OLDPWD/web/english_dumps.txt" --lang en \
  --out "$english" >/dev/null)
node web/browser_test.mjs build-web/index.html "$english" docs/web.png >/dev/null || true
CODE_SHOT=docs/web-code.png BROWSER_TEST_ONLY=codePanel node web/browser_test.mjs build-web/index.html \
  "$english" >/dev/null || true
rm -rf "$english"
ls docs/web*.png
