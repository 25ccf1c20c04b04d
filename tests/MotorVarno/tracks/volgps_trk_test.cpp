// Track files: the TRK text file (fixture round trips, header-only reads, damaged lines), the
// read and save dispatch, the safe save, the live save with thinning, BTRK and the streams.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/temporales_pendientes.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_formatos_tabla.h"
#include "support/TestSupport.h"

namespace {

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

std::string Fixture(const char* n) { return varno_test::FixturesDir() + "/tracks/" + n; }

std::string S(const DString& d) { return d.c_str(); }

// Goes through LeeEx, which picks the format by the extension of n; cabecera asks for the header
// alone.
bool Lee(TVolGPS& v, const std::string& n, DString& error, bool cabecera = false) {
  return v.LeeEx(TStringNomFitx(n.c_str()), error, nullptr, cabecera, nullptr);
}

bool Guarda(TVolGPS& v, const std::string& n, DString& error) {
  return v.GravateComo(TStringNomFitx(n.c_str()), error, nullptr, nullptr);
}

// Every value the file carries, as text, so that two reads compare in one step.
std::string Valores(TVolGPS& v) {
  // Coordinates go in as raw integers, so they must match exactly, while %g keeps six significant
  // digits and times three decimals. Of a contenedor only its presence is compared; of a tramo,
  // also the colour and name.
  DString s;
  s << S(v.piloto).c_str() << "|" << S(v.despegue).c_str() << "|" << S(v.aterrizaje).c_str() << "|"
    << S(v.copiloto).c_str() << "|" << S(v.tipo_planeador).c_str() << "|"
    << S(v.id_planeador).c_str() << "|" << S(v.id_competicion).c_str() << "|"
    << S(v.clase_competicion).c_str() << "|" << S(v.modelo_gps).c_str() << "|"
    << S(v.serie_gps).c_str() << "|" << S(v.icono).c_str() << "|" << S(v.icono_3d).c_str() << "|"
    << S(v.nombre_corto).c_str() << "|" << S(v.nombre_polar).c_str() << "|"
    << S(v.id_usuario).c_str() << "|" << S(v.descripcion).c_str() << "|" << (int)v.color_vol.color
    << "|" << v.ancho_linea << "|" << v.ancho_metros << "|" << v.estilo_linea << "|"
    << v.vario_min_guardado << "|" << v.vario_max_guardado << "|" << v.valor_e_guardado << "|"
    << v.altura_max_guardada << "|" << v.valor_a_guardado << "|" << v.altura_min_guardada << "|"
    << v.distancia_recta_guardada << "|" << v.energia_guardada << "|"
    << (int)v.mantiene_distancias << "|" << v.dif_hora_local.segs << "|" << (int)v.hora_local_propia
    << "|" << (int)v.sin_fecha << "|" << (int)v.desplazado_fechado << "|"
    << (int)v.vuelo_sin_track << "|" << S(v.datos_igc.registro_I).c_str() << "|"
    << v.CamposExtra().Numero();
  for (int i = 0; i < v.categorias.Numero(); i++)
    s << "|" << v.categorias[i].tipo << ":" << (int)v.categorias[i].valor;
  // Each point starts on a line of its own, so a failed comparison shows which point differs.
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    TPuntVol& p = v[i];
    char b[400];
    snprintf(b, sizeof b, "\n%d %d %.3f %d %g %g %g %g %d %g %g %d %g %d %d %g %g %d %d",
             p.coord.lat, p.coord.lon, p.tiempo.segs, p.flags_punt.flags & TFlagsPunt::UNIDO,
             p.Altura(), p.velocidad, p.velocidad_aire, p.viento_vel, p.viento_dir, p.vario,
             p.temperatura, p.flags_punt.Satelites(), p.altura_terreno, p.flags_punt.rumbo,
             p.pulso, p.cadencia, p.velocidad_sensor, p.tramo != nullptr,
             p.contenedor != nullptr);
    s << b;
    if (p.tramo) s << " t" << (int)p.tramo->color.color << S(p.tramo->nombre).c_str();
  }
  return S(s);
}

}  // namespace

