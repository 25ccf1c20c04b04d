// Map calibration files: IMP texts (IMP2 and the old form), the binary IMP record, OziExplorer
// MAP files, world files and APRS ".INF" files (the first byte picks the reader). A refused
// IMP or MAP file carries an error text; a binary record that reads writes back and reads
// again into the same record; an IMP2 file that reads writes back and reads again.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"

namespace {

std::string Registro(TMapa& m) {
  TFicheroQRBdatos out(mfEscritura | mfBinario, 100);
  DString e;
  m.Guarda_IMP_Binario(out, e);
  int n = 0;
  unsigned char* b = out.Cierra_Retornando_Ptr(n);
  std::string r(reinterpret_cast<const char*>(b), n);
  delete[] b;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  DString error;
  switch (data[0] % 5) {
    case 0: {
      std::string f = dir.Escribe("m.imp", data + 1, size - 1);
      TMapa m(nullptr);
      bool ok = m.Lee_Chart_IMP(TStringNomFitx(f.c_str()), error, true, nullptr);
      if (!ok && error.strlen() == 0) varno_fuzz::Falla("IMP refused without an error text");
      if (ok && dir.Lee("m.imp").rfind("Varnoxis MAP File", 0) == 0) {
        std::string g = dir.file("w.imp");
        if (!m.GravateComo_IMP2(TStringNomFitx(g.c_str()), error)) varno_fuzz::Falla("IMP2 not written: %s", error.c_str());
        TMapa b(nullptr);
        if (!b.Lee_Chart_IMP(TStringNomFitx(g.c_str()), error, true, nullptr))
          varno_fuzz::Falla("written IMP2 does not read: %s", error.c_str());
      }
      break;
    }
    case 1: {
      TFicheroQRBdatos in(mfLectura | mfBinario, data + 1, (int)(size - 1));
      TMapa m(nullptr);
      if (!m.Lee_IMP_Binario(in, error)) break;
      std::string r = Registro(m);
      TFicheroQRBdatos otra(mfLectura | mfBinario, r.data(), (int)r.size());
      TMapa b(nullptr);
      if (!b.Lee_IMP_Binario(otra, error)) varno_fuzz::Falla("written record does not read: %s", error.c_str());
      if (Registro(b) != r) varno_fuzz::Falla("record changes when read again");
      break;
    }
    case 2: {
      std::string f = dir.Escribe("m.map", data + 1, size - 1);
      TMapa m(nullptr);
      if (!m.Lee_Chart_OZI(TStringNomFitx(f.c_str()), error) && error.strlen() == 0)
        varno_fuzz::Falla("MAP refused without an error text");
      break;
    }
    case 3: {
      std::string f = dir.Escribe("m.tfw", data + 1, size - 1);
      TMapa m(nullptr);
      m.Proyeccion.Set_Proyeccion(PROY_UTM);
      if (!m.Lee_Calibracion_TFW(TStringNomFitx(f.c_str()), error, 300, 200)) varno_fuzz::Falla("world file refused");
      m.Crea_Matriz();
      std::string g = dir.file("w.tfw");
      m.Gravate_TFW(TStringNomFitx(g.c_str()), error, nullptr);
      break;
    }
    default: {
      std::string f = dir.Escribe("m.inf", data + 1, size - 1);
      TMapa m(nullptr);
      m.Lee_Calibracion_APRS(TStringNomFitx(f.c_str()), error);
      break;
    }
  }
  return 0;
}
