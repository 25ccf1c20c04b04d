// The GPS transfer commands through the viewer's dispatch with the protocol hooks bound to
// fakes: live input stopped during every transfer and running again after it, whether the
// transfer succeeds, fails or throws; the waypoint download's file and name; the sending of
// a route's waypoint; and the marking of the GPS position as a waypoint, saved to disk.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// How the fake receiver answers, and what it saw.
enum Respuesta { FALLA, LANZA, RESPONDE };
Respuesta respuesta_Gps = FALLA;
int llamadas = 0;
bool vivo_durante = true;  // live input was on during some transfer
TDatos_Varnoxis* documento = nullptr;
int balizas_enviadas = -1;  // waypoints in the last file sent
// What the receiver's version comes as; made on first use, after the settings it reads exist.
TBaliza& Dispositivo() {
  static TBaliza b;
  return b;
}

bool Contesta() {
  llamadas++;
  if (documento && documento->flota.EsActivo(0)) vivo_durante = true;
  if (respuesta_Gps == LANZA) throw std::runtime_error("port gone");
  return respuesta_Gps == RESPONDE;
}

// The devices tree as the receiver's identification reaches it: its serial node answers as
// the fake receiver does.
struct ListaGps : TListStorageElementsBase {
  ListaGps() : TListStorageElementsBase(nullptr) {}
  void ClearScan() override {}
  TElementoGPS* Click_Command_Comm_Connect_Serial_GPS(bool persist) override {
    persistente = persist;
    return Contesta() ? &Dispositivo() : nullptr;
  }
  bool persistente = false;
};

// The window side's restart of live input.
struct VisorGps : TVisor_Varnoxis {
  using TVisor_Varnoxis::TVisor_Varnoxis;
  int reactivaciones = 0;
  TElementoGPS* propiedades = nullptr;
  void Reactiva_Movingmap_Comm() override {
    reactivaciones++;
    datos->flota.Activate(0, nullptr, nullptr);
  }
  bool Muestra_Propiedades(TElementoGPS* e, bool, TEnumCampo, bool, const char*) override {
    propiedades = e;
    return true;
  }
  int guardar_como = 0;
  bool SaveFileAs(TElementoGPS*, bool) override {
    guardar_como++;
    return false;
  }
};
VisorGps* visor_activo = nullptr;

struct DatosGps : TDatos_Varnoxis {
  using TDatos_Varnoxis::TDatos_Varnoxis;
  std::vector<TRuta*> rutas_enviadas;
  std::vector<std::string> mensajes;
  void Envia_Ruta_GPS(TRuta& r) override {
    rutas_enviadas.push_back(&r);
    Contesta();
  }
  int MessageBoxGPS(const char* texto, const char*, int, int, TCallbackVarno*) override {
    mensajes.push_back(texto ? texto : "");
    return 1;
  }
};

void Enlaza_Fakes() {
  TEnlacesDocumentoProtocolos& e = Enlaces_Documento_Protocolos();
  e.bajar_track = [](VectorP<TVolGPS>&, bool, int&) {
    // Save-as is refused to the track still being received.
    if (visor_activo && visor_activo->vuelo_bajando)
      visor_activo->Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Guardar_Como, volgps_prueba::Elem(visor_activo->vuelo_bajando), false, "", -1);
    return Contesta();
  };
  e.bajar_balizas = [](TBalizas& b) {
    const bool ok = Contesta();
    TBaliza* w = new TBaliza(&b);
    w->SetSubString(TBaliza::TXT_NOMBRE, "RX");
    b.Anyade(*w, -1, false);
    return ok;
  };
  e.bajar_ruta = [](VectorP<TRuta>& l) {
    const bool ok = Contesta();
    l.Anyade(*new TRuta(nullptr));
    return ok;
  };
  e.envia_vuelos = [](VectorP<TVolGPS>&) { return Contesta(); };
  e.enviar_balizas = [](TBalizas& b, int) {
    balizas_enviadas = b.Numero();
    return Contesta();
  };
  e.poner_en_hora = []() { return Contesta(); };
  e.autodetect_and_save = [](int, DString& t) {
    t = "COM9";
    return Contesta();
  };
}

