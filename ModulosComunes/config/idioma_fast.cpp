// "idioma.fst": the parsed texts of one language and mode variant, so later starts skip
// parsing the UTF-16 language file. Fixed-width little-endian fields; any damage makes the
// reader answer false and the caller parses the language file instead.
#include <cstdint>
#include <vector>

#include "ModulosComunes/config/idioma.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/unicode_str.h"

namespace {

const int32_t EtiquetaFast = 254;
const char* const MarcaFinal = "3.141592";

void PonI32(unsigned char* b, int32_t v) {
  uint32_t u = (uint32_t)v;
  for (int i = 0; i < 4; i++) b[i] = (unsigned char)(u >> (8 * i));
}

int32_t LeeI32(const unsigned char* b) {
  return (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) |
                   ((uint32_t)b[3] << 24));
}

bool GrabaTexto(TFicheroQRB& f, const DString& s) {
  int n = s.strlen();
  // The format's lengths are 16 bits: a longer text is cut so the cache stays readable.
  if (n > 32766) n = 32766;
  unsigned char b[2] = {(unsigned char)(n & 0xFF), (unsigned char)(n >> 8)};
  char cero = 0;
  return f.PonTokenBin(b, 2) && (n == 0 || f.PonTokenBin(s.c_str(), n)) && f.PonTokenBin(&cero, 1);
}

// Reads a length and length + 1 bytes straight into s; false on a damaged field. The file's
// size is taken once by the caller: asking the stream for it seeks and drops its buffer.
bool LeeTexto(TFicheroQRB& f, int64_t tam, DString& s, bool nulo_si_vacio) {
  unsigned char b[2];
  if (!f.LeeTokenBin(b, 2)) return false;
  int16_t L = (int16_t)(b[0] | (b[1] << 8));
  if (L < 0 || L + 1 > 32767) return false;
  if ((int64_t)L + 1 > tam - f.PosActual64()) return false;
  if (L == 0 && nulo_si_vacio) {
    char c;
    s.Deletea();
    return f.LeeTokenBin(&c, 1);
  }
  s.Incre_A(L + 1, false);
  char* p = s.Get_str();
  if (!f.LeeTokenBin(p, L + 1)) {
    p[0] = 0;
    return false;
  }
  p[L] = 0;
  return true;
}

}  // namespace

TStringNomFitx TIdiomaDef::Nombre_Fast() {
  TStringNomFitx n("idioma.fst");
  n.Set_Path_AppData();
  return n;
}

bool TIdiomaDef::Grava_Fast(DString& error) {
  TStringNomFitx nombre = Nombre_Fast();
  TFicheroQRB f;
  if (!f.Abre(nombre, mfEscritura | mfBinario | mfTemporal)) {
    error = "Error creating file: ";
    error << nombre;
    return false;
  }
  unsigned char cab[32];
  int32_t campos[8] = {EtiquetaFast, 0, 0, idioma, TFitxUtils::Tamanyo_Archivo_b(fichero),
                       variante, Idiomas.codepage_uso, secciones.Numero()};
  for (int i = 0; i < 8; i++) PonI32(cab + 4 * i, campos[i]);
  bool ok = f.PonTokenBin(cab, 32) && GrabaTexto(f, Idiomas.teclado);
  unsigned char flags[4];
  PonI32(flags, (Idiomas.codepage_forzado ? 1 : 0) | (Idiomas.derecha_izquierda ? 2 : 0));
  ok = ok && f.PonTokenBin(flags, 4);
  for (int s = 0; ok && s < secciones.Numero(); s++) {
    TIdiomaSeccion& sec = secciones[s];
    int n = 0;
    while (n < sec.Numero() && sec.Existe(n)) n++;
    if (n > 32767) n = 32767;
    unsigned char b[2] = {(unsigned char)(n & 0xFF), (unsigned char)(n >> 8)};
    ok = f.PonTokenBin(b, 2);
    for (int i = 0; ok && i < n; i++)
      ok = GrabaTexto(f, sec.Linea(i).texto) && GrabaTexto(f, sec.Linea(i).titulo);
  }
  ok = ok && GrabaTexto(f, DString(MarcaFinal));
  if (!f.CierraEx(ok) || !ok) {
    error = "Error creating file: ";
    error << nombre;
    return false;
  }
  return true;
}

