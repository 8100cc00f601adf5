#!/usr/bin/env python3
"""web/serve.py: serves the web build's folder as any static host would, with the types a
browser needs (application/wasm above all) and no caching, so a rebuilt game is what loads."""
import argparse
import functools
import http.server
import pathlib
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("serve: %s\n" % (format % args))


def main():
    parser = argparse.ArgumentParser(description="Serve the Railbox web build.")
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not (args.folder / "index.html").is_file():
        sys.exit(f"serve: {args.folder}/index.html is missing: run ./dev web first")
    if not 0 <= args.port <= 65535:
        sys.exit(f"serve: --port needs a number from 0 to 65535, found {args.port}")
    handler = functools.partial(Handler, directory=str(args.folder))
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        host, port = server.server_address[:2]
        print(f"serve: Railbox at http://{host}:{port}/ (Ctrl-C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
