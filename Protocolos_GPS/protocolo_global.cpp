#include "Protocolos_GPS/protocolo_global.h"

#include "ModulosComunes/sistema/rscom_base.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/evento_gps.h"
#include "Protocolos_GPS/lista_protocolos.h"
#include "Protocolos_GPS/protocolo_nmea.h"
#include "Protocolos_GPS/puerto_com.h"

namespace {

// The remembered candidate is one setting for every port.
std::mutex cerrojo_ajuste;

int Ultimo_Detectado() {
  std::lock_guard<std::mutex> g(cerrojo_ajuste);
  return Config.com.Last_Autodetect_Protocol.Get();
}

void Guarda_Detectado(int i) {
  std::lock_guard<std::mutex> g(cerrojo_ajuste);
  Config.com.Last_Autodetect_Protocol = i;
}

}  // namespace

TProtocoloGlobal::TProtocoloGlobal() : TProtocolo("Auto-Detect", "Auto") {
  Pon_Capacidades(CAP_PREGUNTAR_VERSION | CAP_MOVINGMAP | CAP_BAJAR_TRACK | CAP_ENVIAR_TRACK | CAP_ENVIAR_BALIZAS |
                  CAP_ENVIAR_RUTAS | CAP_BAJAR_RUTAS);
}
TProtocoloGlobal::~TProtocoloGlobal() = default;

std::vector<int> TProtocoloGlobal::Ranuras_Candidatas(int orden) {
  if (orden == ORDEN_TIEMPO_REAL) return {RANURA_GARMIN, RANURA_NMEA, RANURA_SIRF};
  return {RANURA_GARMIN, RANURA_MAGELLAN};
}

bool TProtocoloGlobal::ConectaP(TEventoGPSMonitor& monitor, TPuertoCom& puerto, TDatosVersionGPS& version,
                                int orden, bool persiste, TErrorPr& error) {
  // This port's own candidates: another port's detection never deletes them under it.
  std::vector<TProtocolo*> lista;
  {
    std::vector<std::unique_ptr<TProtocolo>> nuevos;
    for (int r : Ranuras_Candidatas(orden))
      if (TProtocolo* p = Crea_Protocolo_Ranura(r)) nuevos.emplace_back(p);
    for (auto& p : nuevos) lista.push_back(p.get());
    std::lock_guard<std::mutex> g(cerrojo);
    candidatos[&puerto] = std::move(nuevos);
  }
  const int n = (int)lista.size();
  if (n == 0) {
    error = TErrorPr(false, "NOP", "");
    return false;
  }
  int i = Ultimo_Detectado();
  if (i < 0 || i >= n) i = 0;
  puerto.indice_autodetect = i;
  const int inicio = i;
  const int limite = 3 * n;
  int fallos = 0;
  bool primera = true;
  for (;;) {
    TProtocolo& c = *lista[(size_t)i];
    int velocidad = c.Baudios(&puerto, 0);
    if (velocidad == -1) velocidad = 4800;
    if (velocidad != puerto.Velocidad()) puerto.Cambia_Velocidad(velocidad, true);

    DString que;
    if (!persiste) que << "COM" << (puerto.puerto + 1) << " ";
    que << c.nombre;
    DString mensaje;
    mensaje.Dsprintf_Verificado("s", "%s", Texto_Idioma("Comunicaciones", 12).c_str(), que.c_str());
    if (monitor.sink) monitor.Mensaje_Usuario(mensaje.c_str());

    // Each candidate gets one identification pass: this loop is the one that persists, so
    // a silent port cannot hold the first candidate for ever.
    bool ok = false;
    TErrorPr local;
    try {
      ok = c.ConectaP(monitor, puerto, version, orden, false, local);
      if (version.version.strlen() == 0) ok = c.Pregunta_Version(monitor, version, puerto, false, orden, local);
    } catch (const TErrorPr& e) {
      local = e;
      ok = false;
    } catch (const TXErrorRScom& e) {
      DString t;
      e.GetString(t);
      local = TErrorPr(false, t.c_str(), "");
      ok = false;
    }
    if (ok) {
      fallos = 0;
    } else if (++fallos > limite) {
      error = local;
      return false;
    }
    bool fin_vuelta = false;
    if (version.version.strlen() == 0) {
      if (!primera && ++i >= n) {
        i = 0;
        if (puerto.estado_gps) *puerto.estado_gps = 0;
        if (monitor.sink) monitor.sink->Post_Message(TEventoGPS::MSG_REPINTA, 4, 0);
        fallos = 0;
      }
      // Without persiste one round ends back at the first candidate, each tried once.
      if (!primera && !persiste && i == inicio) fin_vuelta = true;
      puerto.indice_autodetect = i;
    }
    primera = false;
    if (version.version.strlen() || monitor.Cancelado() || fin_vuelta) break;
  }
  if (monitor.Cancelado()) {
    error = TErrorPr(false, Texto_Idioma("Comunicaciones", 8).c_str(), "");
    return false;
  }
  {
    std::lock_guard<std::mutex> g(cerrojo);
    codigo_actual = lista[(size_t)i]->codigo;
  }
  Guarda_Detectado(i);
  return true;
}

void TProtocoloGlobal::Desconecta(TPuertoCom& puerto) {
  std::vector<std::unique_ptr<TProtocolo>> fuera;
  {
    std::lock_guard<std::mutex> g(cerrojo);
    auto it = candidatos.find(&puerto);
    if (it == candidatos.end()) return;
    fuera = std::move(it->second);
    candidatos.erase(it);
  }
  // The candidates drop what they kept of this port before they go.
  for (auto& p : fuera) p->Desconecta(puerto);
}

