"""The music: 24 bars in F major, in the form A A B.

Every note is mixed into a circular track, so the tails and echoes of the last bar
sound under the first and the loop has no seam.
"""

import math
import random
from functools import cache

from synth import (BRASS, HOLLOW, MALLET, ROUND, add, amplitude, hertz, loudness, noise, samples,
                   scaled, tone)

BEAT = 60 / 126
BAR = 4 * BEAT
SWING = .07  # of a beat: how late the off-beats fall
LEVEL = -22  # dB, of the loudest three seconds; under the effects

# The bass's root, and the voicing above it.
CHORDS = {
    "F": ("F2", "A3 C4 F4"), "Gm": ("G2", "Bb3 D4 G4"), "Am": ("A2", "A3 C4 E4"),
    "Bb": ("Bb2", "Bb3 D4 F4"), "C": ("C3", "G3 C4 E4"), "Dm": ("D3", "A3 D4 F4"),
}

# A bar is a chord and eight quavers of melody: "-" holds a note and "." is a rest.
THEME = [
    ("F",  "A4  C5 .   F5 -   G5 A5  ."),
    ("Dm", "F5  .  D5  F5 .   A5 -   ."),
    ("Bb", "Bb5 .  A5  F5 .   D5 F5  ."),
    ("C",  "G5  -  .   E5 C5  -  .   ."),
    ("F",  "A4  C5 .   F5 -   G5 A5  ."),
]
QUESTION = [
    ("Am", "C6  .  A5  E5 .   G5 A5  ."),
    ("Gm", "Bb5 A5 G5  D5 .   F5 A5  ."),
    ("C",  "G5  -  -   .  .   E5 D5  C5"),
]
ANSWER = [
    ("Bb", "D6  .  Bb5 F5 .   A5 Bb5 ."),
    ("C",  "C6  .  G5  E5 .   A5 G5  ."),
    ("F",  "F5  -  -   .  .   C5 A4  C5"),
]
BRIDGE = [
    ("Bb", "D5  -  -   F5 Bb5 -  A5  -"),
    ("C",  "G5  -  -   E5 C5  -  D5  -"),
    ("Am", "E5  -  -   C5 A5  -  G5  -"),
    ("Dm", "F5  -  E5  F5 D5  -  -   ."),
    ("Gm", "Bb4 -  -   D5 G5  -  F5  -"),
    ("Am", "E5  -  -   G5 C6  -  A5  -"),
    ("Bb", "Bb5 -  A5  F5 D5  -  F5  A5"),
    ("C",  "G5  -  -   .  E5  .  C5  ."),
]

# Accompaniment, also in quavers. Bass numbers are semitones above the root; arpeggio
# numbers pick a note of the chord.
BOUNCE = {"bass": "0 - . 0 7 . 12 7", "stab": ". x . x . x . x", "kick": "x . . x x . . .",
          "snare": ". . x . . . x .", "hat": "x x x x x x x x"}
FLOAT = {"bass": "0 - - 7 12 - 7 -", "pad": "x - - - - - - -", "kick": "x . . . . . x .",
         "snare": ". . . . x . . .", "hat": ". x . x . x . x", "arpeggio": "0 1 2 1 0 2 1 2"}
FILL = {"snare": ". . x . . x x x"}  # the last bar of each section

# (bars, the instruments that play the melody, accompaniment)
SONG = [
    (THEME + QUESTION, ("lead",), BOUNCE),
    (THEME + ANSWER, ("lead", "bell"), BOUNCE),
    (BRIDGE, ("flute",), FLOAT),
]

# name: (gain, pan from -1 to 1, echo, the sound for a frequency and a length)
INSTRUMENTS = {
    "lead": (.5, -.1, .22, lambda f, s: tone(s + .06, f, HOLLOW, 1.6, .006, (5.5, .06))),
    "bell": (.16, .45, .3, lambda f, s: tone(.6, f * 2, MALLET)),
    "flute": (.36, -.1, .25, lambda f, s: tone(s + .05, f, ROUND, .7, .03, (5.5, .12))),
    "stab": (.17, .35, .15, lambda f, s: tone(.2, f, BRASS, 2.5, .006)),
    "pad": (.09, -.5, .3, lambda f, s: tone(s + .2, f, BRASS, .7, .15, (4.5, .05))),
    "arpeggio": (.2, .55, .3, lambda f, s: tone(.4, f * 2, MALLET)),
    "bass": (.45, 0, 0, lambda f, s: tone(s * .95, f, ROUND, 1.2, .006)),
    "kick": (.65, 0, 0, lambda f, s: tone(.17, (190, 75, 55, 48), decay=3.5)),
    "snare": (.65, .1, .08, lambda f, s: noise(.16, (2400, 1500), q=.35)),
    "hat": (.17, -.4, 0, lambda f, s: noise(.06, 8500)),
    "cymbal": (.2, .3, .2, lambda f, s: noise(1.5, 7000, q=.7, attack=.008)),
}


def steps(pattern):
    """Yield (start, length, word) for each note of a bar's pattern."""
    words = pattern.split()
    times = [(i / 2 + SWING * (i % 2)) * BEAT for i in range(len(words) + 1)]
    for i, word in enumerate(words):
        if word not in ("-", "."):
            end = i + 1
            while end < len(words) and words[end] == "-":
                end += 1
            yield times[i], times[end] - times[i], word


def frequencies(instrument, word, chord):
    """What an instrument plays for one word of its pattern."""
    root, voicing = CHORDS[chord]
    notes = [hertz(note) for note in voicing.split()]
    if instrument == "bass":
        return [hertz(root) * 2 ** (int(word) / 12)]
    if instrument == "arpeggio":
        return [notes[int(word)]]
    if instrument in ("stab", "pad"):
        return notes
    return [None if word == "x" else hertz(word)]  # a drum, or the melody


def score():
    """Yield (start, length, instrument, frequency) for every note of the song."""
    bar_start = 0
    for bars, leads, accompaniment in SONG:
        yield bar_start, BAR, "cymbal", None
        for number, (chord, melody) in enumerate(bars, 1):
            parts = accompaniment | dict.fromkeys(leads, melody)
            if number == len(bars):
                parts |= FILL
            for instrument, pattern in parts.items():
                for start, length, word in steps(pattern):
                    for frequency in frequencies(instrument, word, chord):
                        yield bar_start + start, length, instrument, frequency
            bar_start += BAR


@cache
def note(instrument, frequency, length):
    return INSTRUMENTS[instrument][-1](frequency, length)


def render():
    """The loop's left and right channels."""
    count = samples(BAR * sum(len(bars) for bars, _, _ in SONG))
    left, right, echoes = ([0.0] * count for _ in range(3))
    touch = random.Random(1)  # no two notes are struck quite alike
    for start, length, instrument, frequency in score():
        gain, pan, echo, _ = INSTRUMENTS[instrument]
        gain *= touch.uniform(.85, 1)
        signal = note(instrument, frequency, length)
        start += .01  # the file begins just before the downbeat, clear of its attack
        add(left, signal, start, gain * math.sqrt((1 - pan) / 2))
        add(right, signal, start, gain * math.sqrt((1 + pan) / 2))
        if echo:
            add(echoes, signal, start, gain * echo)
    # Two early reflections for a little room, then two echoes on the beat.
    for track, delay, gain in ((left, .031, .4), (right, .047, .4),
                               (right, BEAT, .45), (left, 2 * BEAT, .22)):
        add(track, echoes, delay, gain)
    gain = amplitude(LEVEL) / max(loudness(left, 3), loudness(right, 3))
    return scaled(left, gain), scaled(right, gain)
