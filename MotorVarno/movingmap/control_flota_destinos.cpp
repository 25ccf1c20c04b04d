// The fleet's operations for the user as a whole: recent destinations, favourites and the
// itinerary kept as address lists of the application-data folder, starting and cancelling the
// selected mobile's navigation with the memory of it, the next route point to announce, and
// the resets of the selected mobile's counters, and the own position as coordinate texts.
#include <cstring>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/tracks/volgps.h"
#include "Proyecciones/proyeccion_virtual.h"

namespace {

TStringNomFitx Destinos_Fichero(const char* nombre) {
  TStringNomFitx f;
  f.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_AppData().c_str(), nombre);
  return f;
}

const char* const kHistoricos = "historics.gwpt";
const char* const kDestinos = "MyDestinations.gwpt";
const char* const kItinerario = "Itinerary.gwpt";

bool Destinos_Recuerda() { return std::strstr(Config.windows.UIPageInitialSteps.Get().c_str(), "stepShowContinueOrNewNavigation"); }

}  // namespace

// ------------------------------------------------------------------ address lists

TListaGeoCodes* TControlFlota::LeeGeocodes(const char* nombre) {
  auto* l = new TListaGeoCodes;
  const TStringNomFitx f = Destinos_Fichero(nombre);
  DString error;
  if (TFitxUtils::Verifica_Existencia_Archivo(f.c_str())) l->Lee(f, error, nullptr);
  return l;
}

TListaGeoCodes* TControlFlota::GetListaBalizasHistorics() {
  if (!Lista_Historicos) Lista_Historicos = LeeGeocodes(kHistoricos);
  return Lista_Historicos;
}

TGeoCode* TControlFlota::GetUltimaHistorics() {
  TListaGeoCodes* l = GetListaBalizasHistorics();
  return l->paradas.Numero() > 0 ? &l->paradas[0] : nullptr;
}

TBaliza* TControlFlota::GetUltimaBalizaHistorics() {
  TGeoCode* g = GetUltimaHistorics();
  if (!g) return nullptr;
  if (!Baliza_Historico) Baliza_Historico = new TBaliza(this);
  Baliza_Historico->posicion = g->posicion;
  DString nombre;
  g->Nom__Elemento(nombre);
  Baliza_Historico->SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
  return Baliza_Historico;
}

TListaGeoCodes* TControlFlota::GetMyDestinations(int tipo) {
  if (tipo == 1) {
    GetListaBalizasHistorics();
    if (!Lista_Itinerario) Lista_Itinerario = LeeGeocodes(kItinerario);
    return Lista_Itinerario;
  }
  if (!Lista_Destinos) {
    Lista_Destinos = LeeGeocodes(kDestinos);
    Lista_Destinos->SortBy(0);
  }
  return Lista_Destinos;
}

bool TControlFlota::SaveMyDestinations(int, DString& error) {
  if (!Lista_Destinos) return false;
  return Lista_Destinos->GravateComo(Destinos_Fichero(kDestinos), error, nullptr, nullptr);
}

void TControlFlota::SetHomePosition(const TGeoCode& g) {
  auto* copia = new TGeoCode(g);
  GetMyDestinations(0)->Anyade_Home(*copia);
}

TGeoCode* TControlFlota::GetHomeG() { return GetMyDestinations(0)->GetHome(); }

void TControlFlota::CreaNuevoWptHistorico(const TGeoCode& g) {
  TListaGeoCodes* l = GetListaBalizasHistorics();
  int hallado = -1;
  for (int i = l->paradas.Numero() - 1; i >= 0 && hallado < 0; i--)
    if (l->paradas.Existe(i) && Distancia(l->paradas[i].posicion, g.posicion, DIST_CIRCULO_MAXIMO) < 50) hallado = i;
  if (hallado < 0) {
    l->paradas.Anyade(*new TGeoCode(g), 0);
    while (l->paradas.Numero() > MAX_HISTORICOS) l->paradas.Elimina(l->paradas.Numero() - 1);
  } else {
    TGeoCode& e = l->paradas[hallado];
    e.posicion = g.posicion;
    FusionaGeocodes(e, g);
    if (hallado > 0) {
      TGeoCode* movido = new TGeoCode(e);
      l->paradas.Elimina(hallado);
      l->paradas.Anyade(*movido, 0);
    }
  }
  DString error;
  l->GravateComo(Destinos_Fichero(kHistoricos), error, nullptr, nullptr);
}