TProtocolo* TProtocoloGlobal::Actual_Puerto(const TPuertoCom* puerto) const {
  if (!puerto) return nullptr;
  std::lock_guard<std::mutex> g(cerrojo);
  auto it = candidatos.find(puerto);
  if (it == candidatos.end() || it->second.empty()) return nullptr;
  int i = puerto->indice_autodetect;
  if (i < 0 || i >= (int)it->second.size()) i = 0;
  return it->second[(size_t)i].get();
}

TProtocolo& TProtocoloGlobal::Actual_O_Falla(TPuertoCom& puerto) const {
  TProtocolo* p = Actual_Puerto(&puerto);
  if (!p) throw_TErrorPr(false, "NOP", "");
  return *p;
}

bool TProtocoloGlobal::Pregunta_Version(TEventoGPSMonitor& m, TDatosVersionGPS& v, TPuertoCom& p, bool persiste,
                                        int orden, TErrorPr& e) {
  return Actual_O_Falla(p).Pregunta_Version(m, v, p, persiste, orden, e);
}
void TProtocoloGlobal::Bajar_Track(TEventoGPSMonitor& m, VectorP<TVolGPS>& t, TPuertoCom& p, bool f, int n) {
  Actual_O_Falla(p).Bajar_Track(m, t, p, f, n);
}
void TProtocoloGlobal::Enviar_Balizas(TEventoGPSMonitor& m, TBalizasBase& b, TPuertoCom& p) {
  Actual_O_Falla(p).Enviar_Balizas(m, b, p);
}
void TProtocoloGlobal::Enviar_Tracks(TEventoGPSMonitor& m, VectorP<TVolGPS>& t, TPuertoCom& p) {
  Actual_O_Falla(p).Enviar_Tracks(m, t, p);
}
void TProtocoloGlobal::Bajar_Balizas(TEventoGPSMonitor& m, TBalizas& b, TPuertoCom& p) {
  Actual_O_Falla(p).Bajar_Balizas(m, b, p);
}
void TProtocoloGlobal::Enviar_Ruta(TEventoGPSMonitor& m, TRuta& r, TPuertoCom& p) {
  Actual_O_Falla(p).Enviar_Ruta(m, r, p);
}
void TProtocoloGlobal::Bajar_Rutas(TEventoGPSMonitor& m, VectorP<TRuta>& r, TPuertoCom& p) {
  Actual_O_Falla(p).Bajar_Rutas(m, r, p);
}
bool TProtocoloGlobal::Pregunta_Datos_Actual(TVecDatosGPSActual& f, TPuertoCom& p, bool flag, TErrorPr& e,
                                             TEventoGPSMonitor& m) {
  return Actual_O_Falla(p).Pregunta_Datos_Actual(f, p, flag, e, m);
}
void TProtocoloGlobal::Apaga_GPS(TPuertoCom& p) { Actual_O_Falla(p).Apaga_GPS(p); }
void TProtocoloGlobal::Set_Nombre_Usuario(const char* n, TPuertoCom& p) { Actual_O_Falla(p).Set_Nombre_Usuario(n, p); }
void TProtocoloGlobal::Borra_Track(TPuertoCom& p) { Actual_O_Falla(p).Borra_Track(p); }
void TProtocoloGlobal::Enviar_Fecha(TPuertoCom& p, TTempsUTC& f) { Actual_O_Falla(p).Enviar_Fecha(p, f); }
void TProtocoloGlobal::Obten_Lista_Tracks_Disponibles(TPuertoCom& p, TVectorTracksDisp& l) {
  Actual_O_Falla(p).Obten_Lista_Tracks_Disponibles(p, l);
}

bool TProtocoloGlobal::Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& fix, bool flag) {
  TProtocoloNMEA nmea;
  return nmea.Envia_Punto(puerto, fix, flag);
}

int TProtocoloGlobal::Baudios(TPuertoCom* puerto, int orden) {
  TProtocolo* p = Actual_Puerto(puerto);
  return p ? p->Baudios(puerto, orden) : -1;
}

bool TProtocoloGlobal::Admites_Bajar_Balizas(TPuertoCom* puerto) const {
  TProtocolo* p = Actual_Puerto(puerto);
  return p ? p->Admites_Bajar_Balizas(puerto) : true;
}

bool TProtocoloGlobal::Admites_Apagar(TPuertoCom* puerto) const {
  TProtocolo* p = Actual_Puerto(puerto);
  return p ? p->Admites_Apagar(puerto) : true;
}

void TProtocoloGlobal::Obten_Velocidades(Vector<int>&, int& defecto, DString& nota) {
  defecto = 0;
  nota = Texto_Idioma("Comunicaciones", 13);
}

bool TProtocoloGlobal::Mensaje_Comanda(TPuertoCom* puerto, int orden, DString& texto) {
  TProtocolo* p = Actual_Puerto(puerto);
  return p ? p->Mensaje_Comanda(puerto, orden, texto) : false;
}

DString TProtocoloGlobal::GetNomProtocolo(TPuertoCom& puerto) const {
  TProtocolo* p = Actual_Puerto(&puerto);
  return p ? p->GetNomProtocolo(puerto) : nombre;
}

DString TProtocoloGlobal::GetNomProtocolo3(TPuertoCom& puerto) const {
  TProtocolo* p = Actual_Puerto(&puerto);
  return p ? p->GetNomProtocolo3(puerto) : codigo;
}

DString TProtocoloGlobal::Nom3() {
  std::lock_guard<std::mutex> g(cerrojo);
  return codigo_actual;
}