struct Gps : ::testing::Test {
  vista_prueba::Vista vista;
  VisorGps visor{vista};
  DatosGps datos{&visor};
  ListaGps* lista = new ListaGps;  // the document's
  TEnlacesDocumentoProtocolos guardados = Enlaces_Documento_Protocolos();
  bool activo_wpt = Config.balizas.Use_Active_WPT_File.Get();

  void SetUp() override {
    datos.SetStorage(lista);
    visor.SetDatos(&datos);
    documento = &datos;
    visor_activo = &visor;
    Enlaza_Fakes();
    respuesta_Gps = FALLA;
    llamadas = 0;
  }
  void TearDown() override {
    Enlaces_Documento_Protocolos() = guardados;
    Config.balizas.Use_Active_WPT_File = activo_wpt;
    TVisor_Varnoxis_Comun::marking_WPT = false;
    visor.SetDatos(nullptr);
    documento = nullptr;
    visor_activo = nullptr;
  }
  TBalizas& Fichero(const char* nombre, int n) {
    TBalizas* b = new TBalizas(&datos.balizas);
    b->nombre = nombre;
    for (int i = 0; i < n; i++) {
      TBaliza* w = new TBaliza(b);
      w->posicion = vista_prueba::Grados(2, 41 + i * 0.01);
      b->Anyade(*w, -1, false);
    }
    EXPECT_TRUE(datos.Anyade_Objeto(*b));
    return *b;
  }
  void Vivo(const TPuntoCoord& p) {
    ASSERT_TRUE(datos.flota.Activate(0, nullptr, nullptr));
    TDatosGPSActual fix;
    fix.posicion = p;
    fix.tiene_posicion = true;
    datos.flota.MovilSeleccionado()->Registra(fix);
  }
};

TEST_F(Gps, LiveInputRunsAgainAfterEveryTransfer) {
  TVolGPS* track = volgps_prueba::Crea(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(volgps_prueba::Elem(*track)));
  TBalizas& wpts = Fichero("/tmp/a.wpt", 2);
  TRuta* ruta = new TRuta(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(*ruta));
  struct Caso {
    const char* nombre;
    int comanda;
    TElementoGPS* elemento;
  };
  const Caso casos[] = {
      {"track download", 1001, nullptr},   {"waypoint download", 1002, nullptr}, {"route download", 1003, nullptr},
      {"version, then track", 1010, nullptr}, {"clock", 1012, nullptr},        {"send track", 756, volgps_prueba::Elem(track)},
      {"send route", 855, ruta},           {"send waypoints", 454, &wpts},      {"port search", 2901, nullptr},
  };
  for (const Caso& c : casos) {
    for (Respuesta r : {FALLA, LANZA, RESPONDE}) {
      SCOPED_TRACE(std::string(c.nombre) + " " + std::to_string(r));
      respuesta_Gps = r;
      llamadas = 0;
      visor.reactivaciones = 0;
      vivo_durante = false;
      ASSERT_TRUE(datos.flota.Activate(0, nullptr, nullptr));
      if (c.comanda == 2901)
        EXPECT_TRUE(visor.EjecutaDialogPropiedad(visor, 2901));
      else if (c.elemento)
        visor.Ejecuta_Comanda_Obj(c.comanda, c.elemento, false, "", -1);
      else
        visor.Ejecuta_Comanda(c.comanda, false, "", -1);
      EXPECT_GE(llamadas, 1);
      EXPECT_FALSE(vivo_durante);
      EXPECT_EQ(visor.reactivaciones, c.comanda == Command_Comm_Preguntar_Version ? 2 : 1);  // two transfers
      EXPECT_TRUE(datos.flota.EsActivo(0));
    }
  }
  // Without live input nothing is restarted; another property field has no action.
  datos.flota.Desactivate(0, nullptr);
  visor.reactivaciones = 0;
  visor.Ejecuta_Comanda(Command_Comm_Poner_en_Hora, false, "", -1);
  EXPECT_EQ(visor.reactivaciones, 0);
  EXPECT_FALSE(datos.flota.EsActivo(0));
  EXPECT_FALSE(visor.EjecutaDialogPropiedad(visor, 2902));
  // The receiving track was never offered for save-as; a loaded one is.
  EXPECT_EQ(visor.guardar_como, 0);
  visor.Ejecuta_Comanda_Obj(Command_Popup_Vuelos_Guardar_Como, volgps_prueba::Elem(track), false, "", -1);
  EXPECT_EQ(visor.guardar_como, 1);
  // The version found is shown; the port found is told.
  respuesta_Gps = RESPONDE;
  visor.Click_Command_Comm_Preguntar_Version();
  EXPECT_EQ(visor.propiedades, &Dispositivo());
  EXPECT_TRUE(lista->persistente);
  datos.mensajes.clear();
  visor.EjecutaDialogPropiedad(visor, 2901);
  ASSERT_EQ(datos.mensajes.size(), 1u);
  EXPECT_EQ(datos.mensajes[0], "COM9");
}