// The fixture is read into v and saved as a; a is read into w and saved as b. Equal Valores show
// that nothing listed there is lost, and equal bytes in a and b show that saving is stable. The
// fixture's own bytes are not compared, so its layout may differ from what the writer produces.
TEST(TrackTRK, FixtureReadsWritesAndReadsBackTheSame) {
  Carga_Tabla_Datums();
  TempDir d;
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, Fixture("completo.trk"), error)) << S(error);
  ASSERT_EQ(v.NumeroPuntos(), 3);
  EXPECT_EQ(S(v.piloto), "Ana Pilot");
  EXPECT_EQ(S(v.descripcion), "first line\r\nsecond line");
  // Red sits in the low byte: 255 gives FF, 128 gives 80 in the middle and 0 the top byte.
  EXPECT_EQ(v.color_vol.color, 0x0080FFu);  // C 255 128 0
  EXPECT_EQ(v.ancho_linea, 3);
  EXPECT_FLOAT_EQ(v.ancho_metros, 12.5f);
  EXPECT_EQ(v.estilo_linea, 2);
  // Varios and straight distance keep their decimals.
  EXPECT_FLOAT_EQ(v.vario_min_guardado, -3.5f);
  EXPECT_FLOAT_EQ(v.vario_max_guardado, 4.25f);
  EXPECT_FLOAT_EQ(v.distancia_recta_guardada, 12345.5f);
  EXPECT_EQ(v.altura_max_guardada, 2500);
  EXPECT_EQ(v.altura_min_guardada, 600);
  EXPECT_TRUE(v.desplazado_fechado);
  EXPECT_FALSE(v.sin_fecha);
  EXPECT_EQ(v.categorias[0].valor, 3);
  EXPECT_EQ(v.categorias[1].valor, 1);
  EXPECT_EQ(v.categorias[2].valor, 255);  // 999: no such category, nothing changes
  EXPECT_EQ(v.CamposExtra().Numero(), 2);
  TPuntVol& p = v[1];
  EXPECT_NEAR(p.tiempo.segs, 1773495908.75, 0.0005);  // to the millisecond
  // The heading is kept in steps of two degrees, 358 / 2 = 179.
  EXPECT_EQ(p.flags_punt.rumbo, 179);                  // 358 degrees
  EXPECT_FLOAT_EQ(p.velocidad_sensor, 19);
  ASSERT_NE(v[0].tramo, nullptr);
  EXPECT_EQ(S(v[0].tramo->nombre), "Leg one");
  ASSERT_NE(v[2].contenedor, nullptr);

  const std::string a = d.file("a.trk"), b = d.file("b.trk");
  ASSERT_TRUE(Guarda(v, a, error)) << S(error);
  TVolGPS w(nullptr);
  ASSERT_TRUE(Lee(w, a, error)) << S(error);
  EXPECT_EQ(Valores(w), Valores(v));
  ASSERT_TRUE(Guarda(w, b, error)) << S(error);
  EXPECT_EQ(ReadFile(a), ReadFile(b));

  // Header only: stops at "z" with the rectangle, before any point.
  TVolGPS h(nullptr);
  ASSERT_TRUE(Lee(h, Fixture("completo.trk"), error, true));
  EXPECT_EQ(h.NumeroPuntos(), 0);
  EXPECT_EQ(S(h.piloto), "Ana Pilot");
  double w0, s0, e0, n0;
  // The order is west, south, east, north; the west and north edges are the two checked.
  h.extremos_vol.Exporta_LatLon84(w0, s0, e0, n0);
  EXPECT_NEAR(w0, 1.0, 1e-5);
  EXPECT_NEAR(n0, 41.1, 1e-5);
}

