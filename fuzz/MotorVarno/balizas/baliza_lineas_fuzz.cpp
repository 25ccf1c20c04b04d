// Waypoint lines of the own text files ("W", "w", "t", "m") and of OziExplorer files. A
// refused line leaves an error text (or none for an unreadable position); a "W" line that
// reads writes back a line that reads again to the same name and position.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/balizas/baliza.h"

namespace {

bool Palabra_Simple(const char* t) {
  for (; *t; t++)
    if (*t == '\t' || *t == '\r' || *t == '\n' || *t == '\v' || *t == '\f') return false;
  return true;
}

void Una_Linea(const DString& l, TFicheroQRB& f) {
  TBaliza b;
  DString error;
  switch (l[0]) {
    case 'W': {
      if (!b.Lee_Linea_WPT(l, -1, error, 1)) return;
      DString escrita;
      b.Grava_Linea_WPT(escrita, 1, -1, true);
      if (!Palabra_Simple(b.Nombre()) || !b.posicion.Rellenado()) return;
      TBaliza c;
      if (!c.Lee_Linea_WPT_W_w(escrita, f, -1, error, 1))
        varno_fuzz::Falla("a written line does not read: %s", escrita.c_str());
      FUZZ_CHECK(std::strcmp(b.Nombre(), c.Nombre()) == 0 || *b.Nombre() == ' ');
      FUZZ_CHECK(c.posicion.lat == b.posicion.lat);
      return;
    }
    case 'w':
    case 't':
      b.Lee_Linea_WPT_Ext(l);
      b.Grava_Linea_WPT(error, 1, -1, true);
      return;
    case 'm':
      if (b.Lee_Linea_m(l, -1, error, 1)) {
        DString m;
        b.Grava_Linea_m(m, 1);
      }
      return;
    default:
      error = "";
      if (!b.Lee_OZI(l, -1, error)) FUZZ_CHECK(error.strlen() > 0);
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string t = varno_fuzz::Texto(data, size);
  DString texto;
  texto.Anyade(t.c_str(), (int)std::strlen(t.c_str()));
  Vector<DString> lineas;
  texto.Separa_En_Palabras("\r\n", lineas, 200, false);
  TFicheroQRBdatos f(mfLectura | mfBinario, "", 0);
  for (int i = lineas.Origen(); i < lineas.Origen() + lineas.Numero(); i++)
    if (lineas.Existe(i) && lineas[i].strlen() > 0) Una_Linea(lineas[i], f);
  return 0;
}
