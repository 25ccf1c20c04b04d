#include "ModulosComunes/config/DiccionarioQRB.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/unicode_str.h"

void TDiccionarioQRB::Lee_Lineas(const DString& texto, const char* separadores) {
  Vacia(true);
  Vector<DString> lineas;
  const char* seps = separadores ? separadores : "\r\n";
  // The split keeps a leading separator in the first line, where it would become part of the
  // first key: blank lines at the start are passed over here.
  DString resto(texto);
  int inicio = 0;
  while (inicio < resto.strlen() && std::strchr(seps, resto.c_str()[inicio])) inicio++;
  if (inicio) resto = texto.SubString(inicio, texto.strlen());
  resto.Separa_En_Palabras(seps, lineas, -1, false, texto.f_codepageC());
  DString clave, valor;
  for (int i = 0; i < lineas.Numero(); i++) {
    if (!lineas.Existe(i) || !lineas[i].Separa_Por_Asignacion(clave, valor)) continue;
    clave.Saca_EspaciosTabs_AntesDespues();
    if (!clave.strlen()) continue;
    TItemDicc* item = new TItemDicc;
    item->clave = clave;
    item->valor = valor;
    Anyade(*item);
  }
}

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool UTF8_Valido(const unsigned char* s, size_t n) {
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      i++;
      continue;
    }
    size_t k;
    uint32_t v;
    if (c >= 0xC2 && c <= 0xDF) k = 1, v = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) k = 2, v = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) k = 3, v = c & 0x07;
    else return false;
    if (i + k >= n) return false;
    for (size_t j = 1; j <= k; j++) {
      if ((s[i + j] & 0xC0) != 0x80) return false;
      v = (v << 6) | (s[i + j] & 0x3F);
    }
    if ((k == 2 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) || (k == 3 && (v < 0x10000 || v > 0x10FFFF)))
      return false;
    i += k + 1;
  }
  return true;
}

}  // namespace

bool TDiccionarioQRB::LeeFitx(const TStringNomFitx& fichero, DString& error, bool utf8_sin_marca) {
  TFicheroQRB f;
  if (!f.Abre(fichero, utf8_sin_marca ? (mfLectura | mfBinario) : (mfLectura | mfTexto), nullptr)) {
    const char* defecto = "Cannot open file %s";
    DString fmt = Texto_Lengua("E", 50, defecto);
    error.Dsprintf_Verificado("s", defecto, fmt.c_str(), fichero.c_str());
    return false;
  }
  DString texto;
  f.Lee_Todo_Str(texto);
  f.Cierra();
  if (utf8_sin_marca) {
    const unsigned char* b = (const unsigned char*)texto.c_str();
    size_t n = (size_t)texto.strlen();
    int cp = 1252;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
      texto = DString(texto.c_str() + 3);
      cp = 65001;
    } else if (UTF8_Valido(b, n)) {
      cp = 65001;
    }
    texto.SetCodepage(cp);
    if (cp != DUString::default_codepage) texto.ChangeCodepage(DUString::default_codepage);
  }
  Lee_Lineas(texto, nullptr);
  return true;
}

const TItemDicc* TDiccionarioQRB::Busca(const char* clave) const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && VectorP<TItemDicc>::operator[](i).clave.Strcmp(clave) == 0)
      return &VectorP<TItemDicc>::operator[](i);
  return nullptr;
}

bool TDiccionarioQRB::SetItem(const char* clave, const char* valor) {
  if (const TItemDicc* e = Busca(clave)) {
    const_cast<TItemDicc*>(e)->valor = valor ? valor : "";
    return true;
  }
  if (!valor || !*valor) return false;
  TItemDicc* item = new TItemDicc;
  item->clave = clave ? clave : "";
  item->clave.Saca_EspaciosTabs_AntesDespues();
  item->valor = valor;
  Anyade(*item);
  return true;
}

bool TDiccionarioQRB::BuscaItem(const char* clave, DString& valor) const {
  const TItemDicc* e = Busca(clave);
  if (!e) return false;
  valor = e->valor;
  return true;
}

DString TDiccionarioQRB::operator[](const char* clave) const {
  const TItemDicc* e = Busca(clave);
  return e ? DString(e->valor) : DString("");
}

void TDiccionarioQRB::ListItems(DString& prefijo, DString& raiz, Vector<DString>& lista,
                                int primero, int ultimo) {
  for (int n = primero; n <= ultimo; n++) {
    DString clave(raiz);
    clave << n;
    const TItemDicc* e = Busca(clave.c_str());
    if (!e || !e->valor.strlen()) return;
    DString v(prefijo);
    v << e->valor;
    lista.Anyade(v);
  }
}

void TDiccionarioQRB::Saca_EspaciosTabs_AntesDespues() {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) VectorP<TItemDicc>::operator[](i).valor.Saca_EspaciosTabs_AntesDespues();
}
