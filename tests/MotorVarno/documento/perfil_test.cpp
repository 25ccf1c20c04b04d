// Workspace sets: the CJT form written byte for byte, old versions, names, errors and the
// name passes around reading and writing.
#include "MotorVarno/documento/perfil.h"

#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/elementos/diccionario_prueba.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

std::string Fixture(const char* nombre) { return varno_test::FixturesDir() + "/perfil/" + nombre; }

// The zone is fixed at 31T, so x and y are metres in that zone and points made here can be
// compared by plain numbers.
TPuntoCoord UTM(double x, double y) {
  TPuntoCoord p;
  p.Set_UTM("31T", x, y);
  return p;
}

// Hands back x and y but not the zone, so a check through it cannot notice a point that came back
// in another zone.
void Utm_De(const TPuntoCoord& p, double& x, double& y) {
  TPuntoUTM u;
  p.A_UTM(u, -1);
  x = u.x;
  y = u.y;
}

// The English texts of the shipped dictionary.
using Idioma = DiccionarioPrueba;

class Perfil : public ::testing::Test {
 protected:
  // gtest runs this before each test body of the fixture, so the datum table is loaded before a
  // corner or a 3D point is converted.
  void SetUp() override { Carga_Tabla_Datums(); }
};

// The set of the golden file, filled as the viewer would.
void Llena_Golden(TPerfil& p) {
  // The entry is made with new and passed by reference, and nothing here deletes it, so a local
  // object must not be put in its place.
  p.tracks.Anyade(*new TStringNomFitx("/d/t1.trk"));
  p.tracks.Anyade(*new TStringNomFitx("/d/a;b.trk"));
  // The south-west corner goes first and the north-east one second; the test reads ExtremoNE back
  // as 432000, 4584000.
  p.rect = TRectCoord(UTM(431000, 4583000), UTM(432000, 4584000));
  p.rect_ok = p.vista_ok = true;
  p.rutas.Anyade(*new TStringNomFitx("/d/r.rte"));
  p.mapas.Anyade(*new TFitxPerfil("/d/m.imp"));
  p.balizas.Anyade(*new TStringNomFitx("/d/w.wpt"));
  p.modo3d = 1;
  // 0.5 and 1.25 have exact binary forms, so writing them as text and reading them again loses
  // nothing.
  p.inclinacion = 0.5f;
  p.rumbo = 1.25f;
  p.objetivo = UTM(431500, 4583500);
  p.objetivo.altura = 850;
  p.ojo = UTM(431400, 4583400);
  p.ojo.altura = 1200;
  p.conjuntos.Anyade(*new TStringNomFitx("/d/g.grp"));
}

}  // namespace

TEST_F(Perfil, WrittenSetIsByteEqualToGoldenAndReadsBack) {
  TempDir dir;
  std::string nombre = dir.file("set.cjt");
  TPerfil p;
  Llena_Golden(p);
  DString err;
  ASSERT_TRUE(p.Graba_CJT(TStringNomFitx(nombre.c_str()), err)) << err.c_str();
  std::string escrito = ReadFile(nombre);
  // A change in line order, blanks or number format fails here. The values in Llena_Golden and the
  // bytes of golden.cjt have to change together.
  EXPECT_EQ(escrito, ReadFile(Fixture("golden.cjt")));
  // The file does not stop at its last line end: one more blank follows the CR and LF.
  EXPECT_EQ(escrito.substr(escrito.size() - 3), "\r\n ");

  // A second, empty object does the reading, so no value can be left over from the one that was
  // written.
  TPerfil q;
  ASSERT_TRUE(q.Abre(TStringNomFitx(nombre.c_str()), err)) << err.c_str();
  ASSERT_EQ(q.tracks.Numero(), 2);
  EXPECT_STREQ(q.tracks[1].c_str(), "/d/a;b.trk");  // a ";" is part of the name
  ASSERT_EQ(q.mapas.Numero(), 1);
  EXPECT_STREQ(q.mapas[0].nombre.c_str(), "/d/m.imp");
  // Llena_Golden gives the map a name and no flag, so 1 is what an entry made from a name alone
  // has to come back with.
  EXPECT_EQ(q.mapas[0].flag, 1);
  EXPECT_EQ(q.relieves.Numero(), 0);
  ASSERT_EQ(q.rutas.Numero(), 1);
  ASSERT_EQ(q.balizas.Numero(), 1);
  EXPECT_STREQ(q.balizas[0].c_str(), "/d/w.wpt");
  ASSERT_EQ(q.conjuntos.Numero(), 1);
  EXPECT_STREQ(q.reservado1.c_str(), "");  // "VOID" reads empty
  EXPECT_STREQ(q.libro.c_str(), "");
  EXPECT_TRUE(q.vista_ok);
  double x, y;
  Utm_De(q.rect.ExtremoNE(), x, y);
  // Half a metre leaves room for rounding, as the corner goes from UTM to the stored form, to
  // text, and back again.
  EXPECT_NEAR(x, 432000, 0.5);
  EXPECT_NEAR(y, 4584000, 0.5);
  EXPECT_EQ(q.modo3d, 1);
  EXPECT_FLOAT_EQ(q.inclinacion, 0.5f);
  EXPECT_FLOAT_EQ(q.rumbo, 1.25f);
  EXPECT_FLOAT_EQ(q.ojo.altura, 1200);
  Utm_De(q.objetivo, x, y);
  EXPECT_NEAR(x, 431500, 0.5);
}

