// The Garmin record readers on any bytes. The first input byte picks the record number, the
// rest is the record. Readers throw only TErrorPr with a text; a record that reads is written
// back in the same number, and a track point read again keeps its time and segment start.
#include <cmath>

#include "FuzzSupport.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/movingmap/datos_gps_actual.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "tests/MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/garmin/garmin_registros.h"

namespace {

const int32_t NUMEROS[] = {100, 103, 104, 107, 108, 109, 110, 150, 151, 152, 154, 155, 201, 202,
                           210, 300, 301, 302, 303, 304, 310, 311, 312, 600, 601, 800, 800114, 999};

template <class F>
bool Atrapa(F f) {
  try {
    f();
    return true;
  } catch (const TErrorPr& x) {
    FUZZ_CHECK(x.mensaje.strlen() > 0);
    return false;
  }
}

template <class T>
void Vuelta(const TObjetoGarmin& o, T& leido) {
  if (!Atrapa([&] { o >> leido; })) return;
  TObjetoGarmin w(o.tipo);
  Atrapa([&] { w << leido; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool iniciado = false;
  if (!iniciado) {
    GarminIcons.Init();
    iniciado = true;
  }
  if (size < 1) return 0;
  TObjetoGarmin o(NUMEROS[data[0] % (sizeof(NUMEROS) / sizeof(NUMEROS[0]))]);
  o.SetDatos(data + 1, size - 1);
  const int tipo = o.tipo;
  if (tipo < 200 || tipo == 999) {
    TBaliza w;
    Vuelta(o, w);
  }
  if ((tipo >= 200 && tipo < 300) || tipo == 999) {
    TRuta r(nullptr);
    Vuelta(o, r);
    TDatoLink l;
    o >> l;
  }
  if ((tipo >= 300 && tipo < 310) || tipo == 999) {
    TPuntVol p;
    if (Atrapa([&] { o >> p; }) && (p.flags_punt.flags & TFlagsPunt::VALIDO)) {
      TObjetoGarmin w(tipo);
      w << p;
      TPuntVol q;
      w >> q;
      FUZZ_CHECK(q.tiempo.segs == p.tiempo.segs || !p.Tiene_Tiempo());
      FUZZ_CHECK((q.flags_punt.flags & TFlagsPunt::UNIDO) == (p.flags_punt.flags & TFlagsPunt::UNIDO));
    }
  }
  if ((tipo >= 310 && tipo < 320) || tipo == 999) {
    auto v_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& v = *v_propio;
    Vuelta(o, v);
  }
  if (tipo == 600 || tipo == 601 || tipo == 999) {
    TTempsUTC t;
    Vuelta(o, t);
  }
  if (tipo >= 800 || tipo == 999) {
    TDatosGPSActual f;
    Atrapa([&] { o >> f; });
    FUZZ_CHECK(f.lista_satelites.size() == 0 || f.lista_satelites.size() == 12);
  }
  return 0;
}
