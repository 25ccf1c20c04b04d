// Route files: the RTE text, its header-only read, safe saving, the choice by extension,
// element streams and the IGC task declaration.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <fstream>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

using varno_test::ReadFile;
using varno_test::WriteFile;

// Appends a waypoint and returns it for further changes. Nothing here deletes it: the route keeps
// this very object, so the reference stays good while more waypoints are added, which Llena relies
// on when it sets the polyline of the first one last.
TBaliza& Pon_Formatos(TRuta& r, double lat, double lon, float alt, const char* nombre) {
  TBaliza* w = new TBaliza(&r);
  // The fields lat and lon hold coded values, not degrees; Lat() and Lon() give the degrees back.
  w->posicion.lat = TPuntoCoord::Codifica(lat);
  w->posicion.lon = TPuntoCoord::Codifica(lon);
  w->posicion.altura = alt;
  w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
  r.Anyade(*w, -1, false);
  return *w;
}

TPuntoCoord Punto(double lat, double lon, float alt) { return coords_prueba::Lat_Lon(lat, lon, alt); }

// Three waypoints; the first leg follows a polyline, the second waypoint has an attachment.
void Llena(TRuta& r) {
  TBaliza& a = Pon_Formatos(r, 42.5, 1.5, 1200.5f, "START");
  // The text has the form of a detail line of the file: the key "a" in front, and a comma inside
  // the last field written as %2C.
  Pon_Formatos(r, 42.6, 1.7, -9999, "MIDDLE").Lee_Linea_Contenedor("a photos/p1.jpg,1,2,5,a%2Cb");
  Pon_Formatos(r, 42.55, 1.9, 850, "END");
  // The line starts at the position of this waypoint and ends at that of the next, with one point
  // between them. Once set, it belongs to the waypoint and isn't deleted here.
  TPolilineaCoords* l = new TPolilineaCoords(&a);
  l->Anyade_Punto(Punto(42.5, 1.5, 1200.5f));
  l->Anyade_Punto(Punto(42.55, 1.6, 1000.25f));
  l->Anyade_Punto(Punto(42.6, 1.7, 900));
  a.Set_Polilinea(l);
  r.color = 255;
  // Differs from the default width 3, as the code 7 differs from the default -1, so a field lost
  // in the file would show.
  r.ancho_linea = 5;
  r.codigo_cabecera = 7;
}

// Cancels once the operation has advanced a few steps.
class MonitorCancela : public TMonitorProc {
 public:
  explicit MonitorCancela(int tras) : tras(tras) {}
  bool Incre(int n) override {
    // The answer is taken before the cancel, so the call that cancels still returns what the base
    // class said; the operation learns of it afterwards.
    bool sigue = TMonitorProc::Incre(n);
    // Counts calls, whatever n is, and fires once: with 10, at the tenth call. A start value of
    // zero or less would not cancel, as the count is lowered before the test.
    if (--tras == 0) Cancelar();
    return sigue;
  }
  int tras;
};

class RutaRTE : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    // The setting is global and one test changes it to 0, so it is put back to 1 both before and
    // after each test.
    Config.coordenadas.Sistema_Guardar = 1;
  }
  void TearDown() override { Config.coordenadas.Sistema_Guardar = 1; }
  TStringNomFitx Fichero(const char* n) { return TStringNomFitx(dir.file(n).c_str()); }
  // With cabecera true, asks for the header only; the read may then end before the waypoints.
  bool Lee(TRuta& r, const char* n, DString& error, bool cabecera = false) {
    return r.LeeEx(Fichero(n), error, nullptr, cabecera, nullptr);
  }
  varno_test::TempDir dir;
};

