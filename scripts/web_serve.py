#!/usr/bin/env python3
"""Serves the browser build on a local port: the page, the program and its
preloaded assets, compressed with gzip for browsers that take it (the
download is then about a third of its size). The files whose names carry a
hash of their content (runner.3f2a9c01d4.wasm) may be kept by a browser for
a year: a new build has new names. The page, the service worker and the
manifest, which name them, are asked for again at every load, so a rebuilt
game shows at the next one.

usage: web_serve.py BUILD_DIR [--port N] [--host ADDRESS]
ADDRESS 0.0.0.0 lets a phone on the same network open the page."""

import argparse
import functools
import gzip
import http.server
import os
import re
import sys
import threading

COMPRESSED = (".wasm", ".data", ".js", ".html", ".jsonl", ".webmanifest", ".txt")
TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".jsonl": "text/plain",
         ".webmanifest": "application/manifest+json", ".ico": "image/x-icon"}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
KEPT_A_YEAR = "public, max-age=31536000, immutable"


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)
    _cache = {}  # (path, mtime) -> gzip bytes
    _lock = threading.Lock()

    def __init__(self, *args, roots=None, **kwargs):
        self.roots = roots
        super().__init__(*args, directory=roots[""], **kwargs)

    def translate_path(self, path):
        # An extra root serves /<prefix>/<file> from a folder of its own.
        clean = path.split("?", 1)[0].split("#", 1)[0]
        for prefix, root in self.roots.items():
            if prefix and clean.startswith("/" + prefix + "/"):
                return os.path.join(root, os.path.basename(clean))
        return super().translate_path(path)

    def send_head(self):
        path = self.translate_path(self.path)
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and path.endswith(COMPRESSED) and os.path.isfile(path)):
            return super().send_head()
        body = self._compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Bytes(body)

    @classmethod
    def _compressed(cls, path):
        key = (path, os.stat(path).st_mtime_ns)
        with cls._lock:
            if key not in cls._cache:
                with open(path, "rb") as f:
                    cls._cache[key] = gzip.compress(f.read(), 6)
            return cls._cache[key]

    def send_response(self, code, message=None):
        self._code = code
        super().send_response(code, message)

    def end_headers(self):
        clean = self.path.split("?", 1)[0]
        kept = getattr(self, "_code", 0) == 200 and HASHED.search(clean)
        self.send_header("Cache-Control", KEPT_A_YEAR if kept else "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class _Bytes:
    """What send_head hands to copyfile: a file-like object over bytes."""

    def __init__(self, data):
        self.data, self.pos = data, 0

    def read(self, n=-1):
        end = len(self.data) if n < 0 else self.pos + n
        chunk, self.pos = self.data[self.pos:end], min(end, len(self.data))
        return chunk

    def close(self):
        pass


class Server:
    """The server in a thread of its own, on a free port unless one is given;
    extra maps a path prefix to another folder."""

    def __init__(self, directory, extra=None, port=0, host="127.0.0.1"):
        roots = {"": directory}
        roots.update(extra or {})
        http.server.ThreadingHTTPServer.allow_reuse_address = True
        self.httpd = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, roots=roots))
        self.port = self.httpd.server_address[1]
        shown = "127.0.0.1" if host == "0.0.0.0" else host
        self.url = "http://%s:%d/" % (shown, self.port)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build of the game.")
    parser.add_argument("build")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.build, "index.html")):
        sys.exit("web_serve: no page in %s; build it with ./play --web" % args.build)
    try:
        server = Server(os.path.abspath(args.build), port=args.port, host=args.host)
    except OSError as e:
        sys.exit("web_serve: cannot listen on %s:%d: %s" % (args.host, args.port, e.strerror))
    print("play: the game is at %sindex.html (Ctrl-C stops the server)" % server.url, flush=True)
    try:
        server.thread.join()
    except KeyboardInterrupt:
        server.close()


if __name__ == "__main__":
    main()
