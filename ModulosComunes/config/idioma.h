#pragma once
// The multilingual dictionary read from "idioma.def": the texts of the selected language,
// grouped in sections named by letter (A the first), fetched by section and number. After a
// read the texts get their macros ("%NAME%") and mode variants ("<c/...>") applied; strings
// handed in may hold references "{" letter number "}" that the dictionary expands. The
// parsed texts are cached in "idioma.fst" (application-data folder) for the next start.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TFicheroIdioma;
class TIdiomaSeccion;
class TIdiomaDef;
class DUString;

// One text of a section: the text in the selected language and the title (key) that the
// file writes on its title line.
class TIdiomaLinea {
 public:
  TIdiomaLinea() = default;
  // An entry whose text and title are texto, appended to the section.
  TIdiomaLinea(const char* texto, TIdiomaSeccion& seccion);
  virtual ~TIdiomaLinea() = default;
  // Entries are filled by reads, never copied: assignment leaves the target as it is.
  TIdiomaLinea& operator=(const TIdiomaLinea&) { return *this; }

  // Reads the entry (optional title line, language lines, "FINIDIOMA"). Throws DString.
  void Lee(TFicheroIdioma& f, int idioma);
  void Sustituye(const char* de, const char* a) { texto.Sustituye(de, a); }
  void Sustituye_SubIdioma(int variante, int variante2);

  DString texto;
  DString titulo;
};

class TIdiomaSeccion {
 public:
  TIdiomaSeccion(const char* nombre, char letra);
  virtual ~TIdiomaSeccion();
  TIdiomaSeccion(const TIdiomaSeccion&) = delete;
  TIdiomaSeccion& operator=(const TIdiomaSeccion&) = delete;

  // Reads "[name]", "numero=N" and the entries. Throws DString on a malformed section.
  virtual void Lee(TFicheroIdioma& f, int idioma, bool primera);
  void Lee_Titulo(TFicheroIdioma& f);

  // The text of entry n; a missing entry is reported and answers the shared "_???_".
  const DString& operator[](int n) const;
  // The text of entry n, or defecto when the language file lacks it.
  const char* Texto(int n, const char* defecto) const;
  void Modifica_Linea(int n, const char* texto);
  void SetCodepage(int cp);
  void Error_Idioma(int n) const;

  int Numero() const { return lineas.Numero(); }
  bool Existe(int n) const { return lineas.Existe(n); }
  TIdiomaLinea& Linea(int n) { return lineas[n]; }
  const char* Nombre() const { return nombre; }
  char Letra() const { return letra; }
  TIdiomaDef* Owner() const { return owner; }

  VectorQ<TIdiomaLinea> lineas;

 protected:
  friend class TIdiomaDef;
  const char* nombre;
  char letra;
  TIdiomaDef* owner = nullptr;
};

// Text n of a section that may not be loaded (null), or defecto.
inline const char* Texto_Seccion(const TIdiomaSeccion* s, int n, const char* defecto) {
  return s ? s->Texto(n, defecto) : defecto;
}

// Section A: the language list. Entry n is language n's display name (empty when off).
class TIdiomaIdiomas : public TIdiomaSeccion {
 public:
  TIdiomaIdiomas();
  ~TIdiomaIdiomas() override;
  void Lee(TFicheroIdioma& f, int idioma, bool primera) override;
  // Empties the names of the languages whose character in activos is not "1".
  void SeleccionaIdiomas(const char* activos);
  const wchar_t* GetKeyboard();
  // UTF-8, or a code page the converter has a table for or ships one for.
  static bool CodepageConocido(int cp);

  DString codigo{"eng"};
  int codepage_uso = 0;
  int codepage_forzado = 0;
  bool derecha_izquierda = false;
  DString teclado;

 private:
  friend class TIdiomaDef;
  void Olvida_Teclado();
  DUString* tecladoW = nullptr;
};

// Section B: 17 built-in texts of the standard buttons.
class TIdiomaWindows : public TIdiomaSeccion {
 public:
  TIdiomaWindows();
  static const int NumInternos = 17;
};

class TIdiomaPrinter : public TIdiomaSeccion {
 public:
  TIdiomaPrinter() : TIdiomaSeccion("Printer", 'C') {}
};

struct TMacroIdiomaDef {
  DString nombre;
  DString valor;
};

class TMacrosIdiomaDef {
 public:
  void Anyade(const char* nombre, const char* valor);
  void Trata_Linea(DString& s) const;
  int Numero() const { return macros.Numero(); }
  const TMacroIdiomaDef& operator[](int i) { return macros[i]; }

 private:
  VectorP<TMacroIdiomaDef> macros{20, 20};
};

class TIdiomaDef {
 public:
  explicit TIdiomaDef(const char* fichero);
  virtual ~TIdiomaDef();
  TIdiomaDef(const TIdiomaDef&) = delete;
  TIdiomaDef& operator=(const TIdiomaDef&) = delete;

  int secciones_Anyade(TIdiomaSeccion& s);
  virtual bool Init2(int idioma, DString& error, int variante, int variante2);
  // Reads the dictionary for the selected language: the cache first, else the file.
  virtual bool Lee(DString& error, bool primera);
  virtual const char* NomCurtIdioma2(int idioma) const;
  virtual void Revisa_Macros(TMacrosIdiomaDef& macros);
  virtual void Error_Idioma(const char* texto);

  void Cambia_Idioma(int idioma);
  void Cambia_Idioma(int idioma, const char* activos);
  void Sustituye_Id_Idioma(DString& s);
  const char* Sustituye_Id_Idioma_Fast(const DString& s);
  void Sustituye_Macros();
  void Sustituye_SubIdioma();

  int Numero_Idiomas() const { return Idiomas.Numero(); }
  const char* Nombre_Idioma(int n) { return Idiomas[n]; }
  const char* NomCurtIdioma3() const { return Idiomas.codigo; }
  bool IsRightToLeft() const { return Idiomas.derecha_izquierda; }
  const wchar_t* GetKeyboard() { return Idiomas.GetKeyboard(); }
  static const wchar_t* GetStaticCountryKeyboard();

  // The text cache "idioma.fst".
  bool Grava_Fast(DString& error);
  // The last read loaded the texts but could not write the cache (its answer was false).
  bool CacheSinGrabar() const { return cache_sin_grabar; }
  bool Lee_Fast(bool sin_comprobar);
  static TStringNomFitx Nombre_Fast();

  int Numero_Secciones() const { return secciones.Numero(); }
  TIdiomaSeccion& Seccion(int i) { return secciones[i]; }
  int Idioma() const { return idioma; }
  int Variante() const { return variante; }
  const TStringNomFitx& Fichero() const { return fichero; }

  // Receives the section letter and number of every text fetched (the navigation-event
  // logger keeps the last one).
  typedef void (*TAvisoCodigoTexto)(char letra, int n);
  static void Set_Aviso_Codigo(TAvisoCodigoTexto f);
  static TAvisoCodigoTexto Aviso_Codigo();

  TIdiomaIdiomas Idiomas;

 protected:
  VectorP<TIdiomaSeccion> secciones{10, 5, false};
  bool Lee_Fast_Fichero(const TStringNomFitx& nombre, bool sin_comprobar);
  int variante = 0;
  int variante2 = -1;
  int idioma = 0;
  TStringNomFitx fichero;
  bool cache_sin_grabar = false;
};
