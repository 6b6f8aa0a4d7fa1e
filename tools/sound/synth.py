"""Oscillators, filters and mixing. A signal is a list of floats at RATE.

Times are in seconds and levels in dB. A pitch is a frequency in Hz, a note name
such as "Bb4", or a tuple of those, which glides through them in equal steps.
"""

import math
import random

RATE = 44100
HIGHEST_PARTIAL = 16000  # Hz; anything above is left out, so nothing aliases

# A timbre lists its partials: (frequency ratio, amplitude, relative speed of decay).
SINE = ((1, 1, 1),)
ROUND = ((1, 1, 1), (2, .5, 1.3), (3, .28, 1.8), (4, .14, 2.5), (5, .06, 3))
HOLLOW = tuple((n, n ** -1.2, 1 + n / 6) for n in range(1, 12, 2))
BRASS = tuple((n, 1 / n, 1 + n / 8) for n in range(1, 13))
WOOD = ((1, 1, 1), (2.57, .45, 2), (4.2, .2, 3.5))
MALLET = ((1, 1, 1), (2, .2, 1.5), (4, .25, 3))
METAL = ((1, 1, 1), (1.51, .6, 1.2), (2.32, .7, 1.4), (3.17, .45, 2), (4.53, .3, 3))


def amplitude(decibels):
    return 10 ** (decibels / 20)


def samples(seconds):
    return round(seconds * RATE)


def hertz(pitch):
    """The frequency of a note name; a number is returned as it is."""
    if not isinstance(pitch, str):
        return pitch
    semitone = "C D EF G A B".index(pitch[0]) + {"": 0, "#": 1, "b": -1}[pitch[1:-1]]
    return 440 * 2 ** (int(pitch[-1]) - 4 + (semitone - 9) / 12)


def glide(pitch, count):
    """The frequency at each of `count` samples."""
    if not isinstance(pitch, tuple):
        return [hertz(pitch)] * count
    points = [hertz(point) for point in pitch]
    steps = (divmod(i * (len(points) - 1) / count, 1) for i in range(count))
    return [points[int(n)] ** (1 - part) * points[int(n) + 1] ** part for n, part in steps]


def fade(signal, attack, release):
    """Ease in from silence and out to silence, which keeps clicks off both ends."""
    out = list(signal)
    for seconds, first, direction in ((attack, 0, 1), (release, -1, -1)):
        count = min(samples(seconds), len(out))
        for i in range(count):
            out[first + direction * i] *= math.sin(math.pi / 2 * i / count) ** 2
    return out


def tone(seconds, pitch, timbre=SINE, decay=5, attack=.002, vibrato=(0, 0)):
    """A pitched sound that falls to exp(-decay). Vibrato is (Hz, depth in semitones)."""
    count = samples(seconds)
    speed, depth = vibrato
    frequencies = glide(pitch, count)
    phases, phase = [], 0
    for i, frequency in enumerate(frequencies):
        phases.append(phase)
        bend = 2 ** (depth / 12 * math.sin(math.tau * speed * i / RATE))
        phase += math.tau * frequency * bend / RATE
    out = [0.0] * count
    for ratio, level, haste in timbre:
        if ratio * max(frequencies) < HIGHEST_PARTIAL:
            slope = -decay * haste / count
            for i, phase in enumerate(phases):
                out[i] += level * math.exp(slope * i) * math.sin(ratio * phase)
    return fade(out, attack, seconds / 5)


def noise(seconds, pitch, q=1, decay=5, attack=.002, seed=1):
    """A band of noise around `pitch`, peaking at 1; a higher q is a narrower band."""
    count = samples(seconds)
    source = random.Random(seed)
    out = [source.uniform(-1, 1) for _ in range(count)]
    for _ in range(2):
        out = filtered(out, "band", pitch, q)
    out = fade([x * math.exp(-decay * i / count) for i, x in enumerate(out)], attack, seconds / 5)
    return scaled(out, 1 / peak(out))


def filtered(signal, kind, pitch, q=.707):
    """A two-pole state-variable filter; kind is "low", "band" or "high"."""
    tap = ("low", "band", "high").index(kind)
    out, band_state, low_state = [], 0, 0
    for x, frequency in zip(signal, glide(pitch, len(signal))):
        g = math.tan(math.pi * frequency / RATE)
        high = (x - (1 / q + g) * band_state - low_state) / (1 + g / q + g * g)
        band = g * high + band_state
        low = g * band + low_state
        band_state, low_state = g * high + band, g * band + low
        out.append((low, band, high)[tap])
    return out


def scaled(signal, gain):
    return [x * gain for x in signal]


def saturated(signal, drive):
    """Round off the peaks: adds the overtones that let a thump carry on a small speaker."""
    gain = drive / peak(signal)
    return [math.tanh(x * gain) for x in signal]


def add(track, signal, at, gain=1):
    """Mix `signal` into `track` in place. Whatever runs past the end wraps to the start."""
    count = len(track)
    for i, x in enumerate(signal, samples(at)):
        track[i % count] += x * gain


def peak(signal):
    return max(map(abs, signal))


def loudness(signal, window):
    """The RMS of the loudest `window` seconds, without the bass that a phone cannot play."""
    power = [x * x for x in filtered(signal, "high", 150)]
    size = samples(window)
    starts = range(0, max(1, len(power) - size), size // 20)
    return math.sqrt(max(sum(power[i:i + size]) for i in starts) / size)
