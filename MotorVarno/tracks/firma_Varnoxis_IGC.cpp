/*
 * Computes and checks the G line that marks a file written by the system. Bytes enter a running
 * MD5 digest, by hand or through a file's write hook; Fin closes a copy of it with the built-in
 * constant and puts the tag in front. Checking repeats this over the same bytes and compares the
 * text.
 */
#include "MotorVarno/tracks/firma_Varnoxis_IGC.h"

#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"

const char* const kEtiquetaFirmaIGC = "GAA23DE96";
const char* const kEtiquetaFirmaIGCAntigua = "GAA23DE95";

namespace {

// The signing constant: the only place it is written. Files signed with another value do
// not verify. Never logged nor shown.
const char kConstanteFirmaIGC[] = "623574820776533883";

// The context comes by value, so finishing this copy leaves the caller's digest able to take more
// bytes.
DString Hex_Final(MD5Context c) {
  MD5Update(&c, reinterpret_cast<const unsigned char*>(kConstanteFirmaIGC),
            (unsigned)(sizeof kConstanteFirmaIGC - 1));
  unsigned char d[16];
  MD5Final(d, &c);
  static const char hex[] = "0123456789ABCDEF";
  char t[33];
  for (int i = 0; i < 16; i++) {
    t[2 * i] = hex[d[i] >> 4];
    t[2 * i + 1] = hex[d[i] & 15];
  }
  t[32] = 0;
  return DString(t);
}

// The digest text of a G record: after the tag, without the line breaks of a split one.
std::string Digest_De(const DString& g) {
  std::string r;
  const char* s = g.c_str();
  // Text shorter than the tag gives an empty digest, which cannot match 32 hex digits.
  if (std::strlen(s) < 9) return r;
  // Dropping every G is harmless to the digest, as hex digits stop at F; it removes the letter
  // that opens each continuation line.
  for (s += 9; *s; s++)
    if (!std::strchr("G\r\n\t ", *s)) r += *s;
  return r;
}

}  // namespace

void func_out_firma_IGC(void* datos, const void* bytes, int n) {
  if (datos && bytes && n > 0)
    static_cast<TDatosFirmaIGC_md5_FicheroQRB*>(datos)->Anyade(static_cast<const char*>(bytes), n);
}

void TDatosFirmaIGC_md5_FicheroQRB::ConnectToFitx(TFicheroQRB& f) {
  f.HookEscritura = func_out_firma_IGC;
  f.DatosHook = this;
}

// Both fields are cleared, so the file no longer points at an accumulator that may be gone.
void TDatosFirmaIGC_md5_FicheroQRB::DisconnectFitx(TFicheroQRB& f) {
  f.HookEscritura = nullptr;
  f.DatosHook = nullptr;
}

void TDatosFirmaIGC_md5_FicheroQRB::Anyade(const char* bytes, int n) {
  if (n > 0) MD5Update(&contexto, reinterpret_cast<const unsigned char*>(bytes), (unsigned)n);
}

void TDatosFirmaIGC_md5_FicheroQRB::Reset() { MD5Init(&contexto); }

DString TDatosFirmaIGC_md5_FicheroQRB::Fin() const {
  DString g(kEtiquetaFirmaIGC);
  g << Hex_Final(contexto);
  return g;
}

bool TFirmaVarnoIGC::EsFirma_Varnoxis(const DString& g) {
  return g.strncmp(kEtiquetaFirmaIGC, 9) == 0 || g.strncmp(kEtiquetaFirmaIGCAntigua, 9) == 0;
}

bool TFirmaVarnoIGC::Verifica_Firma(const TDatosFirmaIGC_md5_FicheroQRB& acumulado,
                                    const DString& g) {
  if (g.strncmp(kEtiquetaFirmaIGC, 9) != 0) return false;
  const DString calculado = acumulado.Fin();
  return Digest_De(g) == std::string(calculado.c_str() + 9);
}

bool TFirmaVarnoIGC::Verifica_Firma_Fichero(const void* bytes, int longitud, const DString& g) {
  if (longitud < 0 || (longitud > 0 && !bytes)) return false;
  TDatosFirmaIGC_md5_FicheroQRB a;
  a.Anyade(static_cast<const char*>(bytes), longitud);
  return Verifica_Firma(a, g);
}

// Text of 100 characters becomes 70, then a new line with G and the other 30. Up to 80 it stays
// whole, so the 41 characters of Fin are not split.
void TFirmaVarnoIGC::Firma_Fichero(void*, int, DString& g) {
  std::string s(g.c_str()), r;
  size_t i = 0;
  while (s.size() - i > 80) {  // 70 characters on the line and more than 10 after them
    r.append(s, i, 70);
    r += "\r\nG";
    i += 70;
  }
  r.append(s, i, std::string::npos);
  g = r.c_str();
}