TEST_F(Gps, WaypointDownloadReplacesAnOnlyEmptyFileAndIsNamed) {
  TBalizas& vacio = Fichero("/tmp/vacio.wpt", 0);
  datos.balizas.activo = &vacio;
  TVisor_Varnoxis_Comun::descargas_balizas = 4;
  const DString prefijo = Texto_Idioma("Balizas", 11);

  respuesta_Gps = FALLA;
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Waypoints, false, "", -1);
  ASSERT_EQ(datos.balizas.Numero(), 1);
  EXPECT_EQ(&datos.balizas.ficheros[0], &vacio);

  respuesta_Gps = RESPONDE;
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Waypoints, false, "", -1);
  ASSERT_EQ(datos.balizas.Numero(), 1);
  TBalizas& nuevo = datos.balizas.ficheros[0];
  EXPECT_EQ(nuevo.Numero(), 1);
  EXPECT_EQ(std::string(nuevo.nombre.c_str()), std::string(prefijo.c_str()) + " 4");
  EXPECT_TRUE(nuevo.flags & 0x01);
  EXPECT_EQ(datos.balizas.Activo(), nullptr);
  // A file with waypoints stays beside the next one.
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Waypoints, false, "", -1);
  ASSERT_EQ(datos.balizas.Numero(), 2);
  EXPECT_EQ(std::string(datos.balizas.ficheros[1].nombre.c_str()), std::string(prefijo.c_str()) + " 5");

  // Unbound hooks are failures: nothing is added.
  Enlaces_Documento_Protocolos() = TEnlacesDocumentoProtocolos();
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Waypoints, false, "", -1);
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Rutas, false, "", -1);
  EXPECT_EQ(datos.balizas.Numero(), 2);
  EXPECT_EQ(datos.rutas.Numero(), 0);
  Enlaza_Fakes();
  // Another window state: neither download starts.
  visor.estado = 5;
  llamadas = 0;
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Waypoints, false, "", -1);
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Rutas, false, "", -1);
  EXPECT_EQ(llamadas, 0);
  visor.estado = 0;
  // Routes: kept on success, dropped on failure.
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Rutas, false, "", -1);
  EXPECT_EQ(datos.rutas.Numero(), 1);
  respuesta_Gps = FALLA;
  visor.Ejecuta_Comanda(Command_Comm_Bajar_Rutas, false, "", -1);
  EXPECT_EQ(datos.rutas.Numero(), 1);
}

