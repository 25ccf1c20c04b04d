// Magellan route files: written and read back, routes split over several sentences, several
// routes in one file, and the errors of damaged files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/codec_nmea.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/ruta_formatos.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "support/TestSupport.h"

namespace {

// Tests the Magellan reader and writer of TRuta on sentences built here and on files the route
// saves itself. Sentencia frames a body with its dollar sign, checksum and line end, and the
// fixture's Lee puts text in a file and reads it as a route. Waypoint sentences come before the
// route sentences, which refer to them by name. Reading and writing both depend on a codec shared
// by the process; SetUp registers it before each test, and one test removes it.
std::string Sentencia(const std::string& cuerpo) {
  int c = 0;
  for (unsigned char ch : cuerpo) c ^= ch;
  char cola[8];
  std::snprintf(cola, sizeof cola, "*%02X\r\n", c);
  return "$" + cuerpo + cola;
}

// Positions are degrees and minutes run together: 4130.000,N is 41 degrees 30 minutes, or 41.5,
// and 4142.000,S is -41.7. Route sentences in the tests below can name these three points.
const std::string WPL = Sentencia("PMGNWPL,4130.000,N,00215.000,E,0000000,M,AAA,,a") +
                        Sentencia("PMGNWPL,4136.000,N,00215.000,W,0000000,M,BBB,,a") +
                        Sentencia("PMGNWPL,4142.000,S,00221.000,E,0000000,M,CCC,,a");

class RutaMagellan : public ::testing::Test {
 protected:
  // Registering again for each test matters because WithoutCodecNothingIsReadOrWritten leaves the
  // codec unbound.
  void SetUp() override { Registra_Codec_NMEA(); }

  void Anyade(TRuta& r, const char* nombre, double lat, double lon) {
    TBaliza* w = new TBaliza(&r);
    w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
    w->posicion = TPuntoGrados(lon, lat, 0);
    r.Anyade(*w);
  }

  // Reads a file as the RTE reader hands it over: first line read, file open.
  bool Lee(TRuta& r, const std::string& contenido, DString& error) {
    varno_test::WriteFile(dir.file("r.rte"), contenido);
    TFicheroQRB f;
    if (!f.Abre(TStringNomFitx(dir.file("r.rte").c_str()), mfLectura | mfTexto, &error)) return false;
    DString primera;
    f.get_linea_CR(primera);
    // Set before the read, which must leave it in place: WrittenRouteReadsBack checks that the
    // route still has this name afterwards.
    r.nombre = dir.file("r.rte").c_str();
    return r.Lee_RTE_Magellan(primera, f, error);
  }

  varno_test::TempDir dir;
};

}  // namespace

TEST_F(RutaMagellan, WrittenRouteReadsBack) {
  TRuta r(nullptr);
  r.nombre = dir.file("Vuelta.rte").c_str();
  Anyade(r, "Salida", 41.5, 2.25);
  Anyade(r, "Cruce, norte", 41.6, -2.25);
  Anyade(r, "Fin", -41.7, 2.35);
  DString error;
  ASSERT_TRUE(r.Guarda_RTE_Magellan(r.nombre, error)) << error.c_str();
  const std::string t = varno_test::ReadFile(dir.file("Vuelta.rte"));
  // rfind with position 0 can match at the start alone, so this tests for a prefix.
  EXPECT_EQ(t.rfind("$PMGNFMT,%RTE,", 0), 0u);
  const std::string fin = "$PMGNCMD,END*3D\r\n";
  ASSERT_GE(t.size(), fin.size());
  EXPECT_EQ(t.substr(t.size() - fin.size()), fin);

  TRuta l(nullptr);
  ASSERT_TRUE(Lee(l, t, error)) << error.c_str();
  ASSERT_EQ(l.Numero(), 3);
  // Names come back in capitals. The comma would split the field, so it turns into a blank, which
  // together with the blank already there gives two.
  const char* nombres[] = {"SALIDA", "CRUCE  NORTE", "FIN"};
  for (int i = 0; i < 3; i++) {
    EXPECT_STREQ(l[i].Nombre(), nombres[i]);
    EXPECT_NEAR(l[i].posicion.Lat(), r[i].posicion.Lat(), 1e-5);
    EXPECT_NEAR(l[i].posicion.Lon(), r[i].posicion.Lon(), 1e-5);
  }
  EXPECT_STREQ(l.nombre.c_str(), dir.file("r.rte").c_str());
  EXPECT_EQ(l.otras_rutas, nullptr);
}

