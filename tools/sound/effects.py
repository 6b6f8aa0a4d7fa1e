"""The sound effects: a table of layered sounds, and the function that mixes one."""

from typing import NamedTuple

from synth import (BRASS, HOLLOW, MALLET, METAL, ROUND, WOOD, add, amplitude, fade, filtered,
                   loudness, noise, samples, saturated, scaled, tone)


class Effect(NamedTuple):
    layers: list        # of (start, gain, signal)
    level: float = -17  # dB, of the loudest tenth of a second
    drive: float = 0    # saturation: 0 is clean, 3 is gritty


def run(start, step, gain, notes, seconds, timbre, **shape):
    """Layers for notes played `step` apart; a step of 0 makes a chord."""
    return [(start + i * step, gain, tone(seconds, note, timbre, **shape))
            for i, note in enumerate(notes.split())]


def whoosh(start, gain, seconds, pitch, q=1.5):
    """A layer of air that swells and dies away."""
    return start, gain, noise(seconds, pitch, q, decay=1, attack=seconds / 2)


def thump(start, gain, seconds, pitch):
    """Layers for a blow: a body falling from `pitch` Hz, and a slap on top."""
    return [(start, gain, tone(seconds, (pitch, pitch * .5, pitch * .35), ROUND, decay=4)),
            (start, gain, noise(seconds / 2, (pitch * 7, pitch * 3), q=.6, seed=pitch))]


