#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 (scripts/run-web): each file compressed with gzip
once, when the browser accepts it, the program as application/wasm, nothing cached by the browser
(a rebuilt game is the one played), and the Date header the game's network time reads.

    tools/web/serve.py FOLDER [--port N] [--sizes]

--port 0 picks a free port. The line "serving http://127.0.0.1:N/airport.html" says where, once the
socket listens. --sizes prints each file's size as served compressed, and the sum, then exits.
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}
PAGE_FILES = ("airport.html", "airport.js", "airport.wasm", "airport.data")


class Compressed:
    """Each file's gzip form, made on first request and again when the file changes."""

    def __init__(self):
        self.lock = threading.Lock()
        self.cache = {}

    def get(self, path):
        stamp = os.stat(path).st_mtime_ns
        with self.lock:
            hit = self.cache.get(path)
            if hit and hit[0] == stamp:
                return hit[1]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with self.lock:
            self.cache[path] = (stamp, body)
        return body


def handler_for(root, compressed):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_HEAD(self):
            self.answer(send_body=False)

        def do_GET(self):
            self.answer(send_body=True)

        def answer(self, send_body):
            name = self.path.split("?", 1)[0].split("#", 1)[0]
            if name == "/":
                name = "/airport.html"
            path = os.path.realpath(os.path.join(root, name.lstrip("/")))
            if not path.startswith(root + os.sep) or not os.path.isfile(path):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            gz = "gzip" in self.headers.get("Accept-Encoding", "")
            if gz:
                body = compressed.get(path)
            else:
                with open(path, "rb") as f:
                    body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
            self.send_header("Cache-Control", "no-cache")
            if gz:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)

        def log_message(self, fmt, *args):
            pass  # one line per file would bury the address

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--sizes", action="store_true")
    args = parser.parse_args()
    root = os.path.realpath(args.folder)
    compressed = Compressed()
    if args.sizes:
        total = 0
        for name in PAGE_FILES:
            size = len(compressed.get(os.path.join(root, name)))
            total += size
            print(f"{name}: {size} bytes compressed ({os.path.getsize(os.path.join(root, name))} bytes)")
        print(f"page with its data, as served: {total} bytes ({total / 1e6:.1f} MB)")
        return
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler_for(root, compressed))
    print(f"serving http://127.0.0.1:{server.server_address[1]}/airport.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