// The saving dialog's row picks the writer of an extension two formats share; a row of
// another extension does not override the file's own.
TEST_F(RutaMagellan, TheDialogRowChoosesTheWriterOfTheExtension) {
  // Row 804 gives Magellan sentences for an .rte file. Row 800, no options at all, and row 803
  // give lines starting with R. For x.gpx row 804 is ignored and GPX is written.
  struct Caso {
    const char* fichero;
    const char* opciones;
    const char* contiene;
  } casos[] = {
      {"m.rte", "/subtipo=804", "$PMGNRTE,"},
      {"p.rte", "/subtipo=800", "\nR  "},
      {"q.rte", nullptr, "\nR  "},
      {"g.rte", "/subtipo=803", "\nR  "},
      {"x.gpx", "/subtipo=804", "<gpx"},
  };
  for (const Caso& c : casos) {
    TRuta r(nullptr);
    Anyade(r, "Salida", 41.5, 2.25);
    Anyade(r, "Fin", 41.7, 2.35);
    DString error;
    ASSERT_TRUE(r.GravateComo(TStringNomFitx(dir.file(c.fichero).c_str()), error, nullptr, c.opciones))
        << c.fichero << ": " << error.c_str();
    EXPECT_NE(varno_test::ReadFile(dir.file(c.fichero)).find(c.contiene), std::string::npos) << c.fichero;
    // A successful GravateComo also renames the route to the file just written.
    EXPECT_STREQ(r.nombre.c_str(), dir.file(c.fichero).c_str());
  }
  // A route read from an OziExplorer file is written as neither RTE.
  for (const char* opciones : {"/subtipo=804", "/subtipo=800"}) {
    TRuta r(nullptr);
    Anyade(r, "Salida", 41.5, 2.25);
    // With this flag set both rows must fail with the same message, although the route has a valid
    // point.
    r.leida_ozi = true;
    DString error;
    EXPECT_FALSE(r.GravateComo(TStringNomFitx(dir.file("o.rte").c_str()), error, nullptr, opciones));
    EXPECT_STREQ(error.c_str(), kErrorGuardarRutaOzi);
  }
}

TEST_F(RutaMagellan, LongRouteIsCutIntoShortSentencesAndReadsAsOne) {
  TRuta r(nullptr);
  r.nombre = dir.file("larga.rte").c_str();
  for (int i = 0; i < 40; i++) {
    char n[32];
    // Fifteen characters a name, so few points fit in a sentence and the writer has to cut the
    // route many times.
    std::snprintf(n, sizeof n, "PUNTO NUMERO %02d", i);
    Anyade(r, n, 40 + i * 0.01, -3 - i * 0.01);
  }
  DString error;
  ASSERT_TRUE(r.Guarda_RTE_Magellan(r.nombre, error)) << error.c_str();
  const std::string t = varno_test::ReadFile(dir.file("larga.rte"));
  int sentencias_ruta = 0;
  for (size_t a = 0; a < t.size();) {
    size_t b = t.find("\r\n", a);
    ASSERT_NE(b, std::string::npos);
    if (t.compare(a, 8, "$PMGNRTE") == 0) {
      sentencias_ruta++;
      // 82 characters is the NMEA limit, counting the dollar sign and CR LF. Here b is where the
      // CR stands, so b + 2 - a is the whole length.
      EXPECT_LE(b + 2 - a, 82u) << t.substr(a, b - a);
    }
    a = b + 2;
  }
  EXPECT_GT(sentencias_ruta, 1);

  TRuta l(nullptr);
  ASSERT_TRUE(Lee(l, t, error)) << error.c_str();
  ASSERT_EQ(l.Numero(), 40);
  // The file holds the names nom_curt_GPS(0) gives, so the comparison is with those and not with
  // Nombre().
  for (int i = 0; i < 40; i++) EXPECT_STREQ(l[i].Nombre(), r[i].nom_curt_GPS(0).c_str());
}