TEST(TrackTRK, DamagedAndSpecialLines) {
  Carga_Tabla_Datums();
  TempDir d;
  const std::string bien = "G  WGS 84\r\nU  0\r\n";
  const std::string p1 = "T  31T 430000.0 4620000.0 14-Mar-26 13:45:07.250 N 1000\r\n";
  const std::string p2 = "T  31T 430010.0 4620010.0 14-Mar-26 13:45:08.250 s 1001\r\n";
  // puntos is what the track holds after the call, also when it fails: an unknown datum stops the
  // read but leaves the point before it in place. A read that succeeds can still leave a warning
  // in error, as the rejected point does.
  struct Caso {
    const char* que;
    std::string texto;
    bool ok;
    int puntos;
    std::string error;
  } casos[] = {
      // A point line that does not read is left out, with the lines bound to it.
      {"rejected point", bien + p1 + "T  garbage\r\nt 255|x|1|1|1\r\n" + p2, true, 2,
       "There are some aberrant points in this track"},
      {"unknown datum", bien + p1 + "G  No Such Datum\r\n" + p2, false, 1, "Unknown datum: No Such Datum"},
      {"empty datum", bien + p1 + "G  \r\n" + p2, false, 1, "Unknown datum:"},
      {"end line", bien + p1 + "F\r\n" + p2, true, 1, ""},
      {"huge count", "E 0|1|x|y|0|2000000000\r\n" + bien + p1, true, 1, ""},
      {"short name lines", bien + "N  \r\nZ  Z\r\n" + p1, true, 1, ""},
  };
  for (const Caso& c : casos) {
    const std::string f = d.file("c.trk");
    WriteFile(f, c.texto);
    TVolGPS v(nullptr);
    DString error;
    // Calls Lee_TRK directly, so no choice by extension takes part.
    EXPECT_EQ(v.Lee_TRK(TStringNomFitx(f.c_str()), error, nullptr, false), c.ok) << c.que;
    EXPECT_EQ(v.NumeroPuntos(), c.puntos) << c.que;
    // find with an empty text matches whatever error holds, so the cases that expect no message
    // need the stricter check that follows.
    EXPECT_NE(S(error).find(c.error), std::string::npos) << c.que << ": " << S(error);
    if (c.ok && c.error.empty()) {
      EXPECT_EQ(S(error), "") << c.que;
    }
  }
  {  // the bound line after a rejected point does not land on the previous point
    // Depends on the rejected point being the first case. Its "t" line follows the garbage line,
    // so attaching it to the last good point would give v[0] a tramo.
    WriteFile(d.file("c.trk"), casos[0].texto);
    TVolGPS v(nullptr);
    DString error;
    ASSERT_TRUE(v.Lee_TRK(TStringNomFitx(d.file("c.trk").c_str()), error, nullptr, false));
    EXPECT_EQ(v[0].tramo, nullptr);
  }
}

TEST(TrackTRK, DispatchByExtension) {
  Carga_Tabla_Datums();
  TempDir d;
  const std::string texto = ReadFile(Fixture("completo.trk"));
  WriteFile(d.file("a.trk"), texto);
  WriteFile(d.file("b.TRK"), texto);
  // The error text starts as "before", so a case that expects "before" checks that the call fails
  // without touching it. The files c, d and g are never created; for d and g the message still
  // speaks of the format, not of a missing file.
  struct Caso {
    std::string nombre;
    bool ok;
    std::string error;
  } lecturas[] = {
      {d.file("a.trk"), true, ""},
      {d.file("b.TRK"), true, ""},
      {d.file("c.FugawiKK"), false, "before"},
      {d.file("d.xyz"), false, "Unknown file format opening track: " + d.file("d.xyz")},
      {d.file("g.json"), false, "Unknown file format opening track: " + d.file("g.json")},  // written only
  };
  for (const Caso& c : lecturas) {
    TVolGPS v(nullptr);
    DString error("before");
    EXPECT_EQ(Lee(v, c.nombre, error), c.ok) << c.nombre;
    if (c.ok) EXPECT_EQ(v.NumeroPuntos(), 3);
    else EXPECT_EQ(S(error), c.error);
  }
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, d.file("a.trk"), error));
  Caso escrituras[] = {
      {d.file("e.shp"), false, "before"},
      {d.file("f.xyz"), false, "Unknown file format saving tracks: " + d.file("f.xyz")},
      {d.file("h.igz"), false, "Unknown file format saving tracks: " + d.file("h.igz")},  // read only
  };
  for (const Caso& c : escrituras) {
    DString e("before");
    EXPECT_FALSE(Guarda(v, c.nombre, e)) << c.nombre;
    EXPECT_EQ(S(e), c.error);
  }
  // None of the failed saves may rename the track: it still carries the name it was read from.
  EXPECT_EQ(S(v.nombre), d.file("a.trk"));
}

// Each extension of the format table names one row, in any case; formats whose save keeps
// only the points offer TRK on "save as".
TEST(TrackTRK, FormatTableNamesEachExtensionOnce) {
  int n = 0;
  const TFormatoTrack* filas = Formatos_Track(n);
  // Without a minimum size, an empty table would pass the loop below with nothing checked.
  ASSERT_GT(n, 10);
  for (int i = 0; i < n; i++) {
    DString exts(filas[i].extensiones);
    Vector<DString> partes;
    exts.Separa_En_Palabras(",", partes);
    for (int j = 0; j < partes.Numero(); j++) {
      // Compares row addresses. If two rows listed the same extension, the lookup could return
      // only one of them and the check would fail for the other.
      EXPECT_EQ(Formato_Track(partes[j].c_str()), &filas[i]) << partes[j].c_str();
      DString menor(partes[j]);
      menor.A_Minusculas();
      EXPECT_EQ(Formato_Track(menor.c_str()), &filas[i]) << menor.c_str();
    }
  }
  EXPECT_EQ(Formato_Track("XYZ"), nullptr);
  EXPECT_EQ(Formato_Track(""), nullptr);
  struct {
    const char* nombre;
    const char* guardar_como;
  } casos[] = {{"/t/a.plt", "/t/a.TRK"}, {"/t/a.CMP", "/t/a.TRK"}, {"/t/a.igc", "/t/a.igc"}, {"/t/a.gpx", "/t/a.gpx"}};
  for (const auto& c : casos) {
    TVolGPS v(nullptr);
    v.nombre = c.nombre;
    EXPECT_STREQ(v.Get_Nom_Guardar_Como().c_str(), c.guardar_como);
  }
}

