// The viewer's file road: files into the document by kind, the map opener of the map set,
// workspace sets saved from and applied to what is open and the view, and the start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/perfil.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "Protocolos_GPS/codec_nmea_gps.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;
using vista_prueba::Utm;
using vista_prueba::Utm31;

namespace {

using Visor_Abrir = visor_prueba::VisorUtm;

// A waypoint file of one waypoint (fs-WPT, UTM form).
std::string Escribe_Wpt(const TempDir& dir, const char* nombre) {
  std::string destino = dir.file(nombre);
  WriteFile(destino, "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\n");
  return destino;
}

std::string Copia_Track(const TempDir& dir, const char* nombre) {
  std::string destino = dir.file(nombre);
  WriteFile(destino, ReadFile(varno_test::FixturesDir() + "/tracks/completo.trk"));
  return destino;
}

class VisorAbrir : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    // The document reads files through the open service, as the start-up binds it.
    Enlaza_Servicios_Archivos_Documento();
  }
};

}  // namespace

TEST_F(VisorAbrir, FilesGoToTheDocumentByKind) {
  TempDir dir;
  Visor_Abrir v;
  std::string track = Copia_Track(dir, "vuelo.trk");
  EXPECT_EQ(v.escritorio.Abre_Archivo("", nullptr, nullptr, false, -1), nullptr);
  TElementoGPS* e = v.escritorio.Abre_Archivo(track.c_str(), nullptr, nullptr, false, -1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Tipo(), TIPO_OBJ_TRACK);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_EQ(v.datos.GetElemSelect(), e);

  // The catalogue's and file managers' road: the new element is left selected.
  TStringNomFitx otro(Copia_Track(dir, "otro.trk").c_str());
  EXPECT_TRUE(v.escritorio.LoadElement(otro));
  EXPECT_EQ(v.datos.vuelos.Numero(), 2);
  EXPECT_STREQ(v.datos.GetElemSelect()->nombre.c_str(), otro.c_str());

  // The map set's opener answers maps only.
  std::string tercero = Copia_Track(dir, "tercero.trk");
  EXPECT_EQ(visor_prueba::Abre_Chart_Visor(&v.visor, TStringNomFitx(tercero.c_str())), nullptr);
  EXPECT_EQ(v.datos.vuelos.Numero(), 3);

  // Several files as one list: the first opened comes back, a failing one costs nothing else.
  Vector<TStringNomFitx> lista(0, 10);
  lista.Anyade(TStringNomFitx(dir.file("nada.xyz").c_str()));
  lista.Anyade(TStringNomFitx(Copia_Track(dir, "cuarto.trk").c_str()));
  e = v.escritorio.Abre_Archivos(lista, nullptr, false, -1, "/nothread");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(v.datos.vuelos.Numero(), 4);
  EXPECT_EQ(v.escritorio.Abre_Archivo(dir.file("nada.xyz").c_str(), nullptr, nullptr, false, -1), nullptr);
  EXPECT_FALSE(v.escritorio.abriendo_archivos);

  // A heart-rate CSV opens as a track too.
  const std::string csv = dir.file("pulso.csv");
  WriteFile(csv, "a\r\nb\r\nc\r\nDate,2021-06-15\r\ne\r\nf\r\n0,100\r\n1,101\r\nEND\r\n");
  e = v.escritorio.Abre_Archivo(csv.c_str(), nullptr, nullptr, false, -1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Tipo(), TIPO_OBJ_TRACK);
  EXPECT_EQ(v.datos.vuelos.Numero(), 5);
}

