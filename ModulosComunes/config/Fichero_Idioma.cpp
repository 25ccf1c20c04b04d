// The line reader of the language file.
#include "ModulosComunes/config/Fichero_Idioma.h"

#include <cstring>

TFicheroIdioma::TFicheroIdioma() {
  Separadores = "";
  SeparadorSalida = 0;
  buffer = new wchar_t[MaxUnidades];
}

TFicheroIdioma::~TFicheroIdioma() { delete[] buffer; }

bool TFicheroIdioma::AbreRead(const TStringNomFitx& nombre, DString& error) {
  wide = false;
  hayDevuelta = false;
  if (!Abre(nombre, mfLectura | mfBinario)) {
    error = "File idioma.def not found!";
    error << nombre;
    return false;
  }
  unsigned char bom[2] = {0, 0};
  if (LeeTokenBin(bom, 2) && bom[0] == 0xFF && bom[1] == 0xFE) {
    wide = true;
    return true;
  }
  CierraEx();
  error = "File idioma.def should be in unicode format";
  return false;
}

int TFicheroIdioma::fgetcw_dir() {
  if (!wide) {
    char c;
    if (eof() || !LeeTokenBin(&c, 1)) return -1;
    return (int)(signed char)c;
  }
  for (;;) {
    unsigned char b[2];
    if (eof() || !LeeTokenBin(b, 2)) return -1;
    int u = b[0] | (b[1] << 8);
    // A stray byte-order mark inside the text is skipped.
    if (u == 0xFEFF || u == 0xFFFE) continue;
    return u;
  }
}

void TFicheroIdioma::Unget(const char* linea) {
  devuelta = linea ? linea : "";
  hayDevuelta = true;
}

static bool EsBlanco(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void TFicheroIdioma::get_linea(DString& s) {
  if (hayDevuelta) {
    hayDevuelta = false;
    s = devuelta;
    NumLineas++;
    return;
  }
  int n = 0;
  for (;;) {
    n = 0;
    bool fin = false;
    auto Lee = [&](int& crudo) {
      crudo = fgetcw_dir();
      if (crudo < 0) return -1;
      return EntradaOfuscada ? (crudo ^ MascaraOfuscada) : crudo;
    };
    int crudo;
    int c = Lee(crudo);
    while (c >= 0 && EsBlanco(c) && crudo != '@') c = Lee(crudo);
    bool guardaSiguiente = false;
    if (c >= 0 && crudo == '@') {
      // A dropped "@" protects the character after it, even another "@".
      c = Lee(crudo);
      guardaSiguiente = true;
    }
    bool comentario = false;
    while (c >= 0 && c != '\n' && c != '\r' && c != 0) {
      if (c == ';' && !guardaSiguiente) {
        if (n > 0 && buffer[n - 1] == '\\') {
          buffer[n - 1] = ';';
          c = Lee(crudo);
          continue;
        }
        comentario = true;
        break;
      }
      guardaSiguiente = false;
      if (n < MaxUnidades - 1) buffer[n++] = (wchar_t)c;
      c = Lee(crudo);
    }
    if (comentario) {
      do c = Lee(crudo);
      while (c >= 0 && c != '\n' && c != '\r');
    }
    if (c < 0) fin = true;
    if (n > 0 || fin || eof()) break;
  }
  buffer[n] = 0;
  if (wide) {
    if (n == 0) {
      s = "";
    } else {
      s.Lee_Unicode(buffer, n);
      if (buffer[n - 1] == '"') {
        int len = s.strlen();
        if (len > 0) s[len - 1] = '"';
      }
    }
  } else {
    s = "";
    for (int i = 0; i < n; i++) s << (char)(buffer[i] & 0xFF);
  }
  int len = s.strlen();
  char* p = s.Get_str();
  while (len > 1 && (p[len - 1] == ' ' || p[len - 1] == '\t')) p[--len] = 0;
  if (s == "VOID") s = "";
  NumLineas++;
}

void TFicheroIdioma::get_linea_idioma(DString& texto, int idioma) {
  texto = "";
  DString linea, primera;
  get_linea(linea);
  primera = linea;
  for (int i = 0; i <= 33; i++) {
    if (linea == "FINIDIOMA") {
      if (texto.strlen() == 0) texto = primera;
      DString t = texto;
      if (t.Saca_Comillas('"')) texto = t;
      return;
    }
    DString u = linea;
    if (!u.Saca_Comillas('"')) {
      if (linea.strlen() > 0) {
        DString err("Error en IDIOMA.DEF: L\xC3\xADnea ");
        err << NumLineas << " '" << linea
            << "' deber\xC3\xAD" "a tener comillas. \xC2\xBF" "Falta el FINIDIOMA?\r\n\r\n";
        for (int k = 0; k < 7; k++) {
          DString sig;
          get_linea(sig);
          if (k) err << "\r\n";
          err << sig;
          if (eof()) break;
        }
        throw err;
      }
      u = "";
    }
    if (i == idioma) texto = u;
    get_linea(linea);
  }
  throw DString("Error en IDIOMA: No hay FINIDIOMA");
}

char* TFicheroIdioma::Lee_Bloque(int desde, int hasta, int& n) {
  n = 0;
  if (hasta < 0) hasta = FileSize();
  if (desde < 0 || hasta < desde || !Posicionate(desde)) return nullptr;
  int tam = hasta - desde;
  char* datos = new char[tam + 1];
  if (tam > 0 && !LeeTokenBin(datos, tam)) {
    delete[] datos;
    return nullptr;
  }
  datos[tam] = 0;
  n = tam;
  return datos;
}

bool TFicheroIdioma::Graba_Bloque(const void* datos, int n) {
  return n <= 0 || PonTokenBin(datos, n);
}
