// Files gpsbabel writes from one GPX (two tracks, one across midnight in two segments,
// waypoints with UTF-8 names and doubled blanks, a route), opened as the program opens them:
// the points, names, descriptions and times are those of the source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "support/TestSupport.h"

namespace {

// Some literals are split after an escape because a hex escape takes in every hex digit that
// follows: \x91 joined to "and" would swallow the a. The first track breaks between 23:59:58 and
// 00:00:05, so its segment change and its date change fall on the same step.
const char* const kFuente =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    "<wpt lat=\"41.123456\" lon=\"2.654321\"><ele>812.5</ele><time>2021-06-14T10:20:30Z</time>"
    "<name>Font  de l'\xC3\x80lber</name><desc>Aigua  fresca</desc></wpt>\n"
    "<wpt lat=\"42.5\" lon=\"1.25\"><ele>2900</ele><name>Cim  \xC3\x91"
    "and\xC3\xBA</name><desc>Dalt</desc></wpt>\n"
    "<rte><name>Ruta  U</name><rtept lat=\"41.1\" lon=\"2.1\"><name>R1</name></rtept>"
    "<rtept lat=\"41.2\" lon=\"2.2\"><name>R2</name></rtept>"
    "<rtept lat=\"41.3\" lon=\"2.3\"><name>R3</name></rtept></rte>\n"
    "<trk><name>Nit</name><trkseg>"
    "<trkpt lat=\"41.000001\" lon=\"2.000001\"><ele>100</ele><time>2021-06-14T23:59:50Z</time>"
    "<fix>3d</fix><sat>7</sat></trkpt>"
    "<trkpt lat=\"41.000201\" lon=\"2.000301\"><ele>101</ele><time>2021-06-14T23:59:58Z</time>"
    "<fix>3d</fix><sat>7</sat></trkpt></trkseg><trkseg>"
    "<trkpt lat=\"41.001001\" lon=\"2.001001\"><ele>105</ele><time>2021-06-15T00:00:05Z</time>"
    "<fix>3d</fix><sat>7</sat></trkpt>"
    "<trkpt lat=\"41.001501\" lon=\"2.001801\"><ele>107</ele><time>2021-06-15T00:00:12Z</time>"
    "<fix>3d</fix><sat>7</sat></trkpt></trkseg></trk>\n"
    "<trk><name>Tarda</name><trkseg>"
    "<trkpt lat=\"41.5\" lon=\"2.5\"><ele>300</ele><time>2021-06-15T15:00:00Z</time>"
    "<fix>3d</fix><sat>7</sat></trkpt>"
    "<trkpt lat=\"41.5005\" lon=\"2.5007\"><ele>301</ele><time>2021-06-15T15:00:10Z</time>"
    "<fix>3d</fix><sat>7</sat></trkpt>"
    "<trkpt lat=\"41.501\" lon=\"2.5013\"><ele>302</ele><time>2021-06-15T15:00:20Z</time>"
    "<fix>3d</fix><sat>7</sat></trkpt></trkseg></trk>\n"
    "</gpx>\n";

// Serves track points, waypoints and route points alike; fields left out of an initialiser become
// 0 or an empty string, as the route's descriptions do.
struct Punto {
  double lat, lon, segs;  // segs 0: no time
  std::string nombre, desc;
};

// What gpsbabel reads from the source.
const std::vector<Punto> kTrack = {{41.000001, 2.000001, 1623715190}, {41.000201, 2.000301, 1623715198},
                                   {41.001001, 2.001001, 1623715205}, {41.001501, 2.001801, 1623715212},
                                   {41.5, 2.5, 1623769200},           {41.5005, 2.5007, 1623769210},
                                   {41.501, 2.5013, 1623769220}};
// The second waypoint has no time in the source, so it must read back as 0. The doubled blanks are
// part of the expected names.
const std::vector<Punto> kBalizas = {
    {41.123456, 2.654321, 1623666030, "Font  de l'\xC3\x80lber", "Aigua  fresca"},
    {42.5, 1.25, 0, "Cim  \xC3\x91" "and\xC3\xBA", "Dalt"}};
const std::vector<Punto> kRuta = {{41.1, 2.1, 0, "R1"}, {41.2, 2.2, 0, "R2"}, {41.3, 2.3, 0, "R3"}};

// What the program holds after opening a file: track points in order (with the segment
// starts), waypoints and route points.
struct Leido {
  // Points of all tracks in one run, so the second track starts at index 4.
  std::vector<Punto> puntos;
  int cortes = 0;
  std::vector<Punto> balizas, ruta;
};

// Copies the entries that exist, passing over empty places in the list. A missing description
// becomes an empty string, as a std::string cannot be built from a null pointer.
void Anyade_Lista(TBalizasBase& l, std::vector<Punto>& destino) {
  for (int i = 0; i < l.Numero(); i++)
    if (l.Existe(i))
      destino.push_back({l[i].posicion.Lat(), l[i].posicion.Lon(), l[i].tiempo.segs, l[i].Nombre(),
                         l[i].GetSubString(TBaliza::TXT_DESCRIPCION) ? l[i].GetSubString(TBaliza::TXT_DESCRIPCION) : ""});
}

// Flattens whatever the opened file left in the document, wherever it was stored: tracks, waypoint
// files, routes and the mixed set are first gathered in one list, then sorted by their real type.
Leido Recoge(TDatos_Varnoxis& d) {
  Leido r;
  VectorP<TElementoGPS> todo(10, 10, false);
  for (int i = 0; i < d.vuelos.vuelos.Numero(); i++) todo.Anyade(volgps_prueba::Elem(d.vuelos.vuelos[i]));
  for (int i = 0; i < d.balizas.ficheros.Numero(); i++) todo.Anyade(d.balizas.ficheros[i]);
  for (int i = 0; i < d.rutas.rutas.Numero(); i++) todo.Anyade(d.rutas.rutas[i]);
  d.conjunto.Elementos_Fichero(todo);
  for (int k = 0; k < todo.Numero(); k++) {
    TElementoGPS& e = todo[k];
    if (auto* v = Como_Track(&e)) {
      for (int i = 0; i < volgps_prueba::NumeroPuntos(*v); i++) {
        r.puntos.push_back({volgps_prueba::Punto((*v), i).coord.Lat(),volgps_prueba::Punto((*v), i).coord.Lon(),volgps_prueba::Punto((*v), i).tiempo.segs});
        // A cut is a point not joined to the one before it. A track's first point is passed over,
        // so starting the second track adds none: the source's 2 + 2 and 3 points give one cut.
        if (i > 0 && !(volgps_prueba::Punto((*v), i).flags_punt.flags & TFlagsPunt::UNIDO)) r.cortes++;
      }
    } else if (auto* ruta = dynamic_cast<TRuta*>(&e)) {
      Anyade_Lista(*ruta, r.ruta);
    } else if (auto* b = dynamic_cast<TBalizasBase*>(&e)) {
      Anyade_Lista(*b, r.balizas);
    }
  }
  return r;
}

// The program's waypoints named as the source's, in the source's order.
std::vector<Punto> Por_Nombre(const std::vector<Punto>& leidas) {
  // Takes the first waypoint found for each source name and ignores the others, so extra waypoints
  // or another order in a file do no harm. A name that was lost or altered leaves the result
  // shorter, which the caller's size check catches.
  std::vector<Punto> r;
  for (const Punto& e : kBalizas)
    for (const Punto& l : leidas)
      if (l.nombre == e.nombre) {
        r.push_back(l);
        break;
      }
  return r;
}

}  // namespace

