"""Loopback capture server of the sending tests.

usage: servidor_envios.py FOLDER
Keeps every request as FOLDER/reqN.head (method, path, content type) and FOLDER/reqN.body
(the raw bytes). A path starting "/x500" is answered 500, "/x401" 401, anything else 200 with
a small JSON text. Writes "port pid" to FOLDER/port once it listens on 127.0.0.1.
"""
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

folder = sys.argv[1]
lock = threading.Lock()
count = [0]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def handle_any(self, method):
        n = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(n) if n else b""
        with lock:
            i = count[0]
            count[0] += 1
        with open(os.path.join(folder, "req%d.body" % i), "wb") as f:
            f.write(body)
        head = "%s\n%s\n%s\n" % (method, self.path, self.headers.get("Content-Type") or "")
        tmp = os.path.join(folder, "req%d.tmp" % i)
        with open(tmp, "w") as f:
            f.write(head)
        os.rename(tmp, os.path.join(folder, "req%d.head" % i))
        status = 500 if self.path.startswith("/x500") else 401 if self.path.startswith("/x401") else 200
        reply = b'{"ok": 1}'
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")

    def do_PUT(self):
        self.handle_any("PUT")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
tmp = os.path.join(folder, "port.tmp")
with open(tmp, "w") as f:
    f.write("%d %d" % (server.server_address[1], os.getpid()))
os.rename(tmp, os.path.join(folder, "port"))
server.serve_forever()
