// Request signing over any address and text: percent-encoding keeps only unreserved bytes
// and decodes back to the text's UTF-8 bytes, the signature base is three encoded parts,
// and a signed request keeps the address it was given.
#include <cctype>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/internet/OAuth.h"
#include "ModulosComunes/texto/unicode_str.h"

namespace {

bool NoReservado(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Checks the encoded form (besides unreserved bytes, "/" when asked and "&" in a base
// string) and answers the bytes it stands for.
std::string Decodifica(const std::string& s, bool barra, bool amp = false) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    unsigned char c = (unsigned char)s[i];
    if (c == '%') {
      const std::string hex = "0123456789ABCDEF";
      FUZZ_CHECK(i + 2 < s.size() && hex.find(s[i + 1]) != std::string::npos && hex.find(s[i + 2]) != std::string::npos);
      out += (char)std::stoi(s.substr(i + 1, 2), nullptr, 16);
      i += 2;
    } else {
      if (!(NoReservado(c) || (barra && c == '/') || (amp && c == '&'))) varno_fuzz::Falla("reserved byte %02x left in '%s'", c, s.c_str());
      out += (char)c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DUString::default_codepage = 65001;
  if (size < 1) return 0;
  const std::string texto = varno_fuzz::Texto(data + 1, size - 1);
  const std::string sin_nulos = texto.substr(0, texto.find('\0'));
  const bool barra = data[0] & 1;

  DString t(sin_nulos.c_str());
  t.SetCodepage(65001);
  const std::string enc = OAuth::Codifica(t, barra).c_str();
  const std::string dec = Decodifica(enc, barra);
  if (dec != sin_nulos) varno_fuzz::Falla("encoding does not decode back: '%s' -> '%s'", sin_nulos.c_str(), enc.c_str());

  DString base_texto(sin_nulos.c_str());
  OAuth::CodecBaseString(base_texto);
  Decodifica(base_texto.c_str(), false, true);

  const char* metodo = (data[0] & 2) ? "POST" : "GET";
  const std::string base = OAuth::BaseFirma(metodo, sin_nulos.c_str()).c_str();
  const size_t a = base.find('&'), b = base.find('&', a == std::string::npos ? 0 : a + 1);
  FUZZ_CHECK(base.compare(0, a, metodo) == 0 && a != std::string::npos && b != std::string::npos);
  FUZZ_CHECK(base.find('&', b + 1) == std::string::npos);
  Decodifica(base.substr(a + 1, b - a - 1), false);
  Decodifica(base.substr(b + 1), false);

  OAuth o("clave", "secreto");
  if (data[0] & 4) o.SetToken("token", "secreto del token");
  DString url(sin_nulos.c_str());
  o.CompleteRequest(url, metodo, "0123456789abcdef0123456789abcdef", 1234567890);
  FUZZ_CHECK(std::string(url.c_str()).compare(0, sin_nulos.size(), sin_nulos) == 0);
  return 0;
}