TEST_F(RutaRTE, CommaInNameAndDetailLinesRoundTripByteIdentical) {
  TRuta r(nullptr);
  Llena(r);
  DString error;
  ASSERT_TRUE(r.GravateComo(Fichero("Alps, east.rte"), error, nullptr, nullptr)) << error.c_str();
  std::string primero = ReadFile(dir.file("Alps, east.rte"));
  // The name stands in the line with its comma unescaped, so its end can only be found by counting
  // fields from the right.
  EXPECT_NE(primero.find("\r\nR  255,Alps, east,5,7\r\n"), std::string::npos) << primero;
  EXPECT_NE(primero.find("\r\np  "), std::string::npos);
  EXPECT_NE(primero.find("\r\na "), std::string::npos);
  EXPECT_EQ(primero.substr(primero.size() - 4), "\r\n\r\n");

  std::string antes = primero;
  // The first pass compares no bytes, since the first save came from values made in memory, which
  // the text may round (the altitude 1000.25 is only expected near 1000.2). The second pass
  // compares two files that were both saved from a route read back, and these must be equal.
  for (int ciclo = 0; ciclo < 2; ciclo++) {
    TRuta b(nullptr);
    ASSERT_TRUE(Lee(b, "Alps, east.rte", error)) << error.c_str();
    EXPECT_EQ(b.ancho_linea, 5);
    EXPECT_EQ(b.codigo_cabecera, 7);
    EXPECT_EQ(b.color, 255u);
    ASSERT_EQ(b.Numero(), 3);
    ASSERT_NE(b[0].polilinea, nullptr);
    ASSERT_EQ(b[0].polilinea->Numero_Puntos(), 3);
    EXPECT_NEAR(b[0].polilinea->Punto(1).Lon(), 1.6, 1e-7);
    EXPECT_NEAR(b[0].polilinea->Punto(1).altura, 1000.2, 0.11);
    EXPECT_EQ(b[1].polilinea, nullptr);
    ASSERT_NE(b[1].contenedor, nullptr);
    EXPECT_EQ(b[1].contenedor->Numero_Archivos(), 1);
    EXPECT_STREQ(b[2].GetSubString(TBaliza::TXT_NOMBRE), "END");
    // Reading must not leave the route marked as changed.
    EXPECT_FALSE(b.Modificado());
    ASSERT_TRUE(b.GravateComo(Fichero("Alps, east.rte"), error, nullptr, nullptr)) << error.c_str();
    std::string ahora = ReadFile(dir.file("Alps, east.rte"));
    if (ciclo > 0) EXPECT_EQ(ahora, antes) << "cycle " << ciclo;
    antes = ahora;
  }
}

TEST_F(RutaRTE, HeaderLineWidthAndCodeFromTheLastFields) {
  // The last two fields are width and code, and what lies between them and the color is the name:
  // "10,a, b, c,6,-1" gives width 6 and code -1, with "a, b, c" left over. An empty name is
  // accepted too.
  struct Caso {
    const char* linea;
    uint32_t color;
    int ancho, codigo;
  } casos[] = {
      {"R  255,plain,4,9", 255, 4, 9},
      {"R  10,a, b, c,6,-1", 10, 6, -1},
      {"R  12,,2,3", 12, 2, 3},
      {"R  77,short", 77, 3, -1},  // width and code keep their defaults
  };
  for (const Caso& c : casos) {
    WriteFile(dir.file("r.rte"), std::string("G  WGS 84\r\nU  1\r\n") + c.linea + "\r\n");
    // A new route for each case, so that the defaults 3 and -1 of the last one can't be values
    // left by an earlier line.
    TRuta r(nullptr);
    DString error;
    ASSERT_TRUE(Lee(r, "r.rte", error)) << c.linea << " " << error.c_str();
    EXPECT_EQ(r.color, c.color) << c.linea;
    EXPECT_EQ(r.ancho_linea, c.ancho) << c.linea;
    EXPECT_EQ(r.codigo_cabecera, c.codigo) << c.linea;
    // The name is the file's, never the header's.
    EXPECT_EQ(std::string(r.nombre.c_str()), dir.file("r.rte"));
  }
}