// A damaged cache may have lengthened sections; the parse that follows must find the
// section sizes the language file gives, so a refused load drops the added entries.
static void Recorta(VectorP<TIdiomaSeccion>& secciones, const Vector<int>& antes) {
  for (int s = 0; s < secciones.Numero() && s < antes.Numero(); s++) {
    VectorQ<TIdiomaLinea>& l = secciones[s].lineas;
    while (l.Numero() > antes[s]) l.EliminaEx(l.Numero() - 1, true, true);
  }
}

bool TIdiomaDef::Lee_Fast(bool sin_comprobar) {
  TStringNomFitx nombre = Nombre_Fast();
  if (!TFitxUtils::Verifica_Existencia_Archivo(nombre)) return false;
  Vector<int> antes;
  for (int s = 0; s < secciones.Numero(); s++) {
    int n = secciones[s].Numero();
    antes.Anyade(n, -1);
  }
  bool ok = false;
  try {
    ok = Lee_Fast_Fichero(nombre, sin_comprobar);
  } catch (...) {
    ok = false;
  }
  if (!ok) Recorta(secciones, antes);
  return ok;
}

bool TIdiomaDef::Lee_Fast_Fichero(const TStringNomFitx& nombre, bool sin_comprobar) {
  {
    TFicheroQRB f;
    if (!f.Abre(nombre, mfLectura | mfBinario | mfCache)) return false;
    unsigned char cab[32];
    const int64_t tam = f.FileSize64();
    if (!f.LeeTokenBin(cab, 32)) return false;
    int32_t h[8];
    for (int i = 0; i < 8; i++) h[i] = LeeI32(cab + 4 * i);
    if (h[0] != EtiquetaFast) return false;
    DString teclado;
    if (!LeeTexto(f, tam, teclado, false)) return false;
    unsigned char fb[4];
    if (!f.LeeTokenBin(fb, 4)) return false;
    uint32_t flags = (uint32_t)LeeI32(fb);
    if (!sin_comprobar &&
        (h[4] != TFitxUtils::Tamanyo_Archivo_b(fichero) || h[3] != idioma || h[5] != variante ||
         h[7] != secciones.Numero()))
      return false;
    if (Idiomas.codepage_forzado) {
      if (h[6] != Idiomas.codepage_forzado) return false;
    } else if (flags & 1) {
      return false;
    }
    if (h[6] != 0 && !TIdiomaIdiomas::CodepageConocido(h[6])) return false;
    // The language list and the program's code page change only once the whole file was
    // accepted: a damaged cache that is refused leaves them as they were.
    std::vector<int> leidas;
    for (int s = 0; s < secciones.Numero(); s++) {
      TIdiomaSeccion& sec = secciones[s];
      unsigned char b[2];
      if (!f.LeeTokenBin(b, 2)) return false;
      int16_t n = (int16_t)(b[0] | (b[1] << 8));
      if (n < 0) return false;
      leidas.push_back(n);
      sec.lineas.Num_Maximo(n, true);
      for (int i = 0; i < n; i++) {
        if (!sec.Existe(i)) {
          if (i < sec.Numero())
            sec.lineas.Anyade(*new TIdiomaLinea, i);
          else
            sec.lineas.Anyade();
        }
        TIdiomaLinea& e = sec.Linea(i);
        if (!LeeTexto(f, tam, e.texto, false) || !LeeTexto(f, tam, e.titulo, true)) return false;
      }
    }
    DString marca;
    if (!LeeTexto(f, tam, marca, false) || !(marca == MarcaFinal)) return false;
    Idiomas.teclado = teclado;
    Idiomas.teclado.SetCodepage(65001);
    Idiomas.Olvida_Teclado();
    Idiomas.derecha_izquierda = (flags & 2) != 0;
    Idiomas.codepage_uso = h[6];
    if (h[6] != 0) {
      DUString::default_codepage = h[6];
      // The texts just read are in that code page.
      for (int s = 0; s < secciones.Numero() && s < (int)leidas.size(); s++)
        for (int i = 0; i < leidas[(size_t)s]; i++) {
          TIdiomaLinea& e = secciones[s].Linea(i);
          if (!e.texto.Es_Null()) e.texto.SetCodepage(h[6]);
          if (!e.titulo.Es_Null()) e.titulo.SetCodepage(h[6]);
        }
    }
    return true;
  }
}

bool TIdiomaIdiomas::CodepageConocido(int cp) {
  if (cp == 65001) return true;
  if (CodePageHelper && CodePageHelper->CodepagePropio(cp) >= 0) return true;
  return cp == 874 || (cp >= 1250 && cp <= 1258);
}