TEST_F(Perfil, OldVersionsReadOnlyTheirGroups) {
  DString err;
  TPerfil p;
  ASSERT_TRUE(p.Abre(TStringNomFitx(Fixture("v3.prf").c_str()), err)) << err.c_str();
  ASSERT_EQ(p.mapas.Numero(), 3);  // the first line and the two of the map group
  EXPECT_STREQ(p.mapas[0].nombre.c_str(), "/d/primero.imp");
  EXPECT_STREQ(p.mapas[2].nombre.c_str(), "/d/m2.imp");
  EXPECT_EQ(p.tracks.Numero(), 1);
  EXPECT_EQ(p.relieves.Numero(), 1);
  EXPECT_EQ(p.rutas.Numero(), 1);
  EXPECT_TRUE(p.vista_ok);
  EXPECT_EQ(p.balizas.Numero(), 0);  // lines after the maps are not this version's
  EXPECT_EQ(p.conjuntos.Numero(), 0);

  // Without a version line: a map, the tracks and the elevation models, no view. Line ends
  // of any kind end a name.
  TempDir dir;
  std::string viejo = dir.file("viejo.cjt");
  // In order: "/d/m.imp" is the map, "1" the number of tracks, "/d/uno;dos.trk" the track and "0"
  // the number of elevation models. The track name ends in a lone CR, the other lines in LF.
  WriteFile(viejo, "/d/m.imp\n1\n/d/uno;dos.trk\r0\n");
  TPerfil q;
  ASSERT_TRUE(q.Abre(TStringNomFitx(viejo.c_str()), err)) << err.c_str();
  ASSERT_EQ(q.mapas.Numero(), 1);
  ASSERT_EQ(q.tracks.Numero(), 1);
  EXPECT_STREQ(q.tracks[0].c_str(), "/d/uno;dos.trk");
  EXPECT_FALSE(q.vista_ok);

  // Version 5: a single waypoint-file line in place of the list.
  std::string v5 = dir.file("v5.cjt");
  // The fourth line, 5, is the version. Each corner then takes three lines, here 0, 0 and VOID;
  // two zeros and two VOID lines follow, and after them comes the waypoint file.
  WriteFile(v5, "VOID\r\n0\r\n0\r\n5\r\n0\r\n0\r\nVOID\r\n0\r\n0\r\nVOID\r\n0\r\n0\r\nVOID\r\nVOID\r\n/d/w.wpt\r\nVOID\r\n");
  TPerfil r;
  ASSERT_TRUE(r.Abre(TStringNomFitx(v5.c_str()), err)) << err.c_str();
  EXPECT_FALSE(r.vista_ok);  // corners that are no UTM points
  ASSERT_EQ(r.balizas.Numero(), 1);
  EXPECT_STREQ(r.balizas[0].c_str(), "/d/w.wpt");
}