TEST_F(RutaRTE, HeaderOnlyReadStopsAtAFourValueExtent) {
  TRuta r(nullptr);
  Llena(r);
  DString error;
  ASSERT_TRUE(r.GravateComo(Fichero("full.rte"), error, nullptr, nullptr));
  std::string texto = ReadFile(dir.file("full.rte"));
  size_t z = texto.find("\r\nz  ");
  ASSERT_NE(z, std::string::npos);
  // The order is west, south, east, north, over all three waypoints: longitudes 1.5 to 1.9,
  // latitudes 42.5 to 42.6.
  EXPECT_NE(texto.find("z  1.500000,42.500000,1.900000,42.600000\r\n"), std::string::npos) << texto;

  TRuta c(nullptr);
  ASSERT_TRUE(Lee(c, "full.rte", error, true));
  // The read ended at the extent line, before the waypoints, yet the extent is known.
  EXPECT_EQ(c.Numero(), 0);
  double w, s, e, n;
  c.extremos.Exporta_LatLon84(w, s, e, n);
  EXPECT_NEAR(w, 1.5, 1e-6);
  EXPECT_NEAR(n, 42.6, 1e-6);

  // Three values: the line is ignored and the whole file read.
  std::string tres = texto;
  // Position z + 2 is just past the preceding break, and the length runs up to the next one, so
  // both breaks stay and only the line's text changes.
  tres.replace(z + 2, texto.find("\r\n", z + 2) - z - 2, "z  1,2,3");
  WriteFile(dir.file("three.rte"), tres);
  TRuta t(nullptr);
  ASSERT_TRUE(Lee(t, "three.rte", error, true)) << error.c_str();
  EXPECT_EQ(t.Numero(), 3);
}

TEST_F(RutaRTE, WithoutCoordinateLineTheFileIsUTM) {
  Config.coordenadas.Sistema_Guardar = 0;
  TRuta r(nullptr);
  Llena(r);
  DString error;
  ASSERT_TRUE(r.GravateComo(Fichero("utm.rte"), error, nullptr, nullptr));
  std::string texto = ReadFile(dir.file("utm.rte"));
  EXPECT_EQ(texto.find("\r\nU  "), std::string::npos) << texto;
  // Longitudes 1.5 to 1.9 lie in UTM zone 31 (0 to 6 degrees east) and latitude 42.5 in band T (40
  // to 48 north).
  EXPECT_NE(texto.find("31T"), std::string::npos) << texto;
  // The setting for saving is changed back before the read, so the file alone must tell that its
  // coordinates are UTM.
  Config.coordenadas.Sistema_Guardar = 1;
  TRuta b(nullptr);
  ASSERT_TRUE(Lee(b, "utm.rte", error)) << error.c_str();
  ASSERT_EQ(b.Numero(), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(b[i].posicion.Lat(), r[i].posicion.Lat(), 1e-6);
    EXPECT_NEAR(b[i].posicion.Lon(), r[i].posicion.Lon(), 1e-6);
  }
  EXPECT_NEAR(b[0].polilinea->Punto(1).Lat(), 42.55, 1e-6);
}

TEST_F(RutaRTE, CancelledOrFailedSaveKeepsTheOldFile) {
  const std::string viejo = "G  WGS 84\r\nR  1,old,3,-1\r\n\r\n\r\n";
  WriteFile(dir.file("keep.rte"), viejo);
  TRuta r(nullptr);
  // Enough waypoints for the save to be still under way at the tenth step, where the monitor
  // cancels.
  for (int i = 0; i < 50; i++) Pon_Formatos(r, 42 + i * 0.01, 1.5, 100, "WP");
  r.nombre = Fichero("keep.rte");
  MonitorCancela cancela(10);
  DString error;
  EXPECT_FALSE(r.Guarda_RTE(error, &cancela));
  EXPECT_EQ(ReadFile(dir.file("keep.rte")), viejo);
  // The cancelled save must not leave its temporary file behind either.
  EXPECT_FALSE(std::ifstream(dir.file("keep.rte.$$$")).good());

  // A write that fails on a full disk (file size limit in a child process).
  for (int i = 0; i < 2000; i++) Pon_Formatos(r, 42 + i * 0.0001, 1.6, 100, "MORE");
  // The size limit holds for a whole process and an ordinary one can't raise its hard limit again,
  // so it is set in a child. The 2050 waypoints take far more than the 8192 bytes allowed.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default this signal ends the process; ignored, the write fails with an error that the
    // save has to report.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit rl = {8192, 8192};
    setrlimit(RLIMIT_FSIZE, &rl);
    DString e;
    bool ok = r.Guarda_RTE(e, nullptr);
    // Exits with 0 only if the save failed and gave a message. _exit skips exit handlers and
    // destructors, which belong to the parent's run of the test.
    _exit(!ok && e.strlen() > 0 ? 0 : 1);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  // A child ended by a signal has no exit status to read.
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_EQ(ReadFile(dir.file("keep.rte")), viejo);
}

