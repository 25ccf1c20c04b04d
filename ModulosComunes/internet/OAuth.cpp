// OAuth 1.0 query-string signing. The base string is built from the request as the server will
// see it (parameters decoded, encoded again, sorted), so names with accents, "~" or a
// caller's parameter that sorts after "oauth_" still sign as the server checks them.
#include "ModulosComunes/internet/OAuth.h"

#include "pda/Linux/Linux_Utilities.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/codecs/SHA1.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

const char hex_mayus[] = "0123456789ABCDEF";

bool NoReservado(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// The bytes of text in UTF-8.
std::string Utf8(const DString& text) {
  if (text.GetCodepage() == 65001) return std::string(text.c_str());
  DString u(text);
  u.ChangeCodepage(65001);
  return std::string(u.c_str());
}

std::string Codifica(const std::string& bytes, bool keep_slash) {
  return Linux_Codifica_Porcentaje(bytes.c_str(), keep_slash ? "-._~/" : "-._~");
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A query name or value as form encoding reads it: "+" is a blank, "%XX" a byte.
std::string Decodifica(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '+') {
      r += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && ValorHex(s[i + 1]) >= 0 && ValorHex(s[i + 2]) >= 0) {
      r += (char)(ValorHex(s[i + 1]) * 16 + ValorHex(s[i + 2]));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
  return s;
}

// Scheme and host lower-cased, the scheme's default port dropped, "/" for an empty path;
// user information, query and fragment are not part of it.
std::string DireccionBase(const std::string& url) {
  size_t fin = url.find_first_of("?#");
  std::string dir = url.substr(0, fin);
  size_t sep = dir.find("://");
  if (sep == std::string::npos) return dir;
  const std::string esquema = Minusculas(dir.substr(0, sep));
  const size_t ini_host = sep + 3;
  size_t ini_ruta = dir.find('/', ini_host);
  std::string autoridad = dir.substr(ini_host, ini_ruta == std::string::npos ? std::string::npos : ini_ruta - ini_host);
  std::string ruta = ini_ruta == std::string::npos ? "/" : dir.substr(ini_ruta);
  size_t arroba = autoridad.rfind('@');
  if (arroba != std::string::npos) autoridad = autoridad.substr(arroba + 1);
  autoridad = Minusculas(autoridad);
  size_t dos_puntos = autoridad.rfind(':');
  if (dos_puntos != std::string::npos && autoridad.find(']', dos_puntos) == std::string::npos) {
    const std::string puerto = autoridad.substr(dos_puntos + 1);
    if (puerto.empty() || (esquema == "http" && puerto == "80") || (esquema == "https" && puerto == "443"))
      autoridad = autoridad.substr(0, dos_puntos);
  }
  return esquema + "://" + autoridad + ruta;
}

}  // namespace

OAuth::OAuth(const char* key, const char* secret) {
  clave_consumidor = key ? key : "";
  secreto_consumidor = secret ? secret : "";
}

OAuth::~OAuth() {
  // Secrets do not outlive the object in freed memory.
  for (DString* s : {&secreto_consumidor, &secreto_token})
    if (char* p = s->Get_str()) std::memset(p, 0, std::strlen(p));
}

void OAuth::SetToken(const char* t, const char* secret) {
  token = t ? t : "";
  secreto_token = secret ? secret : "";
}

DString OAuth::Codifica(const DString& text, bool keep_slash) {
  DString r(::Codifica(Utf8(text), keep_slash).c_str());
  r.SetCodepage(65001);
  return r;
}

void OAuth::CodecBaseString(DString& text) {
  const std::string u = Utf8(text);
  std::string r;
  r.reserve(u.size() * 3);
  for (unsigned char c : u) {
    if (c == '?') {
      r += '&';
    } else if (NoReservado(c)) {
      r += (char)c;
    } else {
      r += '%';
      r += hex_mayus[c >> 4];
      r += hex_mayus[c & 15];
    }
  }
  text = r.c_str();
  text.SetCodepage(65001);
}

DString OAuth::BaseFirma(const char* method, const char* url) {
  const std::string u = url ? url : "";
  std::vector<std::pair<std::string, std::string>> params;
  size_t q = u.find('?');
  if (q != std::string::npos) {
    const std::string query = u.substr(q + 1, u.find('#', q) == std::string::npos ? std::string::npos : u.find('#', q) - q - 1);
    size_t i = 0;
    while (i <= query.size()) {
      size_t fin = query.find('&', i);
      if (fin == std::string::npos) fin = query.size();
      const std::string par = query.substr(i, fin - i);
      if (!par.empty()) {
        size_t igual = par.find('=');
        std::string nombre = Decodifica(par.substr(0, igual));
        std::string valor = igual == std::string::npos ? "" : Decodifica(par.substr(igual + 1));
        // The signature is not part of what it signs.
        if (nombre != "oauth_signature") params.emplace_back(::Codifica(nombre, false), ::Codifica(valor, false));
      }
      i = fin + 1;
    }
  }
  std::sort(params.begin(), params.end());
  std::string normal;
  for (const auto& p : params) {
    if (!normal.empty()) normal += '&';
    normal += p.first + "=" + p.second;
  }
  std::string metodo = method ? method : "";
  for (char& c : metodo)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  // Each part has no "?" left but the two separators, so the one rewrite encodes them all.
  DString base((metodo + "?" + DireccionBase(q == std::string::npos ? u : u.substr(0, q)) + "?" + normal).c_str());
  base.SetCodepage(65001);
  CodecBaseString(base);
  return base;
}

DString OAuth::Nonce() {
  unsigned char b[16];
  if (!Linux_BytesAleatorios(b, sizeof b)) {
    // The kernel's source did not answer; the library's device is the next best unguessable one.
    std::random_device rd;
    for (size_t i = 0; i < sizeof b; i += 4) {
      unsigned v = rd();
      for (int k = 0; k < 4; k++) b[i + k] = (unsigned char)(v >> (8 * k));
    }
  }
  DString r;
  for (unsigned char c : b) r << hex_mayus[c >> 4] << hex_mayus[c & 15];
  return r;
}

void OAuth::CompleteRequest(DString& url, const char* method) {
  CompleteRequest(url, method, Nonce().c_str(), (int64_t)std::time(nullptr));
}

void OAuth::CompleteRequest(DString& url, const char* method, const char* nonce, int64_t timestamp) {
  url << "oauth_consumer_key=" << Codifica(clave_consumidor, false);
  url << "&oauth_nonce=" << Codifica(DString(nonce ? nonce : ""), false);
  const bool firma = secreto_token.strlen() > 0;
  if (firma) url << "&oauth_signature_method=HMAC-SHA1";
  url << "&oauth_timestamp=" << (long long)timestamp;
  if (token.strlen()) url << "&oauth_token=" << Codifica(token, false);
  url << "&oauth_version=1.0";
  if (!firma) return;

  DString base = BaseFirma(method, Utf8(url).c_str());
  // The key is the two secrets, each encoded, joined by "&".
  DString clave;
  clave << Codifica(secreto_consumidor, false) << '&' << Codifica(secreto_token, false);
  DString signature;
  SHA1::ToString(clave, base.c_str(), base.strlen(), signature);
  if (char* p = clave.Get_str()) std::memset(p, 0, std::strlen(p));
  // Base64's "/" is a plain path character to the server; "+" and "=" must be encoded.
  url << "&oauth_signature=" << Codifica(signature, true);
}
