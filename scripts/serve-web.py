#!/usr/bin/python3
# serve-web.py -- serves the page's site folder, and nothing else, for development
# Usage: scripts/serve-web.py SITE-FOLDER [--port PORT] [--address ADDRESS]
# The address is 127.0.0.1 unless another is asked for; folders are never listed.
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.svg': 'image/svg+xml',
                      '.webmanifest': 'application/manifest+json'}

    # A rebuilt page must not meet yesterday's program in the browser's cache.
    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    # A file's precompressed .gz goes to a browser that takes gzip, as it is.
    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + '.gz'
        if ('gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(path) or
                not os.path.isfile(packed)):
            return super().send_head()
        try:
            f = open(packed, 'rb')
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return f

    # A folder without an index.html is not shown as a list of its files.
    def list_directory(self, path):
        self.send_error(404, 'Not found')
        return None

    def log_message(self, format, *args):
        pass


def port_number(text):
    """The port asked for, or None: 0 asks the system for a free one, the rest are 1..65535."""
    try:
        port = int(text)
    except ValueError:
        return None
    return port if 0 <= port <= 65535 else None


def main():
    parser = argparse.ArgumentParser(prog='serve-web.py')
    parser.add_argument('folder')
    parser.add_argument('--port', default='8050')
    parser.add_argument('--address', default='127.0.0.1')
    options = parser.parse_args()
    port = port_number(options.port)
    # One line each, no traceback: what is wrong is plain.
    if port is None:
        print(f'serve-web.py: --port {options.port}: a port is 0..65535', file=sys.stderr)
        sys.exit(2)
    if not os.path.isdir(options.folder):
        print(f'serve-web.py: {options.folder}: no such folder', file=sys.stderr)
        sys.exit(2)
    handler = functools.partial(Handler, directory=options.folder)
    try:
        server = http.server.ThreadingHTTPServer((options.address, port), handler)
    except OSError as error:
        sys.exit(f'life50: cannot serve on {options.address}:{port}: {error.strerror}')
    host, port = server.server_address[:2]
    with server:
        print(f'life50 is served on http://{host}:{port}/', flush=True)
        server.serve_forever()


if __name__ == '__main__':
    main()
