// The viewer's transfers with a GPS receiver through the protocol layer's hooks: downloads of
// tracks, waypoints and routes, sending of tracks, routes and waypoints, the receiver's
// version, clock and port, and the marking of the current GPS position as a waypoint. Live
// input of port 0 is stopped around every transfer and restarted afterwards.
#include <cstring>
#include <string>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

const TEnumCampo kCampoAutodetectarGPS = 2901;

DString Titulo_Caja_Gps() {
  return Texto_Idioma("DirizAVE", 1, "Varnoxis");
}

// A protocol call that throws counts as a failed transfer.
template <class F>
bool Transfiere(F&& f) {
  try {
    // Callers that go through a protocol hook test it inside f, so a hook that is not set ends
    // here as a plain false instead of a call through an empty pointer.
    return f();
  } catch (...) {
    RegistraComun("GPS transfer failed with an exception", true);
    return false;
  }
}

}  // namespace

// Static, so one mark is shared by all viewers: while one of them is creating a waypoint, the same
// command in another returns at once.
bool TVisor_Varnoxis_Comun::marking_WPT = false;
// Static too: the numbers run on across viewers and go up only after a download that succeeded, so
// the first file gets 0 and the third gets 2.
int TVisor_Varnoxis_Comun::descargas_balizas = 0;

TVisor_Varnoxis_Comun::TPausaMovingMapComm::~TPausaMovingMapComm() {
  // parada tells whether live input was stopped for this transfer; input that was not running is
  // not started here.
  if (!parada) return;
  // A destructor must not let an exception out: it would end the program, and this one also runs
  // while a command returns early.
  try {
    visor.Reactiva_Movingmap_Comm();
  } catch (...) {
    RegistraComun("Live input could not restart after a GPS transfer", true);
  }
}

// The result tells whether live input was really running and has been stopped. False means there
// was nothing to stop, so there is nothing to restart later.
bool TVisor_Varnoxis_Comun::Cancela_Movingmap_Comm() {
  if (!datos || !datos->flota.EsActivo()) return false;
  datos->flota.Desactivate(0, vista);
  Actu_Checks_Global();
  return true;
}

// ------------------------------------------------------------------------------ downloads

void TVisor_Varnoxis_Comun::Click_Command_Comm_Bajar_Track() {
  if (!datos) return;
  // Declared before the transfer so that its destructor restarts live input on every way out,
  // early returns included.
  TPausaMovingMapComm pausa(*this);
  vuelos_abiertos.Vacia(true);
  TVolGPS* t = new TVolGPS(&datos->vuelos);
  vuelos_abiertos.Anyade(*t);
  t->nombre = "";
  t->SetValoresDefecto();
  t->flag_reserva2 = true;  // being received: no save-as meanwhile
  t->color_vol = TColoresIG::LtRed;
  // The track sits in the document only while the transfer runs. It is taken out again whatever
  // the result, so Integra_Tracks_Descargados gets it through vuelos_abiertos alone and decides
  // what enters the document.
  datos->vuelos.Anyade_Trk(*t, -1);
  int cuenta = -1;
  auto bajar = Enlaces_Documento_Protocolos().bajar_track;
  const bool ok = Transfiere([&] { return bajar && bajar(vuelos_abiertos, true, cuenta); });
  datos->vuelos.Saca_Hijo(*t);
  Integra_Tracks_Descargados(ok, vuelos_abiertos);
}

