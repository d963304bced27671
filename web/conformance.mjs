// The page against the harness: a session made on the page is recorded with its record
// button, the movie is replayed in the native harness with a shot at each moment the test
// looked at the canvas, and the page's picture must be the harness's, pixel for pixel. The
// canvas notes after how many of the program's reads its picture was taken (data-reads), so
// a moment is a read of the program, not a time: the same in both hosts.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// The canvas's 640 x 480 picture (one pixel of each whole-factor block) as RGB bytes, and
// the read it follows. One evaluate: the program does not run while it is read.
export const snapshot = (page) => page.evaluate(() => {
  const c = document.getElementById('screen');
  const f = c.width / 640;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const rgb = new Uint8Array(640 * 480 * 3);
  for (let y = 0; y < 480; y++)
    for (let x = 0; x < 640; x++) {
      const i = (y * f * c.width + x * f) * 4, o = (y * 640 + x) * 3;
      rgb[o] = d[i]; rgb[o + 1] = d[i + 1]; rgb[o + 2] = d[i + 2];
    }
  let s = '';
  for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
  return { reads: Number(c.dataset.reads ?? -1), rgb: btoa(s) };
}).then((s) => ({ reads: s.reads, rgb: Buffer.from(s.rgb, 'base64') }));

// A PNG as the harness writes it (8-bit RGB or a palette of 1 to 8 bits, not interlaced)
// to 640 x 480 RGB bytes.
export function readPng(file) {
  const png = readFileSync(file);
  let width = 0, height = 0, depth = 0, type = 0, palette = null;
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), kind = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') [width, height, depth, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9]];
    if (kind === 'PLTE') palette = body;
    if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const bpp = type === 2 ? 3 : 1, stride = Math.ceil((width * (type === 2 ? 24 : depth)) / 8);
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? rows[y * stride + i - bpp] : 0, b = y ? rows[(y - 1) * stride + i] : 0;
      const c = i >= bpp && y ? rows[(y - 1) * stride + i - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + i] = (line[i] + predicted) & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 3;
      if (type === 2) {
        rows.copy(rgb, o, y * stride + x * 3, y * stride + x * 3 + 3);
      } else {
        const bit = x * depth, index = (rows[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(rgb, o, index * 3, index * 3 + 3);
      }
    }
  return rgb;
}

// The movie with a "shot FILE" after each moment's number of reads, and where the harness's
// pointer is there (the last mouse answer before it); a moment past the end is shot at the
// end. Also where the pointer is at the end.
export function withShots(movie, moments) {
  const out = [];
  const pending = [...moments].sort((a, b) => a.reads - b.reads);
  let at = 0, lastMs = 0, k = 0, pointer = [320, 240];
  for (const line of movie.split('\n')) {
    const m = /^(\d+) (\d+) (\S+)(.*)$/.exec(line);
    if (!m) {
      out.push(line);
      continue;
    }
    const ms = Number(m[1]);
    let skip = Number(m[2]);
    while (k < pending.length && pending[k].reads <= at + skip) {
      const r = Math.max(pending[k].reads, at);
      out.push(`${lastMs} ${r - at} shot ${pending[k].file}`);
      pending[k++].pointer = pointer;
      skip -= r - at;
      at = r;
    }
    out.push(`${ms} ${skip} ${m[3]}${m[4]}`);
    at += skip + (['end', 'shot', 'dump', 'dac'].includes(m[3]) ? 0 : 1);
    if (m[3] === 'mouse') pointer = m[4].trim().split(' ').slice(1).map(Number);
    lastMs = ms;
  }
  for (; k < pending.length; k++) {
    out.push(`shot ${pending[k].file}`);
    pending[k].pointer = pointer;
  }
  return { text: out.join('\n') + '\n', pointer };
}

