/*
 * Tests the lists of recent entries: the order after adding, removing and clearing names, the
 * comma text they are stored as, and which names the general file list accepts. TListas ties the
 * lists to one gps.ini store. The tests change a list through its methods, then compare the
 * entries in memory, copied by Entradas, with the stored text, read by Guardado. EntornoConfig is
 * declared before the store so that it is built first and outlives it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/configuracion.h"

using varno_test::EntornoConfig;
using varno_test::WriteFile;

namespace {

struct TListas : TConfiguracion {
  // The members below are constructed before this body runs, so Init finds each setting already in
  // place.
  TListas() : TConfiguracion("gps.ini", 0) { Init(); }
  TstringConfig temporal{"Directorios", "Temporal", this, "."};
  TConfigRecent datums{true, "Recent_Datums", this, "WGS 84", 0};
  TConfigRecent tracks{true, "Recent_Tracks", this, "", 'T'};
  TConfigRecentFiles files{true, "Recent", this};

  // The lists are declared without a section and are stored under "Files". The result of the call
  // is dropped, so an absent key is not reported here.
  std::string Guardado(const char* key) {
    DString out;
    GetPrivateProfileString2(out, "Files", key);
    return out.c_str();
  }
};

// Takes a copy of each slot, empty ones included, so position i here is entry i of the list. The
// copy does not follow later changes and has to be taken again after each one.
std::vector<std::string> Entradas(TConfigRecent& r) {
  std::vector<std::string> v;
  for (int i = 0; i < TConfigRecent::NumEntradas; i++) v.push_back(r[i].c_str());
  return v;
}

std::string Nombre(int i) { return "/d/f" + std::to_string(i) + ".trk"; }

}  // namespace

TEST(ConfigRecent, MoveToTopDropOldestAndCase) {
  EntornoConfig env;
  TListas l;
  int refrescos = 0;
  l.tracks.Set_Menu([](void* c, TConfigRecent*) { ++*static_cast<int*>(c); }, &refrescos);
  // Each name goes to the top, so adding 9 first and 0 last leaves name i at entry i. The menu
  // callback runs once per addition, ten times in all.
  for (int i = 9; i >= 0; i--) l.tracks.Nuevo_Archivo(Nombre(i).c_str());
  EXPECT_EQ(refrescos, 10);
  std::vector<std::string> e = Entradas(l.tracks);
  for (int i = 0; i < 10; i++) EXPECT_EQ(e[i], Nombre(i));

  // Already entry 4: to the top, 0 to 3 move down, still ten entries.
  l.tracks.Nuevo_Archivo(Nombre(4).c_str());
  e = Entradas(l.tracks);
  std::vector<std::string> esperado = {Nombre(4), Nombre(0), Nombre(1), Nombre(2), Nombre(3),
                                       Nombre(5), Nombre(6), Nombre(7), Nombre(8), Nombre(9)};
  EXPECT_EQ(e, esperado);

  // The same name in other letters moves the entry, which keeps its letters.
  l.tracks.Nuevo_Archivo("/D/F7.TRK");
  EXPECT_EQ(l.tracks[0].c_str(), Nombre(7));

  // An eleventh name drops the oldest.
  l.tracks.Nuevo_Archivo("/new.trk");
  e = Entradas(l.tracks);
  EXPECT_EQ(e[0], "/new.trk");
  // Before the addition the order was 7, 4, 0, 1, 2, 3, 5, 6, 8, 9, so name 9 is the one pushed
  // out.
  EXPECT_EQ(std::count(e.begin(), e.end(), Nombre(9)), 0);
  EXPECT_EQ(l.Guardado("Recent_Tracks").find(Nombre(9)), std::string::npos);
}

TEST(ConfigRecent, RemoveClearAndStoredForm) {
  EntornoConfig env;
  TListas l;
  l.tracks.Nuevo_Archivo("/b.trk");
  l.tracks.Nuevo_Archivo("/a.trk");
  l.tracks.Saca_Archivo("/B.TRK");
  // Removal ignores case too. The ten entries are stored whatever their number in use: one name,
  // then nine commas.
  EXPECT_EQ(l.Guardado("Recent_Tracks"), "/a.trk,,,,,,,,,");
  EXPECT_TRUE(l.tracks.ItemVisible(0));
  EXPECT_FALSE(l.tracks.ItemVisible(1));
  l.tracks.Saca_Archivo("/absent.trk");
  EXPECT_EQ(l.Guardado("Recent_Tracks"), "/a.trk,,,,,,,,,");

  l.tracks.Clear();
  EXPECT_EQ(l.Guardado("Recent_Tracks"), ",,,,,,,,,");
  l.tracks.Nuevo_Archivo("/c.trk");
  EXPECT_EQ(l.tracks[0].c_str(), std::string("/c.trk"));

  // A list never written reads its default.
  std::vector<std::string> d = Entradas(l.datums);
  EXPECT_EQ(d[0], "WGS 84");
  for (int i = 1; i < 10; i++) EXPECT_EQ(d[i], "");
}

TEST(ConfigRecent, GeneralListRecordsOnlyDocuments) {
  EntornoConfig env;
  TListas l;
  // Set before the loop because names under the temporary directory are refused: t.trk is rejected
  // there but recorded from /data.
  l.temporal = "/tmp/varno-temp";
  // The rows share one list and run in order: lastTrack and lastMap are the values after the row,
  // carried over from earlier rows when the name changes neither, as w.wpt does.
  struct Case {
    const char* name;
    bool recorded;
    const char* lastTrack;
    const char* lastMap;
  } cases[] = {
      {"", false, "", ""},
      {"/maps/noext", false, "", ""},
      {"/data/a.ZIP", false, "", ""},
      {"/data/photo.jpg", false, "", ""},
      {"/data/c.hipcolrs", false, "", ""},
      {"/tmp/varno-temp/t.trk", false, "", ""},
      {"/data/w.wpt", true, "", ""},
      {"/data/t.trk", true, "/data/t.trk", ""},
      {"/maps/m.MPV", true, "/data/t.trk", "/maps/m.MPV"},
      {"/maps/n.imp", true, "/data/t.trk", "/maps/n.imp"},
  };
  for (const Case& c : cases) {
    // A refused name must leave the top entry as it was, so it is noted before the call.
    std::string antes = l.files.recent[0].c_str();
    l.files.Nuevo_Archivo(c.name);
    std::string ahora = l.files.recent[0].c_str();
    if (c.recorded)
      EXPECT_EQ(ahora, c.name);
    else
      EXPECT_EQ(ahora, antes) << c.name;
    EXPECT_EQ(std::string(l.files.Last_Track.cc_str()), c.lastTrack) << c.name;
    EXPECT_EQ(std::string(l.files.Last_Maps.cc_str()), c.lastMap) << c.name;
  }
}