TEST_F(VisorAbrir, WorkspaceSetKeepsFilesAndView) {
  TempDir dir;
  std::string set = dir.file("trabajo.cjt");
  {
    Visor_Abrir v;
    v.escritorio.vista = &v.vista;
    DString err;
    std::string track = Copia_Track(dir, "vuelo.trk");
    TElementoGPS* t = v.escritorio.Abre_Archivo(track.c_str(), nullptr, nullptr, false, -1);
    ASSERT_NE(t, nullptr);
    // Read from its file: it saves to that file again and is listed in the set.
    EXPECT_EQ(t->flags & FLAG_ELEM_GUARDAR_COMO, 0);
    std::string wpt = Escribe_Wpt(dir, "puntos.wpt");
    TElementoGPS* w = v.escritorio.Abre_Archivo(wpt.c_str(), nullptr, nullptr, false, -1);
    ASSERT_NE(w, nullptr);
    w->flags |= FLAG_ELEM_GUARDAR_COMO;  // waypoint files are listed all the same
    // A track never saved has no file to reopen.
    TElementoGPS* nuevo = v.datos.CreaElementoGPS(TIPO_OBJ_TRACK, nullptr);
    ASSERT_NE(nuevo, nullptr);
    nuevo->nombre = dir.file("nuevo.trk").c_str();
    nuevo->flags |= FLAG_ELEM_GUARDAR_COMO;
    ASSERT_TRUE(v.datos.Anyade_Objeto(*nuevo));
    v.vista.Set_Rect_Vista(TRectCoord(Utm(430000, 4580000), Utm(432000, 4581500)), false);
    ASSERT_TRUE(v.vista.Calcula_Matrices());
    ASSERT_TRUE(v.escritorio.Guarda_Perfil(TStringNomFitx(set.c_str()), err)) << err.c_str();
    std::string texto = ReadFile(set);
    EXPECT_NE(texto.find(" vuelo.trk \r\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find(" puntos.wpt \r\n"), std::string::npos);
    EXPECT_EQ(texto.find("nuevo.trk"), std::string::npos);

    // As one interchange file: no view, the data only.
    std::string gpx = dir.file("todo.gpx");
    ASSERT_TRUE(v.escritorio.Guarda_Perfil(TStringNomFitx(gpx.c_str()), err)) << err.c_str();
    EXPECT_NE(ReadFile(gpx).find("<wpt"), std::string::npos);

    // Without a view there is nothing to save, and no reason to give.
    v.escritorio.vista = nullptr;
    err = "";
    EXPECT_FALSE(v.escritorio.Guarda_Perfil(TStringNomFitx(dir.file("otro.cjt").c_str()), err));
    EXPECT_EQ(err.strlen(), 0);
  }
  Visor_Abrir w;
  w.escritorio.vista = &w.vista;
  w.vista.Set_Rect_Vista(TRectCoord(Utm(500000, 4500000), Utm(501000, 4501000)), false);
  DString err;
  ASSERT_TRUE(visor_prueba::Abrir_Perfil(w.visor, TStringNomFitx(set.c_str()), err, nullptr, true)) << err.c_str();
  ASSERT_EQ(w.datos.vuelos.Numero(), 1);
  EXPECT_STREQ(w.datos.vuelos.ElemN(0)->nombre.c_str(), dir.file("vuelo.trk").c_str());
  ASSERT_EQ(w.datos.balizas.ficheros.Numero(), 1);
  // The view shows the stored rectangle, in the projection of the blank base map that the
  // opened data gave it.
  TPuntoUTM centro;
  ASSERT_TRUE(w.vista.GetCoordCenter().A_UTM(centro, -1));
  EXPECT_NEAR(centro.x, 431000, 20);
  EXPECT_NEAR(centro.y, 4580750, 20);

  // A set that is not there.
  EXPECT_FALSE(visor_prueba::Abrir_Perfil(w.visor, TStringNomFitx(dir.file("falta.cjt").c_str()), err, nullptr, true));
  EXPECT_GT(err.strlen(), 0);
}

TEST_F(VisorAbrir, StartReopensTheLastSetOnce) {
  varno_test::EntornoConfig entorno;
  TempDir dir;
  std::string track = Copia_Track(dir, "vuelo.trk");
  std::string wpt = Escribe_Wpt(dir, "puntos.wpt");
  TPerfil p;
  p.tracks.Anyade(*new TStringNomFitx(track.c_str()));
  p.balizas.Anyade(*new TStringNomFitx(wpt.c_str()));
  std::string defecto = entorno.App("default.cjt");
  DString err;
  ASSERT_TRUE(p.Graba_CJT(TStringNomFitx(defecto.c_str()), err)) << err.c_str();

  Visor_Abrir v;
  visor_prueba::Carga_AutoOpen(v.visor);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_STREQ(v.escritorio.nom_perfil.c_str(), defecto.c_str());
  // Set aside, so that a set that broke one start does not break the next.
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(defecto.c_str()));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo(entorno.App("default.cjtold").c_str()));
  Visor_Abrir w;
  visor_prueba::Carga_AutoOpen(w.visor);
  EXPECT_EQ(w.datos.vuelos.Numero(), 0);

  // Leaving writes the set of the run again.
  v.escritorio.vista = &v.vista;
  v.vista.Set_Rect_Vista(TRectCoord(Utm(430000, 4580000), Utm(432000, 4581500)), false);
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  EXPECT_TRUE(v.escritorio.Clear_All_b(true));
  TPerfil q;
  ASSERT_TRUE(q.Abre(TStringNomFitx(defecto.c_str()), err)) << err.c_str();
  ASSERT_EQ(q.balizas.Numero(), 1);
  EXPECT_STREQ(q.balizas[0].c_str(), wpt.c_str());
  EXPECT_TRUE(q.vista_ok);
}

