"""The built site as a static host gets it: index.html and every file it needs beside it, served with the types that
browsers insist on."""

import json
import pathlib
import re
import subprocess
import sys
import unittest
import urllib.request

SITE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build-web/site")
SERVE = pathlib.Path(__file__).resolve().parents[2] / "tools/web/serve"


class Site(unittest.TestCase):
    def test_the_page_and_its_manifest_name_only_files_that_are_there(self):
        page = (SITE / "index.html").read_text()
        named = set(re.findall(r'(?:src|href)="([^"#:]+)"', page))
        self.assertTrue({"tapmoor.js", "tapmoor.webmanifest", "icon.svg"} <= named, named)
        manifest = json.loads((SITE / "tapmoor.webmanifest").read_text())
        named |= {icon["src"] for icon in manifest["icons"]}
        named |= {"tapmoor.wasm", "tapmoor.data", "settings.json"}
        for name in named:
            self.assertTrue((SITE / name).is_file(), name)
        self.assertEqual((manifest["display"], manifest["orientation"]), ("fullscreen", "portrait"))
        self.assertTrue((SITE / "tapmoor.wasm").read_bytes().startswith(b"\0asm"))
        self.assertEqual(json.loads((SITE / "settings.json").read_text()), {})

    def test_served_with_the_types_that_browsers_insist_on(self):
        server = subprocess.Popen([sys.executable, str(SERVE), str(SITE)], stdout=subprocess.PIPE, text=True)
        try:
            origin = server.stdout.readline().strip()
            for name, kind in [("index.html", "text/html"), ("tapmoor.wasm", "application/wasm"),
                               ("tapmoor.js", "text/javascript"), ("tapmoor.webmanifest", "application/manifest+json")]:
                with urllib.request.urlopen(origin + name, timeout=10) as reply:
                    self.assertEqual(reply.headers.get_content_type(), kind, name)
                    self.assertEqual(reply.read(), (SITE / name).read_bytes(), name)
        finally:
            server.terminate()
            server.wait(10)


if __name__ == "__main__":
    unittest.main()
