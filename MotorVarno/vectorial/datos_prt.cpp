/*
 * Parses field-style text into a value relation and translates codes through it. Lee_PRT loads the
 * file into memory and hands it to Lee_PRT_Datos, which starts from a fresh relation, so rows read
 * before a fault stay in it. TranslateData trims the code, then tries the empty-value row, the
 * table and the not-found row in that order.
 */
#include "MotorVarno/vectorial/datos_prt.h"

#include <cstdio>
#include <memory>

#include "ModulosComunes/ficheros/FicheroQRB.h"

namespace {

std::string Sin_Blancos(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

void TRelacionDbfPolyVarno::TranslateData(DString& valor) const {
  const std::string v = Sin_Blancos(valor.c_str());
  // Without an "EMPTY VALUE" row an empty code goes on to the table, where a row such as "=x" has
  // the empty key, and then to the not-found value.
  if (v.empty() && hay_vacio) {
    valor = vacio.c_str();
    return;
  }
  auto i = tabla.find(v);
  if (i != tabla.end()) {
    valor = i->second.c_str();
    return;
  }
  if (hay_no_encontrado) valor = no_encontrado.c_str();
}

bool TDatosPRT::Lee_PRT_Datos(const std::string& texto, DString& error) {
  relacion = TRelacionDbfPolyVarno();
  int filas = 0, linea = 0;
  for (size_t a = 0; a < texto.size();) {
    size_t b = texto.find('\n', a);
    if (b == std::string::npos) b = texto.size();
    linea++;
    if (b - a > (size_t)kMaxLinea) {
      error = "line ";
      error << linea << " is too long";
      return false;
    }
    const std::string l = Sin_Blancos(texto.substr(a, b - a));
    a = b + 1;
    if (l.empty() || l[0] == ';') continue;
    // The first "=" parts the row: "A=B=C" gives the code "A" and the value "B=C".
    const size_t igual = l.find('=');
    if (igual == std::string::npos) continue;
    // The two fallback rows count towards the limit; comments and lines without "=" do not.
    if (++filas > kMaxFilas) {
      error = "too many rows";
      return false;
    }
    const std::string k = Sin_Blancos(l.substr(0, igual)), v = Sin_Blancos(l.substr(igual + 1));
    if (k == "NOT FOUND VALUE") {
      relacion.hay_no_encontrado = true;
      relacion.no_encontrado = v;
    } else if (k == "EMPTY VALUE") {
      relacion.hay_vacio = true;
      relacion.vacio = v;
    } else {
      relacion.tabla.emplace(k, v);  // the first row of a code holds
    }
  }
  return true;
}

bool TDatosPRT::Lee_PRT(const TStringNomFitx& fichero) {
  DString e;
  return Lee_PRT(fichero, e);
}

bool TDatosPRT::Lee_PRT(const TStringNomFitx& fichero, DString& error) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(fopen_utf8(fichero.c_str(), "rb"), std::fclose);
  if (!f) {
    error = "The field-style file ";
    error << fichero << " cannot be opened";
    return false;
  }
  // A relation of a million rows fits in a few tens of megabytes.
  const long kMaxBytes = 64L << 20;
  std::string t;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
    t.append(buf, n);
    // Tested after each block, so the text never passes the limit by more than one buffer.
    if ((long)t.size() > kMaxBytes) {
      error = "The field-style file ";
      error << fichero << " is too large";
      return false;
    }
  }
  DString e;
  if (!Lee_PRT_Datos(t, e)) {
    error = "Bad field-style file ";
    error << fichero << ": " << e;
    return false;
  }
  return true;
}
