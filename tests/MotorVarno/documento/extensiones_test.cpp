// Element kind by extension: every rule in its order, the hints, and the claims of plug-ins.
#include "MotorVarno/documento/extensiones.h"

#include <gtest/gtest.h>

#include "../mapas/plugins_prueba.h"

namespace {

// In both hint fields -1 means no hint is given, and in esperado it means that nothing claims the
// name.
struct Caso {
  const char* nombre;
  int tipo, tipo_archivo;
  int esperado;
};

// A failing row doesn't stop the loop, so one run shows each row that breaks. The name and both
// hints go into the message because all rows fail at the same source line.
void Comprueba(const Caso* casos, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const Caso& c = casos[i];
    EXPECT_EQ(TipoExtension(TStringNomFitx(c.nombre), c.tipo, c.tipo_archivo), c.esperado)
        << c.nombre << " kind " << c.tipo << " type " << c.tipo_archivo;
  }
}

}  // namespace

// A hint picks among the lists that share an extension but doesn't force a kind: points.txt is 8
// with no hints, 0 with file type 0 and 3 with file type 4, while a.wpt stays 3 even with file
// type 0.
TEST(TipoExtension, EveryRuleInOrder) {
  const Caso casos[] = {
      // Hints settle the names several lists share.
      {"points.txt", -1, -1, 8}, {"points.txt", -1, 0, 0}, {"points.txt", -1, 4, 3},
      {"points.txt", 0, -1, 0}, {"points.txt", 3, -1, 3}, {"flight.igc", -1, 4, 0},
      {"a.wpt", -1, 0, 3}, {"a.trk", 3, -1, 0}, {"a.imp", 0, 0, 8},
      // Maps, "GML" among them.
      {"m.imp", -1, -1, 8}, {"m.MAP", -1, -1, 8}, {"m.tif", -1, -1, 8}, {"m.ecw", -1, -1, 8},
      {"m.mpv", -1, -1, 8}, {"m.mpr", -1, -1, 8}, {"m.sid", -1, -1, 8}, {"m.kap", -1, -1, 8},
      {"m.geo", -1, -1, 8}, {"m.dbx", -1, -1, 8}, {"m.mpvf", -1, -1, 8}, {"m.rmap", -1, -1, 8},
      {"m.jp2", -1, -1, 8}, {"m.hmap", -1, -1, 8}, {"area.gml", -1, -1, 8}, {"m.vmap", -1, -1, 8},
      {"m.rtmap", -1, -1, 8},
      // Waypoints, routes, sets, interchange files, tracks.
      {"a.wpt", -1, -1, 3}, {"a.mrk", -1, -1, 3}, {"a.upt", -1, -1, 3}, {"a.loc", -1, -1, 3},
      {"a.bwpt", -1, -1, 3}, {"route.rte", -1, -1, 1}, {"Route.Rte", -1, -1, 1}, {"set.cjt", -1, -1, 19},
      {"set.prf", -1, -1, 19}, {"trip.gpx", -1, -1, 49}, {"trip.kmz", -1, -1, 49}, {"trip.KML", -1, -1, 49},
      {"a.trk", -1, -1, 0}, {"flight.igc", -1, -1, 0}, {"a.plt", -1, -1, 0}, {"a.cmp", -1, -1, 0},
      {"a.flg", -1, -1, 0}, {"a.hrm", -1, -1, 0}, {"a.nmea", -1, -1, 0}, {"a.log", -1, -1, 0},
      {"a.igz", -1, -1, 0}, {"a.aprs", -1, -1, 0}, {"a.tcx", -1, -1, 0}, {"a.btrk", -1, -1, 0},
      {"a.crs", -1, -1, 0}, {"a.csv", -1, -1, 0},
      // Zone maps, elevation models, media and the rest.
      {"z.zna", -1, -1, 10}, {"d.3dr", -1, -1, 6}, {"dem.hdr", -1, -1, 6}, {"d.dat", -1, -1, 6},
      {"terrain.cdem", -1, -1, 6}, {"v.avi", -1, -1, 37}, {"v.wmv", -1, -1, 37}, {"v.mpg", -1, -1, 37},
      {"v.mpeg", -1, -1, 37}, {"v.asf", -1, -1, 37}, {"v.vob", -1, -1, 37}, {"v.3gp", -1, -1, 37},
      {"clip.mov", -1, -1, 37}, {"v.mp4", -1, -1, 37}, {"v.ogv", -1, -1, 37}, {"s.wav", -1, -1, 65},
      {"s.wma", -1, -1, 65}, {"s.mp3", -1, -1, 65}, {"note.ogg", -1, -1, 65}, {"f.fgrp", -1, -1, 35},
      {"g.pol", -1, -1, 13}, {"o.wrl", -1, -1, 45}, {"o.rds", -1, -1, 46}, {"s.qvs", -1, -1, 58},
      {"a.creator", -1, -1, 62}, {"a.ta_creator", -1, -1, 62}, {"a.nq_creator", -1, -1, 62},
      {"a.creatorb", -1, -1, 62}, {"a.ta_creatorb", -1, -1, 62}, {"a.nq_creatorb", -1, -1, 62},
      {"a.creatorx", -1, -1, 62}, {"a.ta_creatore", -1, -1, 62}, {"a.cnig_creator", -1, -1, 62},
      {"a.map_conversor", -1, -1, 62}, {"job.quality", -1, -1, 63},
      // Nothing claims these.
      {"README", -1, -1, -1}, {"dir.d/README", -1, -1, -1}, {"a.", -1, -1, -1}, {"a.doc", -1, -1, -1},
      {"a.jpg", -1, -1, -1}, {"a.gpx.bak", -1, -1, -1}, {"", -1, -1, -1},
  };
  // The count must be worked out here, where casos is still an array; inside Comprueba it's only a
  // pointer.
  Comprueba(casos, sizeof casos / sizeof *casos);
}