TEST_F(RutaRTE, ChoiceByExtension) {
  TRuta r(nullptr);
  Pon_Formatos(r, 42, 1, 0, "A");
  r.nombre = "current.rte";
  DString error;
  EXPECT_FALSE(r.GravateComo(Fichero("x.kml"), error, nullptr, nullptr));
  // The message names the route's current file, not the x.kml asked for, whereas LeeEx below names
  // the file it was given.
  EXPECT_STREQ(error.c_str(), "Unknown file format: current.rte");
  TRuta l(nullptr);
  EXPECT_FALSE(l.LeeEx(Fichero("x.abc"), error, nullptr, false, nullptr));
  EXPECT_EQ(std::string(error.c_str()), "Unknown file format: " + dir.file("x.abc"));
  EXPECT_FALSE(l.LeeEx(Fichero("missing.rte"), error, nullptr, false, nullptr));
  EXPECT_GT(error.strlen(), 0);
  // A failed waypoint line does not stop the read but fails it.
  WriteFile(dir.file("bad.rte"), "G  WGS 84\r\nU  1\r\nW  \r\nW  X A 1.00000000\xbaN 2.00000000\xba"
                                 "E 27-MAR-62 00:00:00 5.000000 d\r\n");
  // The empty W line makes the read return false, but the valid one after it is still added, hence
  // one waypoint.
  EXPECT_FALSE(l.LeeEx(Fichero("bad.rte"), error, nullptr, false, nullptr));
  EXPECT_EQ(l.Numero(), 1);
  // Lines of no key of the format are no route.
  WriteFile(dir.file("otro.rte"), "\xe0\x17\xc8\r\n4@\x9f\r\n");
  EXPECT_FALSE(l.LeeEx(Fichero("otro.rte"), error, nullptr, false, nullptr));
  EXPECT_STREQ(error.c_str(), "Not a route file: no line begins with a key of one");
}

TEST_F(RutaRTE, StreamsOfTextAndGpx) {
  TRuta r(nullptr);
  Llena(r);
  for (int tipo : {STREAM_ELEM_TEXTO, STREAM_ELEM_GPX}) {
    TFicheroQRBdatos w(mfEscritura | mfTexto, 1000);
    TFicheroStreamElementoGPS s(w);
    s.tipo_stream = tipo;
    ASSERT_TRUE(r.GravaStream(s)) << tipo << " " << s.error.c_str();
    int n = 0;
    // The buffer passes to the caller, with its length in n. It need not end in a zero, so it is
    // copied by length and then released with delete[].
    unsigned char* bytes = w.Cierra_Retornando_Ptr(n);
    std::string texto(reinterpret_cast<char*>(bytes), (size_t)n);
    delete[] bytes;
    // Declared after texto, so the reader is gone before the bytes it was given.
    TFicheroQRBdatos f(mfLectura | mfTexto, texto.data(), (int)texto.size());
    TFicheroStreamElementoGPS l(f);
    l.tipo_stream = tipo;
    TRuta b(nullptr);
    ASSERT_TRUE(b.LeeStream(l)) << tipo << " " << l.error.c_str() << "\n" << texto;
    ASSERT_EQ(b.Numero(), 3) << tipo;
    EXPECT_NEAR(b[2].posicion.Lon(), 1.9, 1e-6) << tipo;
    EXPECT_STREQ(b[2].GetSubString(TBaliza::TXT_NOMBRE), "END") << tipo;
    // The polyline is checked for the text form only.
    if (tipo == STREAM_ELEM_TEXTO) EXPECT_EQ(b[0].polilinea->Numero_Puntos(), 3);
    // A stream type other than text or GPX is refused here by returning false.
    l.tipo_stream = STREAM_ELEM_BLOQUES;
    EXPECT_FALSE(b.LeeStream(l));
  }
}

// --- IGC task declaration

