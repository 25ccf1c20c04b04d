/*
 * Feeds synthetic tracks through the download path of the track list and checks what reaches the
 * list, what is copied to the backup folder and how the names are numbered. Each download test
 * first builds an Entorno, which points the global settings at temporary folders and puts them
 * back on destruction, then fills a separate list and calls Integra_Tracks_Descargados, which
 * empties that list. The settings are shared by the whole process, so a test sets its own switches
 * after the Entorno exists and before integrating. One further test exercises the list's own
 * services without any folders.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/tracks/firma_Varnoxis_IGC.h"
#include "support/TestSupport.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

namespace {

// Documents, tracks and backup folders of a fresh user, with long IGC names (numbered
// flights of a day) as the naming setting.
struct Entorno {
  varno_test::EntornoConfig env;
  std::string docs, tracks;
  // Previous settings kept as text, the two numeric ones included, so the destructor can read them
  // back with atoi.
  DString naming, backup, vuelos, formato;
  Entorno() {
    docs = env.App("Documents");
    tracks = env.App("tracks");
    ::mkdir(docs.c_str(), 0700);
    ::mkdir(tracks.c_str(), 0700);
    // Backups() looks under docs, so the documents path has to be redirected before a test
    // integrates downloads.
    TStringNomFitx::Set_this_Path_MyDocuments(docs.c_str());
    naming.Dsprintf("%d", (int)Config.tracks.Default_Naming_Track.Get());
    backup = Config.directorios.Backup_Tracks.Get();
    vuelos = Config.directorios.Vuelos.texto.Get();
    formato.Dsprintf("%d", (int)Config.tracks.DefaultTrackFormat.Get());
    Config.tracks.Default_Naming_Track = 3;
    Config.tracks.DefaultTrackFormat = 2;
    Config.directorios.Backup_Tracks = ".";
    Config.directorios.Vuelos.texto = tracks.c_str();
    Config.directorios.Vuelos.Init(true);  // the folder list keeps what it parsed last
  }
  ~Entorno() {
    Config.tracks.Default_Naming_Track = std::atoi(naming.c_str());
    Config.tracks.DefaultTrackFormat = std::atoi(formato.c_str());
    Config.directorios.Backup_Tracks = backup.c_str();
    // The text goes back before Init(true), since Init parses it again; in the other order the
    // list would keep the temporary folder.
    Config.directorios.Vuelos.texto = vuelos.c_str();
    Config.directorios.Vuelos.Init(true);
    // These two switches were not saved by the constructor: whatever a test chose, the next one
    // starts with both on.
    Config.com.Trim_Downloaded_Tracks = true;
    Config.com.Separate_Downloaded_Tracks = true;
    TStringNomFitx::Set_this_Path_MyDocuments("");
  }
  // Full paths of the backup copies. A folder that does not exist gives an empty result, which is
  // how a test sees that nothing was backed up. Sorting is needed because readdir promises no
  // order.
  std::vector<std::string> Backups() const {
    std::vector<std::string> r;
    std::string carpeta = docs + "/backuptracks";
    if (DIR* d = ::opendir(carpeta.c_str())) {
      while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') r.push_back(carpeta + "/" + e->d_name);
      ::closedir(d);
    }
    std::sort(r.begin(), r.end());
    return r;
  }
};

// A stretch of n steps adds n points to the starting one, so {300, 10, 1} gives 301 points and {0,
// 0, 0} gives a single one. The caller must hand the returned track to a list or delete it.
TVolGPS* Track(double t0, const std::vector<Tramo>& tramos) {
  auto* v = volgps_prueba::Crea(nullptr);
  Llena(*v, Camino(t0, tramos));
  return v;
}

// The extension is left out so that the last three characters are the day's number, such as "-01".
std::string Nombre(TVolGPS& v) { return volgps_prueba::nombre(v).nom_fitx_sinext().c_str(); }

}  // namespace

// The number follows the order of taking over, not the hour of the flight. The list is walked
// backwards: the flight of 4 January comes first and gets -01, then the one starting at 50000 s
// gets -01 of its own day, and the one at 36000 s, though earlier, gets -02.
TEST(TCjtoVuelos, TwoFlightsOfOneDayAreNumberedAndBackedUpSigned) {
  Entorno e;
  TVecVuelos lista(nullptr, nullptr);
  auto descargados_propio = volgps_prueba::Nueva_Lista(0, 10, true);
  VectorP<TVolGPS>& descargados = *descargados_propio;
  descargados.Anyade(*Track(k2020 + 36000, {{300, 10, 1}}));
  descargados.Anyade(*Track(k2020 + 50000, {{300, 10, 1}}));
  descargados.Anyade(*Track(k2020 + 86400 * 3 + 43200, {{300, 10, 1}}));
  // A single point: backed up, not added.
  descargados.Anyade(*Track(k2020 + 86400 * 10, {{0, 0, 0}}));
  DString mensaje;
  lista.Integra_Tracks_Descargados(true, descargados, mensaje);
  EXPECT_EQ(descargados.Numero(), 0);
  EXPECT_EQ(mensaje.strlen(), 0);
  ASSERT_EQ(lista.Numero(), 3);
  // Taken over from the last downloaded to the first.
  EXPECT_EQ(Nombre(*lista.Vuelo(0)).substr(0, 10), "2020-01-04");
  EXPECT_EQ(Nombre(*lista.Vuelo(0)).substr(Nombre(*lista.Vuelo(0)).size() - 3), "-01");
  EXPECT_EQ(Nombre(*lista.Vuelo(1)).substr(Nombre(*lista.Vuelo(1)).size() - 3), "-01");
  EXPECT_EQ(Nombre(*lista.Vuelo(2)).substr(Nombre(*lista.Vuelo(2)).size() - 3), "-02");
  EXPECT_EQ(Nombre(*lista.Vuelo(1)).substr(0, 10), Nombre(*lista.Vuelo(2)).substr(0, 10));
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(volgps_prueba::Padre(*lista.Vuelo(i)), &lista);
    EXPECT_TRUE(volgps_prueba::Vuelo_Firmado(*lista.Vuelo(i)));
    // The tracks already carry a name and a folder, yet they must still be marked with this flag.
    EXPECT_NE(volgps_prueba::flags(*lista.Vuelo(i)) & FLAG_ELEM_GUARDAR_COMO, 0);
    EXPECT_EQ(std::string(volgps_prueba::nombre(*lista.Vuelo(i)).npath().c_str()).find(e.tracks), 0u);
  }

  // One signed IGC copy of each downloaded track with points, in the user's folder.
  std::vector<std::string> copias = e.Backups();
  // Four copies for three listed flights: the single-point track is backed up too.
  ASSERT_EQ(copias.size(), 4u);
  int completas = 0;
  for (const std::string& f : copias) {
    std::string texto = varno_test::ReadFile(f);
    // The signature is the last line starting with G. The bytes up to and including the newline
    // before it, g + 1 of them, are the signed text; the line itself is passed without its line
    // ending.
    size_t g = texto.rfind("\nG");
    ASSERT_NE(g, std::string::npos) << f;
    std::string linea = texto.substr(g + 1);
    while (!linea.empty() && (linea.back() == '\n' || linea.back() == '\r')) linea.pop_back();
    EXPECT_TRUE(TFirmaVarnoIGC::Verifica_Firma_Fichero(texto.data(), (int)g + 1, DString(linea.c_str())))
        << f;
    auto leido_propio = volgps_prueba::Nuevo(nullptr);
    TVolGPS& leido = *leido_propio;
    DString error;
    ASSERT_TRUE(volgps_prueba::LeeEx(leido, TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << error.c_str();
    EXPECT_EQ(volgps_prueba::Tipo_Firma(leido), 1) << f;
    // Counts the copies that read back with all 301 points; the fourth copy is the single-point
    // track, so three are expected.
    if (volgps_prueba::NumeroPuntos(leido) == 301) completas++;
  }
  EXPECT_EQ(completas, 3);
}

// Standing still at both ends is cut from downloads, unless the setting is off; a track that
// never leaves its box is kept whole either way.
TEST(TCjtoVuelos, StandingStillIsTrimmedOnlyWhenAskedAndNeverEmptiesATrack) {
  struct Caso {
    const char* nombre;
    bool recorta, firmado;
    std::vector<Tramo> tramos;
    // Points expected after integrating. The first track has 1 + 19 + 100 + 20 = 140 points, of
    // which 101 belong to the moving stretch; trimming leaves 102, so one standing point survives.
    // The box track keeps its 1 + 80 = 81.
    int puntos;
  } casos[] = {
      {"trimmed", true, false, {{19, 0, 1}, {100, 10, 1}, {20, 0, 1}}, 102},
      {"setting off", false, false, {{19, 0, 1}, {100, 10, 1}, {20, 0, 1}}, 140},
      {"signed by its recorder", true, true, {{19, 0, 1}, {100, 10, 1}, {20, 0, 1}}, 140},
      {"box track", true, false, {{80, 0, 1}}, 81},
  };
  for (const Caso& c : casos) {
    Entorno e;
    Config.com.Trim_Downloaded_Tracks = c.recorta;
    TVecVuelos lista(nullptr, nullptr);
    auto descargados_propio = volgps_prueba::Nueva_Lista(0, 10, true);
    VectorP<TVolGPS>& descargados = *descargados_propio;
    TVolGPS* v = Track(k2020, c.tramos);
    // A track with a foreign signature must come through whole even with trimming on, as cutting
    // points would no longer match what was signed.
    if (c.firmado) {
      volgps_prueba::firma_ajena(*v) = "GXYZ0123";
      volgps_prueba::vuelo_firmado(*v) = true;
    }
    descargados.Anyade(*v);
    DString mensaje;
    lista.Integra_Tracks_Descargados(true, descargados, mensaje);
    ASSERT_EQ(lista.Numero(), 1) << c.nombre;
    EXPECT_EQ(volgps_prueba::NumeroPuntos(*lista.Vuelo(0)), c.puntos) << c.nombre;
    if (c.firmado) EXPECT_EQ(std::string(volgps_prueba::firma_ajena(*lista.Vuelo(0)).c_str()), "GXYZ0123");
  }
}

TEST(TCjtoVuelos, MergeWithoutKeepingOrSplittingByGaps) {
  struct Caso {
    bool mantener, separa;
    // Without keeping, nothing is listed and no backup is written, but the downloaded list is
    // still emptied. When keeping, the gap gives two tracks or one according to the setting, with
    // one backup either way.
    int tracks;
  } casos[] = {{false, true, 0}, {true, true, 2}, {true, false, 1}};
  for (const Caso& c : casos) {
    Entorno e;
    Config.com.Separate_Downloaded_Tracks = c.separa;
    TVecVuelos lista(nullptr, nullptr);
    auto descargados_propio = volgps_prueba::Nueva_Lista(0, 10, true);
    VectorP<TVolGPS>& descargados = *descargados_propio;
    // 400 s, a gap of 20 minutes, 400 s.
    TVolGPS* v = Track(k2020, {{400, 10, 1}, {1, 10, 1200}, {400, 10, 1}});
// Point 0 plus 400 steps end the first stretch at index 400, so 401 is the first point after the
// gap.
volgps_prueba::Punto((*v), 401).flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;  // the line breaks there
    descargados.Anyade(*v);
    DString mensaje;
    lista.Integra_Tracks_Descargados(c.mantener, descargados, mensaje);
    EXPECT_EQ(descargados.Numero(), 0);
    EXPECT_EQ(lista.Numero(), c.tracks) << c.mantener << c.separa;
    EXPECT_EQ(e.Backups().size(), c.mantener ? 1u : 0u);
  }
}

// A track dated 1980 counts as undated: it is still added and the message is filled, but it cannot
// be the oldest track, so that query returns null.
TEST(TCjtoVuelos, UndatedDownloadsAreReported) {
  Entorno e;
  TVecVuelos lista(nullptr, nullptr);
  auto descargados_propio = volgps_prueba::Nueva_Lista(0, 10, true);
  VectorP<TVolGPS>& descargados = *descargados_propio;
  descargados.Anyade(*Track(k1980, {{100, 10, 1}}));
  DString mensaje;
  lista.Integra_Tracks_Descargados(true, descargados, mensaje);
  EXPECT_GT(mensaje.strlen(), 0);
  EXPECT_EQ(lista.Numero(), 1);
  EXPECT_EQ(lista.TrackMasAntiguo(), nullptr);
}

TEST(TVecVuelos, ListServices) {
  TVecVuelos lista(nullptr, nullptr);
  EXPECT_EQ(std::string(lista.nombre.c_str()), "Tracks");
  TVolGPS* a = Track(k2020 + 1000, {{10, 10, 1}});
  TVolGPS* b = Track(k2020, {{20, 10, 1}});
  volgps_prueba::nombre(*a) = "/x/Vuelo.igc";
  DString error;
  EXPECT_TRUE(lista.Inserta_Hijo(volgps_prueba::Elem(*a), TPosInsertaHijo(), error));
  lista.Anyade_Trk(*b);
  // The lookup ignores case: the stored name is "/x/Vuelo.igc".
  EXPECT_EQ(lista.Pos_Vuelo(TStringNomFitx("/x/VUELO.IGC")), 0);
  EXPECT_EQ(lista.Pos_Vuelo(TStringNomFitx("/x/otro.igc")), -1);
  EXPECT_EQ(lista.TrackMasAntiguo(), b);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(lista.Retorna_Val_Campo_Global2(1902, v, p));
  // The two tracks hold 11 and 21 points, 32 together.
  EXPECT_EQ(v.AsDouble(), 32);
  EXPECT_FALSE(lista.Retorna_Val_Campo_Global2(9999, v, p));
  EXPECT_TRUE(lista.Busca_Elemento_GPS(volgps_prueba::Punto((*b), 3)));

  auto tramo_falso_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& tramo_falso = *tramo_falso_propio;
  EXPECT_TRUE(lista.Aceptas_Drag(volgps_prueba::Elem(tramo_falso), false));
  // Marking b as live leaves a as the one track outside the moving map, and VaciaMovingMap then
  // removes b alone.
  volgps_prueba::track_vivo(*b) = true;
  EXPECT_EQ(lista.NumeroNoMovingMap(), 1);
  lista.VaciaMovingMap();
  EXPECT_EQ(lista.Numero(), 1);
  EXPECT_TRUE(lista.Saca_Hijo(volgps_prueba::Elem(*a)));
  EXPECT_EQ(lista.Numero(), 0);
  // Saca_Hijo takes the track out without destroying it, so the test has to free it.
  volgps_prueba::Borra(a);
}

// A name a loaded track or a file of the tracks folder already has moves to the next number.
TEST(TCjtoVuelos, TakenNamesMoveToTheNextNumber) {
  Entorno e;
  TVecVuelos lista(nullptr, nullptr);
  TVolGPS* cargado = Track(k2020 + 36000, {{10, 10, 1}});
  volgps_prueba::Set_Nombre_Nuevo(*cargado, 1, nullptr);
  const std::string primero = Nombre(*cargado);
  volgps_prueba::nombre(*cargado).Set_Path(e.tracks.c_str());
  lista.Anyade_Trk(*cargado);
  auto otro_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& otro = *otro_propio;
  Llena(otro, Camino(k2020 + 36000, {{10, 10, 1}}));
  volgps_prueba::Set_Nombre_Nuevo(otro, 2, nullptr);
  // Number 1 is taken by the loaded track and number 2 only by this file on disk, so the download
  // must skip both and end in -03. The file must exist before integrating.
  varno_test::WriteFile(e.tracks + "/" + std::string(volgps_prueba::nombre(otro).c_str()), "x");

  auto descargados_propio = volgps_prueba::Nueva_Lista(0, 10, true);
  VectorP<TVolGPS>& descargados = *descargados_propio;
  descargados.Anyade(*Track(k2020 + 40000, {{300, 10, 1}}));
  DString mensaje;
  lista.Integra_Tracks_Descargados(true, descargados, mensaje);
  ASSERT_EQ(lista.Numero(), 2);
  const std::string nuevo = Nombre(*lista.Vuelo(1));
  EXPECT_EQ(primero.substr(primero.size() - 3), "-01");
  EXPECT_EQ(nuevo.substr(0, nuevo.size() - 3), primero.substr(0, primero.size() - 3));
  EXPECT_EQ(nuevo.substr(nuevo.size() - 3), "-03");
}