// TXT is in both lists, which is why TipoExtension needs hints for it. Case is settled before
// these calls, whereas TipoExtension itself is given names such as m.MAP and Route.Rte.
TEST(TipoExtension, ListPredicatesTakeTheUpperCasedExtension) {
  EXPECT_TRUE(EsExtension_Waypoints(TStringNomFitx("a.txt"), DString("TXT")));
  EXPECT_TRUE(EsExtension_Track(TStringNomFitx("a.txt"), DString("TXT")));
  EXPECT_FALSE(EsExtension_Waypoints(TStringNomFitx("a.trk"), DString("TRK")));
  EXPECT_FALSE(EsExtension_Track(TStringNomFitx("a.wpt"), DString("WPT")));
}

// A fixture needs a suite name of its own, as googletest doesn't let TEST and TEST_F share one.
class TipoExtensionPlugIns : public PlugInsPrueba {};

// The test plug-in declares a track (tpt), waypoints (twp), vector imports (DXF, ...) and a
// DEM picture (dmp).
TEST_F(TipoExtensionPlugIns, PlugInFormatsAreClaimedAtTheirSteps) {
  // With no plug-in loaded these names must give -1, so that the kinds expected further down can
  // only come from the plug-in.
  const Caso antes[] = {{"t.tpt", -1, -1, -1}, {"w.twp", -1, -1, -1}, {"d.dxf", -1, -1, -1}, {"e.dmp", -1, -1, -1}};
  Comprueba(antes, sizeof antes / sizeof *antes);
  // Carga answers with a text, empty on success. The test stops here otherwise, since the rows
  // below depend on the load.
  ASSERT_EQ(Carga({"Test"}), "");
  // Hints don't displace a plug-in's claim: w.twp is 3 even with kind 0, and d.dxf is 8 even with
  // file type 4. The last two rows check that loading leaves a.rte as it was and a.doc unclaimed.
  const Caso casos[] = {{"t.tpt", -1, -1, 0},  {"t.tpt", -1, 0, 0},   {"w.twp", -1, -1, 3}, {"w.twp", 3, -1, 3},
                        {"w.twp", 0, -1, 3},   {"d.dxf", -1, -1, 8},  {"d.DWG", -1, -1, 8}, {"d.dxf", -1, 4, 8},
                        {"e.dmp", -1, -1, 6},  {"a.rte", -1, -1, 1},  {"a.doc", -1, -1, -1}};
  Comprueba(casos, sizeof casos / sizeof *casos);
  // The list predicates must know the plug-in's formats too, not just TipoExtension.
  EXPECT_TRUE(EsExtension_Track(TStringNomFitx("t.tpt"), DString("TPT")));
  EXPECT_TRUE(EsExtension_Waypoints(TStringNomFitx("w.twp"), DString("TWP")));
}
