// The defaults of the protocol base: what a protocol that overrides nothing does.
#include "Protocolos_GPS/protocolo.h"

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/programa/hilo_principal.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// Raised as non-recoverable, since trying again cannot give a protocol an operation it lacks.
[[noreturn]] void NOP() { throw_TErrorPr(false, "NOP", ""); }

const char* Texto_Comm_Protocolo(int n) { return PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : ""; }

}  // namespace

TProtocolo::TProtocolo(const char* nombre_, const char* codigo_)
    : nombre(nombre_ ? nombre_ : ""), codigo(codigo_ ? codigo_ : "XXX") {}

TProtocolo::~TProtocolo() = default;

// Repeats Pregunta_Version until a version text arrives, a cancel is asked or, without persiste,
// one pass is done. A false answer and a thrown TErrorPr count alike as failures. A good answer
// resets the count, so only the fifth failure in a row gives up, or the first that is not
// recoverable.
bool TProtocolo::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                          int orden, bool persiste, TErrorPr& error) {
  int fallos = 0;
  for (;;) {
    TErrorPr local;
    bool ok = false;
    try {
      ok = Pregunta_Version(monitor, version, puerto, persiste, orden, local);
    } catch (const TErrorPr& e) {
      local = e;
      ok = false;
    }
    if (ok) {
      fallos = 0;
    } else if (++fallos >= 5 || !local.recuperable) {
      error = local;
      return false;
    }
    if (version.version.strlen() || monitor.Cancelado() || !persiste) break;
  }
  // A cancel wins even when the version was already read, so a caller never takes a cancelled
  // connection for a good one.
  if (monitor.Cancelado()) {
    error = TErrorPr(false, Texto_Comm_Protocolo(8), "");
    return false;
  }
  return true;
}

void TProtocolo::Desconecta(TPuertoCom&) {}

bool TProtocolo::Pregunta_Version(TEventoGPSMonitor&, TDatosVersionGPS& version, TPuertoCom&, bool, int,
                                  TErrorPr&) {
  // This text is not empty, so ConectaP stops after the first pass although nothing was exchanged
  // with the device.
  version.version = "!!!!";
  return true;
}

void TProtocolo::Bajar_Track(TEventoGPSMonitor&, VectorP<TVolGPS>&, TPuertoCom&, bool, int) { NOP(); }
// Unlike Bajar_Track, these defaults return quietly: the caller gets no sign that nothing was
// transferred.
void TProtocolo::Enviar_Balizas(TEventoGPSMonitor&, TBalizasBase&, TPuertoCom&) {}
void TProtocolo::Enviar_Tracks(TEventoGPSMonitor&, VectorP<TVolGPS>&, TPuertoCom&) {}
void TProtocolo::Bajar_Balizas(TEventoGPSMonitor&, TBalizas&, TPuertoCom&) {}
void TProtocolo::Enviar_Ruta(TEventoGPSMonitor&, TRuta&, TPuertoCom&) {}
void TProtocolo::Bajar_Rutas(TEventoGPSMonitor&, VectorP<TRuta>&, TPuertoCom&) {}
// Answers false and leaves the error untouched, so the caller finds no reason in it.
bool TProtocolo::Pregunta_Datos_Actual(TVecDatosGPSActual&, TPuertoCom&, bool, TErrorPr&, TEventoGPSMonitor&) {
  return false;
}
void TProtocolo::Guarda_Props_Movil(TDatosMovilMovingMap&, TPuertoCom&) {}
void TProtocolo::Apaga_GPS(TPuertoCom&) {}
void TProtocolo::Set_Nombre_Usuario(const char*, TPuertoCom&) {}
void TProtocolo::Borra_Track(TPuertoCom&) {}
void TProtocolo::Borra_Waypoints(TPuertoCom&) {}
void TProtocolo::Borra_Rutas(TPuertoCom&) {}
void TProtocolo::Enviar_MapaVectorial(TEventoGPSMonitor&, TPuertoCom&, const TMapaVectorial&) { NOP(); }
void TProtocolo::Enviar_Fecha(TPuertoCom&, TTempsUTC&) { NOP(); }
bool TProtocolo::Envia_Punto(TPuertoCom&, const TDatosGPSActual&, bool) { return false; }
void TProtocolo::Obten_Lista_Tracks_Disponibles(TPuertoCom&, TVectorTracksDisp& lista) {
  // The list's own Borrar() value is passed back to it, so emptying follows the setting the list
  // already has.
  lista.Vacia(lista.Borrar());
}
void TProtocolo::Obten_Depende_Datums(bool& a, bool& b) { a = b = false; }
void TProtocolo::Lee_Panel_Control(TPuertoCom&, void*, TEventoGPSMonitor&) {}
void TProtocolo::Envia_Panel_Control(TPuertoCom&, void*, TEventoGPSMonitor&) {}
bool TProtocolo::Ejecuta_Panel_Control(void*) { return false; }
void TProtocolo::Obten_Velocidades(Vector<int>&, int&, DString&) {}
bool TProtocolo::Mensaje_Comanda(TPuertoCom*, int, DString&) { return false; }
bool TProtocolo::Mensaje_Comanda_Previo(TPuertoCom*, int, DString&) { return false; }
// Zero means the drive is not recognised, which lets the protocol list go on to ask the next one.
int TProtocolo::SmellDriveGPS(const char*, TStringNomFitx&) { return 0; }

// Reads the waypoints back from the device and looks up each sent one by name; others in the
// device are ignored. The first missing or displaced one throws, and returning normally means that
// all matched. A protocol that keeps the empty Bajar_Balizas gets nothing back, so its first
// waypoint counts as missing.
void TProtocolo::Verifica_Balizas(TEventoGPSMonitor& monitor, const TBalizasBase& balizas, TPuertoCom& puerto) {
  TBalizas gps(nullptr);
  Bajar_Balizas(monitor, gps, puerto);
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    const TBaliza& w = balizas[i];
    const int j = gps.Busca(w.Nombre());
    if (j < 0 || !gps.Existe(j)) {
      DString t;
      t.Dsprintf_Verificado("s", "%s", Texto_Comm_Protocolo(43), w.Nombre());
      throw_TErrorPr(false, t.c_str(), "");
    }
    const double d = Distancia(w.posicion, gps[j].posicion, DIST_CIRCULO_MAXIMO);
    // The limit is in metres along the great circle: 10 exactly still passes, 10.5 throws.
    if (d > 10) {
      DString t(Texto_Comm_Protocolo(33));
      t << "\r\n(" << w.Nombre() << ":" << "err=" << d << "m)";
      throw_TErrorPr(false, t.c_str(), "");
    }
  }
}

// The result is that of the main-thread call; the monitor plays no part in this default.
bool TProtocolo::SincronizaFunc(TEventoGPSMonitor&, void (*fn)(void*), void* datos) {
  return Ejecuta_En_Hilo_Principal(fn, datos);
}