// A save that cannot finish (the file size limit of a child process) fails and leaves the
// previous file as it was.
TEST(TrackTRK, FailedSaveKeepsThePreviousFile) {
  Carga_Tabla_Datums();
  TempDir d;
  const std::string f = d.file("t.trk");
  WriteFile(f, ReadFile(Fixture("completo.trk")));
  const std::string antes = ReadFile(f);
  // The size limit cannot be lifted again for an unprivileged process once the hard limit is
  // lowered, so it is set in a child, and the test process goes on writing normally.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default SIGXFSZ kills the process at the limit. Ignored, it lets the write fail with an
    // error instead, which is the path the save has to handle.
    signal(SIGXFSZ, SIG_IGN);
    TVolGPS v(nullptr);
    DString error;
    if (!Lee(v, f, error)) _exit(10);
    const TPuntVol copia(v[2]);
    for (int i = 0; i < 3000; i++) v.Anyade_Punto_cp(copia, -1, false);
    // The limit is 4096 bytes. With 3003 points, at some 57 bytes a line like those in the
    // damaged-lines test, the file would need about 170 KB, so the save runs out early.
    struct rlimit rl = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &rl);
    const bool ok = Guarda(v, f, error);
    // Status 0 means that the save failed and said why, 1 that it succeeded or gave no message,
    // and 10 that the fixture did not read. _exit runs no destructors, so the child does not
    // destroy its copy of d while the parent still needs the folder.
    _exit(!ok && error.strlen() > 0 ? 0 : 1);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_EQ(ReadFile(f), antes);
}

// Saves killed at 30 moments each, of a large TRK and a large GPX: the name always holds the
// old or the new track whole, and what a kill left beside it goes at the next start.
TEST(TrackTRK, AKilledSaveKeepsAWholeFileAndTheNextStartRemovesItsTemporaryFile) {
  Carga_Tabla_Datums();
  Enlaza_Escritor_GPX();
  Enlaza_Lectores_GPX_TXT();
  TempDir d;
  Temporales_Pendientes_Carpeta(d.file("notes"));
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, Fixture("completo.trk"), error)) << S(error);
  // The fixture has 3 points, so the only counts allowed later are 3 and 20003; anything between
  // them would be a half-written file.
  const int viejos = v.NumeroPuntos();
  const TPuntVol copia(v[2]);
  for (int i = 0; i < 20000; i++) v.Anyade_Punto_cp(copia, -1, false);
  const int nuevos = v.NumeroPuntos();
  int dejados = 0;
  for (const char* ext : {"trk", "gpx"}) {
    const std::string f = d.file(std::string("t.") + ext);
    TVolGPS inicial(nullptr);
    ASSERT_TRUE(Lee(inicial, Fixture("completo.trk"), error));
    // The name must hold a whole track before the first kill, since a child may die before it
    // finishes any save.
    ASSERT_TRUE(Guarda(inicial, f, error)) << S(error);
    for (int k = 0; k < 30; k++) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        // The loop has no exit; the parent's kill ends it. Once one save has finished, later
        // rounds start from the large track, which is why both counts are accepted in each round.
        for (;;) Guarda(v, f, error);
      }
      // Moments spread over the first saves; the kill itself is the event waited for.
      usleep((useconds_t)(1000 + (k * 7919) % 60000));
      // SIGKILL cannot be caught, so the child has no chance to tidy up. The waitpid that follows
      // makes sure it is gone before the file is read.
      kill(pid, SIGKILL);
      int st = 0;
      waitpid(pid, &st, 0);
      TVolGPS leido(nullptr);
      ASSERT_TRUE(Lee(leido, f, error)) << ext << " " << k << ": " << S(error);
      EXPECT_TRUE(leido.NumeroPuntos() == viejos || leido.NumeroPuntos() == nuevos) << ext << " " << k;
      struct stat st_tmp;
      // A save works on the name plus ".$$$". Finding that file means the kill landed inside a
      // save; it is counted before the cleaning, which must then remove it.
      if (stat((f + ".$$$").c_str(), &st_tmp) == 0) dejados++;
      Limpia_Temporales_Abandonados();
      EXPECT_NE(stat((f + ".$$$").c_str(), &st_tmp), 0) << ext << " " << k;
    }
  }
  Temporales_Pendientes_Carpeta("");
  // Guards against a run where each kill fell between saves and the cleaning was never put to
  // work.
  EXPECT_GT(dejados, 0) << "no kill landed inside a save";
}

