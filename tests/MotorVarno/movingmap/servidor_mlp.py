"""Loopback tracking-upload server for the upload thread's tests.

usage: servidor_mlp.py FOLDER
HTTP on one free port: /loginbroad.php answers FOLDER/login, /importtxt.php stores its query.
TCP on another: reads one MLP frame per connection, appends its hex to FOLDER/frames, answers
a NACK while FOLDER/nacks holds a count above 0 (and lowers it), an ACK otherwise.
Writes "http_port tcp_port pid" to FOLDER/port once both listen.
"""
import os
import socketserver
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

folder = sys.argv[1]
lock = threading.Lock()


def path(name):
    return os.path.join(folder, name)


def append(name, line):
    with lock, open(path(name), "a") as f:
        f.write(line + "\n")


class Http(BaseHTTPRequestHandler):
    def log_message(self, *a):
        pass

    def do_GET(self):
        append("http", self.path)
        body = b""
        if self.path.startswith("/loginbroad.php?"):
            with open(path("login"), "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Tcp(socketserver.BaseRequestHandler):
    def handle(self):
        data = b""
        while len(data) < 3 or len(data) < ((data[1] << 8) | data[2]) + 5:
            chunk = self.request.recv(4096)
            if not chunk:
                break
            data += chunk
        append("frames", data.hex())
        nack = False
        with lock:
            try:
                n = int(open(path("nacks")).read())
            except (OSError, ValueError):
                n = 0
            if n > 0:
                open(path("nacks"), "w").write(str(n - 1))
                nack = True
        t = 11 if nack else 10
        self.request.sendall(bytes([1, 0, 1, t, 1 ^ t, 0x0F]))


class TcpServer(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


http = ThreadingHTTPServer(("127.0.0.1", 0), Http)
tcp = TcpServer(("127.0.0.1", 0), Tcp)
threading.Thread(target=tcp.serve_forever, daemon=True).start()
with open(path("port.tmp"), "w") as f:
    f.write("%d %d %d\n" % (http.server_address[1], tcp.server_address[1], os.getpid()))
os.rename(path("port.tmp"), path("port"))
http.serve_forever()
