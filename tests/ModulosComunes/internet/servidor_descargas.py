#!/usr/bin/env python3
"""Loopback server for the download queue and the online-storage client tests.

Usage: servidor_descargas.py FOLDER. Writes "PORT PID" to FOLDER/port once it listens.
Storage requests are checked for a valid OAuth 1.0 HMAC-SHA1 signature (consumer secret
"csecret", token secret "tsecret") computed here independently; files live in FOLDER/store.
"""
import base64, hashlib, hmac, json, os, sys, time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit, parse_qsl, quote, unquote

FOLDER = sys.argv[1]
STORE = os.path.join(FOLDER, "store")
os.makedirs(STORE, exist_ok=True)
CONSUMER = ("ckey", "csecret")
TOKEN = ("tok", "tsecret")
contadores = {}


def esc(s):
    return quote(s, safe="~")


def firma_valida(method, host, path, query):
    params = parse_qsl(query, keep_blank_values=True)
    d = dict(params)
    if d.get("oauth_consumer_key") != CONSUMER[0] or d.get("oauth_token") != TOKEN[0]:
        return False
    sig = d.get("oauth_signature", "")
    norm = sorted((esc(k), esc(v)) for k, v in params if k != "oauth_signature")
    base = "&".join([method, esc("http://" + host + path), esc("&".join(k + "=" + v for k, v in norm))])
    key = esc(CONSUMER[1]) + "&" + esc(TOKEN[1])
    mine = base64.b64encode(hmac.new(key.encode(), base.encode(), hashlib.sha1).digest()).decode()
    return hmac.compare_digest(mine, sig)


class H(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def send(self, code, body, ctype="application/octet-stream"):
        if isinstance(body, str):
            body = body.encode()
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def json(self, obj, code=200):
        self.send(code, json.dumps(obj), "application/json")

    def storage(self, method, path, query):
        q = dict(parse_qsl(query, keep_blank_values=True))
        if path == "/0/token":
            if q.get("oauth_consumer_key") != CONSUMER[0]:
                return self.json({"error": "bad consumer"}, 401)
            if q.get("email") == "a+b@example.com" and q.get("password") == "p&ss=w/rd":
                return self.json({"token": TOKEN[0], "secret": TOKEN[1]})
            if q.get("email") == "nosecret@example.com":
                return self.json({"token": "other", "secret": ""})
            return self.json({"error": "Invalid e-mail or password"})
        if not firma_valida(method, self.headers["Host"], path, query):
            return self.json({"error": "bad signature"}, 401)
        # A path that answers "403" to its first two requests ("always": to every one).
        if "/retry" in path:
            n = contadores.get(path, 0)
            contadores[path] = n + 1
            if n < (1000 if "always" in path else 2):
                return self.json({"error": "busy"}, 403)
        if path.startswith("/0/account/info"):
            return self.json({"referral_link": "https://r", "display_name": "Ana Núñez", "uid": 12345678901,
                              "country": "ES", "email": "a+b@example.com",
                              "quota_info": {"shared": 5, "quota": 2147483648000, "normal": 7}})
        if path.startswith("/0/metadata/dropbox"):
            rel = unquote(path[len("/0/metadata/dropbox"):])
            if rel.startswith("/bad"):
                return self.json({"error": "Path not found"})
            entrada = lambda p, d: {"path": p, "is_dir": d, "bytes": 0 if d else 10, "size": "10 bytes",
                                    "root": "dropbox", "hash": "h", "icon": "folder" if d else "page",
                                    "thumb_exists": False, "modified": "Thu, 17 Dec 2026 10:00:00 +0000"}
            r = entrada(rel, True)
            r["contents"] = [entrada(rel + "/a", False), entrada(rel + "/b", True),
                             dict(entrada(rel + "/c", False), mime_type="text/plain", thumb_exists=True)]
            r["contents"][1]["contents"] = [entrada(rel + "/b/x", False)]
            return self.json(r)
        if path.startswith("/0/files/dropbox"):
            if method == "GET":
                rel = unquote(path[len("/0/files/dropbox/"):])
                f = os.path.join(STORE, rel)
                if not os.path.isfile(f):
                    return self.json({"error": "File not found"}, 404)
                return self.send(200, open(f, "rb").read())
            n = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(n)
            ctype = self.headers.get("Content-Type", "")
            boundary = ctype.split("boundary=")[-1].encode()
            parte = [p for p in body.split(b"--" + boundary) if b'name="file"' in p][0]
            # Lines of the form end with LF alone: the part's bytes lie between the blank line
            # after its headers and the LF before the next boundary.
            datos = parte.split(b"\n\n", 1)[1][:-1]
            name = q["file"]
            with open(os.path.join(STORE, name), "wb") as f:
                f.write(datos)
            return self.json({"path": "/" + name, "bytes": len(datos), "is_dir": False})
        return self.json({"error": "unknown"}, 404)

    def handle_any(self, method):
        u = urlsplit(self.path)
        if u.path.startswith("/0/"):
            return self.storage(method, u.path, u.query)
        if u.path.startswith("/f/"):
            return self.send(200, "data of " + u.path[3:])
        if u.path == "/error":
            return self.send(200, "ERROR=Map not available")
        if u.path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", "10000000")
            self.end_headers()
            try:
                for _ in range(600):
                    self.wfile.write(b"x" * 100)
                    self.wfile.flush()
                    time.sleep(0.05)
            except OSError:
                pass
            return
        return self.send(404, "not here")

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")


srv = ThreadingHTTPServer(("127.0.0.1", 0), H)
srv.daemon_threads = True
tmp = os.path.join(FOLDER, "port.tmp")
with open(tmp, "w") as f:
    f.write("%d %d\n" % (srv.server_address[1], os.getpid()))
os.rename(tmp, os.path.join(FOLDER, "port"))
srv.serve_forever()