bool TControlFlota::GetDestination(TGeoCode& g) {
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) return false;
  if (m->Ruta_Navegacion) {
    if (m->Ruta_Navegacion->Numero() <= 0) return false;
    g = (*m->Ruta_Navegacion)[m->Ruta_Navegacion->Numero() - 1];
  } else if (m->objetivo) {
    g = *m->objetivo;
  } else {
    return false;
  }
  if (TGeoCode* h = GetUltimaHistorics())
    if (Distancia(h->posicion, g.posicion, DIST_CIRCULO_MAXIMO) < 100) g = *h;
  return true;
}

void TControlFlota::PrepareItineraryOnRoad() {
  TListaGeoCodes* l = GetMyDestinations(1);
  if (l->paradas.Numero() > 0) return;
  TGeoCode g;
  if (GetDestination(g)) l->paradas.Anyade(*new TGeoCode(g));
}

bool TControlFlota::RefreshItinerary(int tipo, DString& error) {
  if (tipo != 1) return false;
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) m = MovilPropio();
  if (!m) return false;
  const TGeoCode* inicio = nullptr;
  if (m->Posicion_Geocode && m->Posicion_Geocode->posicion.Rellenado()) inicio = m->Posicion_Geocode;
  else if (TGeoCode* h = GetUltimaHistorics()) inicio = h;
  if (!inicio || !inicio->posicion.Rellenado()) {
    error = Texto_Lengua("MovingMap", 172, "The itinerary has no starting position");
    return false;
  }
  if (Lista_Itinerario) Lista_Itinerario->RefreshItinerary(*inicio);
  return true;
}

// ------------------------------------------------------------------ navigation start

void TControlFlota::Ini_Navegacion(TElementoGPS* elemento, int desde, bool historico) {
  if (auto* w = dynamic_cast<TBaliza*>(elemento)) {
    Ini_Navegacion(w);
    return;
  }
  navegacion = elemento;
  if (elemento) reinicios_navegacion++;
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) m = MovilPropio();
  if (!m) return;
  auto* ruta = dynamic_cast<TTrackRutaBase*>(elemento);
  {
    TThreadBlockElem w(*m, true, "TControlFlota::Ini_Navegacion");
    m->Navegacion_Historico = historico;
    if (!ruta) m->Reset_Navegacion();
    m->Ini_Navegacion(ruta, desde);
  }
  if (!ruta || !Destinos_Recuerda()) return;
  DString recuerdo = "#HISTORIC";
  if (!historico) {
    recuerdo = "N>T>";
    recuerdo << ruta->nombre.c_str();
    if (ruta->Existe(desde)) recuerdo << ">" << ruta->operator[](desde).GetSubString(TBaliza::TXT_NOMBRE);
  }
  Config.tiempo_real.IsRoutingNow = recuerdo.c_str();
}

void TControlFlota::Ini_Navegacion(TBaliza* w) {
  navegacion = w;
  if (w) reinicios_navegacion++;
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) m = MovilPropio();
  if (!m) return;
  {
    TThreadBlockElem bloqueo(*m, true, "TControlFlota::Ini_Navegacion");
    m->Ini_Navegacion(w);
  }
  if (!w) return;
  if (Destinos_Recuerda()) {
    // A waypoint of no file (a recent destination, another mobile's position) is remembered
    // as the recent destination it becomes.
    const TElementoGPS* fichero = w->Padre();
    DString recuerdo = "#HISTORIC";
    if (fichero && fichero->nombre.strlen()) {
      recuerdo = "N>W>";
      recuerdo << fichero->nombre.c_str() << ">" << w->GetSubString(TBaliza::TXT_NOMBRE);
    }
    Config.tiempo_real.IsRoutingNow = recuerdo.c_str();
  }
  TGeoCode g;
  g = *w;
  CreaNuevoWptHistorico(g);
}