// The first pixel where two pictures differ, or null. Where the page's pointer and the
// one the program last read are not at one place (the pointer moved while the program read
// no mouse), the 16 x 16 cursor may stand at either: those squares are left out.
export function firstDifference(page, harness, pointers) {
  const apart = pointers[0].join() !== pointers[1].join();
  const nearCursor = (x, y) => apart && pointers.some(([px, py]) => Math.abs(x - px) <= 16 && Math.abs(y - py) <= 16);
  let count = 0, first = null;
  for (let i = 0; i < 640 * 480; i++) {
    const o = i * 3;
    if (page[o] === harness[o] && page[o + 1] === harness[o + 1] && page[o + 2] === harness[o + 2]) continue;
    const x = i % 640, y = Math.floor(i / 640);
    if (nearCursor(x, y)) continue;
    count++;
    first ??= { x, y, page: [...page.subarray(o, o + 3)].join(), harness: [...harness.subarray(o, o + 3)].join() };
  }
  return first && { ...first, count };
}

// One session on a page: moments looked at, then recorded and replayed. `pointer` is where
// the page's pointer is now (the test moves it), for the cursor rule above.
export class Session {
  constructor(name, page, harness) {
    Object.assign(this, { name, page, harness, moments: [], pointer: [320, 240] });
  }
  // The canvas now, as the moment `label`; returns it for checks of the picture.
  async look(label) {
    const s = await snapshot(this.page);
    const last = this.moments.at(-1);
    if (!last || last.reads !== s.reads)
      this.moments.push({ label, ...s, file: `${this.name}-${this.moments.length}.png`, at: [...this.pointer] });
    return s;
  }
  // Records the session with the page's record button, replays it in the native harness
  // and compares every moment and the final screen; returns null when they agree, else
  // what differs (or why the replay failed), and the movie's text in `movie`.
  async replay() {
    const final = await this.look('the end');
    const [download] = await Promise.all([this.page.waitForEvent('download'), this.page.click('#record')]);
    this.movie = readFileSync(await download.path(), 'utf8');
    const dir = mkdtempSync(path.join(this.harness.work, `${this.name}-`));
    const moments = this.moments.map((m) => ({ ...m }));
    const shots = withShots(this.movie, moments);
    // The page's final screen against the replay's at its end.
    const ending = { ...final, label: 'the end, against the replay\'s end', file: `${this.name}-end.png`,
                     at: [...this.pointer], pointer: shots.pointer };
    writeFileSync(path.join(dir, 'movie.txt'), shots.text + `shot ${ending.file}\n`);
    const run = spawnSync(this.harness.program, ['--script', path.join(dir, 'movie.txt'), '--grace', '0', '--out', dir],
                          { cwd: this.harness.data, encoding: 'utf8' });
    if (run.status !== 0 && run.status !== 3)
      return `the replay failed (exit ${run.status}): ${run.stderr.trim()}`;
    for (const m of [...moments, ending]) {
      const d = firstDifference(m.rgb, readPng(path.join(dir, m.file)), [m.at, m.pointer]);
      if (d) return `at "${m.label}" (${m.file}, after ${m.reads} reads) ${d.count} pixels differ, the first at (${d.x}, ${d.y}): page ${d.page}, harness ${d.harness}`;
    }
    return null;
  }
}

// The presses of the left button the program saw in a movie (its mouse answers going
// from up to down), and the keys it read.
export function seen(movie) {
  let presses = 0, down = false;
  const keys = [];
  for (const m of movie.matchAll(/^\d+ \d+ (mouse|getch) (\d+)/gm)) {
    if (m[1] === 'getch') {
      keys.push(Number(m[2]));
      continue;
    }
    const now = (Number(m[2]) & 1) !== 0;
    if (now && !down) presses++;
    down = now;
  }
  return { presses, keys };
}

// Runs a browser test's parts in turn, closes the browser and the server however they end,
// and ends the process: exit code 1 when a part threw or `failures()` counts failed checks.
export async function runParts(parts, { browser, server, failures, passed }) {
  let thrown = 0;
  try {
    for (const part of parts) await part();
  } catch (e) {
    console.log(`FAIL ${e.stack || e}`);
    thrown = 1;
  } finally {
    await browser.close();
    server.close();
  }
  const failed = failures() + thrown;
  console.log(failed === 0 ? passed : `${failed} checks failed`);
  process.exit(failed === 0 ? 0 : 1);
}
