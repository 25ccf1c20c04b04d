// LOC, BWPT and MapSource text waypoint files, the choice of reader by extension, and the
// attachments a swallowed file hands over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/documento/gpx.h"
#include "balizas_prueba.h"
#include "support/TestSupport.h"

namespace {

// Turns a null text into an empty one, since building a std::string from null is undefined. A
// missing text and an empty one therefore compare equal in these tests.
std::string S(const char* t) { return t ? t : ""; }

// Stops the read after a number of waypoints, as the user's cancel does.
class MonitorCorte : public TMonitorProc {
 public:
  explicit MonitorCorte(int n) : n(n) {}
  // The count goes to the base first and its answer is returned even on the call that cancels. The
  // waypoint being counted is thus kept, and the stop is seen afterwards: with n = 20, W0 to W19
  // remain.
  bool Incre(int k) override {
    bool r = TMonitorProc::Incre(k);
    if (--n == 0) Cancelar();
    return r;
  }
  int n;
};

void Escribe_BWPT(const std::string& nombre, int n) {
  TBalizas f(nullptr);
  // Name, position and altitude all derive from the index, so a waypoint read back can be told by
  // its name.
  for (int i = 0; i < n; i++) {
    std::string nom = "W" + std::to_string(i);
    Pon(f, 40 + i * 0.001, -3 - i * 0.001, (float)i, nom.c_str());
  }
  DString error;
  ASSERT_TRUE(f.GravateComo(TStringNomFitx(nombre.c_str()), error, nullptr, nullptr))
      << error.c_str();
}

}  // namespace

TEST(BalizasFormatos, LocNamesFromIdOrFromTheNameText) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("c.loc"),
                        "<?xml version=\"1.0\"?><loc version=\"1.0\" src=\"x\">\n"
                        "<waypoint><name id=\"GC1\"><![CDATA[First & cache]]></name>"
                        "<coord lat=\"41.5\" lon=\"-2.25\"/><type>Geocache</type>"
                        "<link text=\"Details\">https://e.org/1</link></waypoint>\n"
                        "<waypoint><name>Plain</name><coord lat=\"-10\" lon=\"20\"/></waypoint>\n"
                        "<waypoint><name id=\"NOPOS\">x</name><coord lat=\"1\"/></waypoint>\n"
                        "</loc>\n");
  TBalizas f(nullptr);
  DString error;
  ASSERT_TRUE(f.LeeEx(TStringNomFitx(dir.file("c.loc").c_str()), error, nullptr, false, nullptr))
      << error.c_str();
  ASSERT_EQ(f.Numero(), 2);  // the one without longitude is dropped
  // With an id, the id is the name and the element's text becomes the description. Without one, as
  // in the second waypoint, the text itself is the name and there is no description.
  EXPECT_EQ(S(f[0].Nombre()), "GC1");
  EXPECT_EQ(S(f[0].GetSubString(TBaliza::TXT_DESCRIPCION)), "First & cache");
  // The type "Geocache" is translated to the symbol name that TBaliza recognises as a geocache.
  EXPECT_EQ(S(f[0].GetSubString(TBaliza::TXT_SIMBOLO)), "traditional cache");
  EXPECT_EQ(S(f[0].GetSubString(TBaliza::TXT_LINK)), "https://e.org/1");
  EXPECT_EQ(S(f[1].Nombre()), "Plain");
  EXPECT_EQ(S(f[1].GetSubString(TBaliza::TXT_DESCRIPCION)), "");
  EXPECT_TRUE(f.flags & FLAG_ELEM_GUARDAR_COMO);
  // Filling the list from disk must not count as an edit by the user.
  EXPECT_FALSE(f.Modificado());

  // The elements are never closed, so the whole read fails and gives a reason.
  varno_test::WriteFile(dir.file("bad.loc"), "<loc><waypoint>");
  TBalizas g(nullptr);
  EXPECT_FALSE(g.LeeEx(TStringNomFitx(dir.file("bad.loc").c_str()), error, nullptr, false, nullptr));
  EXPECT_GT(error.strlen(), 0);
}

