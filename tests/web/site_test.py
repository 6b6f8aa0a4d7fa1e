"""The built site as a static host gets it: index.html and every file it needs beside it, served with the types that
browsers insist on."""

import gzip
import hashlib
import json
import pathlib
import re
import struct
import subprocess
import sys
import unittest
import urllib.error
import urllib.request

SITE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build-web/site")
SERVE = pathlib.Path(__file__).resolve().parents[2] / "tools/web/serve"


class Site(unittest.TestCase):
    def test_the_page_and_its_manifest_name_only_files_that_are_there(self):
        page = (SITE / "index.html").read_text()
        named = set(re.findall(r'(?:src|href)="([^"#:?]+)', page))
        # The loader written into the page downloads the game.
        named |= set(re.findall(r"'(tapmoor\.[a-z]+)'", page))
        self.assertTrue({"tapmoor.js", "tapmoor.wasm", "tapmoor.data", "tapmoor.webmanifest", "icon.svg"} <= named,
                        named)
        manifest = json.loads((SITE / "tapmoor.webmanifest").read_text())
        named |= {icon["src"] for icon in manifest["icons"]}
        named |= {"settings.json", "service-worker.js"}
        for name in named:
            self.assertTrue((SITE / name).is_file(), name)
        self.assertEqual((manifest["display"], manifest["orientation"]), ("fullscreen", "portrait"))
        self.assertTrue((SITE / "tapmoor.wasm").read_bytes().startswith(b"\0asm"))
        self.assertEqual(json.loads((SITE / "settings.json").read_text()), {})

    def test_home_screens_get_png_icons_of_the_sizes_that_the_manifest_says(self):
        manifest = json.loads((SITE / "tapmoor.webmanifest").read_text())
        sized = {icon["src"]: icon for icon in manifest["icons"] if icon["sizes"] != "any"}
        self.assertEqual({icon["sizes"] for icon in sized.values()}, {"192x192", "512x512"})
        self.assertIn("maskable", {icon["purpose"] for icon in sized.values()})
        page = (SITE / "index.html").read_text()
        apple = re.search(r'<link rel="apple-touch-icon" href="([^"]+)"', page).group(1)
        for name, size in [*((name, icon["sizes"]) for name, icon in sized.items()), (apple, "180x180")]:
            header = (SITE / name).read_bytes()[:24]
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n", name)
            width, height = struct.unpack(">II", header[16:24])
            self.assertEqual(f"{width}x{height}", size, name)

    def test_the_service_worker_keeps_every_file_of_this_version_as_it_is(self):
        worker = (SITE / "service-worker.js").read_text()
        sealed = json.loads(re.search(r"const site = (\{.*?\n\});", worker, re.S).group(1))
        files = {path.name for path in SITE.iterdir()} - {"service-worker.js", "settings.json"}
        self.assertEqual(set(sealed["files"]), files)
        for name, digest in sealed["files"].items():
            self.assertEqual(hashlib.sha256((SITE / name).read_bytes()).hexdigest(), digest, name)
        page = (SITE / "index.html").read_text()
        self.assertIn(f'"version": "{sealed["version"]}"', page)

    def test_served_with_the_types_that_browsers_insist_on(self):
        server = subprocess.Popen([sys.executable, str(SERVE), str(SITE)], stdout=subprocess.PIPE, text=True)
        try:
            origin = server.stdout.readline().strip()
            for name, kind in [("index.html", "text/html"), ("tapmoor.wasm", "application/wasm"),
                               ("tapmoor.js", "text/javascript"), ("tapmoor.webmanifest", "application/manifest+json"),
                               ("icon-512.png", "image/png")]:
                with urllib.request.urlopen(origin + name, timeout=10) as reply:
                    self.assertEqual(reply.headers.get_content_type(), kind, name)
                    self.assertEqual(reply.read(), (SITE / name).read_bytes(), name)
        finally:
            server.terminate()
            server.wait(10)

    def test_served_compressed_as_hosts_do_to_a_browser_that_takes_it(self):
        server = subprocess.Popen([sys.executable, str(SERVE), str(SITE)], stdout=subprocess.PIPE, text=True)
        try:
            origin = server.stdout.readline().strip()
            for name, compressed in [("index.html", True), ("tapmoor.wasm", True), ("tapmoor.data", True),
                                     ("tapmoor.js", True), ("icon.svg", True), ("icon-512.png", False)]:
                for takes in (True, False):
                    request = urllib.request.Request(origin + name,
                                                     headers={"Accept-Encoding": "gzip, br"} if takes else {})
                    with urllib.request.urlopen(request, timeout=10) as reply:
                        body = reply.read()
                        encoding = reply.headers.get("Content-Encoding")
                        self.assertEqual(encoding, "gzip" if compressed and takes else None, name)
                        self.assertEqual(int(reply.headers["Content-Length"]), len(body), name)
                        self.assertEqual(gzip.decompress(body) if encoding else body, (SITE / name).read_bytes(), name)
                        modified = reply.headers["Last-Modified"]
                    # What the browser holds is asked about again, and not sent again while it is the same.
                    request.add_header("If-Modified-Since", modified)
                    with self.assertRaises(urllib.error.HTTPError) as unchanged:
                        urllib.request.urlopen(request, timeout=10)
                    self.assertEqual(unchanged.exception.code, 304, name)
        finally:
            server.terminate()
            server.wait(10)


if __name__ == "__main__":
    unittest.main()
