/*
 * Keeps colour and font settings in step with their stored texts. A font text is parsed when the
 * font is first asked for, and the resulting TFontIG is reused until Texto_Cambiado marks it
 * stale. Assigning a font goes the other way: the object is filled first, then the text is
 * composed and stored. The TBloqueoConfig guards nest, as f() holds one while Fuente() takes
 * another.
 */
#include "ModulosComunes/dibujo/configuracion_dibujo.h"

#include <cstring>

TcolorConfig& TcolorConfig::operator=(TColorIG c) {
  TBloqueoConfig guard(this);
  // The stored value must be loaded before the comparison, which skips writing an unchanged
  // colour.
  ReadVal3();
  if ((int)c.color == valor) return *this;
  valor = (int)c.color;
  DString t;
  t.Dsprintf("0x%08X", (unsigned)c.color);
  WritePrivateProfileString(t);
  return *this;
}

TFontConfig::TFontConfig(bool registered, const char* section, const char* key,
                         TConfiguracion* store, const char* def)
    : TstringConfig(registered, section, key, store, def ? def : "@") {}

// The font belongs to the setting, so pointers from Fuente() and f2() must not outlive it.
TFontConfig::~TFontConfig() { delete fuente; }

// Reads the form Escribe_Font writes, such as "Arial" 20 400 0 0 0 0 0, with the face in quotes.
// Numbers missing at the end stay 0, and a face too long for the field is cut.
void TFontConfig::Lee_Font(const char* text, LOGFONT& lf) {
  lf = LOGFONT();
  if (!text) text = "";
  if (text[0] == '@') {
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = 20;
    return;
  }
  const char* p = text[0] ? text + 1 : text;
  const char* fin = std::strchr(p, '"');
  size_t n = fin ? (size_t)(fin - p) : std::strlen(p);
  if (n > sizeof(lf.lfFaceName) - 1) n = sizeof(lf.lfFaceName) - 1;
  std::memcpy(lf.lfFaceName, p, n);
  lf.lfFaceName[n] = 0;
  p = fin ? fin + 1 : p + std::strlen(p);
  int v[7] = {0};
  for (int i = 0; i < 7; i++) {
    const char* b = std::strchr(p, ' ');
    if (!b) break;
    p = b + 1;
    v[i] = DString(p).atoi();
  }
  lf.lfHeight = v[0];
  lf.lfWeight = v[1];
  lf.lfItalic = (uint8_t)v[2];
  lf.lfUnderline = (uint8_t)v[3];
  lf.lfStrikeOut = (uint8_t)v[4];
  lf.lfPitchAndFamily = (uint8_t)v[5];
  lf.lfCharSet = (uint8_t)v[6];
}

void TFontConfig::Escribe_Font(const LOGFONT& lf, DString& text) {
  char cara[sizeof(lf.lfFaceName)];
  std::memcpy(cara, lf.lfFaceName, sizeof(cara));
  cara[sizeof(cara) - 1] = 0;
  text = "\"";
  text << cara << "\" " << (int)lf.lfHeight << " " << (int)lf.lfWeight << " " << (int)lf.lfItalic
       << " " << (int)lf.lfUnderline << " " << (int)lf.lfStrikeOut << " "
       << (int)lf.lfPitchAndFamily << " " << (int)lf.lfCharSet;
}

TFontIG* TFontConfig::Fuente() {
  TBloqueoConfig guard(this);
  if (!fuente) fuente = new TFontIG;
  if (!fuente_al_dia) {
    ReadVal3();
    Lee_Font(valor, fuente->lf);
    fuente->Recreate();
    fuente_al_dia = true;
  }
  return fuente;
}

void TFontConfig::Texto_Cambiado() { fuente_al_dia = false; }

LOGFONT TFontConfig::f() {
  TBloqueoConfig guard(this);
  return Fuente()->lf;
}

TFontIG* TFontConfig::f2() { return Fuente(); }

// Writing through this reference changes neither the stored text nor the created font; assigning a
// LOGFONT does both.
TFontConfig::operator LOGFONT&() { return Fuente()->lf; }

TFontConfig& TFontConfig::operator=(const LOGFONT& lf) {
  TBloqueoConfig guard(this);
  leido = true;
  TFontIG* f = Fuente();
  f->lf = lf;
  f->Recreate();
  Escribe_Font(lf, valor);
  Grava();
  return *this;
}

void TFontConfig::SetFontSize(int n) {
  TBloqueoConfig guard(this);
  // Works on a copy, so the face, weight and other fields survive the new height.
  LOGFONT lf = f();
  lf.lfHeight = n;
  *this = lf;
}

int TFontConfig::GetFontSize() { return f().lfHeight; }