void TControlFlota::Ini_Navegacion_Itinerario(TTrackRutaBase* itinerario, int indice) {
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m) m = MovilPropio();
  if (!m) return;
  TThreadBlockElem w(*m, true, "TControlFlota::Ini_Navegacion_Itinerario");
  m->Ini_Navegacion_Itinerario(itinerario, indice);
}

void TControlFlota::Cancela_Navegacion() {
  Config.tiempo_real.IsRoutingNow = "";
  navegacion = nullptr;
  std::lock_guard<std::recursive_mutex> g(cerrojo_moviles);
  for (int i = 0; i < moviles.Numero(); i++) {
    if (!moviles.Existe(i)) continue;
    TThreadBlockElem w(moviles[i], true, "TControlFlota::Cancela_Navegacion");
    moviles[i].Reset_Navegacion();
  }
}

TBaliza* TControlFlota::Busca_Proximidad() {
  TDatosMovilMovingMap* m = MovilSeleccionado();
  if (!m || !m->objetivo) return nullptr;
  TThreadBlockElem r(*m, false, "TControlFlota::Busca_Proximidad");
  float radio = m->objetivo->radio.AsFloat();
  if (radio < 1) radio = Config.rutas.Radio_Default_Balizas_Ruta.Get();
  TTrackRutaBase* ruta = m->Ruta_Navegacion;
  if (!ruta || ruta->EsRutaOnRoad()) return nullptr;
  if (Config.tiempo_real.XX_OffRoadOnRoadMode.Get() != 0 && !m->objetivo->contenedor) return nullptr;
  if (!(m->Distancia_Siguiente > 0 && m->Distancia_Siguiente < radio)) return nullptr;
  const int i = (int)m->Posicion_Tramo + 1;
  return ruta->Existe(i) ? &(*ruta)[i] : nullptr;
}

// ------------------------------------------------------------------ resets

namespace {
template <class F>
void Destinos_Con_Seleccionado(TControlFlota& f, F accion) {
  f.reinicios_contadores++;
  TDatosMovilMovingMap* m = f.MovilSeleccionado();
  if (!m) return;
  TThreadBlockElem w(*m, true, "TControlFlota::Reset");
  accion(*m);
}
}  // namespace

void TControlFlota::Reset_Odometro_Total_B() {
  Destinos_Con_Seleccionado(*this, [](TDatosMovilMovingMap& m) { m.Odometros[ODOMETRO_TOTAL_B].Reset(); });
}
void TControlFlota::Reset_Ascenso_Acumulado() {
  Destinos_Con_Seleccionado(*this, [](TDatosMovilMovingMap& m) { m.Odometros[ODOMETRO_ASCENSO].Reset(); });
}
void TControlFlota::Reset_Descenso_Acumulado() {
  Destinos_Con_Seleccionado(*this, [](TDatosMovilMovingMap& m) { m.Odometros[ODOMETRO_DESCENSO].Reset(); });
}
void TControlFlota::Reset_Velocidad_Media() {
  Destinos_Con_Seleccionado(*this, [](TDatosMovilMovingMap& m) { m.Odometros[ODOMETRO_VELOCIDAD_MEDIA].Reset(); });
}
void TControlFlota::Reset_Velocidad_Maxima() {
  Destinos_Con_Seleccionado(*this, [](TDatosMovilMovingMap& m) { m.Velocidad_Maxima = 0; });
}
void TControlFlota::Reset_Altura_Maxima() {
  Destinos_Con_Seleccionado(*this, [](TDatosMovilMovingMap& m) { m.Altura_Maxima = 0; });
}
void TControlFlota::Reset_Tiempo_Parado() {
  Destinos_Con_Seleccionado(*this, [](TDatosMovilMovingMap& m) { m.Tiempo_Parado_Track = 0; });
}
void TControlFlota::Reset_Tiempo_Movimiento() {
  Destinos_Con_Seleccionado(*this, [](TDatosMovilMovingMap& m) {
    m.Tiempo_Parado_Track = 0;
    m.Duracion_Reset_Movimiento = m.track ? m.track->Duracion() : 0;
  });
}
void TControlFlota::Reset_Cronometro() {
  reinicios_contadores++;
  Inicio_Cronometro = GetTickCount();
}

