// Projection definition files of the program folder ("VarnoProy_*.dat", "VarnoTMProy_*.dat")
// and the check points they carry. A transverse Mercator read from a file with sane
// parameters converts a point beside its origin there and back into finite numbers.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "Proyecciones/proyeccion_virtual.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TStringNomFitx::Set_this_Path_Exe(VARNO_SOURCE_DIR "/data/varnoxis");
  TStringNomFitx::Set_this_Path_de_AppData(VARNO_SOURCE_DIR "/data/no-such-folder");
  DString error;
  if (!Datums.Lee(error)) varno_fuzz::Falla("datum table: %s", error.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  const std::string f = dir.Escribe("VarnoProy_fuzz.dat", data, size);

  TDatosProyeccion d;
  if (d.Lee(TStringNomFitx(f.c_str()))) {
    Vector<TPuntoGrados> grados;
    Vector<vector3D> planos;
    if (Lee_Puntos_Verif(d.puntos_verif, grados, planos)) FUZZ_CHECK(grados.Numero() == planos.Numero());
  }

  TProyeccion_TM_File tm((EProyeccion)100);
  if (!tm.Lee(TStringNomFitx(f.c_str())) || !tm.Calculos()) return 0;
  const TDatosProyTransversalMercator& t = tm.datos_tm;
  if (!(std::fabs(t.lat0) < 80 && std::fabs(t.lon0) <= 180 && t.k0 > 0.1 && t.k0 < 10 && std::fabs(t.falso_este) < 1e8 &&
        std::fabs(t.falso_norte) < 1e8))
    return 0;
  TPuntoGrados g(t.lon0 + 1, t.lat0 + 1), h;
  vector3D v;
  if (tm.Grados_a_Proyeccion(g, v, 0)) {
    FUZZ_CHECK(std::isfinite(v.x) && std::isfinite(v.y));
    if (tm.Proyeccion_a_Grados(v, h, 0)) FUZZ_CHECK(std::isfinite(h.x) && std::isfinite(h.y));
  }
  return 0;
}
