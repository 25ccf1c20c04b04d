/*
 * Puts a mobile on or far from one waypoint, runs the viewer's nearness check, and compares what
 * was presented, which sounds were played and which questions were asked. Tests that need a viewer
 * build an Entorno_Proximidad, change the Config values of their case, add a waypoint with Baliza
 * and call Llega, which registers a fix and checks it at once. The last test takes the other road:
 * the mobile of the document's fleet and the timer step. Config and the program folders are
 * global, so a test changes them after the fixture has set its defaults, and the fixture's
 * destructor puts the old values back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "tests/MotorVarno/visor/visor_adjuntos_prueba.h"
#include "tests/MotorVarno/vista/vista_prueba.h"
#include "tests/support/TestSupport.h"

namespace {

using adjuntos_prueba::AjustesPlay;
using DocumentoAdjuntos = adjuntos_prueba::Documento;
using adjuntos_prueba::Sonidos;
using VisorAdjuntos = adjuntos_prueba::Visor;
using Lista_Proximidad = std::vector<std::string>;

// The proximity settings at their defaults, put back afterwards; the program and
// application-data folders point into the test's folder.
struct AjustesProximidad {
  // Member initialisers run before the constructor's body, so these hold the values from before
  // the test. Saving them inside the body after the assignments would save the defaults instead.
  bool guardar = Config.tiempo_real.SaveNearWaypoints.Get(), alarma = Config.tiempo_real.Waypoint_Alarm.Get();
  bool preguntar = Config.tiempo_real.AskForPlayAttached.Get();
  DString fichero_alarma = Config.tiempo_real.Nombre_Fitx_Alarma2.Get();
  float radar = Config.tiempo_real.SpeedAlertRadar.Get();
  int idioma = Config.general.num_idioma.Get();
  std::string exe = TStringNomFitx::Ret_Path_Exe().c_str(), app = TStringNomFitx::Ret_Path_AppData().c_str();
  explicit AjustesProximidad(const std::string& carpeta) {
    Config.tiempo_real.SaveNearWaypoints = false;
    Config.tiempo_real.Waypoint_Alarm = false;
    Config.tiempo_real.AskForPlayAttached = false;
    Config.tiempo_real.Nombre_Fitx_Alarma2 = "Alarm1.wav";
    // With -1 the waypoint's limit does not hold the sound back: 45 km/h at a limit of 50 still
    // plays it.
    Config.tiempo_real.SpeedAlertRadar = -1.0f;
    Config.general.num_idioma = 1;
    TStringNomFitx::Set_this_Path_Exe((carpeta + "/varnoxis").c_str());
    TStringNomFitx::Set_this_Path_de_AppData(carpeta.c_str());
  }
  // Runs also when a failed ASSERT leaves the test early, so the next test in the process does not
  // inherit this one's settings.
  ~AjustesProximidad() {
    Config.tiempo_real.SaveNearWaypoints = guardar;
    Config.tiempo_real.Waypoint_Alarm = alarma;
    Config.tiempo_real.AskForPlayAttached = preguntar;
    Config.tiempo_real.Nombre_Fitx_Alarma2 = fichero_alarma.c_str();
    Config.tiempo_real.SpeedAlertRadar = radar;
    Config.general.num_idioma = idioma;
    // The setter is given a path ending in a program name, while the saved value is a folder, so a
    // last part is added again. An empty saved path stays empty; adding to it would give "/x", in
    // the root folder.
    TStringNomFitx::Set_this_Path_Exe(exe.empty() ? "" : (exe + "/x").c_str());
    TStringNomFitx::Set_this_Path_de_AppData(app.c_str());
  }
};

// The two places differ by 0.1 degree of latitude, about 11 km, so going from one to the other
// leaves the waypoint's surroundings.
const TPuntoCoord kAqui = vista_prueba::Grados(2.0, 41.0, 100);
const TPuntoCoord kLejos = vista_prueba::Grados(2.0, 41.1, 100);

// The order of the members matters: ajustes needs the path of dir, and datos needs the address of
// visor. Destruction goes the other way, so the settings are put back while the folder still
// exists.
struct Entorno_Proximidad {
  varno_test::TempDir dir;
  AjustesPlay play;
  AjustesProximidad ajustes{dir.path()};
  VisorAdjuntos visor;
  DocumentoAdjuntos datos{&visor};
  TBalizas* wpts = new TBalizas(nullptr);
  TDatosMovilMovingMap movil{nullptr, nullptr, -1};
  Entorno_Proximidad() {
    visor.SetDatosC(&datos);
    EXPECT_TRUE(datos.Anyade_Objeto(*wpts));
  }
  // datos is declared after visor and dies first. The viewer lets go of it here, before its own
  // destructor could meet a document that no longer exists.
  ~Entorno_Proximidad() { visor.SetDatosC(nullptr); }
  std::string F(const std::string& nombre) {
    varno_test::WriteFile(dir.file(nombre), "x");
    return dir.file(nombre);
  }
  // A waypoint at kAqui with a speed limit (units of 10 km/h).
  TBaliza& Baliza(const char* nombre, int limite) {
    TBaliza* w = new TBaliza(wpts);
    w->posicion = kAqui;
    w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
    // The limit sits in bits 24 to 27, and the other bits are kept. Limit 5 becomes 0x05000000,
    // read as 50 km/h. Values must be 0 to 15: 16 would reach bit 28, outside the field.
    w->presentacion.w = (w->presentacion.w & ~(0xFu << 24)) | ((uint32_t)limite << 24);
    wpts->Anyade(*w, -1, false);
    wpts->TeModifique();  // the file's extent, which the search looks at first
    return *w;
  }
  // The mobile at p moving at v m/s.
  void Llega(const TPuntoCoord& p, float v) {
    TDatosGPSActual fix;
    fix.posicion = p;
    fix.tiene_posicion = true;
    fix.velocidad = v;
    // The check receives the position as an argument but the speed only through the mobile, so the
    // fix has to be registered first.
    movil.Registra(fix);
    visor.Verifica_Proximidad_Moving_Map(p, movil);
  }
};

TEST(VisorProximidad, RadarSpeedLimitDecidesWhetherTheSoundPlays) {
  struct Caso {
    float radar, velocidad;
    bool sonido;
  };
  // Limit 50 km/h: 12.5 m/s is 45 km/h, within 50 with a margin of 5; 13 m/s (46.8) is not.
  const Caso casos[] = {{5, 12.5f, false}, {5, 13.0f, true}, {-1, 12.5f, true}, {0, 13.8f, false}, {0, 14.0f, true}};
  for (const Caso& c : casos) {
    Entorno_Proximidad x;
    Config.tiempo_real.SpeedAlertRadar = c.radar;
    TBaliza& w = x.Baliza("Radar", 5);
    w.CreateContenedor()->Anyade_Archivo(x.F("foto.jpg").c_str(), "", TipoCont_Foto);
    w.GetContenedor(-1)->Anyade_Archivo(x.F("ding.wav").c_str(), "", TipoCont_Sonido);
    x.Llega(kAqui, c.velocidad);
    EXPECT_EQ(x.visor.baliza_proximidad, &w);
    // The speed decides only about the sound; the photo is presented in every case.
    EXPECT_EQ(x.visor.hechos, Lista_Proximidad{"foto foto.jpg [foto.jpg]"}) << c.radar << " " << c.velocidad;
    EXPECT_EQ(Sonidos(), c.sonido ? Lista_Proximidad{"ding.wav 0 3"} : Lista_Proximidad{}) << c.radar << " " << c.velocidad;
    // The same waypoint staying near triggers nothing again.
    x.Llega(kAqui, c.velocidad);
    EXPECT_EQ(x.visor.hechos.size(), 1u);
  }
}

TEST(VisorProximidad, MessageGivesTheLimitAndTheName) {
  struct Caso {
    const char* nombre;
    int limite;
    const char* mensaje;
  };
  // The limit is multiplied by ten, so 12 reads 120km/h. A limit of 0 leaves out the speed, and an
  // empty name leaves out the line break with it.
  const Caso casos[] = {{"", 3, "30km/h"}, {"Radar", 12, "120km/h \r\nRadar"}, {"Fuente", 0, "Fuente"}};
  for (const Caso& c : casos) {
    Entorno_Proximidad x;
    x.Baliza(c.nombre, c.limite).CreateContenedor()->Anyade_Archivo(x.F("nota.txt").c_str(), "", TipoCont_Texto);
    x.Llega(kAqui, 10);
    EXPECT_EQ(x.visor.hechos, Lista_Proximidad{std::string("texto nota.txt [") + c.mensaje + "]"});
  }
}

TEST(VisorProximidad, NearWaypointFileIsWrittenAndRemoved) {
  Entorno_Proximidad x;
  Config.tiempo_real.SaveNearWaypoints = true;
  TBaliza& w = x.Baliza("Cima", 0);
  w.posicion.altura = 812;
  const std::string fichero = x.dir.file("QUELBY_WPT_ACTUAL.wpt");
  EXPECT_STREQ(TVisor_Varnoxis_Comun::Fichero_Wpt_Proximidad().c_str(), fichero.c_str());

  x.Llega(kAqui, 3);
  EXPECT_EQ(x.visor.baliza_proximidad, &w);
  EXPECT_TRUE(x.visor.hechos.empty());  // no attachments: nothing presented
  TBalizas leido(nullptr);
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(fichero.c_str()), error, nullptr)) << error.c_str();
  ASSERT_EQ(leido.Numero(), 1);
  EXPECT_STREQ(leido[0].GetSubString(TBaliza::TXT_NOMBRE), "Cima");
  EXPECT_NEAR(leido[0].posicion.Lat(), 41.0, 1e-5);
  EXPECT_EQ(x.wpts->Numero(), 1);  // the document's waypoint stays where it was

  x.Llega(kLejos, 3);
  EXPECT_EQ(x.visor.baliza_proximidad, nullptr);
  // Arriving recorded nothing, so this single entry comes from leaving: the viewer hides its
  // presentation even when there was none.
  EXPECT_EQ(x.visor.hechos, Lista_Proximidad{"oculta"});
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str()));
}

TEST(VisorProximidad, AlarmSoundsOnlyForAWavFile) {
  struct Caso {
    const char* fichero;
    Lista_Proximidad sonidos;
  };
  // The extension is compared without regard to case, so WAV sounds as wav does, while mp3 gives
  // silence and no other sound in its place.
  const Caso casos[] = {{"Alarm1.wav", {"Alarm1.wav 3 3"}}, {"Alarm1.WAV", {"Alarm1.WAV 3 3"}}, {"Alarm1.mp3", {}}};
  for (const Caso& c : casos) {
    Entorno_Proximidad x;
    Config.tiempo_real.Waypoint_Alarm = true;
    Config.tiempo_real.Nombre_Fitx_Alarma2 = c.fichero;
    x.Baliza("Cruce", 0);
    x.Llega(kAqui, 3);
    EXPECT_EQ(Sonidos(), c.sonidos) << c.fichero;
  }
}

TEST(VisorProximidad, AskingFirstAndTheAnswerNoIsKept) {
  Entorno_Proximidad x;
  Config.tiempo_real.AskForPlayAttached = true;
  // The question's text comes from this file, chosen by language 1, which the fixture set.
  varno_test::WriteFile(x.dir.file("autoplay_es.txt"), "¿Reproducir los adjuntos?");
  TBaliza& w = x.Baliza("Museo", 0);
  w.CreateContenedor()->Anyade_Archivo(x.F("guia.wav").c_str(), "", TipoCont_Sonido);
  x.Llega(kAqui, 1);
  ASSERT_EQ(x.datos.preguntas, Lista_Proximidad{"¿Reproducir los adjuntos?|36"});
  EXPECT_TRUE(x.visor.hechos.empty());
  EXPECT_TRUE(Sonidos().empty());
  EXPECT_EQ(x.visor.baliza_proximidad, &w);
  x.Llega(kAqui, 1);  // still near: not asked again
  EXPECT_EQ(x.datos.preguntas.size(), 1u);
  // Away and back, answering Yes: the sound plays.
  x.Llega(kLejos, 1);
  // The answer has to be in place before the return, because the question is asked during Llega.
  // The trip to kLejos is needed too: a waypoint still near is not asked about again.
  x.datos.respuesta = 6;
  x.Llega(kAqui, 1);
  EXPECT_EQ(x.datos.preguntas.size(), 2u);
  EXPECT_EQ(Sonidos(), Lista_Proximidad{"guia.wav 0 3"});

  // Deleting the waypoint clears the viewer's reference to it.
  ASSERT_TRUE(x.visor.Ejecuta_Comanda_Obj(Command_Popup_Waypoints_Eliminar, &w, false, "/force=1", 0));
  EXPECT_EQ(x.visor.baliza_proximidad, nullptr);
}

TEST(VisorProximidad, TextFileOfTheCurrentLanguage) {
  varno_test::TempDir dir;
  AjustesProximidad ajustes(dir.path());
  varno_test::WriteFile(dir.file("autoplay_es.txt"), "hola\nadios\n");
  TStringNomFitx f(dir.file("autoplay.txt").c_str());
  DString texto("antes");
  TVisor_Varnoxis_Comun::GetTextFile(f, texto);
  EXPECT_STREQ(texto.c_str(), "hola\nadios\n");
  // GetTextFile also changes the name it is given: autoplay.txt comes back as autoplay_es.txt, the
  // file really read.
  EXPECT_STREQ(f.c_str(), dir.file("autoplay_es.txt").c_str());
  Config.general.num_idioma = 0;  // no English file here: the text stays
  TStringNomFitx g(dir.file("autoplay.txt").c_str());
  TVisor_Varnoxis_Comun::GetTextFile(g, texto);
  EXPECT_STREQ(texto.c_str(), "hola\nadios\n");
}

}  // namespace

namespace {

TEST(VisorProximidad, TheTimerStepChecksEachNewPositionOfTheFollowedMobile) {
  Entorno_Proximidad x;
  TBaliza& w = x.Baliza("Fuente", 0);
  w.CreateContenedor()->Anyade_Archivo(x.F("nota.txt").c_str(), "", TipoCont_Texto);
  x.visor.Verifica_Posiciones_Nuevas();  // no live input: nothing to check
  ASSERT_TRUE(x.datos.flota.Activate(-1, nullptr, nullptr));
  TDatosMovilMovingMap* m = x.datos.flota.MovilSeleccionado();
  ASSERT_NE(m, nullptr);
  TDatosGPSActual fix;
  fix.posicion = kAqui;
  fix.tiene_posicion = true;
  m->Registra(fix);
  x.visor.Verifica_Posiciones_Nuevas();
  EXPECT_EQ(x.visor.baliza_proximidad, &w);
  EXPECT_EQ(x.visor.hechos.size(), 1u);
  // Cleared by hand so that a second check would show: if the old fix were looked at again, the
  // waypoint would be set once more.
  x.visor.baliza_proximidad = nullptr;
  x.visor.Verifica_Posiciones_Nuevas();  // the same fix is not checked twice
  EXPECT_EQ(x.visor.baliza_proximidad, nullptr);
  // The same coordinates count as new once registered again; what matters is the registration, not
  // a change of place.
  m->Registra(fix);
  x.visor.Verifica_Posiciones_Nuevas();
  EXPECT_EQ(x.visor.baliza_proximidad, &w);
  x.datos.flota.Desactivate(-1, nullptr);
}

}  // namespace