TEST_F(Perfil, NewerVersionsAndMissingFilesAreRefused) {
  // Created before the first Abre, so that the messages compared below are taken from this
  // dictionary.
  Idioma idioma;
  TempDir dir;
  std::string nuevo = dir.file("nuevo.cjt");
  // The version, 11, stands on the fourth line with blanks around it, and must still be recognised
  // as a number.
  WriteFile(nuevo, "VOID \r\n 0 \r\n 0 \r\n 11 \r\n");
  TPerfil p;
  DString err;
  EXPECT_FALSE(p.Abre(TStringNomFitx(nuevo.c_str()), err));
  EXPECT_STREQ(err.c_str(), PtrIdiomaDef->Gps[49].c_str());
  // Without this check the comparison above would also pass if both texts were empty.
  EXPECT_GT(err.strlen(), 0);

  std::string falta = dir.file("falta.cjt");
  EXPECT_FALSE(p.Abre(TStringNomFitx(falta.c_str()), err));
  EXPECT_EQ(std::string(err.c_str()), "The file " + falta + " cannot be opened");

  struct Caso {
    const char* nombre;
    // An empty text means that the message is not compared; for those names it is enough that the
    // call fails.
    const char* error;
  } casos[] = {{"a.gpx", ""}, {"a.TXT", ""}, {"a.kml", "Unknown file format: a.kml"}};
  for (const Caso& c : casos) {
    // A known text goes in first, so a message left by the previous case cannot satisfy the
    // comparison.
    err = "x";
    EXPECT_FALSE(p.Abre(TStringNomFitx(c.nombre), err)) << c.nombre;
    if (*c.error) EXPECT_STREQ(err.c_str(), c.error);
    err = "x";
    EXPECT_FALSE(p.GravateComo(TStringNomFitx(c.nombre), err)) << c.nombre;
  }
}

TEST_F(Perfil, ThreeDViewNeedsBothPoints) {
  TempDir dir;
  std::string f = dir.file("tres.cjt");
  // After the view corners come two 3D points. The first is 431500, 4583500 in 31T at height 10.0;
  // the second is 1, 2 with VOID for its zone at height 20.0, so it is no UTM point.
  WriteFile(f,
            "VOID\r\n0\r\n0\r\n9\r\n431000\r\n4583000\r\n31T\r\n432000\r\n4584000\r\n31T\r\n0\r\n0\r\n"
            "VOID\r\nVOID\r\n0\r\nVOID\r\n0\r\nVOID\r\n2\r\n0.3\r\n1.0\r\n431500\r\n4583500\r\n31T\r\n10.0\r\n"
            "1\r\n2\r\nVOID\r\n20.0\r\n");
  TPerfil p;
  DString err;
  ASSERT_TRUE(p.Abre(TStringNomFitx(f.c_str()), err)) << err.c_str();
  // The flat view and the 3D view are judged apart: both corners are good, so the view stays
  // although the 3D mode is dropped.
  EXPECT_TRUE(p.vista_ok);
  EXPECT_EQ(p.modo3d, 0);
}

TEST_F(Perfil, SavingDropsGoneFilesAndKeepsNamesBesideTheSetRelative) {
  TempDir dir;
  std::string track = dir.file("vuelo.trk");
  // This is just a path. The folder is not created here, which is what makes the last save of the
  // test fail.
  std::string sub = dir.file("sub");
  WriteFile(track, "x");
  TPerfil p;
  p.tracks.Anyade(*new TStringNomFitx(track.c_str()));
  p.tracks.Anyade(*new TStringNomFitx(dir.file("no_existe.trk").c_str()));
  // An address on a server is not a file on disk, so the search for gone files must leave it in
  // the set.
  p.mapas.Anyade(*new TFitxPerfil("ecwp://server/map.ecw"));
  p.mapas.Anyade(*new TFitxPerfil(dir.file("no_existe.imp").c_str()));
  // The upper-case extension has to be accepted as well.
  std::string nombre = dir.file("set.PRF");
  DString err;
  ASSERT_TRUE(p.GravateComo(TStringNomFitx(nombre.c_str()), err)) << err.c_str();
  std::string escrito = ReadFile(nombre);
  // The blank before the name is part of the check: with a folder in front, the character before
  // "vuelo.trk" would be a slash.
  EXPECT_NE(escrito.find(" vuelo.trk \r\n"), std::string::npos) << escrito;  // relative
  EXPECT_EQ(escrito.find("no_existe"), std::string::npos);
  EXPECT_NE(escrito.find(" ecwp://server/map.ecw \r\n"), std::string::npos);

  TPerfil q;
  ASSERT_TRUE(q.Abre(TStringNomFitx(nombre.c_str()), err)) << err.c_str();
  ASSERT_EQ(q.tracks.Numero(), 1);
  EXPECT_STREQ(q.tracks[0].c_str(), track.c_str());  // completed from the set's folder
  ASSERT_EQ(q.mapas.Numero(), 1);
  EXPECT_STREQ(q.mapas[0].nombre.c_str(), "ecwp://server/map.ecw");

  // A set that cannot be written keeps the previous file and says why.
  std::string antes = ReadFile(nombre);
  TPerfil r;
  EXPECT_FALSE(r.Graba_CJT(TStringNomFitx((sub + "/x/set.cjt").c_str()), err));
  EXPECT_GT(err.strlen(), 0);
  EXPECT_EQ(ReadFile(nombre), antes);
}
