"""The desktop's headless player, kept in step with the game in the browser so that it can say where buttons are.

The browser's game and this one load the same scene, so a screen that both show has its buttons in the same places
on the 1440 x 2560 canvas. The shadow is pressed wherever the phone is touched, and shows where to touch next.
"""

import json
import subprocess

CANVAS = (1440, 2560)
# World units to the canvas: 256 canvas pixels a unit, y up, and the canvas centre at this world point.
PIXELS_PER_UNIT = 256
WORLD_CENTRE = (167.1, 353.3)


class DriveError(RuntimeError):
    pass


class Shadow:
    def __init__(self, drive, data, seed=None):
        command = [drive, "--data", str(data)]
        if seed is not None:
            command += ["--seed", str(seed)]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.seconds = 0.0  # virtual time run since start

    def op(self, name, **arguments):
        self.process.stdin.write(json.dumps({"op": name, **arguments}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise DriveError(f"{name}: the headless player stopped")
        reply = json.loads(line)
        if not reply.get("ok"):
            raise DriveError(f"{name} {arguments}: {reply.get('error')}")
        return reply

    def frames(self, seconds):
        count = max(1, round(seconds * 60))
        self.op("frames", count=count)
        self.seconds += count / 60

    def buttons(self):
        return self.op("buttons")["buttons"]

    def touch_point(self, handler, patience=20.0):
        """The canvas point that touches a button bound to the handler, running frames until one can be reached."""
        waited = 0.0
        while True:
            for button in self.buttons():
                if handler in button["handlers"]:
                    return tuple(button["touch"])
            if waited >= patience:
                raise DriveError(f"no button for {handler} in {patience} s")
            self.frames(0.1)
            waited += 0.1

    def canvas_point(self, ref=None, object=None):
        """Where a scene object or reference is on the canvas, from its world position."""
        reply = self.op("get", **({"ref": ref} if ref else {"object": object}))
        return (CANVAS[0] / 2 + (reply["x"] - WORLD_CENTRE[0]) * PIXELS_PER_UNIT,
                CANVAS[1] / 2 - (reply["y"] - WORLD_CENTRE[1]) * PIXELS_PER_UNIT)

    def close(self):
        if self.process.poll() is None:
            try:
                self.op("stop")
            except (DriveError, BrokenPipeError):
                pass
            self.process.stdin.close()
            self.process.wait(30)
            self.process.stdout.close()
