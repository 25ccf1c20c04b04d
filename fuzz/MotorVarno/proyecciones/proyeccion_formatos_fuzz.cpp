// Projection descriptions of other formats: calibration texts, ".prj" files of both kinds,
// OziExplorer lines, elevation-model and ECW headers, zone-map kinds. A refusal carries an
// error text; what is read writes back in the same format and reads again into the same
// projection (compared by its calibration text).
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"

namespace {

std::string Imp(const TProyeccion& p) {
  DString t;
  p.Guarda_IMP(t);
  return t.c_str();
}

void Rechazo(bool ok, const DString& error) {
  if (!ok && error.strlen() == 0) varno_fuzz::Falla("refused without an error text");
}

// The calibration text reads again; after one round it stays as it is (the first reading may
// still recognise a transverse Mercator given by its kind number alone as the UTM zone it is).
void Imp_Ida_Vuelta(const TProyeccion& p) {
  std::string texto = Imp(p);
  if (texto.empty()) return;
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    TProyeccion q;
    DString t(texto.c_str()), error;
    if (!q.Lee_IMP(t, error)) varno_fuzz::Falla("written calibration text does not read: %s: %s", texto.c_str(), error.c_str());
    const std::string nuevo = Imp(q);
    if (vuelta == 1 && nuevo != texto) varno_fuzz::Falla("calibration text keeps changing: %s -> %s", texto.c_str(), nuevo.c_str());
    texto = nuevo;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The shipped datum table and the projections built into the program.
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  const std::string texto = varno_fuzz::Texto(data + 1, size - 1);
  TProyeccion p;
  DString error;
  switch (data[0] % 6) {
    case 0: {
      DString t(texto.c_str());
      bool ok = p.Lee_IMP(t, error);
      Rechazo(ok, error);
      if (ok) Imp_Ida_Vuelta(p);
      break;
    }
    case 1: {
      dir.Vacia();
      const std::string f = dir.Escribe("a.prj", texto);
      int datum = -99;
      bool ok = p.Lee_PRJ(TStringNomFitx(f.c_str()), error, datum);
      Rechazo(ok, error);
      if (!ok || !Datums.Existe(datum)) break;
      Imp_Ida_Vuelta(p);
      if (!p.Grava_PRJ(TStringNomFitx(dir.file("b.png").c_str()), error, datum))
        varno_fuzz::Falla("a projection read does not write: %s", error.c_str());
      TProyeccion q;
      int datum2 = -99;
      if (!q.Lee_PRJ(TStringNomFitx(dir.file("b.prj").c_str()), error, datum2))
        varno_fuzz::Falla("a written .prj does not read: %s\n%s", error.c_str(), dir.Lee("b.prj").c_str());
      if (Imp(q) != Imp(p)) varno_fuzz::Falla(".prj changed the projection: %s -> %s", Imp(p).c_str(), Imp(q).c_str());
      break;
    }
    case 2: {
      const size_t salto = texto.find('\n');
      DString proy(texto.substr(0, salto).c_str());
      DString setup(salto == std::string::npos ? "" : texto.substr(salto + 1).c_str());
      bool ok = p.Lee_OZI(proy, setup, error);
      Rechazo(ok, error);
      if (!ok) break;
      DString n, s;
      if (!p.Guarda_Ozi(n, s, error)) break;
      // The map file's projection line carries the name as its second field.
      DString linea("Map Projection,");
      linea << n << ",PolyCal,No,AutoCalOnly,No,BSBUseWPX,No";
      TProyeccion q;
      if (!q.Lee_OZI(linea, s, error)) varno_fuzz::Falla("written Ozi lines do not read: %s", error.c_str());
      if (q.Get_Proyeccion() != p.Get_Proyeccion()) varno_fuzz::Falla("Ozi lines changed the projection kind");
      break;
    }
    case 3: {
      DString t(texto.c_str());
      Rechazo(p.Lee_DEM_AUX(t, error), error);
      break;
    }
    case 4: {
      DString t(texto.c_str()), u(texto.c_str());
      Rechazo(p.Lee_DEM_HDR(t, error), error);
      TProyeccion q;
      Rechazo(q.Lee_ECW(u, error), error);
      break;
    }
    default: {
      TFicheroQRBdatos f(mfLectura | mfTexto, texto.data(), (int)texto.size());
      p.Lee_ZNA(f);
      FUZZ_CHECK(!p.Es_NULL());
      break;
    }
  }
  return 0;
}
