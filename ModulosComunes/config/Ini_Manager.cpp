// Ini-file store: the file's own text indexed by offsets, edited in place, flushed safely.
#include "ModulosComunes/config/Ini_Manager.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

inline bool EsFinLinea(char c) { return c == '\r' || c == '\n'; }

// Length of the line starting at p, up to its first CR or LF or the end.
int LongLinea(const char* p) {
  int n = 0;
  while (p[n] && !EsFinLinea(p[n])) n++;
  return n;
}

// A value must stay on its line: CR and LF would cut it and leave a stray line behind
// that the index does not know and that the next start would read as a key of its own.
DString ValorEnUnaLinea(const char* value) {
  DString v(value ? value : "");
  v.Sustituye('\r', (char)254);
  v.Sustituye('\n', (char)255);
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TTablaIni

TSeccionIni* TTablaIni::Busca_Seccion(const char* seccion) {
  for (int i = 0; i < secciones.Numero(); i++)
    if (secciones[i].nombre == seccion) return &secciones[i];
  return nullptr;
}

int TTablaIni::Busca_Clave(TSeccionIni& s, const char* key) const {
  const char* t = texto.c_str();
  size_t lk = std::strlen(key);
  for (int i = 0; i < s.claves.Numero(); i++) {
    int p = s.claves[i];
    if (std::strncmp(t + p, key, lk) != 0) continue;
    const char* q = t + p + lk;
    while (*q == ' ') q++;
    if (*q == '=') return p;
  }
  return -1;
}

void TTablaIni::Valor_Linea(int pos, const char* key, DString& out) const {
  const char* q = texto.c_str() + pos + std::strlen(key);
  while (*q == ' ') q++;
  q++;  // the "="
  while (*q == ' ') q++;
  DString v;
  v.strncpy(q, LongLinea(q));
  v.SetCodepage(texto.f_codepageC());
  out = v;
}

void TTablaIni::Desplaza(int desde, int diff) {
  for (int i = 0; i < secciones.Numero(); i++) {
    TSeccionIni& s = secciones[i];
    if (s.pos_linea >= desde) s.pos_linea += diff;
    for (int k = 0; k < s.claves.Numero(); k++)
      if (s.claves[k] >= desde) s.claves[k] += diff;
  }
}

void TTablaIni::Vacia() {
  texto = "";
  secciones.Vacia(true);
}

// ---------------------------------------------------------------------------------------------
// TIniManager

TIniManager::TIniManager() { ultimo_flush.Set_Ahora(); }

TIniManager::~TIniManager() { Flush(); }

void TIniManager::Trata_Linea(TTablaIni& t, int ini, int len) {
  const char* p = t.texto.c_str() + ini;
  if (p[0] == ';') return;
  if (p[0] == '[') {
    const char* fin = static_cast<const char*>(std::memchr(p, ']', (size_t)len));
    if (!fin) return;
    TSeccionIni* s = new TSeccionIni;
    s->nombre.strncpy(p + 1, (int)(fin - p - 1));
    s->pos_linea = ini;
    t.secciones.Anyade(*s);
    return;
  }
  if (len < 2 || !std::memchr(p + 1, '=', (size_t)len - 1)) return;
  // Key lines before the first section belong to none and are never found.
  if (t.secciones.Numero() == 0) return;
  t.secciones[t.secciones.Numero() - 1].claves.Anyade(ini, -1);
}

bool TIniManager::Lee_Ini(TFicheroQRB& f, TTablaIni& t) {
  DString leido;
  f.Lee_Todo_Str(leido);
  int cp = leido.f_codepageC();
  const char* s = leido.c_str();
  int n = leido.strlen();

  // Runs of more than four line-end characters keep their first four.
  std::string out;
  out.reserve((size_t)n + 2);
  int racha = 0;
  for (int i = 0; i < n; i++) {
    char c = s[i];
    if (EsFinLinea(c)) {
      if (racha < 4) out.push_back(c);
      racha++;
    } else {
      racha = 0;
      out.push_back(c);
    }
  }
  bool acortado = racha > 4;
  if (!out.empty() && !EsFinLinea(out.back())) out += "\r\n";

  t.Vacia();
  t.texto = out.c_str();
  t.texto.SetCodepage(cp);
  const char* p = t.texto.c_str();
  int total = (int)out.size();
  int inicio = 0;
  for (int i = 0; i < total; i++) {
    if (!EsFinLinea(p[i])) continue;
    if (i > inicio) Trata_Linea(t, inicio, i - inicio);
    inicio = i + 1;
  }
  return acortado;
}

bool TIniManager::Abre(const char* name, const char* alternative) {
  TCriticalSectionQRBEntra guard(seccion);
  nombre = name ? name : "";
  principal.Vacia();
  defecto.Vacia();

  // The installation's table: same name, extension "default", in the program folder.
  TFicheroQRB fdef;
  bool hayDefecto = false;
  TStringNomFitx nomDef(nombre);
  nomDef.Cambia_Ext("default");
  if (nomDef.Set_Path_Exe()) hayDefecto = fdef.Abre(nomDef, mfLectura | mfTexto);

  TFicheroQRB f;
  TFicheroQRB falt;
  TFicheroQRB* leer = nullptr;
  if (f.Abre(TStringNomFitx(nombre), mfLectura | mfTexto)) {
    leer = &f;
    // Settings may hold secrets: a file made by an older build is narrowed to its owner.
    Linux_FijaPrivado(nombre.c_str());
  } else if (alternative && *alternative &&
             falt.Abre(TStringNomFitx(alternative), mfLectura | mfTexto)) {
    leer = &falt;
    modificado = true;
  } else {
    Linux_PreparaFicheroPrivado(nombre.c_str());
    f.Abre(TStringNomFitx(nombre), mfEscritura | mfTexto);
  }
  if (leer && Lee_Ini(*leer, principal)) modificado = true;
  if (hayDefecto) Lee_Ini(fdef, defecto);
  return true;
}

bool TIniManager::SetByDefault(const char* name, const char* alternative) {
  {
    TCriticalSectionQRBEntra guard(seccion);
    if (name) std::remove(name);
    modificado = false;
  }
  return Abre(name, alternative);
}

bool TIniManager::GetPrivateProfileString2(DString& out, const char* section, const char* key) {
  if (!section || !key) return false;
  TCriticalSectionQRBEntra guard(seccion);
  TTablaIni* tablas[2] = {&principal, &defecto};
  for (TTablaIni* t : tablas) {
    TSeccionIni* s = t->Busca_Seccion(section);
    if (!s) continue;
    int p = t->Busca_Clave(*s, key);
    if (p < 0) continue;
    t->Valor_Linea(p, key, out);
    return true;
  }
  return false;
}

void TIniManager::WritePrivateProfileString2(const char* section, const char* key,
                                             const char* value) {
  if (!section || !key) return;
  TCriticalSectionQRBEntra guard(seccion);
  DString v = ValorEnUnaLinea(value);
  DString linea;
  linea << key << "=" << v;

  TTablaIni& t = principal;
  TSeccionIni* s = t.Busca_Seccion(section);
  if (!s) {
    s = new TSeccionIni;
    s->nombre = section;
    s->pos_linea = t.texto.strlen();
    t.secciones.Anyade(*s);
    t.texto << "[" << section << "]\r\n";
    s->claves.Anyade(t.texto.strlen(), -1);
    t.texto << linea << "\r\n";
    TeModifique();
    return;
  }
  int p = t.Busca_Clave(*s, key);
  if (p < 0) {
    // A new key goes right after the section's lines: before the next section's "[" line.
    int idx = 0;
    while (&t.secciones[idx] != s) idx++;
    linea << "\r\n";
    int pos;
    if (idx + 1 < t.secciones.Numero()) {
      pos = t.secciones[idx + 1].pos_linea;
      t.texto.Inserta(linea.c_str(), pos);
      t.Desplaza(pos, linea.strlen());
    } else {
      pos = t.texto.strlen();
      t.texto << linea;
    }
    s->claves.Anyade(pos, -1);
    TeModifique();
    return;
  }
  DString actual;
  t.Valor_Linea(p, key, actual);
  if (actual == v) return;
  int viejo = LongLinea(t.texto.c_str() + p);
  t.texto.Elimina(p, viejo);
  t.texto.Inserta(linea.c_str(), p);
  t.Desplaza(p + 1, linea.strlen() - viejo);
  TeModifique();
}

void TIniManager::TeModifique() {
  TCriticalSectionQRBEntra guard(seccion);
  modificado = true;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  if (ahora - ultimo_flush > SegundosEntreFlush) Flush();
}

bool TIniManager::Flush() {
  if (!modificado) return true;
  TCriticalSectionQRBEntra guard(seccion);
  if (!modificado) return true;
  if (nombre.strlen() == 0) return false;

  // The new file is made owner-only before any byte of it exists, so the settings are
  // never readable by others, not even for a moment; the rename keeps the mode.
  DString tmp(nombre);
  tmp << ".$$$";
  Linux_PreparaFicheroPrivado(tmp.c_str());
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfEscritura | mfTexto | mfTemporal)) return false;
  f.PonTokenBin(principal.texto.c_str(), principal.texto.strlen());
  if (!f.Cierra()) return false;
  DString bak(nombre);
  bak << ".BAK";
  Linux_FijaPrivado(nombre.c_str());
  Linux_FijaPrivado(bak.c_str());
  modificado = false;
  ultimo_flush.Set_Ahora();
  return true;
}

DString TIniManager::Texto() {
  TCriticalSectionQRBEntra guard(seccion);
  DString r(principal.texto);
  return r;
}

TTempsUTC TIniManager::Get_Ultimo_Flush() {
  TCriticalSectionQRBEntra guard(seccion);
  return ultimo_flush;
}

void TIniManager::Set_Ultimo_Flush(const TTempsUTC& t) {
  TCriticalSectionQRBEntra guard(seccion);
  ultimo_flush = t;
}