TEST_F(Gps, SendingAWaypoint) {
  TRuta* ruta = new TRuta(nullptr);
  ASSERT_TRUE(datos.Anyade_Objeto(*ruta));
  TBaliza* de_ruta = new TBaliza(ruta);
  ruta->Anyade(*de_ruta, -1, false);
  TBalizas& wpts = Fichero("/tmp/b.wpt", 3);

  balizas_enviadas = -1;
  visor.Ejecuta_Comanda_Obj(Command_Popup_Waypoints_SendGPS, de_ruta, false, "", -1);
  ASSERT_EQ(datos.rutas_enviadas.size(), 1u);
  EXPECT_EQ(datos.rutas_enviadas[0], ruta);
  EXPECT_EQ(balizas_enviadas, -1);
  // Any other waypoint goes alone in a file of its own; a file goes whole.
  visor.Ejecuta_Comanda_Obj(Command_Popup_Waypoints_SendGPS, &wpts.balizas[1], false, "", -1);
  EXPECT_EQ(balizas_enviadas, 1);
  EXPECT_EQ(wpts.Numero(), 3);
  visor.Ejecuta_Comanda_Obj(Command_Popup_Waypoints_SendGPS, &wpts, false, "", -1);
  EXPECT_EQ(balizas_enviadas, 3);
}

TEST_F(Gps, MarkingTheGpsPositionSavesTheWaypointFile) {
  varno_test::TempDir dir;
  Config.balizas.Use_Active_WPT_File = false;
  const std::string nombre = dir.file("marcas.wpt");
  TBalizas& wpts = Fichero(nombre.c_str(), 0);
  const TPuntoCoord aqui = vista_prueba::Grados(2.5, 41.5, 300);

  // No active mobile, or pressed again while it runs: nothing.
  visor.Ejecuta_Comanda(Command_MovingMap_Crear_Wpt_Pos_GPS, false, "", -1);
  EXPECT_EQ(wpts.Numero(), 0);
  Vivo(aqui);
  TVisor_Varnoxis_Comun::marking_WPT = true;
  visor.Ejecuta_Comanda(Command_MovingMap_Crear_Wpt_Pos_GPS, false, "", -1);
  EXPECT_EQ(wpts.Numero(), 0);
  TVisor_Varnoxis_Comun::marking_WPT = false;

  visor.Ejecuta_Comanda(Command_MovingMap_Crear_Wpt_Pos_GPS, false, "", -1);
  EXPECT_FALSE(TVisor_Varnoxis_Comun::marking_WPT);
  ASSERT_EQ(wpts.Numero(), 1);
  EXPECT_EQ(wpts.flags & 0x07, 0x06);
  TBalizas leido(nullptr);
  DString error;
  ASSERT_TRUE(leido.Lee(TStringNomFitx(nombre.c_str()), error, nullptr)) << error.c_str();
  ASSERT_EQ(leido.Numero(), 1);
  EXPECT_STREQ(leido.balizas[0].Nombre(), wpts.balizas[0].Nombre());
  EXPECT_NEAR(leido.balizas[0].posicion.lon, aqui.lon, 100);
  EXPECT_NEAR(leido.balizas[0].posicion.lat, aqui.lat, 100);

  // The sound variant adds one more and saves it too; its sound would be named after both.
  visor.Ejecuta_Comanda(Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound, false, "", -1);
  ASSERT_EQ(wpts.Numero(), 2);
  ASSERT_TRUE(leido.Lee(TStringNomFitx(nombre.c_str()), error, nullptr)) << error.c_str();
  EXPECT_EQ(leido.Numero(), 2);
  const TStringNomFitx sonido = TVisor_Varnoxis_Comun::Nombre_Sonido_Wpt(wpts, wpts.balizas[1]);
  EXPECT_EQ(std::string(sonido.c_str()), dir.file("marcas_") + wpts.balizas[1].Nombre() + ".wav");
}

}  // namespace