TEST_F(RutaMagellan, SentencesOfOneRouteJoinAndANewRouteGoesFurther) {
  // Message 2 continues route 1; the next message 1 starts a second route.
  const std::string t = WPL + Sentencia("PMGNRTE,2,1,c,1,UNO,a,AAA,a,BBB,a") +
                        Sentencia("PMGNRTE,2,2,c,1,UNO,a,CCC,a") +
                        Sentencia("PMGNRTE,1,1,c,2,DOS,a,CCC,a,AAA,a") +
                        Sentencia("PMGNRTE,1,1,c,3,VACIA,a") + "$PMGNCMD,END*3D\r\n";
  TRuta l(nullptr);
  DString error;
  ASSERT_TRUE(Lee(l, t, error)) << error.c_str();
  // AAA and BBB come from message 1 and CCC from message 2, so the second message must add to the
  // route and not replace it.
  ASSERT_EQ(l.Numero(), 3);
  EXPECT_STREQ(l[0].Nombre(), "AAA");
  EXPECT_STREQ(l[2].Nombre(), "CCC");
  ASSERT_NE(l.otras_rutas, nullptr);
  ASSERT_EQ(l.otras_rutas->Numero(), 1);  // the empty route is dropped
  TRuta& dos = (*l.otras_rutas)[0];
  // The further route takes its name from its own sentence.
  EXPECT_STREQ(dos.nombre.c_str(), "DOS");
  ASSERT_EQ(dos.Numero(), 2);
  EXPECT_STREQ(dos[0].Nombre(), "CCC");
  // CCC was defined once, before both routes, and its 4142.000,S must arrive here as -41.7.
  EXPECT_NEAR(dos[0].posicion.Lat(), -41.7, 1e-6);
}

TEST_F(RutaMagellan, DamagedFilesGiveClearErrors) {
  struct Case {
    std::string contenido;
    std::string error;
  };
  // The first three cases break the frame: no dollar sign, a wrong checksum, and a checksum of one
  // digit. The sentences without a checksum get as far as their fields, and so fail on missing or
  // malformed ones. The last two are well formed but name an unknown point or hold no route.
  const Case cases[] = {
      {WPL + "PMGNRTE,1,1,c,1,R,a,AAA,a*00\r\n", "Wrong NMEA message. ($ symbol not found)"},
      {WPL + "$PMGNRTE,1,1,c,1,R,a,AAA,a*00\r\n", "Wrong checksum in NMEA message: $PMGNRTE,1,1,c,1,R,a,AAA,a*00"},
      {WPL + "$PMGNRTE,1,1,c,1,R,a,AAA,a*0\r\n", "Error in NMEA message in checksum section"},
      {"$PMGNWPL,4130.000,N\r\n", "NMEA-Mag: Error en el mensaje WPL: PMGNWPL,4130.000,N"},
      {"$PMGNWPL,41x0.000,N,00215.000,E,0,M,AAA\r\n", "NMEA-Mag: Position syntax Error"},
      {WPL + "$PMGNRTE,1,1,c\r\n", "NMEA-Mag: Error en el mensaje NMEA PMGNRTE"},
      {WPL + Sentencia("PMGNRTE,1,1,c,1,R,a,ZZZ,a"), "NMEA-Mag: Baliza de ruta no encontrada"},
      {WPL + "$PMGNCMD,END*3D\r\n", "There are no routes in this file"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.contenido);
    TRuta l(nullptr);
    DString error;
    EXPECT_FALSE(Lee(l, k.contenido, error));
    // Compares the start of the message, so text following the expected part does not matter.
    EXPECT_EQ(std::string(error.c_str()).rfind(k.error, 0), 0u) << error.c_str();
  }
}

TEST_F(RutaMagellan, WithoutCodecNothingIsReadOrWritten) {
  // Reading and writing must both fail with the codec's own message. The next test's SetUp
  // registers it again.
  Enlaza_Codec_NMEA(nullptr);
  TRuta r(nullptr);
  DString error;
  EXPECT_FALSE(Lee(r, WPL, error));
  EXPECT_STREQ(error.c_str(), Error_Sin_Codec_NMEA());
  error = "";
  EXPECT_FALSE(r.Guarda_RTE_Magellan(TStringNomFitx(dir.file("x.rte").c_str()), error));
  EXPECT_STREQ(error.c_str(), Error_Sin_Codec_NMEA());
}