TEST(VisorAbrirOracle, FilesGpsbabelWritesOpenWithTheSourcesPointsNamesAndTimes) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // The datum table and the file readers are set up before the first file is opened, once for all
  // formats.
  Carga_Tabla_Datums();
  Enlaza_Servicios_Archivos_Documento();
  Enlaza_Lectores_GPX_TXT();
  Registra_Codec_NMEA();
  varno_test::TempDir dir;
  const std::string fuente = dir.file("fuente.gpx");
  varno_test::WriteFile(fuente, kFuente);
  // What each format carries: track points compared (IGC and OziExplorer take the first
  // track only), segments, waypoints with their descriptions and times, the route. IGC and
  // NMEA keep minutes to three decimals.
  struct Formato {
    const char* nombre;
    const char* salida;  // gpsbabel's format and what it converts
    // The name given to gpsbabel, which can differ from the file opened: its OziExplorer output
    // spreads over o.plt, o.wpt and o.rte from the one name.
    const char* escrito;
    const char* abierto;
    // The least number of track points, compared from the start; 0 leaves the track unchecked.
    size_t puntos;
    int cortes;  // -1: the format keeps no segments
    bool balizas, ruta;
    // Tolerance in degrees. Minutes to three decimals can be off by 0.0005, that is 0.0000083
    // degrees, which fits in 1e-5 but not in 1e-6.
    double precision;
  } formatos[] = {
      {"GPX 1.0", "-w -r -t -i gpx -f F -o gpx,gpxver=1.0", "f.gpx", "f.gpx", 7, 1, true, true, 1e-6},
      {"KML lines", "-w -r -t -i gpx -f F -o kml", "l.kml", "l.kml", 7, 1, true, false, 1e-6},
      {"KML track", "-w -r -t -i gpx -f F -o kml,track=1,points=0,lines=0", "t.kml", "t.kml", 7, -1, true, false,
       1e-6},
      {"TCX", "-t -i gpx -f F -o gtrnctr", "f.tcx", "f.tcx", 7, -1, false, false, 1e-6},
      {"OziExplorer PLT", "-w -r -t -i gpx -f F -o ozi", "o.plt", "o.plt", 4, -1, false, false, 1e-6},
      {"OziExplorer WPT", "-w -r -t -i gpx -f F -o ozi", "o.plt", "o.wpt", 0, -1, true, false, 1e-6},
      {"OziExplorer RTE", "-w -r -t -i gpx -f F -o ozi", "o.plt", "o.rte", 0, -1, false, true, 1e-6},
      {"NMEA", "-t -i gpx -f F -o nmea", "f.nmea", "f.nmea", 7, -1, false, false, 1e-5},
      {"IGC", "-t -i gpx -f F -o igc", "f.igc", "f.igc", 4, -1, false, false, 1e-5},
  };
  for (const Formato& f : formatos) {
    SCOPED_TRACE(f.nombre);
    std::string orden = std::string("gpsbabel ") + f.salida + " -F '" + dir.file(f.escrito) + "' 2>&1";
    // Puts the quoted source path in place of the lone F, so "-f F -o igc" becomes "-f
    // '<folder>/fuente.gpx' -o igc". The output option does not match, as its F follows a dash. A
    // row without the placeholder would make replace throw.
    orden.replace(orden.find(" F "), 3, " '" + fuente + "' ");
    auto r = varno_test::Run(orden);
    ASSERT_EQ(r.status, 0) << r.output;
    // A new viewer for each format, so nothing read from an earlier file can be counted again.
    visor_prueba::Visor v;
    ASSERT_NE(v.Abre_Archivo(dir.file(f.abierto).c_str(), nullptr, "/nothread", false, -1), nullptr);
    const Leido l = Recoge(v.datos);
    if (f.puntos) {
      ASSERT_GE(l.puntos.size(), f.puntos);
      for (size_t i = 0; i < f.puntos; i++) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(l.puntos[i].lat, kTrack[i].lat, f.precision);
        EXPECT_NEAR(l.puntos[i].lon, kTrack[i].lon, f.precision);
        // A reader that missed the date change would put the third point 86400 s early, far
        // outside the half second allowed.
        EXPECT_NEAR(l.puntos[i].segs, kTrack[i].segs, 0.5);
      }
      if (f.cortes >= 0) EXPECT_EQ(l.cortes, f.cortes);
    }
    if (f.balizas) {
      const std::vector<Punto> b = Por_Nombre(l.balizas);
      ASSERT_EQ(b.size(), kBalizas.size());
      for (size_t i = 0; i < b.size(); i++) {
        SCOPED_TRACE(kBalizas[i].nombre);
        EXPECT_NEAR(b[i].lat, kBalizas[i].lat, f.precision);
        EXPECT_NEAR(b[i].lon, kBalizas[i].lon, f.precision);
        EXPECT_EQ(b[i].desc, kBalizas[i].desc);
        EXPECT_NEAR(b[i].segs, kBalizas[i].segs, 0.5);
      }
    }
    if (f.ruta) {
      // Routes are compared by position, with no matching by name, so the number and order of
      // their points must be the source's.
      ASSERT_EQ(l.ruta.size(), kRuta.size());
      for (size_t i = 0; i < kRuta.size(); i++) {
        EXPECT_EQ(l.ruta[i].nombre, kRuta[i].nombre);
        EXPECT_NEAR(l.ruta[i].lat, kRuta[i].lat, f.precision);
        EXPECT_NEAR(l.ruta[i].lon, kRuta[i].lon, f.precision);
      }
    }
  }
}
