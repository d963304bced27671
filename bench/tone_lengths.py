#!/usr/bin/env python3
"""Tone and pause lengths in a raw audio stream of the speaker, found from the samples alone.

usage: bench/tone_lengths.py FILE [--wav] [--rate HZ] [--list]

FILE holds signed 16-bit little-endian mono samples (what SDL's disk audio driver writes),
or a WAV file with --wav (the harness's --wav, whose 44-byte header is skipped). Prints
"name value" lines: the number of tones and pauses found, and the min, median and max of
each in milliseconds; --list prints every length instead.

A sounding stretch starts with a fade-in and ends with a fade-out of 48 samples at
48 kHz (the synthesizer's one millisecond), so its first sample of a fresh start is 0 and
its last non-zero sample lies 46 samples after the stop (at 48 kHz). Two tones back to back (the
intro's step: a random pitch, then 500 Hz, with no silence between) are split where the
pitch changes: the wave keeps its phase across the change, so the zero crossings before it
and after it lie on two straight lines of crossing number against sample, and the change is
where the two lines give the same phase. Pairs whose two pitches are too close to tell
apart (within 15 Hz) are counted, not split.
"""
import math
import statistics
import struct
import sys

SILENCE_GAP = 96  # zero samples this long (2 ms) end a sounding stretch
EDGE = 60  # crossings this close to a fade are left out of the fits
CLOSE_HZ = 15


def read_samples(path, wav):
    data = open(path, "rb").read()
    if wav:
        data = data[44:]
    n = len(data) // 2
    return struct.unpack(f"<{n}h", data[: 2 * n])


def stretches(x):
    """(first non-zero, last non-zero) of each sounding stretch."""
    out, start, last, i, n = [], None, None, 0, len(x)
    for i in range(n):
        if x[i] != 0:
            if start is None:
                start = i
            elif i - last > SILENCE_GAP:
                out.append((start, last))
                start = i
            last = i
    if start is not None:
        out.append((start, last))
    return out


def crossings(x, lo, hi):
    """Sub-sample positions where the wave changes sign between samples lo and hi."""
    out = []
    for i in range(lo, hi):
        a, b = x[i], x[i + 1]
        if (a < 0 <= b) or (a >= 0 > b):
            if a != b:
                out.append(i + a / (a - b))
    return out


def fit(points):
    """Least squares x = c0 + k * step over (k, x) points; (c0, step)."""
    n = len(points)
    mk = sum(k for k, _ in points) / n
    mx = sum(x for _, x in points) / n
    skk = sum((k - mk) ** 2 for k, _ in points)
    step = sum((k - mk) * (x - mx) for k, x in points) / skk
    return mx - step * mk, step


def change_point(x, lo, hi, rate):
    """The sample where the pitch changes inside [lo, hi], or None when it cannot be told."""
    c = crossings(x, lo + EDGE, hi - EDGE)
    if len(c) < 8:
        return None
    d = [b - a for a, b in zip(c, c[1:])]
    # The change lies in the interval where the half-period moves furthest from its start.
    first = statistics.median(d[:4])
    last = statistics.median(d[-4:])
    if abs(rate / (2 * first) - rate / (2 * last)) < CLOSE_HZ:
        return None
    boundary = next(j for j in range(len(d)) if abs(d[j] - first) > abs(d[j] - last))
    a = [(k, c[k]) for k in range(0, boundary)]
    b = [(k, c[k]) for k in range(boundary + 1, len(c))]
    if len(a) < 3 or len(b) < 3:
        return None
    a0, la = fit(a)
    b0, lb = fit(b)
    return (a0 / la - b0 / lb) / (1 / la - 1 / lb)


def main():
    args = sys.argv[1:]
    wav = "--wav" in args
    listing = "--list" in args
    rate = int(args[args.index("--rate") + 1]) if "--rate" in args else 48000
    path = next(a for a in args if not a.startswith("--") and not a.isdigit())
    x = read_samples(path, wav)
    ms = 1000 / rate
    # The fade-out lowers the level by 1000 / rate a sample: its last non-zero sample.
    fade_last = math.ceil(rate / 1000) - 2
    tones, pauses, unsplit = [], [], 0
    previous_stop = None
    for first, last in stretches(x):
        start, stop = first - 1, last - fade_last
        if previous_stop is not None:
            pauses.append((start - previous_stop) * ms)
        previous_stop = stop
        change = change_point(x, first, last, rate)
        if change is None:
            unsplit += 1
            continue
        tones += [(change - start) * ms, (stop - change) * ms]
    if listing:
        print("tones", " ".join(f"{t:.3f}" for t in tones))
        print("pauses", " ".join(f"{p:.3f}" for p in pauses))
        return
    print("tones", len(tones))
    print("unsplit", unsplit)
    for name, xs in (("tone", tones), ("pause", pauses)):
        if xs:
            print(f"{name}_min_ms {min(xs):.3f}")
            print(f"{name}_median_ms {statistics.median(xs):.3f}")
            print(f"{name}_max_ms {max(xs):.3f}")
    print("pauses", len(pauses))


if __name__ == "__main__":
    main()
