#!/usr/bin/env python3
"""Synthesise the game's sounds into assets/audio. Needs oggenc, from vorbis-tools.

    tools/sound/make_sounds.py              everything
    tools/sound/make_sounds.py coin music   only these

The synthesiser is seeded, so running it again writes the same files.
"""

import struct
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # set before the imports below, to keep the tree clean

import effects
import music
import synth

OUTPUT = Path(__file__).resolve().parents[2] / "assets" / "audio"
CEILING = -3  # dB; room for the encoder's overshoot


def encode(name, channels):
    """Write one Ogg Vorbis file from one signal (mono) or two (stereo)."""
    interleaved = [x for frame in zip(*channels) for x in frame]
    if synth.peak(interleaved) > synth.amplitude(CEILING):
        sys.exit(f"{name} peaks above {CEILING} dB: lower its level or raise its drive")
    pcm = struct.pack(f"<{len(interleaved)}h", *(round(x * 32767) for x in interleaved))
    path = OUTPUT / f"{name}.ogg"
    # Without --serial, oggenc picks a random stream number and the bytes change.
    subprocess.run(["oggenc", "--quiet", "--quality=6", "--serial=1", "--raw",
                    f"--raw-rate={synth.RATE}", f"--raw-chan={len(channels)}",
                    f"--output={path}", "-"], input=pcm, check=True)
    print(f"{path.name:16} {len(channels[0]) / synth.RATE:6.2f} s {path.stat().st_size:8} bytes")


def main(names):
    known = [*effects.EFFECTS, "music"]
    if not set(names) <= set(known):
        sys.exit("usage: make_sounds.py [NAME...]\nnames: " + " ".join(known))
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for name in names or known:
        encode(name, music.render() if name == "music" else [effects.render(effects.EFFECTS[name])])


if __name__ == "__main__":
    main(sys.argv[1:])