TEST(BalizasFormatos, BwptRoundTripAcrossBlocksAndUnknownExtensions) {
  Enlaza_Ficheros_Bloques();
  varno_test::TempDir dir;
  std::string nombre = dir.file("w.bwpt");
  {
    // This list is destroyed at the end of the block, so whatever g holds below can only have come
    // from the file.
    TBalizas f(nullptr);
    TBaliza& a = Pon(f, 41.123456, -2.654321, 812, "Peña");
    a.SetSubString(TBaliza::TXT_SIMBOLO, "Summit");
    a.SetSubString(TBaliza::TXT_LINK, "https://e.org/a");
    // Enough waypoints to need more than one block, so some of the reading crosses a block
    // boundary.
    for (int i = 0; i < 5000; i++) Pon(f, 10 + i * 1e-4, 20, 1, ("N" + std::to_string(i)).c_str());
    DString error;
    ASSERT_TRUE(f.GravateComo(TStringNomFitx(nombre.c_str()), error, nullptr, nullptr))
        << error.c_str();
    EXPECT_FALSE(f.Modificado());
  }
  TBalizas g(nullptr);
  DString error;
  ASSERT_TRUE(g.LeeEx(TStringNomFitx(nombre.c_str()), error, nullptr, false, nullptr))
      << error.c_str();
  ASSERT_EQ(g.Numero(), 5001);
  EXPECT_EQ(S(g[0].Nombre()), "Peña");
  // Compares the encoded integer, as the format must return the position without any rounding.
  EXPECT_EQ(g[0].posicion.lat, TPuntoCoord::Codifica(41.123456));
  EXPECT_EQ(g[0].posicion.altura, 812);
  EXPECT_EQ(S(g[0].GetSubString(TBaliza::TXT_SIMBOLO)), "Summit");
  EXPECT_EQ(S(g[0].GetSubString(TBaliza::TXT_LINK)), "https://e.org/a");
  EXPECT_EQ(S(g[5000].Nombre()), "N4999");
  // Each waypoint needs g as its parent, including those read after the first block. The assertion
  // is fatal to avoid thousands of repeated failures.
  for (int i = 0; i < g.Numero(); i++) ASSERT_EQ(g[i].Padre(), &g) << i;

  // One unknown extension and one name with none. Neither file exists, so the message also shows
  // that the format is decided before the file is opened.
  const char* desconocidas[] = {"w.xyz", "w"};
  for (const char* d : desconocidas) {
    TBalizas h(nullptr);
    EXPECT_FALSE(h.LeeEx(TStringNomFitx(dir.file(d).c_str()), error, nullptr, false, nullptr));
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(S(error.c_str()).rfind("Unknown file format: ", 0), 0u) << d;
    EXPECT_FALSE(h.GravateComo(TStringNomFitx(dir.file(d).c_str()), error, nullptr, nullptr));
    EXPECT_EQ(S(error.c_str()).rfind("Unknown file format: ", 0), 0u) << d;
  }
}

TEST(BalizasFormatos, CancelledBwptReadAnswersStopAndKeepsItsWaypoints) {
  Enlaza_Ficheros_Bloques();
  varno_test::TempDir dir;
  std::string nombre = dir.file("c.bwpt");
  Escribe_BWPT(nombre, 50);
  MonitorCorte m(20);
  TBalizas f(nullptr);
  DString error;
  EXPECT_FALSE(f.Lee_BWPT(TStringNomFitx(nombre.c_str()), error, &m, false));
  EXPECT_EQ(S(error.c_str()), "Stop");
  // A cancelled read returns false yet does not empty the list, so the caller has to look at both.
  ASSERT_EQ(f.Numero(), 20);
  EXPECT_EQ(S(f[19].Nombre()), "W19");
}

