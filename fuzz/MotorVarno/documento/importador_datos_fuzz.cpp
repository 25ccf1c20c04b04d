// Text-import schemas and the tables they describe: the input up to its first zero byte is a
// schema file, the rest a table. A refused schema carries its text; a table always gives a
// waypoint file and a track, every position of them on the globe, any message a warning; a schema read
// writes back and reads again the same.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/importador_datos.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/elementos/campos_baliza.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 300000) return 0;
  varno_fuzz::Carga_Datums();
  // The projection registry, filled at start-up as the program does.
  static const bool registro = [] {
    DString e;
    return ListaProyecciones->Numero() > 0 || ListaProyecciones->Init(e);
  }();
  (void)registro;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const uint8_t* cero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t n = cero ? (size_t)(cero - data) : 0;
  const TStringNomFitx fs(c.Escribe("s.schema_txt", data, n).c_str());
  const TStringNomFitx ft(c.Escribe("t.txt", data + (cero ? n + 1 : 0), size - (cero ? n + 1 : 0)).c_str());

  TSchemaImportDataGPS s(nullptr);
  DString error;
  if (cero) {
    const bool ok = s.LeeEx(fs, error, nullptr, false, nullptr);
    FUZZ_CHECK(ok || error.strlen() > 0);
    if (ok) {
      const TStringNomFitx otro(c.file("otro.schema_txt").c_str());
      DString e;
      FUZZ_CHECK(s.GravateComo(otro, e, nullptr, nullptr));
      TSchemaImportDataGPS r(nullptr);
      FUZZ_CHECK(r.LeeEx(otro, e, nullptr, false, nullptr));
      FUZZ_CHECK(r.campos.Numero() == s.campos.Numero());
      for (int i = 0; i < s.campos.Numero(); i++)
        FUZZ_CHECK(r.campos[r.campos.Origen() + i].campo == s.campos[s.campos.Origen() + i].campo);
      FUZZ_CHECK(r.proyeccion.Get_Proyeccion() == s.proyeccion.Get_Proyeccion());
    }
  } else {
    s.separador1 = ";,";
    s.separador2 = " ";
    s.campos.Anyade(CAMPOBALIZA_nombre);
    s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_Y);
    s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_X);
    s.campos.Anyade(TSchemaImportDataGPS::CAMPO_ALTURA);
    s.campos.Anyade(CAMPOBALIZA_descripcion);
  }
  error = "";
  std::unique_ptr<TBalizas> b(ImportTxtWpt::Run(ft, &s, error));
  FUZZ_CHECK(b != nullptr);
  FUZZ_CHECK(error.strlen() == 0 || error.c_str()[0] == '@');
  for (int i = 0; i < b->Numero(); i++) {
    const TPuntoCoord& p = (*b)[i].posicion;
    FUZZ_CHECK(p.Rellenado() && std::fabs(p.Lat()) <= 90.0001);
  }
  // The same table as a track, where a line without a position may break the leg.
  s.linea_sin_posicion_corta = true;
  volgps_prueba::Track t(ImportTxtTrack::Run(ft, &s, error));
  FUZZ_CHECK(t != nullptr);
  for (int i = 0; i < volgps_prueba::NumeroPuntos(*t); i++) FUZZ_CHECK(std::fabs(volgps_prueba::Punto((*t), i).coord.Lat()) <= 90.0001);
  return 0;
}
