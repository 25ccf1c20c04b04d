#include "ModulosComunes/internet/OAuth.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

std::string Hex(const std::string& s) {
  static const char dig[] = "0123456789abcdef";
  std::string r;
  for (unsigned char b : s) {
    r += dig[b >> 4];
    r += dig[b & 15];
  }
  return r;
}

std::string DecodificaFirma(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '%' && i + 2 < s.size()) {
      r += (char)std::stoi(s.substr(i + 1, 2), nullptr, 16);
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

struct Caso {
  std::string ck, cs, tk, ts, method, url, nonce;
  long long timestamp;
};

// Signatures of python3-oauthlib for the same requests, nonces and timestamps.
TEST(OAuthOracle, SignaturesAgreeWithOauthlib) {
  if (varno_test::Run(std::string(varno_test::Python()) + " -c 'import oauthlib'").status != 0)
    GTEST_SKIP() << "python3-oauthlib not installed";
  std::vector<Caso> casos = {
      {"ckey", "csecret", "tok", "tsecret", "GET", "https://api.example.com/0/account/info?", "n1", 1300000000},
      // Accented file name in the path and in a parameter, sent as UTF-8.
      {"ckey", "csecret", "tok", "tsecret", "POST",
       "https://api-content.example.com/0/files/dropbox/?file=Ruta%20%C3%A9t%C3%A9%20%C3%B1.gpx&", "n2", 1300000001},
      {"ckey", "csecret", "tok", "tsecret", "GET",
       "https://api-content.example.com/0/files/dropbox/Carpeta%20%C3%81/%C3%BC~x.trk?", "n3", 1300000002},
      // "+" and "&" inside values, "~" that stays as it is, a parameter sorting after "oauth_".
      {"ckey", "csecret", "tok", "tsecret", "GET",
       "https://api.example.com/0/token?email=a%2Bb%40c.d&password=p%26w~d%3D&", "n4", 1300000003},
      {"ckey", "csecret", "tok", "tsecret", "GET", "https://api.example.com/0/metadata?path=%2Fa%2Fb&list=true&",
       "n5", 1300000004},
      // Host case, default and other ports; secrets and token with characters to encode.
      {"c k~", "s&e=c+r", "t/k", "s%e\xC3\xA9", "GET", "HTTPS://API.Example.com:443/0/x?", "n6", 1300000005},
      {"ckey", "csecret", "tok", "tsecret", "POST", "http://127.0.0.1:8080/0/x?a=1&a=0&", "n7", 1300000006},
  };
  // Random names of letters, digits, blanks, marks and accented letters.
  std::mt19937 rng(5849);
  const std::vector<std::string> piezas = {"a", "Z", "7", " ", "-", ".", "_", "~", "+", "&", "=", "/", "%",
                                           "\xC3\xA9", "\xC3\xB1", "\xE2\x82\xAC", "(", "'", "*"};
  for (int i = 0; i < 40; i++) {
    std::string nombre;
    for (int k = rng() % 12 + 1; k > 0; k--) nombre += piezas[rng() % piezas.size()];
    DString n(nombre.c_str());
    n.SetCodepage(65001);
    casos.push_back({"ckey", "csecret", "tok", "tsecret", i % 2 ? "GET" : "POST",
                     std::string("https://api-content.example.com/0/files/dropbox") +
                         OAuth::Codifica(DString(("/" + nombre).c_str()), true).c_str() + "?file=" +
                         OAuth::Codifica(n, false).c_str() + "&",
                     "r" + std::to_string(i), 1400000000 + i});
  }

  varno_test::TempDir dir;
  std::ostringstream lista;
  std::vector<std::string> nuestras;
  for (const Caso& c : casos) {
    OAuth auth(c.ck.c_str(), c.cs.c_str());
    auth.SetToken(c.tk.c_str(), c.ts.c_str());
    DString url(c.url.c_str());
    auth.CompleteRequest(url, c.method.c_str(), c.nonce.c_str(), c.timestamp);
    const std::string u = url.c_str();
    const size_t p = u.find("&oauth_signature=");
    ASSERT_NE(p, std::string::npos);
    nuestras.push_back(DecodificaFirma(u.substr(p + 17)));
    // The address oauthlib signs: the caller's part without its trailing separator.
    std::string base = c.url.substr(0, c.url.size() - 1);
    lista << Hex(c.ck) << ' ' << Hex(c.cs) << ' ' << Hex(c.tk) << ' ' << Hex(c.ts) << ' ' << c.method << ' '
          << Hex(base) << ' ' << c.nonce << ' ' << c.timestamp << '\n';
  }
  varno_test::WriteFile(dir.file("casos.txt"), lista.str());
  varno_test::WriteFile(
      dir.file("firma.py"),
      "import sys\n"
      "from urllib.parse import urlparse, parse_qs\n"
      "from oauthlib.oauth1 import Client, SIGNATURE_TYPE_QUERY\n"
      "h = lambda x: bytes.fromhex(x).decode('utf-8')\n"
      "for line in open(sys.argv[1]):\n"
      "    ck, cs, tk, ts, m, url, nonce, t = line.split()\n"
      "    c = Client(h(ck), client_secret=h(cs), resource_owner_key=h(tk), resource_owner_secret=h(ts),\n"
      "               signature_type=SIGNATURE_TYPE_QUERY, nonce=nonce, timestamp=t)\n"
      "    uri, _, _ = c.sign(h(url), http_method=m)\n"
      "    print(parse_qs(urlparse(uri).query)['oauth_signature'][0])\n");
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " '" + dir.file("firma.py") +
                                            "' '" + dir.file("casos.txt") + "'");
  ASSERT_EQ(r.status, 0);
  std::istringstream salida(r.output);
  for (size_t i = 0; i < casos.size(); i++) {
    std::string esperada;
    ASSERT_TRUE(std::getline(salida, esperada)) << "no answer for case " << i;
    EXPECT_EQ(nuestras[i], esperada) << casos[i].method << ' ' << casos[i].url;
  }
}

}  // namespace
