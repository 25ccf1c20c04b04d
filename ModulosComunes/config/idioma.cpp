// The language dictionary: sections, entries, macros, mode variants and text references.
#include "ModulosComunes/config/idioma.h"

#include "ModulosComunes/config/textos_lengua.h"

#include <cstdlib>

#include "ModulosComunes/config/Fichero_Idioma.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/texto/unicode_str.h"

namespace {

TIdiomaDef::TAvisoCodigoTexto aviso_codigo = nullptr;

// Shared answer for every missing text; created once.
const DString& Texto_Falta() {
  static const DString falta("_???_");
  return falta;
}

// A section larger than this is a damaged "numero=" line, not a real section.
const int MaxEntradasSeccion = 100000;
// Bound on replacements per string, so texts that refer to themselves end.
const int MaxReferencias = 1000;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TIdiomaLinea

TIdiomaLinea::TIdiomaLinea(const char* t, TIdiomaSeccion& seccion) : texto(t), titulo(t) {
  seccion.lineas.Anyade(*this);
}

void TIdiomaLinea::Lee(TFicheroIdioma& f, int idioma) {
  DString linea;
  f.get_linea(linea);
  DString copia = linea;
  if (copia.Saca_Comillas('"')) {
    // No title line: the quoted line is the first language line.
    f.Unget(linea);
  } else {
    int p = linea.strchr('=');
    if (p == 0) throw DString("Error, en IDIOMA, linea '' NO deberia tener un = ");
    DString t = p > 0 ? linea.Mid(0, p) : linea;
    if (titulo.strlen() == 0) {
      titulo = t;
    } else if (titulo != t) {
      DString err("Error, en IDIOMA, linea '");
      err << t << "' deberia tener un t\xC3\xADtulo de " << titulo;
      throw err;
    }
  }
  f.get_linea_idioma(texto, idioma);
  texto.Sustituye('\\', '\r');
}

void TIdiomaLinea::Sustituye_SubIdioma(int v, int w) {
  if (texto.Es_Null()) return;
  bool tomado = false;
  int p = 0;
  while ((p = texto.strchr(p, '<')) >= 0) {
    if (texto[p + 1] == 0 || texto[p + 2] != '/') {
      p++;
      continue;
    }
    char c = texto[p + 1];
    int num = c == '/' ? -1 : c - '0';
    int q = texto.strchr(p, '>');
    if (q < 0) break;
    DString dentro = q > p + 3 ? texto.Mid(p + 3, q - (p + 3)) : DString("");
    texto.Elimina(p, q - p + 1);
    if (!tomado && (num == v || (w >= 0 && num == w) || num == -1)) {
      texto.Inserta(dentro, p);
      if (num != -1) tomado = true;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// TIdiomaSeccion

TIdiomaSeccion::TIdiomaSeccion(const char* n, char l) : nombre(n), letra(l) {}

TIdiomaSeccion::~TIdiomaSeccion() = default;

void TIdiomaSeccion::Lee_Titulo(TFicheroIdioma& f) {
  DString linea;
  f.get_linea(linea);
  DString t = linea;
  t.Saca_Corchetes();
  if (linea[0] != '[' || linea.strchr(']') < 0 || t != nombre) {
    DString err("Error, en IDIOMA, linea '");
    err << t << "' Deberia ser [" << nombre << "]";
    throw err;
  }
}

void TIdiomaSeccion::Lee(TFicheroIdioma& f, int idioma, bool primera) {
  Lee_Titulo(f);
  DString linea;
  f.get_linea(linea);
  Vector<DString> partes;
  linea.Separa_En_Palabras_SinEspacios("=", partes, 2);
  if (partes.Numero() < 1 || partes[0] != "numero") {
    DString err("Error, en IDIOMA, linea '");
    err << linea << "' Deberia ser 'numero='";
    throw err;
  }
  if (partes.Numero() < 2) throw DString("Error en IDIOMA.DEF, numero= VACIO! ");
  int n = partes[1].atoi();
  if (n > MaxEntradasSeccion) {
    DString err("Error, en IDIOMA, linea '");
    err << linea << "' Deberia ser 'numero='";
    throw err;
  }
  while (lineas.Numero() < n) {
    if (!primera) throw DString("Error, primer = false !!!!!!! ");
    lineas.Anyade();
  }
  for (int i = 0; i < lineas.Numero(); i++) {
    if (!lineas.Existe(i)) lineas.Anyade(*new TIdiomaLinea, i);
    lineas[i].Lee(f, idioma);
  }
}

const DString& TIdiomaSeccion::operator[](int n) const {
  if (lineas.Existe(n)) {
    if (aviso_codigo) aviso_codigo(letra, n);
    return lineas[n].texto;
  }
  Error_Idioma(n);
  return Texto_Falta();
}

const char* TIdiomaSeccion::Texto(int n, const char* defecto) const {
  return Existe(n) ? Texto_O_Defecto(lineas[n].texto.c_str(), defecto) : defecto;
}

void TIdiomaSeccion::Error_Idioma(int n) const {
  DString msg("Error in IDIOMA.DEF. ");
  msg << letra << n;
  if (owner) owner->Error_Idioma(msg);
}

void TIdiomaSeccion::Modifica_Linea(int n, const char* t) {
  if (!lineas.Existe(n)) {
    Error_Idioma(n);
    return;
  }
  lineas[n].texto = t ? t : "";
}

void TIdiomaSeccion::SetCodepage(int cp) {
  for (int i = 0; i < lineas.Numero(); i++)
    if (lineas.Existe(i) && !lineas[i].texto.Es_Null()) lineas[i].texto.SetCodepage(cp);
}

// ---------------------------------------------------------------------------------------------
// TIdiomaIdiomas

TIdiomaIdiomas::TIdiomaIdiomas() : TIdiomaSeccion("Idiomas", 'A') {}

TIdiomaIdiomas::~TIdiomaIdiomas() { delete tecladoW; }

void TIdiomaIdiomas::Olvida_Teclado() {
  delete tecladoW;
  tecladoW = nullptr;
}

void TIdiomaIdiomas::Lee(TFicheroIdioma& f, int idioma, bool) {
  codigo = "eng";
  teclado = "";
  Olvida_Teclado();
  codepage_uso = codepage_forzado;
  if (codepage_forzado) DUString::default_codepage = codepage_forzado;
  Lee_Titulo(f);
  lineas.Vacia();
  for (int n = 0;; n++) {
    DString linea;
    linea.SetCodepage(65001);
    f.get_linea(linea);
    if (linea == "FINIDIOMA") break;
    if (linea.strlen() == 0 && f.eof()) break;
    DString sin = linea;
    if (sin.Saca_Comillas('"')) linea = sin;
    int len = linea.strlen();
    if (len > 0 && linea[len - 1] == '|') linea.Elimina(len - 1, 1);
    Vector<DString> col;
    linea.Separa_En_Palabras_SinEspacios("|", col, -1, true);
    if (col.Numero() < 2) throw DString("Error en IDIOMA.DEF, seccion inicial de Idiomas, falta |");
    TIdiomaLinea* e = new TIdiomaLinea(col[0], *this);
    if (n == idioma) {
      codigo = col[1];
      if (codepage_forzado == 0 && col.Numero() > 2) {
        // A code page without a table would garble every text: keep the current one.
        int cp = col[2].atoi();
        if (cp > 0 && !CodepageConocido(cp)) cp = 0;
        codepage_uso = cp;
        if (cp > 0) DUString::default_codepage = cp;
      }
    }
    if (col.Numero() > 3 && col[3].strlen() > 0 && col[3].atoi() == 0) {
      e->texto = "";
      e->titulo = "";
    }
    if (n == idioma) {
      if (col.Numero() > 4) derecha_izquierda = col[4].atoi() != 0;
      for (int k = 5; k < col.Numero(); k++) {
        if (k > 5) teclado << "|";
        teclado << col[k];
      }
      teclado.SetCodepage(65001);
    }
  }
}

void TIdiomaIdiomas::SeleccionaIdiomas(const char* activos) {
  if (!activos || !*activos) return;
  int len = (int)std::strlen(activos);
  for (int n = 0; n < lineas.Numero(); n++)
    if (lineas.Existe(n) && (n >= len || activos[n] != '1')) {
      lineas[n].texto = "";
      lineas[n].titulo = "";
    }
}

const wchar_t* TIdiomaIdiomas::GetKeyboard() {
  if (teclado.strlen() == 0) return TIdiomaDef::GetStaticCountryKeyboard();
  if (!tecladoW) tecladoW = new DUString(teclado, teclado.strlen(), 65001);
  return tecladoW->c_str();
}

// ---------------------------------------------------------------------------------------------
// TIdiomaWindows

TIdiomaWindows::TIdiomaWindows() : TIdiomaSeccion("Windows", 'B') {
  static const char* const internos[NumInternos] = {
      "&Aceptar", "&Cancelar",  "&Nuevo", "&Modificar", "&Cerrar", "&Copiar",
      "&Eliminar", "&Si",       "&No",    "&Siguiente", "&Atras",  "&Terminar",
      "&Parar",   "&Explorar",  "&Agregar", "&Quitar",  "SelectUnselect"};
  for (const char* t : internos) new TIdiomaLinea(t, *this);
}

// ---------------------------------------------------------------------------------------------
// Macros

void TMacrosIdiomaDef::Anyade(const char* nombre, const char* valor) {
  for (int i = 0; i < macros.Numero(); i++)
    if (macros[i].nombre == nombre) {
      macros[i].valor = valor ? valor : "";
      return;
    }
  TMacroIdiomaDef* m = new TMacroIdiomaDef;
  m->nombre = nombre;
  m->valor = valor ? valor : "";
  macros.Anyade(*m);
}

void TMacrosIdiomaDef::Trata_Linea(DString& s) const {
  if (s.Es_Null()) return;
  for (int i = 0; i < macros.Numero(); i++) {
    const TMacroIdiomaDef& m = const_cast<VectorP<TMacroIdiomaDef>&>(macros)[i];
    if (m.nombre.strlen() > 0) s.Sustituye(m.nombre, m.valor);
  }
}

// ---------------------------------------------------------------------------------------------
// TIdiomaDef

TIdiomaDef::TIdiomaDef(const char* f) : fichero(f) {}

TIdiomaDef::~TIdiomaDef() = default;

void TIdiomaDef::Set_Aviso_Codigo(TAvisoCodigoTexto f) { aviso_codigo = f; }
TIdiomaDef::TAvisoCodigoTexto TIdiomaDef::Aviso_Codigo() { return aviso_codigo; }

int TIdiomaDef::secciones_Anyade(TIdiomaSeccion& s) {
  s.owner = this;
  return secciones.Anyade(s);
}

bool TIdiomaDef::Init2(int i, DString&, int v, int w) {
  idioma = i;
  variante = v;
  variante2 = w;
  return true;
}

const char* TIdiomaDef::NomCurtIdioma2(int) const { return "XX"; }
void TIdiomaDef::Revisa_Macros(TMacrosIdiomaDef&) {}
void TIdiomaDef::Error_Idioma(const char*) {}

bool TIdiomaDef::Lee(DString& error, bool primera) {
  cache_sin_grabar = false;
  if (!fichero.Path_Absoluto()) fichero.Set_Path_Exe();
  bool existe = TFitxUtils::Verifica_Existencia_Archivo(fichero);
  if (Lee_Fast(!existe)) return true;
  TFicheroIdioma f;
  if (!f.AbreRead(fichero, error)) return false;
  try {
    for (int i = 0; i < secciones.Numero(); i++) secciones[i].Lee(f, idioma, primera);
  } catch (const DString& e) {
    error = e;
    return false;
  } catch (const TXErrorVectoresDG& e) {
    error = "Error en IDIOMA.DEF: ";
    error << e.Codigo();
    return false;
  }
  f.Cierra();
  Sustituye_Macros();
  Sustituye_SubIdioma();
  cache_sin_grabar = !Grava_Fast(error);
  return !cache_sin_grabar;
}

void TIdiomaDef::Cambia_Idioma(int n) {
  idioma = n;
  DString error;
  Lee(error, false);
}

void TIdiomaDef::Cambia_Idioma(int n, const char* activos) {
  Cambia_Idioma(n);
  Idiomas.SeleccionaIdiomas(activos);
}

void TIdiomaDef::Sustituye_Macros() {
  TMacrosIdiomaDef macros;
  for (int s = 0; s < secciones.Numero(); s++) {
    TIdiomaSeccion& sec = secciones[s];
    for (int i = 0; i < sec.Numero(); i++)
      if (sec.Existe(i) && sec.Linea(i).titulo[0] == '%')
        macros.Anyade(sec.Linea(i).titulo, sec.Linea(i).texto);
  }
  Revisa_Macros(macros);
  for (int s = 0; s < secciones.Numero(); s++) {
    TIdiomaSeccion& sec = secciones[s];
    for (int i = 0; i < sec.Numero(); i++)
      if (sec.Existe(i) && sec.Linea(i).titulo[0] != '%') macros.Trata_Linea(sec.Linea(i).texto);
  }
}

void TIdiomaDef::Sustituye_SubIdioma() {
  for (int s = 0; s < secciones.Numero(); s++) {
    TIdiomaSeccion& sec = secciones[s];
    for (int i = 0; i < sec.Numero(); i++)
      if (sec.Existe(i)) sec.Linea(i).Sustituye_SubIdioma(variante, variante2);
  }
}

void TIdiomaDef::Sustituye_Id_Idioma(DString& s) {
  int pos = 0;
  for (int vueltas = 0; vueltas < MaxReferencias; vueltas++) {
    int a = s.strchr(pos, '{');
    if (a < 0) return;
    int b = s.strchr(a + 1, '}');
    if (b < 0) return;
    DString dentro = s.Mid(a + 1, b - a - 1);
    DString rep("");
    if (dentro[0] == '#') {
      rep << idioma;
    } else {
      char c = dentro[0];
      if (c < 'A' || c > 'Z' || c - 'A' >= secciones.Numero()) return;
      TIdiomaSeccion& sec = secciones[c - 'A'];
      int n = std::atoi(dentro.c_str() + 1);
      if (!sec.Existe(n)) return;
      rep = sec.Linea(n).texto;
    }
    s.Elimina(a, b - a + 1);
    s.Inserta(rep, a);
    pos = a;
  }
}

const char* TIdiomaDef::Sustituye_Id_Idioma_Fast(const DString& s) {
  int a = s.strchr('{');
  int b = s.strchr('}');
  if (a < 0 || b < a) return nullptr;
  char c = s[a + 1];
  if (c < 'A' || c > 'Z' || c - 'A' >= secciones.Numero()) return nullptr;
  TIdiomaSeccion& sec = secciones[c - 'A'];
  int n = std::atoi(s.c_str() + a + 2);
  if (!sec.Existe(n)) return nullptr;
  return sec.Linea(n).texto.c_str();
}

const wchar_t* TIdiomaDef::GetStaticCountryKeyboard() {
  return L"#7894561230+-|!0123456789-.,\\;=?!()\\/%$#@_+|@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
         L"|@QWERTYUIOP ASDFGHJKL ZXCVBNM|@AZERTYUIOP QSDFGHJKLM WXCVBN";
}