TEST_F(RutaMagellan, WriteToAMissingFolderFails) {
  TRuta r(nullptr);
  Anyade(r, "A", 1, 2);
  DString error;
  // The folder "no" does not exist under the temporary one, so the file cannot be created and the
  // save must report it.
  EXPECT_FALSE(r.Guarda_RTE_Magellan(TStringNomFitx(dir.file("no/existe.rte").c_str()), error));
  EXPECT_GT(error.strlen(), 0);

}

TEST_F(RutaMagellan, RouteSentenceFormsOfOtherWriters) {
  DString error;
  // Stands in for the waypoints of a file: Lee_Ruta_Mag looks the route's points up here by name.
  TBalizas balizas(nullptr);
  for (const char* n : {"AAA", "BBB", "CCC"}) {
    TBaliza* w = new TBaliza(&balizas);
    w->SetSubString(TBaliza::TXT_NOMBRE, n);
    balizas.Anyade(*w);
  }
  struct Case {
    const char* cuerpo;
    const char* nombre;
    const char* puntos;
  };
  // The first and third bodies both have four fields after the route number, so the count alone
  // cannot tell pairs from plain names. With no name given the route is called by its number, "7".
  // The lower-case ccc must find CCC.
  const Case cases[] = {
      {"PMGNRTE,2,1,c,7,AAA,a,BBB,a", "7", "AAA BBB "},      // pairs, no route name
      {"PMGNRTE,2,1,c,7,R,AAA,b,BBB,ai", "R", "AAA BBB "},   // name, then pairs of any icon
      {"PMGNRTE,2,1,c,7,R,AAA,BBB,ccc", "R", "AAA BBB CCC "},  // name, then names alone
      {"PMGNRTE,2,1,m,7,R,AAA", "", ""},                     // not a route: nothing, no error
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.cuerpo);
    std::unique_ptr<TSentenciaNMEA> s = Codec_NMEA()->Nueva_Sentencia();
    // The sentence is parsed and its checksum verified first; Lee_Ruta_Mag then works on the
    // parsed fields.
    ASSERT_TRUE(s->Lee(DString(Sentencia(k.cuerpo).c_str()), error)) << error.c_str();
    TRuta r(nullptr);
    int total = 0, numero = 0;
    ASSERT_TRUE(s->Lee_Ruta_Mag(r, balizas, total, numero, true, error)) << error.c_str();
    // The message total and number are filled in even for the sentence that is not a route.
    EXPECT_EQ(total, 2);
    EXPECT_EQ(numero, 1);
    EXPECT_STREQ(r.nombre.c_str(), k.nombre);
    std::string puntos;
    for (int i = 0; i < r.Numero(); i++) puntos += std::string(r[i].Nombre()) + " ";
    EXPECT_EQ(puntos, k.puntos);
  }
}

TEST_F(RutaMagellan, RouteNamedLikeItsFirstWaypointKeepsItsWaypoints) {
  // Named after a waypoint, or with no name at all.
  for (bool con_nombre : {true, false}) {
    SCOPED_TRACE(con_nombre);
    const std::string fichero = dir.file("aaa.rte");
    TRuta r(nullptr);
    if (con_nombre) r.nombre = fichero.c_str();
    // Matches the base name of aaa.rte once in capitals, which makes the route name and the first
    // point look the same.
    Anyade(r, "AAA", 1, 2);
    Anyade(r, "BBB", 3, 4);
    DString error;
    ASSERT_TRUE(r.Guarda_RTE_Magellan(TStringNomFitx(fichero.c_str()), error)) << error.c_str();
    TRuta l(nullptr);
    ASSERT_TRUE(Lee(l, varno_test::ReadFile(fichero), error)) << error.c_str();
    // A route name taken for a point would give three points, and a first point taken for the name
    // would leave one.
    ASSERT_EQ(l.Numero(), 2);
    EXPECT_STREQ(l[0].Nombre(), "AAA");
  }
}
