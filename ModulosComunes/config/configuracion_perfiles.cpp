// Profile settings: eight values in one key, slot = road mode x 4 + vehicle type.
#include <cstring>

#include "ModulosComunes/config/configuracion.h"

namespace {

int Acota(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Splits keeping empty texts in their slots (a profile may hold an empty text); one
// separator at the very end closes the list and makes no word of its own.
int SeparaConVacios(const char* s, char sep, DString* w, int max) {
  if (!*s) return 0;
  int n = 0;
  const char* p = s;
  while (n < max) {
    const char* q = (n == max - 1) ? nullptr : std::strchr(p, sep);
    if (!q) {
      w[n++] = p;
      break;
    }
    w[n].strncpy(p, (int)(q - p));
    n++;
    p = q + 1;
    if (!*p) break;
  }
  return n;
}

// The shortest fixed-point text that reads back as the same float, so a value that is not
// changed keeps its digits and a new one is not rounded away.
DString TextoFloat(float v) {
  DString t;
  for (int d = 1; d <= 9; d++) {
    t.Dsprintf("%.*f", d, (double)v);
    if ((float)t.atof(false) == v) return t;
  }
  t.Dsprintf("%.10f", (double)v);
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Common part

TvarConfigRtng::TvarConfigRtng(TintConfigRtngMode* sel, TintConfig& roadMode, const char* section,
                               const char* key, TConfiguracion* store, const char* def,
                               bool roadModeOnly, char sep)
    : TvarConfig(true, section, key, store),
      selector(sel),
      modo(roadMode),
      solo_modo(roadModeOnly),
      separador(sep),
      texto(true, section, key, store, def) {}

bool TvarConfigRtng::Parsea() {
  DString t = texto.Get();
  // The written form ends with its separator: that one closes the list.
  int l = t.strlen();
  if (l > 0 && t[l - 1] == separador) t.Elimina(l - 1, 1);
  DString w[NumPerfiles];
  int n;
  if (separador == '|') {
    n = SeparaConVacios(t.c_str(), separador, w, NumPerfiles);
  } else {
    Vector<DString> lista;
    char seps[2] = {separador, 0};
    n = t.Separa_En_Palabras(seps, lista, NumPerfiles);
    for (int i = 0; i < n && i < NumPerfiles; i++) w[i] = lista[i];
  }
  if (n <= 0) return false;
  for (int j = 0; j < NumPerfiles; j++) {
    palabras[j] = w[j < n ? j : 0];
    Convierte(j, palabras[j]);
  }
  leido = true;
  return true;
}

int TvarConfigRtng::Modo(int roadMode) const { return Acota(roadMode, 0, 1); }

int TvarConfigRtng::Slot() {
  TBloqueoConfig guard(this);
  TintConfig* usa = conf ? conf->Usa_Perfiles() : nullptr;
  if (usa && usa->Get() == 0) return 6;
  int r = Modo(modo.Get());
  if (!selector || solo_modo) return r * 4;
  return r * 4 + Acota(selector->GetValor(), 0, 3);
}

int TvarConfigRtng::Slot(int roadMode, int vehicleType) const {
  int r = Modo(roadMode);
  if (!selector || solo_modo) return r * 4;
  return r * 4 + Acota(vehicleType, 0, 3);
}

void TvarConfigRtng::Escribe(int slot, const DString& word) {
  TBloqueoConfig guard(this);
  if (!leido && !Parsea()) {
    // Nothing stored yet: the other slots hold the empty value of the kind.
    DString cero(separador == '|' ? "" : "0");
    for (int j = 0; j < NumPerfiles; j++) {
      palabras[j] = cero;
      Convierte(j, cero);
    }
    leido = true;
  }
  palabras[slot] = word;
  Convierte(slot, word);
  DString t("");
  for (int j = 0; j < NumPerfiles; j++) t << palabras[j] << separador;
  texto = t;
}

void TvarConfigRtng::ResetValor() {
  TBloqueoConfig guard(this);
  leido = false;
  texto.ResetValor();
}

// ---------------------------------------------------------------------------------------------
// Vehicle-type selector

TintConfigRtngMode::TintConfigRtngMode(TintConfig& roadMode, const char* section, const char* key,
                                       TConfiguracion* store, const char* def)
    : TvarConfigRtng(nullptr, roadMode, section, key, store, def, true, ',') {}

int TintConfigRtngMode::Valor(int slot) {
  TBloqueoConfig guard(this);
  if (!leido && !Parsea()) return 0;
  return valores[slot];
}

int TintConfigRtngMode::GetValor() {
  TBloqueoConfig guard(this);
  return Valor(Slot());
}

int TintConfigRtngMode::GetValor(int roadMode) {
  TBloqueoConfig guard(this);
  TintConfig* usa = conf ? conf->Usa_Perfiles() : nullptr;
  if (usa && usa->Get() == 0) return Valor(6);
  return Valor(Modo(roadMode) * 4);
}

TintConfigRtngMode& TintConfigRtngMode::operator=(int v) {
  TBloqueoConfig guard(this);
  int s = Slot();
  if (Valor(s) == v) return *this;
  DString w;
  w << v;
  Escribe(s, w);
  return *this;
}

void TintConfigRtngMode::SetValorStr(const char* text, bool write) {
  *this = DString(text ? text : "").atoi();
}

void TintConfigRtngMode::GetValorStr(DString& out) {
  out = "";
  out << GetValor();
}

// ---------------------------------------------------------------------------------------------
// Integer profile setting

TintConfigRtng::TintConfigRtng(TintConfigRtngMode& sel, TintConfig& roadMode, const char* section,
                               const char* key, TConfiguracion* store, const char* def,
                               bool roadModeOnly)
    : TvarConfigRtng(&sel, roadMode, section, key, store, def, roadModeOnly, ',') {}

int TintConfigRtng::Valor(int slot) {
  TBloqueoConfig guard(this);
  if (!leido && !Parsea()) return 0;
  return valores[slot];
}

int TintConfigRtng::GetValor() {
  TBloqueoConfig guard(this);
  return Valor(Slot());
}

int TintConfigRtng::GetValor(int roadMode) {
  TBloqueoConfig guard(this);
  return Valor(Slot(roadMode, selector->GetValor(roadMode)));
}

int TintConfigRtng::GetValor(int roadMode, int vehicleType) {
  return Valor(Slot(roadMode, vehicleType));
}

TintConfigRtng& TintConfigRtng::operator=(int v) {
  TBloqueoConfig guard(this);
  int s = Slot();
  if (Valor(s) == v) return *this;
  DString w;
  w << v;
  Escribe(s, w);
  return *this;
}

void TintConfigRtng::SetValorStr(const char* text, bool write) {
  *this = DString(text ? text : "").atoi();
}

void TintConfigRtng::GetValorStr(DString& out) {
  out = "";
  out << GetValor();
}

// ---------------------------------------------------------------------------------------------
// Float profile setting

TfloatConfigRtng::TfloatConfigRtng(TintConfigRtngMode& sel, TintConfig& roadMode,
                                   const char* section, const char* key, TConfiguracion* store,
                                   const char* def, bool roadModeOnly)
    : TvarConfigRtng(&sel, roadMode, section, key, store, def, roadModeOnly, ',') {}

void TfloatConfigRtng::Convierte(int slot, const DString& word) {
  valores[slot] = (float)word.atof(false);
}

float TfloatConfigRtng::Valor(int slot) {
  TBloqueoConfig guard(this);
  if (!leido && !Parsea()) return 0;
  return valores[slot];
}

float TfloatConfigRtng::GetValor() {
  TBloqueoConfig guard(this);
  return Valor(Slot());
}

float TfloatConfigRtng::GetValor(int roadMode) {
  TBloqueoConfig guard(this);
  return Valor(Slot(roadMode, selector->GetValor(roadMode)));
}

float TfloatConfigRtng::GetValor(int roadMode, int vehicleType) {
  return Valor(Slot(roadMode, vehicleType));
}

TfloatConfigRtng& TfloatConfigRtng::operator=(float v) {
  TBloqueoConfig guard(this);
  int s = Slot();
  if (Valor(s) == v) return *this;
  Escribe(s, TextoFloat(v));
  return *this;
}

void TfloatConfigRtng::SetValorStr(const char* text, bool write) {
  *this = (float)DString(text ? text : "").atof(false);
}

void TfloatConfigRtng::GetValorStr(DString& out) {
  out = "";
  out << (double)GetValor();
}

// ---------------------------------------------------------------------------------------------
// Text profile setting

TstringConfigRtng::TstringConfigRtng(TintConfigRtngMode& sel, TintConfig& roadMode,
                                     const char* section, const char* key, TConfiguracion* store,
                                     const char* def, bool roadModeOnly)
    : TvarConfigRtng(&sel, roadMode, section, key, store, def, roadModeOnly, '|') {}

const DString& TstringConfigRtng::Valor(int slot) {
  TBloqueoConfig guard(this);
  static const DString vacio("");
  if (!leido && !Parsea()) return vacio;
  return valores[slot];
}

void TstringConfigRtng::GetValor(const char*& out) {
  TBloqueoConfig guard(this);
  out = Valor(Slot()).c_str();
}

void TstringConfigRtng::GetValor(const char*& out, int roadMode) {
  TBloqueoConfig guard(this);
  out = Valor(Slot(roadMode, selector->GetValor(roadMode))).c_str();
}

void TstringConfigRtng::GetValor(const char*& out, int roadMode, int vehicleType) {
  TBloqueoConfig guard(this);
  out = Valor(Slot(roadMode, vehicleType)).c_str();
}

DString TstringConfigRtng::Get() {
  TBloqueoConfig guard(this);
  DString r(Valor(Slot()).c_str());
  return r;
}

TstringConfigRtng& TstringConfigRtng::operator=(const char* text) {
  TBloqueoConfig guard(this);
  if (!text) text = "";
  int s = Slot();
  if (Valor(s) == text) return *this;
  // The separator cannot be part of a value: it would split it into two profiles.
  DString w(text);
  w.Sustituye('|', ' ');
  Escribe(s, w);
  return *this;
}

TstringConfigRtng& TstringConfigRtng::operator=(const DString& text) { return *this = text.c_str(); }

TstringConfigRtng& TstringConfigRtng::operator=(const TstringConfig& o) {
  DString t = const_cast<TstringConfig&>(o).Get();
  return *this = t.c_str();
}

TstringConfigRtng& TstringConfigRtng::operator=(const TstringConfigRtng& o) {
  if (&o == this) return *this;
  // All eight profiles are copied: the other's whole text must not land in one slot.
  DString t = const_cast<TstringConfigRtng&>(o).texto.Get();
  TBloqueoConfig guard(this);
  texto = t;
  leido = false;
  return *this;
}

void TstringConfigRtng::SetValorStr(const char* text, bool write) { *this = text; }

void TstringConfigRtng::GetValorStr(DString& out) { out = Get(); }
