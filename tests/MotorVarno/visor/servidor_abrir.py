#!/usr/bin/env python3
"""Loopback server of the file-road download tests.

Usage: servidor_abrir.py FOLDER. Serves FOLDER/files/<name> at "/<name>" (the query is
ignored); "/named/<name>" serves the same file announcing the server name of
FOLDER/files/<name>.name in a Content-Disposition header. Writes "PORT PID" to FOLDER/port
once it listens, on a free port of 127.0.0.1.
"""
import os, sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit, unquote

FOLDER = sys.argv[1]
FILES = os.path.join(FOLDER, "files")


class H(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def do_GET(self):
        path = unquote(urlsplit(self.path).path)
        named = path.startswith("/named/")
        name = os.path.basename(path[len("/named/"):] if named else path)
        full = os.path.join(FILES, name)
        if not os.path.isfile(full):
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        body = open(full, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        if named:
            announced = open(full + ".name").read().strip()
            self.send_header("Content-Disposition", 'attachment; filename="%s"' % announced)
        self.end_headers()
        self.wfile.write(body)


srv = ThreadingHTTPServer(("127.0.0.1", 0), H)
tmp = os.path.join(FOLDER, "port.tmp")
with open(tmp, "w") as f:
    f.write("%d %d\n" % (srv.server_address[1], os.getpid()))
os.rename(tmp, os.path.join(FOLDER, "port"))
srv.serve_forever()