// Live save after every fix: the file gets every point, memory keeps the thinned ones.
TEST(TrackTRK, LiveSaveAppendsAllAndThinsMemory) {
  Carga_Tabla_Datums();
  TempDir d;
  // A reduction of 90 keeps one point in ten, the k % 10 rule of the model below.
  Ajuste_Set_Int("TiempoReal", "Track_Reduction", 90);
  const std::string f = d.file("vivo.trk");
  TVolGPS v(nullptr);
  v.nombre = f.c_str();
  const double t0 = 1773495907;
  std::vector<double> modelo;  // times kept in memory, by the rule
  int desde = 0, hasta = 0;
  for (int i = 0; i < 600; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord = TPuntoGrados(1 + i * 1e-4, 41);
    p->tiempo.segs = t0 + i;
    v.Anyade_Punto(*p, -1, false);
    modelo.push_back(t0 + i);
    DString error;
    ASSERT_TRUE(v.GravateAppendReduciendo(error, 10)) << S(error);
    // The newest 10 points, the number passed to GravateAppendReduciendo, stay out of the
    // thinning.
    int ultimo = (int)modelo.size() - 1 - 10;
    if (hasta < ultimo) hasta = ultimo;
    // Thinning waits until more than 500 points are pending. That first happens with 512 points,
    // when hasta is 501: indices 1 to 501 lose their 451 non-multiples of ten and 61 points
    // remain. The 88 points still to come do not reach the threshold again, so memory ends with
    // 149 points and puntos_reducidos with 451.
    if (hasta - desde > 500) {
      std::vector<double> queda;
      int quitados = 0;
      for (int k = 0; k < (int)modelo.size(); k++) {
        if (k > desde && k <= hasta && k % 10 != 0) {
          quitados++;
          continue;
        }
        queda.push_back(modelo[k]);
      }
      modelo = queda;
      // Both marks move to the last survivor, 501 - 451 = 50, so points already thinned are not
      // thinned a second time.
      desde = hasta = hasta - quitados;
    }
  }
  ASSERT_EQ(v.NumeroPuntos(), (int)modelo.size());
  for (int i = 0; i < v.NumeroPuntos(); i++) EXPECT_DOUBLE_EQ(v[i].tiempo.segs, modelo[i]) << i;
  EXPECT_LT(v.NumeroPuntos(), 600);
  EXPECT_EQ(v.puntos_reducidos, 600 - (int)modelo.size());

  const std::string texto = ReadFile(f);
  int lineas_t = 0;
  for (size_t p = 0; p < texto.size(); p = texto.find('\n', p) + 1) {
    if (texto[p] == 'T') lineas_t++;
    // On a last line without a newline, find gives npos and npos + 1 wraps to 0, which would start
    // the count over without end.
    if (texto.find('\n', p) == std::string::npos) break;
  }
  EXPECT_EQ(lineas_t, 600);
  TVolGPS otra(nullptr);
  DString error;
  ASSERT_TRUE(Lee(otra, f, error)) << S(error);
  EXPECT_EQ(otra.NumeroPuntos(), 600);
  // Saving a reduced live track appends rather than rewriting what memory no longer has.
  ASSERT_TRUE(Guarda(v, f, error)) << S(error);
  TVolGPS tercera(nullptr);
  ASSERT_TRUE(Lee(tercera, f, error));
  EXPECT_EQ(tercera.NumeroPuntos(), 600);
  // The setting belongs to no object and outlives the test, so 90 must not stay in force for the
  // tests that follow.
  Ajuste_Set_Int("TiempoReal", "Track_Reduction", 80);
}