void TControlFlota::Reset_Todos_Contadores() {
  Reset_Odometro_Parcial();
  Reset_Cronometro();
  Reset_Ascenso_Acumulado();
  Reset_Descenso_Acumulado();
  Reset_Altura_Maxima();
  Reset_Velocidad_Maxima();
  Reset_Velocidad_Media();
  Reset_Tiempo_Parado();
  Reset_Tiempo_Movimiento();
}

void TControlFlota::Guarda_Datos_Acumulados() {
  TDatosMovilMovingMap* m = MovilPropio();
  if (!m || !m->EsActivo() || m->Tipo_Movil != 0) return;
  for (int k = 0; k < TOdometros::NUM; k++) m->Odometros[k].Guarda(false);
  Config.tiempo_real.Append_Altura_Maxima = m->Altura_Maxima;
  Config.tiempo_real.Append_Velocidad_Maxima = m->Velocidad_Maxima;
  Config.tiempo_real.Append_Cronometro = TDifTemps((double)((GetTickCount() - Inicio_Cronometro) / 1000));
}

bool TControlFlota::GetStringCoords(DString& proyeccion, DString& etiqueta_x, DString& etiqueta_y, DString& texto_x,
                                    DString& texto_y) {
  proyeccion = etiqueta_x = etiqueta_y = texto_x = texto_y = "";
  TDatosMovilMovingMap* m = MovilPropio();
  const TPuntoCoord p = m ? m->Ultimo(true, nullptr, 3, false, false) : TPuntoCoord();
  if (!p.Rellenado()) return false;
  const int tipo = Ajuste_Int("Coordenadas", "Sistema", 1);
  if (TProyeccionVirtual* v = Proyeccion_Tipo(tipo)) proyeccion = v->Nombre_Trad();
  const bool geografica = tipo == PROY_LATLON || tipo == PROY_LATLON_GRADOS;
  etiqueta_x = geografica ? "LAT" : "X";
  etiqueta_y = geografica ? "LON" : "Y";
  DString texto;
  const int datum = Config.coordenadas.DatumDisplay.Get();
  if (tipo == PROY_LATLON) {
    // The degrees text itself takes no datum: the position moves to the display datum first.
    TPuntoGrados g(p.Lon(), p.Lat(), p.altura);
    DString error;
    if (datum != 0) Transforma_Grados_Datum(g, 0, datum, error);
    g.A_Str(texto, true);
  } else {
    p.Coord_a_String(tipo, texto, true, datum);
  }
  // UTM keeps its zone with the easting: the split is at the second tab.
  const char* t = texto.c_str();
  const char* corte = std::strchr(t, '\t');
  if (tipo == PROY_UTM && corte) {
    if (const char* segundo = std::strchr(corte + 1, '\t')) {
      texto_x = DString(t).Mid(0, (int)(corte - t));
      texto_x << " " << DString(corte + 1).Mid(0, (int)(segundo - corte - 1));
      texto_y = segundo + 1;
      return true;
    }
  }
  if (!corte) {
    texto_x = texto;
    return true;
  }
  texto_x = DString(t).Mid(0, (int)(corte - t));
  texto_y = corte + 1;
  return true;
}
