"""Loopback HTTP(S) server for the client's tests.

usage: servidor_http.py FOLDER [CERT KEY]
Serves FOLDER's files, fixed answers, redirects and a multipart receiver on 127.0.0.1 with a
free port;
writes "port pid" to FOLDER/port once it listens (HTTPS with CERT and KEY given).
"""
import email
import email.policy
import json
import os
import ssl
import sys
import urllib.parse
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

folder = sys.argv[1]


class Handler(SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def __init__(self, *a, **k):
        super().__init__(*a, directory=folder, **k)

    def log_message(self, *a):
        pass

    def answer(self, status, body, ctype="text/plain; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path.startswith("/status/"):
            code = int(self.path.split("/")[2])
            return self.answer(code, b"<!DOCTYPE html><p>error page</p>", "text/html")
        if self.path.startswith("/redirect?"):
            # A redirect to the address given in "to".
            to = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query)["to"][0]
            self.send_response(302)
            self.send_header("Location", to)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if self.path == "/ok.php":
            return self.answer(200, b" \r\n\tok \n")
        if self.path == "/empty":
            return self.answer(200, b"")
        if self.path.startswith("/chunked/"):
            # The same bytes as the file, in chunks of varying size.
            data = open(os.path.join(folder, self.path.split("/")[2]), "rb").read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            i, n = 0, 1
            while i < len(data):
                piece = data[i:i + n]
                self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
                i += len(piece)
                n = n * 3 % 70001 + 1
            self.wfile.write(b"0\r\n\r\n")
            return
        return super().do_GET()

    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        ctype = self.headers["Content-Type"]
        msg = email.message_from_bytes(b"Content-Type: " + ctype.encode() + b"\r\n\r\n" + body,
                                       policy=email.policy.HTTP)
        parts = []
        cr_in_parts = 0
        for i, part in enumerate(msg.iter_parts()):
            data = part.get_payload(decode=True)
            cr_in_parts += data.count(b"\r")
            with open(os.path.join(folder, "part%d.bin" % i), "wb") as f:
                f.write(data)
            parts.append({"name": part.get_param("name", header="content-disposition"),
                          "filename": part.get_filename(),
                          "headers": sorted(k.lower() for k in part.keys()),
                          "size": len(data)})
        reply = {"ctype": ctype, "crlf_only": b"\n" not in body.replace(b"\r\n", b""),
                 "cr_outside_parts": body.count(b"\r") - cr_in_parts,
                 "parts": parts}
        self.answer(200, json.dumps(reply, sort_keys=True).encode(), "application/json")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if len(sys.argv) > 3:
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
tmp = os.path.join(folder, "port.tmp")
with open(tmp, "w") as f:
    f.write("%d %d" % (server.server_address[1], os.getpid()))
os.rename(tmp, os.path.join(folder, "port"))
server.serve_forever()