namespace {

struct Caja {
  std::string texto;
  int flags = -1;
  int veces = 0;
};
Caja* caja_abrir = nullptr;
int Anota_Caja_Abrir(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  if (caja_abrir) {
    caja_abrir->texto = texto;
    caja_abrir->flags = flags;
    caja_abrir->veces++;
  }
  return 1;
}

const char* kGpxTrack =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<trk><name>T</name><trkseg><trkpt lat=\"41.0\" lon=\"2.0\"/><trkpt lat=\"41.1\" lon=\"2.1\"/></trkseg></trk>"
    "</gpx>\n";

}  // namespace

// Errors of a batch: shown only when nothing opened, one line per failed file with its name,
// and every failure in the main log.
TEST_F(VisorAbrir, BatchErrorsAccumulateAndShowOnceNamingEachFile) {
  TempDir dir;
  TempDir dlog;
  TRegistra log(dlog.file("varnoxis.log").c_str(), true, true);
  TRegistra* antes = TRegistra::Comun();
  TRegistra::SetComun(&log);
  Caja caja;
  caja_abrir = &caja;
  SetCallbackProcesosLentos(nullptr, Anota_Caja_Abrir, nullptr);
  WriteFile(dir.file("a.gpx"), kGpxTrack);
  WriteFile(dir.file("x.foo"), "?");
  WriteFile(dir.file("y.bar"), "?");
  Visor_Abrir v;
  auto lista = [&dir](std::initializer_list<const char*> nombres) {
    Vector<TStringNomFitx> l(0, 10);
    for (const char* n : nombres) l.Anyade(TStringNomFitx(dir.file(n).c_str()));
    return l;
  };
  {
    Vector<TStringNomFitx> l = lista({"a.gpx", "b.trk", "x.foo"});
    Copia_Track(dir, "b.trk");
    TElementoGPS* e = v.escritorio.Abre_Archivos(l, nullptr, false, -1, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(v.datos.vuelos.Numero(), 2);
    // What did open does not hide what did not.
    EXPECT_EQ(caja.veces, 1) << caja.texto;
    EXPECT_NE(caja.texto.find("x.foo"), std::string::npos) << caja.texto;
    EXPECT_EQ(v.datos.GetElemSelect(), e);
    EXPECT_TRUE(e->nombre.es_extension("gpx"));
  }
  {
    Vector<TStringNomFitx> l = lista({"x.foo"});
    EXPECT_EQ(v.escritorio.Abre_Archivos(l, nullptr, false, -1, nullptr), nullptr);
    EXPECT_EQ(caja.veces, 2);
    EXPECT_EQ(caja.flags, 0x1010);
    DString k24(PtrIdiomaDef ? PtrIdiomaDef->Mapas[24].c_str() : "");
    if (!k24.strlen() || std::string(k24.c_str()) == "_???_") k24 = "Unknown file type:";
    EXPECT_EQ(caja.texto, "x.foo: " + std::string(k24.c_str()) + " foo");
  }
  {
    Vector<TStringNomFitx> l = lista({"x.foo", "y.bar"});
    EXPECT_EQ(v.escritorio.Abre_Archivos(l, nullptr, false, -1, nullptr), nullptr);
    EXPECT_EQ(caja.veces, 3);
    EXPECT_NE(caja.texto.find("x.foo"), std::string::npos) << caja.texto;
    EXPECT_NE(caja.texto.find("y.bar"), std::string::npos) << caja.texto;
  }
  // A loaded file is not read again, even when it changed on disk.
  {
    WriteFile(dir.file("b.trk"), "not a track any more");
    TElementoGPS* otra = v.escritorio.Abre_Archivo(dir.file("b.trk").c_str(), nullptr, nullptr, false, -1);
    ASSERT_NE(otra, nullptr);
    EXPECT_EQ(v.datos.vuelos.Numero(), 2);
    EXPECT_EQ(caja.veces, 3);
  }
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  caja_abrir = nullptr;
  TRegistra::SetComun(antes);
  std::string texto = ReadFile(dlog.file("varnoxis.log"));
  EXPECT_NE(texto.find("x.foo: "), std::string::npos) << texto;
  EXPECT_NE(texto.find("y.bar: "), std::string::npos) << texto;
}

// A file that opens to nothing or does not read says so in words, naming the file: an empty
// IGC, one with a header and no fix, an NMEA log without a valid fix, and a GPX whose element
// is not closed. None of them leaves a track or a waypoint file behind.
TEST_F(VisorAbrir, AFileThatHoldsNothingOrDoesNotReadSaysWhy) {
  Registra_Codec_NMEA();
  TempDir dir;
  Caja caja;
  caja_abrir = &caja;
  SetCallbackProcesosLentos(nullptr, Anota_Caja_Abrir, nullptr);
  struct Caso {
    const char* nombre;
    const char* contenido;
    std::string texto;  // what the box says after the file's name
  } casos[] = {
      {"vacio.igc", "", " is empty"},
      {"cabecera.igc", "AXXX001\r\nHFDTE010203\r\n", " holds no track point"},
      {"sin_fix.nmea", "$GPGGA,123519,,,,,0,00,,,M,,M,,*66\r\n$GPRMC,123519,V,,,,,,,230394,,,N*53\r\n",
       " holds no sentence with a valid position fix"},
      {"roto.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<wpt lat=\"1\" lon=\"2\"><name>a</name>\n</gpx>\n",
       ", line 4: </wpt> was expected here, not </gpx>"},
      // Bytes of no track under the extension, and a datum line with a control byte.
      {"roto.plt", "\xe0\x17\xc8G\x01\x02\r\n", ": Not an OziExplorer track"},
      {"datum.plt", "OziExplorer Track Point File Version 2.0\r\nNo\x01Such Datum\r\n", ": Unknown datum: No?Such Datum"},
  };
  for (const Caso& c : casos) {
    Visor_Abrir v;
    WriteFile(dir.file(c.nombre), c.contenido);
    caja.texto.clear();
    EXPECT_EQ(v.escritorio.Abre_Archivo(dir.file(c.nombre).c_str(), nullptr, nullptr, false, -1), nullptr) << c.nombre;
    const std::string nombre = std::string(c.nombre).find(".gpx") != std::string::npos ? dir.file(c.nombre) : c.nombre;
    EXPECT_NE(caja.texto.find(nombre + c.texto), std::string::npos) << caja.texto;
    EXPECT_EQ(v.datos.vuelos.Numero(), 0) << c.nombre;
  }
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  caja_abrir = nullptr;
}

TEST_F(VisorAbrir, AHostDialogIsAskedForTheKindAndItsAnswerOpensTheFile) {
  TempDir dir;
  Visor_Abrir v;
  static std::string pedido;
  static int filas;
  v.escritorio.fn_FileOpen = [](void*, TOpenFileNameVarnoPriv& p) {
    pedido = p.titulo.c_str();
    filas = p.filas.Numero();
  };
  // The open command asks and waits; the answer arrives later.
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Vuelos_Abrir, false, nullptr, -1));
  EXPECT_EQ(v.escritorio.estado_dlg, DLG_ABRIR_FICHERO);
  EXPECT_FALSE(pedido.empty());
  EXPECT_GT(filas, 0);
  EXPECT_EQ(v.datos.vuelos.Numero(), 0);
  const std::string track = Copia_Track(dir, "elegido.trk");
  v.escritorio.EndFileOpen(1, track.c_str(), 3);
  EXPECT_EQ(v.escritorio.estado_dlg, DLG_NINGUNO);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  EXPECT_EQ(Config.windows.Last_Open_Format.Get(), 3);
  // A cancelled dialog only ends the wait.
  v.escritorio.Ejecuta_Comanda(Command_Rutas_Abrir, false, nullptr, -1);
  v.escritorio.EndFileOpen(0, track.c_str(), 1);
  EXPECT_EQ(v.escritorio.estado_dlg, DLG_NINGUNO);
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  Config.windows.Last_Open_Format.ResetValor();

  // A catalogue entry's file opens from its frame (361) and heads the recent maps.
  TElementoGPS entrada(TIPO_OBJ_MAPA, nullptr);
  entrada.nombre = Copia_Track(dir, "marco.trk").c_str();
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Mapas_Marco_Abrir, &entrada, false, nullptr, -1));
  EXPECT_EQ(v.datos.vuelos.Numero(), 2);
}

