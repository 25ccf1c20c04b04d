# A handheld on 127.0.0.1 for the tests: it answers the connection's challenge, accepts the
# login whose proof is the Base64 HMAC-SHA1 of its nonce under its password (403 otherwise),
# answers "ok" to anything else, and notes every connection and request line in a file.
# Arguments: the file that receives the port, the file of notes, the password.
import base64, hashlib, hmac, http.server, os, sys
from urllib.parse import parse_qs, urlparse

puerto, notas, clave = sys.argv[1], sys.argv[2], sys.argv[3].encode()
NONCE = "n0nce1234abcd"


class H(http.server.BaseHTTPRequestHandler):
    def setup(self):
        open(notas, "a").write("connection\n")
        super().setup()

    def do_GET(self):
        open(notas, "a").write(self.path + "\n")
        u = urlparse(self.path)
        estado, cuerpo = 200, b"ok"
        if u.path == "/varno/challenge":
            cuerpo = NONCE.encode()
        elif u.path == "/varno/login":
            q = parse_qs(u.query)
            esperada = base64.b64encode(hmac.new(clave, NONCE.encode(), hashlib.sha1).digest()).decode()
            if q.get("nonce") != [NONCE] or q.get("proof") != [esperada]:
                estado, cuerpo = 403, b"refused"
        self.send_response(estado)
        self.send_header("Content-Length", str(len(cuerpo)))
        self.end_headers()
        self.wfile.write(cuerpo)

    def log_message(self, *a):
        pass


s = http.server.HTTPServer(("127.0.0.1", 0), H)
open(puerto + ".tmp", "w").write(str(s.server_address[1]))
os.rename(puerto + ".tmp", puerto)
s.serve_forever()