# Tuned effects share the music's key, F major.
EFFECTS = {
    # Menus. The ones heard all the time are the quietest.
    "click": Effect(level=-23, layers=[
        (0, 1, tone(.07, ("F5", "C6", "C6"), WOOD)),
        (0, .2, noise(.015, 3000))]),
    "back": Effect(level=-22, layers=[
        (0, 1, tone(.07, ("C6", "A5", "A5"), WOOD)),
        (.06, 1, tone(.11, ("F5", "C5", "C5"), WOOD))]),
    # Soft-edged and all but gone in a tenth of a second, so fast taps never pile up.
    "coin": Effect(level=-23, layers=[
        (0, .6, tone(.05, "A5", MALLET, decay=3, attack=.003)),
        (.025, 1, tone(.13, "F6", MALLET, attack=.003)),
        (.025, .25, tone(.11, "C7", attack=.004))]),
    # Coins rattle into a drawer, then a bell.
    "purchase": Effect([
        *run(0, .035, .3, "D7 A6 C7 G6", .08, METAL),
        (0, .5, noise(.07, 1200)),
        *run(.14, .025, .6, "F5 C6 F6 A6", .6, MALLET)]),
    # Two latches, a rising lid, and the sparkle inside.
    "case": Effect([
        *run(0, .11, .9, "D4 G4", .09, WOOD),
        (0, .5, noise(.03, 2500)), (.11, .5, noise(.03, 3000)),
        whoosh(.16, .6, .36, (400, 4000)),
        *thump(.46, .6, .16, 300),
        *run(.48, .055, .5, "F5 A5 C6 G6 A6 C7", .65, MALLET)]),
    # Peeled off and popped on.
    "sticker": Effect(level=-19, layers=[
        whoosh(0, .35, .11, (1500, 5000), q=3),
        (.09, 1, tone(.08, (300, 1100), ROUND, decay=2)),
        (.16, .6, tone(.2, ("A5", "C6", "C6"), MALLET, vibrato=(22, .7)))]),
    # The score of an unlock cut-scene: three shards arrive, whirl together, and burst at 3 s.
    "unlock": Effect(level=-15, layers=[
        whoosh(0, .3, .6, (300, 1500)),
        *run(.6, .35, .6, "F5 A5 C6", .9, MALLET), *run(.6, .35, .2, "F6 A6 C7", .8, METAL),
        (1.5, .35, tone(1.5, ("F3", "C4", "F5"), HOLLOW, decay=.3, attack=1.1, vibrato=(11, .5))),
        (1.5, .5, noise(1.5, (300, 1200, 6000), q=2, decay=.3, attack=1.3)),
        *run(1.7, .12, .25, "F5 G5 A5 C6 D6", .2, MALLET), *run(2.3, .07, .3, "C6 D6 F6 G6 A6 C7 D7 F7", .15, MALLET),
        *thump(3, .9, .6, 200), (3, .5, noise(1.4, (7000, 2500))),
        *run(3.3, .11, .6, "C5 F5 G5", .13, BRASS, decay=1, attack=.008),
        *thump(3.7, .6, .3, 240),
        *run(3.7, 0, .35, "F3 C4 A4 F5 A5", 1.8, BRASS, decay=2, attack=.012, vibrato=(6, .1)),
        *run(4.1, .1, .22, "C6 F6 A6 C7 A6 D7 C7 F7", .8, MALLET)]),

    # Duels.
    "duel_start": Effect(level=-16, layers=[
        *thump(0, .8, .2, 220), *run(0, 0, .4, "D4 A4", .16, BRASS, decay=1, attack=.01),
        *thump(.22, .8, .2, 220), *run(.22, 0, .4, "E4 C5", .16, BRASS, decay=1, attack=.01),
        *thump(.44, .8, .35, 260), *run(.44, 0, .35, "D4 A4 D5", .6, BRASS, decay=2, attack=.01),
        *run(.44, .13, .35, "D6 D6", .7, METAL)]),
    "win": Effect(level=-16, layers=[
        *run(0, .1, .7, "A4 C5 D5 C5 G5", .13, BRASS, decay=1, attack=.008),
        *run(.55, 0, .35, "F4 C5 F5 A5", .9, BRASS, decay=2, attack=.012, vibrato=(6, .1)),
        *run(.55, .07, .25, "F6 A6 C7", .7, MALLET),
        *thump(.55, .4, .25, 220)]),
    "special_win": Effect(level=-15, layers=[
        *run(0, .07, .6, "F4 A4 C5 G5 F5 C5", .11, BRASS, decay=1, attack=.008),
        *run(.45, 0, .4, "Bb3 F4 D5 F5", .28, BRASS, decay=1, attack=.012),
        *run(.78, 0, .4, "C4 G4 E5 G5", .28, BRASS, decay=1, attack=.012),
        *run(1.11, 0, .35, "F3 C4 A4 F5 A5", 1.4, BRASS, decay=2, attack=.012, vibrato=(6, .1)),
        *thump(.45, .5, .2, 200), *thump(.78, .5, .2, 220), *thump(1.11, .6, .3, 240),
        (1.11, .4, noise(1.2, 7000)),
        *run(1.2, .08, .25, "C6 F6 A6 G6 C7 A6 D7 C7 F7", .7, MALLET)]),
    "lose": Effect(level=-18, layers=[
        *run(0, .19, .8, "C5 Ab4 Bb4", .2, HOLLOW, decay=1, attack=.015),
        (.6, .8, tone(.8, ("F4", "F4", "C4"), HOLLOW, decay=1.5, attack=.02, vibrato=(7, .4))),
        (.6, .3, tone(.8, ("Ab3", "Ab3", "F3"), ROUND, decay=2, attack=.02))]),
    "laser": Effect(drive=1, layers=[
        (0, 1, tone(.38, (3000, 900, 420, 220), HOLLOW, decay=2.5, vibrato=(55, 1.2))),
        (0, .5, tone(.38, (2200, 700, 300, 160), BRASS, decay=3)),
        (0, .4, noise(.1, (6000, 2000)))]),

    # The fighters' hits.
    # Four quick punches and a heavy fifth.
    "hit_marvix": Effect(drive=2, layers=[
        *thump(0, .7, .09, 330), *thump(.08, .7, .09, 280), *thump(.16, .75, .09, 350),
        *thump(.24, .75, .09, 300), *thump(.35, 1, .2, 260)]),
    # The band twangs, the stone whistles and knocks.
    "hit_quibi": Effect(drive=1.5, layers=[
        (0, .8, tone(.24, (170, 330, 380), BRASS, decay=3.5, vibrato=(32, 2))),
        whoosh(.04, .4, .16, (3200, 1600), q=8),
        (.19, 1.2, tone(.11, (760, 620), WOOD)), (.19, .7, noise(.04, 2200))]),
    # Six darts land; the last one quivers.
    "hit_dunro": Effect(drive=1.5, layers=[
        *(whoosh(i * .065, .35, .04, (6500, 3500)) for i in range(6)),
        *run(.03, .065, 1, "A5 C6 G5 D6 A5 F6", .06, WOOD),
        (.36, .4, tone(.22, 420, HOLLOW, decay=3, vibrato=(38, 2.5)))]),
    # The hammer strikes and bounces; two close pitches make the anvil shimmer.
    "hit_haggor": Effect(drive=1.5, layers=[
        *thump(0, .9, .13, 240), (0, .9, noise(.04, 4000, q=.5)),
        (0, .7, tone(.75, 880, METAL, attack=.001)), (0, .3, tone(.6, 889, METAL)),
        (.16, .2, tone(.4, 1320, METAL))]),
    # A crack, a boom and a rolling rumble.
    "hit_bokra": Effect(level=-16, drive=3, layers=[
        (0, .7, noise(.09, 2000, q=.4)),
        (0, .7, tone(.55, (170, 65, 45, 38), ROUND, decay=4)),
        (0, 1.2, noise(.85, (900, 300, 160, 110), q=.5, decay=4.5))]),
    # The lantern swings past, flares, and its glass rings.
    "hit_yuva": Effect(drive=1, layers=[
        whoosh(0, 1, .42, (300, 1500, 450), q=1.2),
        (.12, .5, noise(.5, (500, 220), decay=3, attack=.05, seed=2)),
        *run(.18, .05, .13, "A5 E6", .45, MALLET, decay=3, attack=.02)]),
    # Three stars spin in and bite.
    "hit_ravik": Effect(drive=1, layers=[
        *(whoosh(i * .12, .8, .11, (1800, 5500), q=4) for i in range(3)),
        *((i * .12, .2, tone(.11, (1400, 2400), decay=0, attack=.04, vibrato=(60, 3)))
          for i in range(3)),
        *run(.09, .12, .45, "G6 A6 C7", .18, METAL, decay=6)]),
    # A coil buzzes and crackles.
    "hit_jexi": Effect(drive=2.5, layers=[
        (0, .6, tone(.36, (110, 150, 100), BRASS, decay=1.5, vibrato=(47, 3))),
        (0, .4, tone(.3, (900, 2400, 1100, 2800, 700), HOLLOW, decay=2, vibrato=(83, 6))),
        *((start, 1.2 - 2 * start, noise(.03, 4500, q=.5, seed=i))
          for i, start in enumerate((0, .035, .09, .11, .18, .24, .27, .35)))]),
    # A short swing and a deep wooden knock.
    "hit_korrin": Effect(drive=2, layers=[
        whoosh(0, .3, .1, (350, 1100)),
        *thump(.08, .8, .3, 190),
        (.08, 1, tone(.24, (330, 300), WOOD)), (.08, .5, tone(.1, 540, WOOD))]),
    # Bubbles rise through a watery shimmer.
    "hit_wistra": Effect([
        *((start, 1, tone(.09, (pitch, pitch * 2.1), decay=2.5, attack=.005))
          for start, pitch in ((0, 300), (.06, 460), (.11, 370), (.18, 620), (.23, 520),
                               (.3, 820), (.36, 1040))),
        *run(.1, .1, .2, "C6 F6 A6", .45, MALLET, decay=3, attack=.08, vibrato=(11, .6))]),
}


def render(effect):
    """Mix an effect and bring it to its level."""
    out = [0.0] * max(samples(start) + len(signal) for start, _, signal in effect.layers)
    for start, gain, signal in effect.layers:
        add(out, signal, start, gain)
    if effect.drive:
        out = saturated(out, effect.drive)
    out = fade(filtered(out, "high", 40), .001, .01)  # the filter takes out any DC offset
    # The encoder smears edges a little, so leave it some silence at each end.
    out = [0.0] * samples(.004) + out + [0.0] * samples(.02)
    return scaled(out, amplitude(effect.level) / loudness(out, .1))