// The scripts command asks for a script file in the scripts' filter; a chosen or a named file
// reaches the window's script runner, through the same open road as any file, but on the main
// thread even while other files go to the worker: a script drives the window.
TEST_F(VisorAbrir, TheScriptsCommandAsksForAScriptAndHandsItToTheRunner) {
  TempDir dir;
  Visor_Abrir v;
  SetCallbackProcesosLentos(
      [](void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }, nullptr,
      nullptr);
  static std::string titulo, filtro, corridos;
  v.escritorio.fn_FileOpen = [](void*, TOpenFileNameVarnoPriv& p) {
    titulo = p.titulo.c_str();
    filtro = p.filtro.c_str();
  };
  v.escritorio.fn_Abre_Script = [](void*, const TStringNomFitx& f, const char*, TMonitorProc*) {
    corridos += std::string(f.c_str()) + (TThreadQRB::InMainThreadNow() ? ";" : " off the main thread;");
    return true;
  };
  const std::string guion = dir.file("a.qvs");
  WriteFile(guion, "x = 1;\n");
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Varios_Scripts, false, nullptr, -1));
  EXPECT_EQ(v.escritorio.estado_dlg, DLG_ABRIR_FICHERO);
  EXPECT_EQ(titulo.find('&'), std::string::npos) << titulo;
  EXPECT_NE(filtro.find("*.qvs"), std::string::npos) << filtro;
  EXPECT_TRUE(corridos.empty());
  v.escritorio.EndFileOpen(1, guion.c_str(), 0);
  EXPECT_EQ(corridos, guion + ";");
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Varios_Scripts, false, guion.c_str(), -1));
  EXPECT_EQ(corridos, guion + ";" + guion + ";");
  EXPECT_EQ(v.escritorio.estado_dlg, DLG_NINGUNO);
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  EndProcesosLentos();
}

