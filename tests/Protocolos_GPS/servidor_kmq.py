"""Loopback tracking server for the tracking-protocol tests.

usage: servidor_kmq.py FOLDER
Each GET of a page takes the next answer of that page from FOLDER/answers.json (a page name
mapped to a list of answers; the last one repeats) and appends its path and query to
FOLDER/log. Writes "port pid" to FOLDER/port once it listens.
"""
import json
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

folder = sys.argv[1]
lock = threading.Lock()
with open(os.path.join(folder, "answers.json")) as f:
    answers = json.load(f)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def do_GET(self):
        page = self.path.split("?")[0].lstrip("/")
        with lock:
            with open(os.path.join(folder, "log"), "a") as f:
                f.write(self.path + "\n")
            queue = answers.get(page, [""])
            body = queue.pop(0) if len(queue) > 1 else queue[0]
        data = body.encode("latin-1")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write("%d %d\n" % (server.server_address[1], os.getpid()))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