std::string Declaracion(TRuta& r, const TTempsLocal& fecha) {
  TFicheroQRBdatos w(mfEscritura | mfTexto, 1000);
  w.SeparadorSalida = 0;
  // The date given is that of the flight; the time of declaration comes from the route itself.
  r.Guarda_Ruta_IGC_C(w, fecha);
  int n = 0;
  unsigned char* bytes = w.Cierra_Retornando_Ptr(n);
  std::string t(reinterpret_cast<char*>(bytes), (size_t)n);
  delete[] bytes;
  return t;
}

TEST(RutaIGC, TaskNumberPaddedCutOrZeros) {
  Carga_Tabla_Datums();
  struct Caso {
    const char* tarea;
    const char* escrita;
  } casos[] = {{"7", "0007"}, {"123456", "1234"}, {"", "0000"}, {"42", "0042"}};
  // The task number takes exactly four characters: "7" is padded to 0007, "123456" is cut to 1234
  // and an empty one becomes 0000.
  for (const Caso& c : casos) {
    TRuta r(nullptr);
    r.hora_declaracion = TTempsUTC(2024, 5, 1, 9, 8, 7);
    r.num_tarea = c.tarea;
    r.nombre = "Task A";
    Pon_Formatos(r, 41.5, -(2 + 10 / 60.0), 0, "START");
    std::string t = Declaracion(r, TTempsLocal(2024, 5, 2));
    // The header runs without separators: declaration date 010524 and time 090807, flight date
    // 020524, task number, two more digits and the name. In the point record, longitude -(2 +
    // 10/60) becomes 00210000W: three digits of degrees, two of minutes and three of thousandths.
    std::string esperada = std::string("C010524090807020524") + c.escrita + "01Task A\r\n" +
                           "C4130000N00210000WSTART\r\n";
    EXPECT_EQ(t, esperada) << c.tarea;
  }
}

TEST(RutaIGC, RecordsRead) {
  Carga_Tabla_Datums();
  TRuta r(nullptr);
  Pon_Formatos(r, 1, 1, 0, "OLD");
  // The fields are cut by position: after 0042 come the two digits 03, and the name starts right
  // there although it begins with a digit itself. The line break is not part of the name.
  r.Lee_Ruta_IGC_C("C0105241015300205240042031000 km triangle\r\n", true);
  // The header record empties the route: OLD is gone.
  EXPECT_EQ(r.Numero(), 0);
  EXPECT_EQ(r.hora_declaracion, TTemps(2024, 5, 1, 10, 15, 30));
  EXPECT_STREQ(r.num_tarea.c_str(), "0042");
  EXPECT_STREQ(r.nombre.c_str(), "1000 km triangle");
  // A latitude or longitude of zero adds no waypoint, even when the other isn't zero, and neither
  // does a record that is too short. The others are degrees and thousandths of minutes: 3345500S
  // is 33 degrees 45.500 minutes south.
  struct Caso {
    const char* registro;
    bool anyade;
    double lat, lon;
  } casos[] = {
      {"C4130000N00210000WTP WEST", true, 41.5, -(2 + 10 / 60.0)},
      {"C3345500S15112250ESYDNEY", true, -(33 + 45.5 / 60), 151 + 12.25 / 60},
      {"C0000000N00000000ETAKEOFF", false, 0, 0},
      {"C0000000N00210000WZERO LAT", false, 0, 0},
      {"C4130000N00000000EZERO LON", false, 0, 0},
      {"C010524101530000000000200", false, 0, 0},  // a second header is no position
      {"C41", false, 0, 0},
  };
  // The number of waypoints expected so far; it grows only with records that add one.
  int n = 0;
  for (const Caso& c : casos) {
    r.Lee_Ruta_IGC_C(c.registro, false);
    if (!c.anyade) {
      EXPECT_EQ(r.Numero(), n) << c.registro;
      continue;
    }
    ASSERT_EQ(r.Numero(), ++n) << c.registro;
    EXPECT_NEAR(r[n - 1].posicion.Lat(), c.lat, 1e-6) << c.registro;
    EXPECT_NEAR(r[n - 1].posicion.Lon(), c.lon, 1e-6) << c.registro;
    // The name starts at 18: the letter C, 8 characters of latitude and 9 of longitude.
    EXPECT_STREQ(r[n - 1].GetSubString(TBaliza::TXT_NOMBRE), c.registro + 18);
  }
  EXPECT_FALSE(r.Modificado());
}

}  // namespace
