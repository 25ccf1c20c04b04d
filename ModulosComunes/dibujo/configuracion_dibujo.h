#pragma once
// Setting kinds of the drawing types: a colour word and a font description, stored as text in
// the settings file like every other setting.
#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"

class TcolorConfig : public TintConfig {
 public:
  TcolorConfig(bool registered, const char* section, const char* key, TConfiguracion* store, TColorIG def)
      : TintConfig(registered, section, key, store, (int)def.color) {}
  TcolorConfig(const char* section, const char* key, TConfiguracion* store, TColorIG def)
      : TcolorConfig(true, section, key, store, def) {}

  TColorIG GetColor() { return TColorIG((uint32_t)Get()); }
  operator TColorIG() { return GetColor(); }
  // Written as "0x" and eight upper-case hexadecimal digits.
  TcolorConfig& operator=(TColorIG c);
};

// A font: "\"Face\" height weight italic underline strikeout pitchfamily charset";
// "@" is Arial of height 20.
class TFontConfig : public TstringConfig {
 public:
  TFontConfig(bool registered, const char* section, const char* key, TConfiguracion* store,
              const char* def = "@");
  TFontConfig(const char* section, const char* key, TConfiguracion* store, const char* def = "@")
      : TFontConfig(true, section, key, store, def) {}
  ~TFontConfig() override;

  using TstringConfig::operator=;
  LOGFONT f();
  TFontIG* f2();
  operator LOGFONT&();
  TFontConfig& operator=(const LOGFONT& lf);
  void SetFontSize(int n);
  int GetFontSize();

  static void Lee_Font(const char* text, LOGFONT& lf);
  static void Escribe_Font(const LOGFONT& lf, DString& text);

 protected:
  void Texto_Cambiado() override;
  TFontIG* Fuente();
  TFontIG* fuente = nullptr;
  bool fuente_al_dia = false;
};
