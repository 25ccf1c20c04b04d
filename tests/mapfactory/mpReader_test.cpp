// Administrative areas of Polish MP text: ids by kind, number and map part, parents, city
// outlines from POI records, and the format errors that end the reading.
#include "mapfactory/mpReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "mapfactory/indice_geocodes_mpvf_creator_mp.h"

namespace {

// Outcome of one parse. A failure can arrive two ways, so they are kept apart: error holds the
// text the reader sets, lanzado the text it throws.
struct Lectura {
  bool ok = false;
  std::string error, lanzado;
  std::vector<TMpReader::TAreaMP> areas;
};

// Parses the text from memory. A thrown const char* is caught here, leaving ok false and error
// empty; an exception of another type would reach the test.
Lectura Lee(const std::string& texto, TMonitorProc* monitor = nullptr) {
  TFicheroQRBdatos f(mfLectura | mfTexto, texto.data(), (int)texto.size());
  Lectura l;
  try {
    TMpReader r(f, monitor);
    l.ok = r.GetAdminAreas(l.areas);
    // Copied into a std::string because r ends with the try block.
    l.error = r.error.c_str();
  } catch (const char* t) {
    l.lanzado = t;
  }
  return l;
}

// Ids add up as map ID * 262144 + kind * 65536 + number, with country 0, region 1 and city 2:
// Region3 gives 65536 + 3 = 65539, and Country1 under ID=1 gives 262145. A section's areas count
// once it is closed, so A survives the early end of [Cities] but not its own unclosed block.
TEST(MpReader, IdsParentsAndErrors) {
  struct Caso {
    const char* texto;
    bool ok;
    const char* error;
    std::vector<std::string> areas;  // name/id/level/parent
  } casos[] = {
      {"[IMG ID]\nID=1\n[END-IMG ID]\n[Countries]\nCountry1=Spain~[0x1d]ESP\n[END-Countries]\n", true, "",
       {"Spain/262145/0/0"}},
      {"; head\n[Countries]\nCountry1=Spain~[0x1d]ESP\n[END-Countries]\n", true, "", {"Spain/1/0/0"}},
      {"[Regions]\nRegion3=Navarra\nCountryIdx3=1\nRegion4= Rioja \n[END-Regions]\n", true, "",
       {"Navarra/65539/1/1", "Rioja/65540/1/1"}},
      {"[Regions]\nRegion3=Navarra\n;CountryIdx3=1\n[END-Regions]\n", true, "", {"Navarra/65539/1/0"}},
      {"[Countries]\nCountry1=A\n[END]\n[Cities]\nCity1=B\nRegionIdx1=2\n", false, "EOF not expected", {"A/1/0/0"}},
      {"[Countries]\nCountry1=A\n[Regions]\n", false, "[END] expected in block [Countries]", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const Lectura l = Lee(c.texto);
    EXPECT_EQ(l.ok, c.ok);
    EXPECT_EQ(l.error, c.error);
    std::vector<std::string> v;
    for (const auto& a : l.areas)
      v.push_back(std::string(a.area->nom.c_str()) + "/" + a.area->id.c_str() + "/" + std::to_string(a.area->nivel) +
                  "/" + std::to_string(a.id_padre));
    EXPECT_EQ(v, c.areas);
  }
  // Kinds lie 65536 apart, so number 70000 would run into the ids of the next kind.
  EXPECT_EQ(Lee("[Cities]\nCity70000=X\n[END-Cities]\n").lanzado, "Invalid region Id");
}

TEST(MpReader, CityOutlinesFromPOIRecords) {
  const std::string texto =
      "[Cities]\nCity1=Barcelona\nRegionIdx1=1\n[END-Cities]\n"
      "[POI]\nData0=(1,1)\nCityIdx=1\n[END]\n"  // not a city: nothing
      "[POI]\nCity=Y\nData0=(41.38,2.17)\nCityIdx=1\n[END]\n";
  TMonitorProc monitor;
  const Lectura l = Lee(texto, &monitor);
  ASSERT_TRUE(l.ok) << l.error;
  EXPECT_NEAR(monitor.Porcentaje(), 100, 1) << "the sections read advance the monitor to the end";
  ASSERT_EQ(l.areas.size(), 1u);
  const TAreaAdmin_CRT& c = *l.areas[0].area;
  // 65536 + 1, worked out from RegionIdx1 alone: this text has no [Regions] section.
  EXPECT_EQ(l.areas[0].id_padre, 65537);
  ASSERT_TRUE(c.poligono);
  EXPECT_EQ(c.poligono->Numero_Puntos(), 1);
  // 10 km on each side of the point.
  TPuntoCoord centro;
  centro.lat = TPuntoCoord::Codifica(41.38);
  centro.lon = TPuntoCoord::Codifica(2.17);
  // Each copy moves one coordinate only, so the distances run due south and due west.
  TPuntoCoord sur = centro, oeste = centro;
  sur.lat = TPuntoCoord::Codifica(c.rect.extremo_sw.y);
  oeste.lon = TPuntoCoord::Codifica(c.rect.extremo_sw.x);
  EXPECT_NEAR(Distancia(centro, sur, DIST_CIRCULO_MAXIMO), 10000, 150);
  // The rectangle spans as many degrees of longitude as of latitude, and at 41.38 N those are
  // shorter by about cos(41.38°), giving some 7500 m.
  EXPECT_NEAR(Distancia(centro, oeste, DIST_CIRCULO_MAXIMO), 10000 * 0.7508, 400);

  // The MP builder puts the three levels under their parents.
  const std::string mp =
      "[Countries]\nCountry1=Spain\n[END]\n[Regions]\nRegion1=Catalunya\nCountryIdx1=1\n[END]\n" + texto;
  TFicheroQRBdatos f(mfLectura | mfTexto, mp.data(), (int)mp.size());
  TIndiceGeoCodesMPVFCreatorMP b(nullptr, 1252, 1252);
  DString e;
  ASSERT_TRUE(b.CreateAdministrativeTree(nullptr, f, e)) << e.c_str();
  // The path is country 1, region 65536 + 1, city 131072 + 1.
  TAreaAdmin_CRT* ciudad = b.raiz.Busca_Area_Path_Hijos("1\\65537\\131073");
  ASSERT_NE(ciudad, nullptr);
  EXPECT_EQ(ciudad->nivel, 8);
  EXPECT_TRUE(ciudad->poligono);
}

}  // namespace
