#!/usr/bin/env python3
"""Loopback map server of the map-download tests.

Usage: servidor_mapas.py FOLDER. Every GET answers the bytes of FOLDER/answer, announcing the
name in FOLDER/answer.name (when that file exists) in a Content-Disposition header, and
appends the request line's path and query to FOLDER/requests. Writes "PORT PID" to
FOLDER/port once it listens, on a free port of 127.0.0.1.
"""
import os, sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FOLDER = sys.argv[1]


class H(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def do_GET(self):
        with open(os.path.join(FOLDER, "requests"), "a") as f:
            f.write(self.path + "\n")
        body = open(os.path.join(FOLDER, "answer"), "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        name = os.path.join(FOLDER, "answer.name")
        if os.path.isfile(name):
            self.send_header("Content-Disposition", 'attachment; filename="%s"' % open(name).read().strip())
        self.end_headers()
        self.wfile.write(body)


srv = ThreadingHTTPServer(("127.0.0.1", 0), H)
tmp = os.path.join(FOLDER, "port.tmp")
with open(tmp, "w") as f:
    f.write("%d %d\n" % (srv.server_address[1], os.getpid()))
os.rename(tmp, os.path.join(FOLDER, "port"))
srv.serve_forever()