void TVisor_Varnoxis_Comun::Integra_Tracks_Descargados(bool ok, VectorP<TVolGPS>& lista) {
  if (!datos) return;
  DString texto;
  datos->vuelos.Integra_Tracks_Descargados(ok, lista, texto);
  Invalidate(&InvTodo);
  // The document fills texto with what the user should know; an empty text opens no box.
  if (texto.strlen()) datos->MessageBoxGPS(texto.c_str(), Titulo_Caja_Gps().c_str(), 64, 0, nullptr);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Comm_Bajar_Waypoints() {
  if (estado != 0 || !datos) return;
  Anula_ZoomPan();
  TPausaMovingMapComm pausa(*this);
  // This method owns the new file until Anyade_Archivo_Balizas accepts it, which is why both
  // failure paths below delete it.
  TBalizas* b = new TBalizas(&datos->balizas);
  SetTitulo();
  auto bajar = Enlaces_Documento_Protocolos().bajar_balizas;
  if (!Transfiere([&] { return bajar && bajar(*b); })) {
    delete b;
    return;
  }
  DString nombre = Texto_Idioma("Balizas", 11);
  nombre << " " << std::to_string(descargas_balizas++).c_str();
  b->nombre = nombre.c_str();
  b->flags |= 0x01;  // asks for a name of its own when saved
  TVecBalizas& ficheros = datos->balizas;
  // A document whose single waypoint file is empty gives it up for the downloaded one. Its holders
  // and activo let go before Elimina, or they would keep pointing at a file that has left the
  // list.
  if (ficheros.Numero() == 1 && ficheros.ficheros.Existe(0) && ficheros.ficheros[0].Numero() == 0) {
    Cancela_Referencias_A(ficheros.ficheros[0]);
    ficheros.activo = nullptr;
    ficheros.Elimina(0);
  }
  if (!ficheros.Anyade_Archivo_Balizas(*b)) {
    delete b;
    return;
  }
  Modificado_Objetos(true, nullptr);
  Actu_Checks_Global();
}

void TVisor_Varnoxis_Comun::Click_Command_Comm_Bajar_Rutas() {
  if (estado != 0 || !datos) return;
  Anula_ZoomPan();
  TPausaMovingMapComm pausa(*this);
  VectorP<TRuta> lista{5, 5, false};
  auto bajar = Enlaces_Documento_Protocolos().bajar_ruta;
  if (Transfiere([&] { return bajar && bajar(lista); })) {
    // The route list adopts them.
    for (int i = 0; i < lista.Numero(); i++) {
      if (!lista.Existe(i)) continue;
      TRuta& r = lista[i];
      // Each route gets the document's route list as its parent before it is added, since removal
      // later goes through the parent.
      r.Set_Padre(&datos->rutas);
      r.TeModifique(nullptr);
      datos->rutas.Anyade(r);
    }
    // The routes belong to the document now, so the local list only forgets them. After a failed
    // transfer nobody else holds them, and the other branch passes true to dispose of them.
    lista.Vacia(false);
  } else {
    lista.Vacia(true);
  }
  Modificado_Objetos(true, nullptr);
  Actu_Checks_Global();
}

// ------------------------------------------------------------------------------ sending

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vuelos_Enviar_GPS(TElementoGPS* e) {
  TVolGPS* t = datos ? datos->Busca_Vuelo(e) : nullptr;
  if (!t) return;
  TPausaMovingMapComm pausa(*this);
  VectorP<TVolGPS> lista{1, 1, false};
  lista.Anyade(*t);
  auto envia = Enlaces_Documento_Protocolos().envia_vuelos;
  Transfiere([&] { return envia && envia(lista); });
}

void TVisor_Varnoxis_Comun::Click_Command_Pupup_Rutas_EnviarGPS(TElementoGPS* e) {
  TRuta* r = datos ? datos->Busca_Ruta(e) : nullptr;
  if (!r) return;
  TPausaMovingMapComm pausa(*this);
  Transfiere([&] {
    // The outcome of the sending is not read: only an exception makes this transfer count as
    // failed.
    datos->Envia_Ruta_GPS(*r);
    return true;
  });
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Waypoints_SendGPS(TElementoGPS* e) {
  if (!e || !datos) return;
  TPausaMovingMapComm pausa(*this);
  auto enviar = Enlaces_Documento_Protocolos().enviar_balizas;
  if (e->Tipo() == TIPO_OBJ_BALIZA) {
    Finaliza_Edit_Track();
    TElementoGPS* padre = e->Padre();
    // A waypoint inside a route is not sent alone: the whole route that holds it goes to the
    // receiver.
    if (padre && padre->Tipo() == TRuta::TIPO) {
      if (TRuta* r = datos->Busca_Ruta(padre)) {
        Transfiere([&] {
          datos->Envia_Ruta_GPS(*r);
          return true;
        });
      }
      return;
    }
    // The hook takes a waypoint file, so a single waypoint travels as a copy inside a temporary
    // one. The original stays with its parent. Until Anyade takes the copy nobody else holds it,
    // hence the delete when cloning fails.
    TBalizas solo(nullptr);
    TBaliza* copia = new TBaliza(&solo);
    if (!e->Clonate(TIPO_OBJ_BALIZA, copia)) {
      delete copia;
      return;
    }
    solo.Anyade(*copia, -1, false);
    Transfiere([&] { return enviar && enviar(solo, 0); });
    return;
  }
  TBalizas* b = datos->Busca_Balizas(e);
  if (!b) return;
  Finaliza_Edit_Track();
  Transfiere([&] { return enviar && enviar(*b, 0); });
}

// ------------------------------------------------------------------------------ the receiver

void TVisor_Varnoxis_Comun::Click_Command_Comm_Preguntar_Version() {
  if (!datos) return;
  TPausaMovingMapComm pausa(*this);
  TElementoGPS* dispositivo = nullptr;
  Transfiere([&] {
    // The lambda writes to the local by reference, so it stays null if the question throws, and
    // then no properties are shown.
    dispositivo = datos->Version_GPS();
    return dispositivo != nullptr;
  });
  // pausa lives to the end of the method, so live input restarts only after this call returns.
  if (dispositivo) Muestra_Propiedades(dispositivo, false, -1, false, nullptr);
}

void TVisor_Varnoxis_Comun::Poner_en_Hora() {
  TPausaMovingMapComm pausa(*this);
  auto hora = Enlaces_Documento_Protocolos().poner_en_hora;
  Transfiere([&] { return hora && hora(); });
}

bool TVisor_Varnoxis_Comun::EjecutaDialogPropiedad(TElementoGPS&, TEnumCampo campo) {
  // False tells the caller that the field is not handled here; the autodetection field gives true
  // even when no receiver was found.
  if (campo != kCampoAutodetectarGPS) return false;
  DString texto;
  {
    // The inner block ends the pause before the message box, so live input does not wait for the
    // user to close it.
    TPausaMovingMapComm pausa(*this);
    auto detecta = Enlaces_Documento_Protocolos().autodetect_and_save;
    Transfiere([&] { return detecta && detecta(0, texto); });
  }
  Datos_Modificados(nullptr);
  if (datos && texto.strlen()) datos->MessageBoxGPS(texto.c_str(), Titulo_Caja_Gps().c_str(), 0x1000, 0, nullptr);
  return true;
}

// ------------------------------------------------------------------------------ marking the position

TStringNomFitx TVisor_Varnoxis_Comun::Nombre_Sonido_Wpt(const TBalizas& fichero, const TBaliza& w) {
  // Starts from a copy of the waypoint file's name, which keeps its folder: "trip.wpt" with a
  // waypoint "Camp" gives "trip_Camp.wav" beside it.
  TStringNomFitx sonido(fichero.nombre);
  DString base = fichero.nombre.nom_fitx_sinext();
  base << "_" << w.Nombre();
  sonido.Set_nom_fitx_sinext(base.c_str());
  sonido.Cambia_Ext("wav");
  return sonido;
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Crear_Wpt_Pos_GPS(const char* texto) {
  if (marking_WPT || !datos || !vista || !datos->flota.EsActivo()) return;
  marking_WPT = true;
  // The guard is cleared on every way out, or the command would stay dead after a throw.
  struct Libera {
    ~Libera() { marking_WPT = false; }
  } libera;
  TPuntoCoord p;
  // Without an averaged position nothing has been created yet, so the command leaves the document
  // untouched.
  if (!datos->flota.CoordParadoMedio(p)) return;
  TBalizas* b = datos->BalizasUserA(true);
  if (!b) return;
  TBaliza* w = b->NuevaBalizaDefault(*vista, p, nullptr);
  if (w && texto && *texto) {
    if (TContenedor* c = w->CreateContenedor()) c->Anyade_Archivo(texto, "", 0);
  }
  Invalidate(&InvTodo);
  // 0x01 is the bit that makes a save ask for a name. Clearing it lets SaveFile write straight to
  // the name the file has; flags of 0x01 become 0x06.
  b->flags = (b->flags & ~0x01) | 0x02 | 0x04;
  SaveFile(b, false);
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Crear_Wpt_Pos_GPS_RecSound() {
  if (!datos || !vista || !datos->flota.EsActivo()) return;
  TPuntoCoord p;
  if (!datos->flota.CoordParadoMedio(p)) return;
  TBalizas* b = datos->BalizasUserA(true);
  if (!b) return;
  TBaliza* w = b->NuevaBalizaDefault(*vista, p, nullptr);
  // Nothing records sound here: the name it would take is only logged.
  if (w) {
    DString linea("Waypoint sound: ");
    linea << Nombre_Sonido_Wpt(*b, *w).c_str();
    RegistraComun(linea.c_str(), true);
  }
  Invalidate(&InvTodo);
  b->flags |= 0x02;
  SaveFile(b, false);
}
