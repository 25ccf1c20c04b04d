#include "ModulosComunes/internet/OAuth.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "ModulosComunes/codecs/SHA1.h"

namespace {

// name=value pairs of the query, in the order they stand.
std::vector<std::pair<std::string, std::string>> Query(const std::string& url) {
  std::vector<std::pair<std::string, std::string>> r;
  size_t i = url.find('?') + 1;
  while (i < url.size()) {
    size_t fin = url.find('&', i);
    if (fin == std::string::npos) fin = url.size();
    std::string par = url.substr(i, fin - i);
    size_t igual = par.find('=');
    r.emplace_back(par.substr(0, igual), igual == std::string::npos ? "" : par.substr(igual + 1));
    i = fin + 1;
  }
  return r;
}

std::string Valor(const std::string& url, const std::string& nombre) {
  for (const auto& p : Query(url))
    if (p.first == nombre) return p.second;
  return "<none>";
}

TEST(OAuth, BeforeLoginTheRequestIsNotSigned) {
  OAuth auth("ckey", "csecret");
  DString url("https://api.example.com/0/token?email=a%40b.c&");
  const long long antes = (long long)std::time(nullptr);
  auth.CompleteRequest(url, "GET");
  const std::string u = url.c_str();
  EXPECT_EQ(u.rfind("&oauth_version=1.0"), u.size() - 18) << u;
  EXPECT_EQ(u.find("oauth_signature"), std::string::npos) << u;
  EXPECT_EQ(u.find("oauth_token"), std::string::npos) << u;
  EXPECT_EQ(u.find("https://api.example.com/0/token?email=a%40b.c&oauth_consumer_key=ckey&oauth_nonce="), 0u) << u;
  const long long ts = std::stoll(Valor(u, "oauth_timestamp"));
  EXPECT_GE(ts, antes);
  EXPECT_LE(ts, (long long)std::time(nullptr));

  // The nonce: 128 random bits in hexadecimal, new for every request.
  const std::string n1 = Valor(u, "oauth_nonce");
  DString otra("https://h/?");
  auth.CompleteRequest(otra, "GET");
  const std::string n2 = Valor(otra.c_str(), "oauth_nonce");
  EXPECT_EQ(n1.size(), 32u);
  EXPECT_EQ(n1.find_first_not_of("0123456789ABCDEF"), std::string::npos) << n1;
  EXPECT_NE(n1, n2);
}

TEST(OAuth, AfterLoginParametersComeInOrderAndAreSigned) {
  OAuth auth("ckey", "csecret");
  auth.SetToken("tok en", "tsecret");
  DString url("https://api.example.com/0/account/info?");
  auth.CompleteRequest(url, "GET", "abc", 1300000000);
  const auto q = Query(url.c_str());
  const std::vector<std::string> orden = {"oauth_consumer_key", "oauth_nonce", "oauth_signature_method",
                                          "oauth_timestamp", "oauth_token", "oauth_version",
                                          "oauth_signature"};
  ASSERT_EQ(q.size(), orden.size()) << url.c_str();
  for (size_t i = 0; i < orden.size(); i++) EXPECT_EQ(q[i].first, orden[i]);
  EXPECT_EQ(q[2].second, "HMAC-SHA1");
  EXPECT_EQ(q[3].second, "1300000000");
  EXPECT_EQ(q[4].second, "tok%20en");
  EXPECT_EQ(q[5].second, "1.0");
}

TEST(OAuth, CodecBaseStringEncodesAsTheSignatureBaseNeeds) {
  struct Case {
    const char* in;
    int codepage;
    const char* out;
  };
  const Case cases[] = {
      {"GET?https://api.example.com/0/x?a=1&b=2", 65001,
       "GET&https%3A%2F%2Fapi.example.com%2F0%2Fx&a%3D1%26b%3D2"},
      // Unreserved characters stay, "~" included; a "%" of an encoded value is encoded again.
      {"a-b.c_d~e", 65001, "a-b.c_d~e"},
      {"x=%C3%A9 +", 65001, "x%3D%25C3%25A9%20%2B"},
      // Accented letters are encoded as UTF-8 whatever the text's code page.
      {"\xC3\xA9t\xC3\xA9", 65001, "%C3%A9t%C3%A9"},
      {"\xE9t\xE9", 1252, "%C3%A9t%C3%A9"},
  };
  for (const Case& c : cases) {
    DString t(c.in);
    t.SetCodepage(c.codepage);
    OAuth::CodecBaseString(t);
    EXPECT_STREQ(t.c_str(), c.out) << c.in;
  }
}

TEST(OAuth, BaseStringNormalisesAddressAndParameters) {
  struct Case {
    const char* method;
    const char* url;
    const char* base;
  };
  const Case cases[] = {
      // Parameters sorted by name, then value, whatever their order in the address.
      {"get", "https://h.example/p?z=1&oauth_nonce=n&path=%2Fa&a=2&a=1",
       "GET&https%3A%2F%2Fh.example%2Fp&a%3D1%26a%3D2%26oauth_nonce%3Dn%26path%3D%252Fa%26z%3D1"},
      // Scheme and host lower-cased, default ports dropped, others kept, "/" for no path.
      {"POST", "HTTPS://Api.Example.COM:443/0/Files?", "POST&https%3A%2F%2Fapi.example.com%2F0%2FFiles&"},
      {"GET", "http://h:80", "GET&http%3A%2F%2Fh%2F&"},
      {"GET", "http://h:8080/x?", "GET&http%3A%2F%2Fh%3A8080%2Fx&"},
      // A raw "/", "~", a "+" (a blank in a query) and a raw accented name all end up in
      // their encoded form; the signature itself is left out.
      {"GET", "https://h/f?file=a/b~c+d&n=\xC3\xA9&oauth_signature=xyz",
       "GET&https%3A%2F%2Fh%2Ff&file%3Da%252Fb~c%2520d%26n%3D%25C3%25A9"},
  };
  for (const Case& c : cases) EXPECT_STREQ(OAuth::BaseFirma(c.method, c.url).c_str(), c.base) << c.url;
}

TEST(OAuth, SignatureIsSentUrlEncodedAndVerifies) {
  OAuth auth("ckey", "c&s");
  auth.SetToken("tok", "t~s");
  // Timestamps until the signature holds each of Base64's special characters.
  bool visto_mas = false, visto_barra = false;
  for (int ts = 0; ts < 400 && !(visto_mas && visto_barra); ts++) {
    DString url("https://h.example/0/files/dropbox/?file=r%C3%A9sum%C3%A9.gpx&");
    auth.CompleteRequest(url, "POST", "nonce", ts);
    const std::string u = url.c_str();
    std::string enviado = Valor(u, "oauth_signature");
    // "=" and "+" must be encoded, "/" may stand.
    ASSERT_EQ(enviado.find_first_of("+="), std::string::npos) << enviado;
    ASSERT_EQ(enviado.size() >= 3 ? enviado.substr(enviado.size() - 3) : "", "%3D");
    std::string firma;
    for (size_t i = 0; i < enviado.size(); i++) {
      if (enviado.compare(i, 3, "%2B") == 0) {
        firma += '+';
        visto_mas = true;
        i += 2;
      } else if (enviado.compare(i, 3, "%3D") == 0) {
        firma += '=';
        i += 2;
      } else {
        if (enviado[i] == '/') visto_barra = true;
        firma += enviado[i];
      }
    }
    // The key is both secrets encoded and joined by "&".
    DString key("c%26s&t~s");
    DString base = OAuth::BaseFirma("POST", u.substr(0, u.find("&oauth_signature=")).c_str());
    DString esperada;
    SHA1::ToString(key, base.c_str(), base.strlen(), esperada);
    ASSERT_EQ(firma, esperada.c_str()) << u;
  }
  EXPECT_TRUE(visto_mas);
  EXPECT_TRUE(visto_barra);
}

TEST(OAuth, EncodesTextsAsUtf8) {
  struct Case {
    const char* in;
    int codepage;
    bool slash;
    const char* out;
  };
  const Case cases[] = {
      {"/Mis rutas/ruta 1.gpx", 65001, true, "/Mis%20rutas/ruta%201.gpx"},
      {"a+b@c.d", 65001, false, "a%2Bb%40c.d"},
      {"p&ss=w/~", 65001, false, "p%26ss%3Dw%2F~"},
      {"\xE9", 1252, false, "%C3%A9"},
      {"\xC3\xA9", 65001, true, "%C3%A9"},
  };
  for (const Case& c : cases) {
    DString t(c.in);
    t.SetCodepage(c.codepage);
    EXPECT_STREQ(OAuth::Codifica(t, c.slash).c_str(), c.out) << c.in;
  }
}

}  // namespace