// The bytes are a 4-byte colour, a 1-byte width, a 4-byte count, and for each category a 4-byte
// type with a 1-byte value. Five are written, 401 to 405, but the track has three: the surplus
// must be read past without adding entries.
TEST(TrackTRK, PresentationStreamReadsSurplusCategories) {
  TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
  uint32_t color = 0x123456;
  uint8_t ancho = 4;
  int32_t n = 5;
  f.PonTokenBin(&color, 4);
  f.PonTokenBin(&ancho, 1);
  f.PonTokenBin(&n, 4);
  for (int32_t i = 0; i < n; i++) {
    int32_t id = 401 + i;
    uint8_t valor = (uint8_t)(10 + i);
    f.PonTokenBin(&id, 4);
    f.PonTokenBin(&valor, 1);
  }
  int largo = 0;
  unsigned char* datos = f.Cierra_Retornando_Ptr(largo);
  TFicheroQRBdatos g(mfLectura | mfBinario, datos, largo);
  TFicheroStreamElementoGPS s(g);
  // Type and version are set by hand because the bytes written above carry neither.
  s.tipo_stream = 2;
  s.version = 9;
  TVolGPS v(nullptr);
  ASSERT_TRUE(v.LeeStream(s));
  EXPECT_EQ(v.color_vol.color, 0x123456u);
  EXPECT_EQ(v.ancho_linea, 4);
  ASSERT_EQ(v.categorias.Numero(), 3);
  EXPECT_EQ(v.categorias[2].tipo, 403);
  EXPECT_EQ(v.categorias[2].valor, 12);
  // The buffer from Cierra_Retornando_Ptr is freed here by the caller, and only after the reading
  // through g is over.
  delete[] datos;
}

// Each format is saved from v, read into w and saved again from w. The checks point by point say
// what was lost; the byte comparison also covers fields that no check names.
TEST(TrackTRK, OwnFormatsReadBackWholeAndSaveAgainByteForByte) {
  Carga_Tabla_Datums();
  Enlaza_Ficheros_Bloques();
  TempDir d;
  // Two segments, the second with a name of its own, times with fractions of a second,
  // altitudes with a decimal, one point without altitude.
  TVolGPS v(nullptr);
  for (int i = 0; i < 6; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord = TPuntoGrados(2.1 + i * 1e-4, 41.3 + i * 1e-4);
    // Point 2 keeps the altitude it was built with, so the Altura comparison also shows whether a
    // missing altitude survives the file.
    if (i != 2) p->SetAlturaGPS(100.5f + i);  // TRK keeps one decimal
    p->tiempo.segs = 1623715190.5 + 4 * i;
    v.Anyade_Punto(*p, -1, false);
  }
  v[3].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  v[3].Tramo().color.color = 0x00FF00;
  v[3].Tramo().nombre = "Vuelta";
  v.RecalculateTodo();
  for (const char* ext : {"trk", "btrk"}) {
    SCOPED_TRACE(ext);
    const std::string a = d.file(std::string("a.") + ext), b = d.file(std::string("b.") + ext);
    DString error;
    ASSERT_TRUE(Guarda(v, a, error)) << S(error);
    TVolGPS w(nullptr);
    ASSERT_TRUE(Lee(w, a, error)) << S(error);
    ASSERT_EQ(w.NumeroPuntos(), v.NumeroPuntos());
    for (int i = 0; i < v.NumeroPuntos(); i++) {
      SCOPED_TRACE(i);
      // 1e-7 degrees is about one centimetre of latitude.
      EXPECT_NEAR(w[i].coord.Lat(), v[i].coord.Lat(), 1e-7);
      EXPECT_NEAR(w[i].coord.Lon(), v[i].coord.Lon(), 1e-7);
      EXPECT_NEAR(w[i].tiempo.segs, v[i].tiempo.segs, 1e-3);
      EXPECT_NEAR(w[i].Altura(), v[i].Altura(), 0.01);
      EXPECT_EQ(w[i].flags_punt.flags & TFlagsPunt::UNIDO, v[i].flags_punt.flags & TFlagsPunt::UNIDO);
      EXPECT_EQ(w[i].tramo != nullptr, v[i].tramo != nullptr);
    }
    ASSERT_NE(w[3].tramo, nullptr);
    EXPECT_STREQ(w[3].tramo->nombre.c_str(), "Vuelta");
    EXPECT_EQ(w[3].tramo->color.color, 0x00FF00u);
    ASSERT_TRUE(Guarda(w, b, error)) << S(error);
    EXPECT_EQ(ReadFile(b), ReadFile(a));
  }
}
