// A shapefile source saved into a fast vector map while it is read, as a map-factory run does.
// The input is the three files in one: uint32 LE length of the geometry file, uint32 LE
// length of the index, the geometry file, the index, and the rest the table. Whatever the
// bytes, the saving ends (a damaged source is a warning), the running index grows by the
// entities read, and the map either closes or fails with a text. A TeleAtlas import reads the
// same source with the network builder's tables: it either saves it or stops with a text.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapImportTeleatlas.h"
#include "mapfactory/red_creator_teleatlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carga_Datums();
  if (size < 8) return 0;
  uint32_t a, b;
  std::memcpy(&a, data, 4);
  std::memcpy(&b, data + 4, 4);
  const size_t resto = size - 8;
  if (a > resto || b > resto - a) return 0;
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  const uint8_t* p = data + 8;
  const std::string shp = dir.Escribe("x.shp", p, a);
  dir.Escribe("x.shx", p + a, b);
  dir.Escribe("x.dbf", p + a + b, resto - a - b);

  TMapImportRX rx{TStringNomFitx("x.creator")};
  TMapImportTeleatlas ta{TStringNomFitx("x.ta_creator")};
  // The builder's tables cover the first records only; the rest go without.
  const uint8_t velocidades[4] = {50, 90, 1, 120}, estructuras[4] = {3, 2, 1, 0};
  TInfoCarrilesMap carriles;
  carriles.Init(4);
  carriles.Via(1, DString("0111"));
  TTablaSimplific simplific;
  simplific.Anyade(7, 1, 2, 6, 8, 1, 1);
  simplific.CreaTablaTramos();
  for (TMapImport* imp : {static_cast<TMapImport*>(&rx), static_cast<TMapImport*>(&ta)}) {
    imp->capas.Anyade_Capa(5, "roads");
    TMapaVectorialFastCreator w(nullptr);
    w.version_formato = 17;
    TIndiceGeoCodesMPVFCreatorMinimo indice;
    w.indice_creador = &indice;
    Copia_Capas_Arbol(imp->capas, w.capas);
    TParamsCreateVect params;
    params.Anyade(0, 20, 2, 2, 12);
    params.Anyade(20, 1000000, 1, 1, 12);
    TPuntoCoord sw, ne;
    sw.lon = TPuntoCoord::Codifica(-10);
    sw.lat = TPuntoCoord::Codifica(-50);
    ne.lon = TPuntoCoord::Codifica(10);
    ne.lat = TPuntoCoord::Codifica(50);
    TProyeccion mercator;
    mercator.Set_Proyeccion(PROY_MERCATOR);
    DString e;
    FUZZ_CHECK(w.Crea(TStringNomFitx(dir.file("m.vmap").c_str()), TRectCoord(sw, ne), mercator, e, params, nullptr));
    TListaCapas noUsar, huerfanas;
    bool parado = false;
    for (int nivel = 0; nivel < 2 && !parado; nivel++) {
      int i = nivel ? 268435456 : 0;
      const int antes = i;
      try {
        if (imp == &rx)
          imp->Guarda_Poligonos__MPVF_0(w, TStringNomFitx(shp.c_str()), -1, nivel, nivel, -1, -1, nullptr, i, noUsar,
                                        huerfanas, nivel ? 50 : -1, nullptr);
        else
          imp->Guarda_Poligonos__MPVF_0(w, TStringNomFitx(shp.c_str()), -1, nivel, nivel, -1, -1, nullptr, i, noUsar,
                                        huerfanas, nivel ? 50 : -1, nullptr, velocidades, estructuras,
                                        nivel ? nullptr : &simplific, &carriles, 4);
      } catch (const DString& t) {
        // Only the vendor import stops, and it says why.
        FUZZ_CHECK(imp == &ta && t.strlen() > 0);
        parado = true;
        continue;
      }
      FUZZ_CHECK(i >= antes);
      if (!w.Guarda_Pincelada(nivel, nullptr, 0, -1, e)) FUZZ_CHECK(e.strlen() > 0);
    }
    if (!w.Cierra(nullptr, e)) FUZZ_CHECK(e.strlen() > 0);
  }
  return 0;
}
