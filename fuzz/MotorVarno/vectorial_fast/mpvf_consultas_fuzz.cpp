// Queries on compiled vector maps, the whole input being the map file: an opened map answers
// the road vertex near, the polyline under, the objects at and the address of its centre,
// its corners and points beyond them, at radii from a metre to the whole world, without a
// fault; a found vertex lies within the radius asked, and no cell stays cached once the map
// is closed.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/routing/alternativas_ruta.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 500000) return 0;
  varno_fuzz::Carga_Datums_Proyecciones();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  setenv("XDG_CACHE_HOME", c.path().c_str(), 1);
  const std::string f = c.file("q.mpvf");
  std::ofstream(f, std::ios::binary).write(reinterpret_cast<const char*>(data), (std::streamsize)size);
  {
    TMapaVectorialFast m(nullptr);
    DString error;
    if (!m.Lee_Cabecera(TStringNomFitx(f.c_str()), error, nullptr, nullptr, false)) return 0;
    const TRectIGd& r = m.extremos_proy;
    const double w = r.right - r.left, h = r.top - r.bottom;
    const double xs[] = {r.left, r.left + w / 2, r.right, r.left - w, r.right + 10 * w};
    const double ys[] = {r.bottom, r.bottom + h / 2, r.top, r.top + h, r.bottom - 10 * h};
    for (int i = 0; i < 5; i++) {
      TPuntoCoord p;
      if (!m.proyeccion.Proyeccion_a_Coords(vector2D(xs[i], ys[i]), p, m.datum)) continue;
      for (double radio : {1e-5, 0.01, 1.0, 400.0}) {
        TPuntoCoord v;
        double d2 = -1;
        TAlternativasRuta alternativas;
        if (m.Busca_Vertice_Carretera(p, -1, radio * radio, v, d2, &alternativas))
          FUZZ_CHECK(d2 >= 0 && d2 <= radio * radio * 1.000001);
      }
      TDatosBuscarPunto datos;
      m.Localiza_Polilinea(p, datos, 50, 10);
      VectorP<TElementoGPS> encontrados(0, 10, false);  // the map keeps what it picks
      m.Busca_Objetos_en(p, 10, encontrados);
      TGeoCode g;
      m.Coords_a_Geocode(p, 500, g, 0, 0, 10, 0);
      for (int n = 0; n < m.GetNiveles(); n++) {
        int col = -1, fila = -1;
        if (m.Nivel(n)->Obten_Celda_Coord(p, col, fila))
          FUZZ_CHECK(col >= 0 && fila >= 0 && col < m.Nivel(n)->celdas_x && fila < m.Nivel(n)->celdas_y);
      }
    }
  }
  FUZZ_CHECK(TMapaVectorialFast::GetCache()->Numero() == 0);
  return 0;
}