TEST(BalizasFormatos, BwptHeaderCountBeyondTheFileReservesNoMoreThanItHolds) {
  Enlaza_Ficheros_Bloques();
  varno_test::TempDir dir;
  std::string nombre = dir.file("h.bwpt");
  Escribe_BWPT(nombre, 3);
  // The object count sits after the magic, the version and the extent.
  std::string b = varno_test::ReadFile(nombre);
  // Close to the largest 32-bit value and still positive, so a check for negative counts alone
  // would let it through.
  const int32_t enorme = 0x7FFFFFF0;
  // The offset is 36; the 14 covers "Varnoxis.BWPT" with its closing zero.
  std::memcpy(&b[2 + 14 + 4 + 16], &enorme, 4);
  varno_test::WriteFile(nombre, b);
  // The peak is reset just before the read, so the difference below measures this read and not the
  // writing done earlier.
  varno_test::ReiniciaPicoMemoria();
  long antes = varno_test::PicoMemoriaKb();
  TBalizas f(nullptr);
  DString error;
  ASSERT_TRUE(f.Lee_BWPT(TStringNomFitx(nombre.c_str()), error, nullptr, false)) << error.c_str();
  // The number of waypoints comes from the objects found, not from the header.
  EXPECT_EQ(f.Numero(), 3);
  // The limit is in kilobytes, so 20 MB, far below what two thousand million entries would take.
  EXPECT_LT(varno_test::PicoMemoriaKb() - antes, 20 * 1024);

  // A damaged block keeps the waypoints before it and says why.
  b = varno_test::ReadFile(nombre);
  // Cuts the last 10 bytes, so the final block is incomplete. The false count is still in the
  // header.
  b.resize(b.size() - 10);
  varno_test::WriteFile(nombre, b);
  TBalizas g(nullptr);
  EXPECT_FALSE(g.Lee_BWPT(TStringNomFitx(nombre.c_str()), error, nullptr, false));
  EXPECT_EQ(S(error.c_str()), "Error reading BWPT file");
}

TEST(BalizasFormatos, MapSourceTextTakesTheWptNameAndAsksForANewOne) {
  Enlaza_Lectores_GPX_TXT();
  varno_test::TempDir dir;
  // Columns are separated by tabs and the empty ones are kept, so that "Summit" still falls under
  // Symbol. The bytes C2 B0 are the degree sign in UTF-8.
  varno_test::WriteFile(dir.file("m.txt"),
                        "Grid\tLat/Lon hddd.ddddd\xC2\xB0\r\nDatum\tWGS 84\r\n\r\n"
                        "Header\tName\tDescription\tType\tPosition\tAltitude\tDepth\tProximity\t"
                        "Temperature\tDisplay Mode\tColor\tSymbol\tFacility\tCity\tState\tCountry\t"
                        "Date Modified\tLink\tCategories\r\n\r\n"
                        "Waypoint\tCIMA\tTop\tUser Waypoint\tN41.50000 W2.25000\t100 m\t\t\t\t"
                        "Symbol & Name\tUnknown\tSummit\t\t\t\t\t\t\t\r\n");
  TBalizas f(nullptr);
  DString error;
  ASSERT_TRUE(f.LeeEx(TStringNomFitx(dir.file("m.txt").c_str()), error, nullptr, false, nullptr))
      << error.c_str();
  ASSERT_EQ(f.Numero(), 1);
  EXPECT_EQ(S(f[0].Nombre()), "CIMA");
  // The name no longer points at the text file, and the flag below marks the list for saving under
  // a new name.
  EXPECT_TRUE(f.nombre.es_extension("WPT"));
  EXPECT_TRUE(f.flags & FLAG_ELEM_GUARDAR_COMO);
}

TEST(BalizasFormatos, DevoraTakesTheWaypointsAndTheAttachmentsContainer) {
  TBalizas a(nullptr), b(nullptr);
  Pon(a, 1, 1, 0, "A");
  Pon(b, 2, 2, 0, "B");
  ASSERT_TRUE(b.Lee_Linea_Contenedor(DString("a foto.jpg,1")));
  // Keeps the address so that the checks can tell a handed-over container from a copied one.
  TContenedor* c = b.adjuntos;
  ASSERT_NE(c, nullptr);
  a.Devora(b);
  ASSERT_EQ(a.Numero(), 2);
  EXPECT_EQ(a[1].Padre(), &a);
  EXPECT_EQ(b.Numero(), 0);
  EXPECT_EQ(a.adjuntos, c);
  EXPECT_EQ(b.adjuntos, nullptr);  // b's destructor must not free it a second time

  // A file that has its own container keeps it; the other's goes with the other.
  TBalizas d(nullptr);
  ASSERT_TRUE(d.Lee_Linea_Contenedor(DString("a otra.jpg,1")));
  TContenedor* propio = a.adjuntos;
  // This time d brings a container and no waypoints, which leaves the choice between two
  // containers as the only thing tested.
  a.Devora(d);
  EXPECT_EQ(a.adjuntos, propio);
}