TEST_F(VisorAbrir, TheImportCommandsReachTheImporterTheStartUpBinds) {
  Visor_Abrir v;
  static std::vector<std::string> llamadas;
  llamadas.clear();
  TEnlacesVisor::TImportacionMapas f{};
  f.importar_mapa = [](TVisor_Varnoxis&, const char* p) { llamadas.push_back(std::string("316 ") + (p ? p : "")); };
  f.crear_mapa_radares = [](TVisor_Varnoxis&) { llamadas.push_back("346"); };
  f.importar_dem = [](TVisor_Varnoxis&) { llamadas.push_back("608"); };
  f.dem_3dr = [](TVisor_Varnoxis&) { llamadas.push_back("610"); };
  TEnlacesVisor::Enlaza_Importacion_Mapas(f);
  for (int c : {Command_Mapas_Importar_Mapa, Command_Mapas_Crear_Mapa_Radares, Command_Mapa3D_Importar,
                Command_Mapa3D_3DR_a_DEM})
    EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(c, false, c == 316 ? "a.png" : nullptr, -1));
  TEnlacesVisor::Enlaza_Importacion_Mapas(TEnlacesVisor::TImportacionMapas{});
  EXPECT_EQ(llamadas, (std::vector<std::string>{"316 a.png", "346", "608", "610"}));
  // Unbound they do nothing.
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda(Command_Mapas_Importar_Mapa, false, nullptr, -1));
  EXPECT_EQ(llamadas.size(), 4u);
}
