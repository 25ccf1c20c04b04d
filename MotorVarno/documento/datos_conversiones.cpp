// The document's conversions between routes, tracks and waypoints, the stop marks of a
// track and the terrain heights of waypoints, routes and tracks from the loaded reliefs.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/tracks/calculos_rutas_tracks.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// Speed below which a point starts a stop (m/s), and the circle the stop stays in (m).
constexpr float kVelocidadParada = 0.277f;
constexpr double kRadioParada = 50;
// Longest stop left unmarked, in seconds.
constexpr double kParadaMinima = 151;
// Waypoints or geometry points closer than this to the last track point add nothing (m).
constexpr double kDistanciaMinima = 0.9;
constexpr double kVelocidadRutaTrack = 10;  // m/s
// The marks' pictures live in this folder of the symbols.
const char* const kCarpetaMarcas = "internal";

DString Hora_Local(const TVolGPS& track, int i) {
  TTempsLocal t = track.Temps_Punt_Local(i);
  char b[32];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.hora, t.minuto, (int)std::floor(t.segundos));
  return DString(b);
}

// Kind 3 (logo) attachments, made on the point when it has none.
void Marca(TPuntVol& p, const char* icono, const char* texto) {
  p.Asocia_Icono_Descr(kCarpetaMarcas, icono, texto);
  if (TContenedor* c = p.GetContenedor())
    if (TFitxCont* f = c->F_Busca_Tipo(TipoCont_Logo)) f->tipo_fitx = TipoCont_Logo;
}

void Marca_Inicio(TVolGPS& track) {
  if (track.NumeroPuntos() < 2 || !track.PuntoExiste(0)) return;
  TPuntVol& p = track[0];
  if (p.contenedor && !p.contenedor->Vacio()) return;
  DString texto("Inicio: ");
  texto << Hora_Local(track, 0).c_str() << " \"\"";
  Marca(p, "start", texto.c_str());
}

double Segundos(const TVolGPS& track, int i) { return track[i].tiempo.segs; }

// The integer held in a polyline point's auxiliary word.
void Pon_Aux(TPuntoCoord& p, int32_t v) { std::memcpy(&p.dato_aux, &v, 4); }

void Vacia_Puntos(TVolGPS& track) {
  for (int i = track.NumeroPuntos() - 1; i >= 0; i--) track.Elimina_Punto(i, false);
}

TPuntVol& Anyade_Punto(TVolGPS& track, const TPuntoCoord& posicion, float altura, double segs) {
  TPuntVol* p = new TPuntVol(&track);
  p->coord = posicion;
  p->SetAltura(altura);
  p->tiempo.segs = segs;
  int i = track.Anyade_Punto(*p, -1, false);
  return track[i];
}

// The track that is the element or holds it (a point of a track).
TVolGPS* Track_De(TElementoGPS& e) {
  for (TElementoGPS* x = &e; x; x = x->Padre())
    if (TVolGPS* v = dynamic_cast<TVolGPS*>(x)) return v;
  return nullptr;
}

}  // namespace

// ------------------------------------------------------------ conversions

int TDatos_Varnoxis::Convierte_Ruta_a_Waypoints(TRuta& ruta, TBalizas& fichero) {
  int n = ruta.lista->Numero();
  for (int i = 0; i < n; i++) {
    if (!ruta.lista->Existe(i)) continue;
    TBaliza* w = new TBaliza(&fichero);
    fichero.Anyade(*w);
    *w = (*ruta.lista)[i];
  }
  return n;
}

void TDatos_Varnoxis::Convierte_Track_a_Ruta(TVolGPS& track, int algoritmo, double tolerancia) {
  TRuta* r = new TRuta(&rutas);
  TMonitorProc monitor;
  ::Convierte_Track_a_Ruta(track, *r, (EAlgoritmoTrackRuta)algoritmo, tolerancia, monitor);
  r->TeModifique();
  rutas.Anyade(*r);
}

void TDatos_Varnoxis::Convierte_Ruta_a_Track(TRuta& ruta, TVolGPS& track, bool) {
  Vacia_Puntos(track);
  TTemps64_UTC reloj;
  reloj.Set_Ahora();
  const double inicio = reloj.segs;
  double velocidad = kVelocidadRutaTrack;
  bool tiempos_onroad = false;
  const int n = ruta.lista->Numero();
  bool con_geometria = false;
  for (int i = 0; i < n; i++)
    if (ruta.lista->Existe(i) && (*ruta.lista)[i].polilinea && (*ruta.lista)[i].polilinea->Numero_Puntos() > 0)
      con_geometria = true;
  TPolilineaCoords* propia = ruta.polilinea_ruta;
  if (!propia || propia->Numero_Puntos() == 0 || con_geometria) {
    TRutaOnRoad* onroad = ruta.onroad;
    for (int i = 0; i < n; i++) {
      if (!ruta.lista->Existe(i)) continue;
      TBaliza& w = (*ruta.lista)[i];
      double velocidad_siguiente = velocidad;
      if (onroad && onroad->Numero() > 0) {
        tiempos_onroad = true;
        if (i > 0 && i - 1 < onroad->Numero() && (*onroad)[i - 1].speed > 0) velocidad = (*onroad)[i - 1].speed;
        if (i < onroad->Numero() && (*onroad)[i].speed > 0) velocidad_siguiente = (*onroad)[i].speed;
      }
      int m = track.NumeroPuntos();
      double d = m > 0 ? Distancia(track[m - 1].coord, w.posicion, DIST_CIRCULO_MAXIMO) : 0;
      if (m == 0 || d >= kDistanciaMinima) {
        if (m > 0) reloj.segs += d / velocidad;
        TPuntVol& p = Anyade_Punto(track, w.posicion, w.posicion.altura, reloj.segs);
        if (Modo_Desarrollador() && w.contenedor) {
          if (TFitxCont* foto = w.contenedor->F_Busca_Foto()) {
            DString fichero = foto->nombre;
            p.CreateContenedor()->Anyade_Archivo(fichero.c_str(), w.Nombre(), TipoCont_Logo);
          }
        }
      }
      velocidad = velocidad_siguiente;
      if (w.polilinea) {
        for (int k = 0; k < w.polilinea->Numero_Puntos(); k++) {
          const TPuntoCoord& q = w.polilinea->Punto(k);
          int u = track.NumeroPuntos();
          double dq = u > 0 ? Distancia(track[u - 1].coord, q, DIST_CIRCULO_MAXIMO) : kDistanciaMinima + 1;
          if (dq <= kDistanciaMinima) continue;
          if (u > 0) reloj.segs += dq / velocidad;
          Anyade_Punto(track, q, q.altura, reloj.segs);
        }
      }
    }
  } else {
    const double segs = TTemps(1962, 3, 23, 23, 11, 23).Segs1970();
    for (int k = 0; k < propia->Numero_Puntos(); k++) {
      const TPuntoCoord& q = propia->Punto(k);
      TPuntVol& p = Anyade_Punto(track, q, q.altura, segs);
      int32_t aux;
      std::memcpy(&aux, &q.dato_aux, 4);
      int wpt = aux - 1000;
      if (aux >= 1000 && ruta.lista->Existe(wpt)) p.Tramo().nombre = (*ruta.lista)[wpt].Nombre();
    }
  }
  track.color_vol = TColorIG(ruta.color);
  if (track.nombre.strlen() == 0) {
    TStringNomFitx f(ruta.nombre.c_str());
    track.nombre = f.nom_fitx_sinext();
    track.nombre << ".trk";
  }
  if (Modo_Uso_Aire()) {
    DString error;
    Calcula_Altura_Suelo(track, nullptr, error, false, false);
  }
  if (!tiempos_onroad) track.Asigna_Fecha_Velocidad(TTempsUTC(TTemps64_UTC(inicio)), kVelocidadRutaTrack);
  track.Recalculate(true, false);
}

bool TDatos_Varnoxis::Extrae_Subtrack_por_Ruta(TVolGPS& origen, TRuta& ruta, TVolGPS& salida) {
  double defecto = Ajuste_Int("Rutas", "Radio_Default_Balizas_Ruta", 50);
  if (defecto < 1) defecto = 300;
  int desde = 0, primero = -1, ultimo = -1;
  const int n = ruta.lista->Numero();
  for (int i = 0; i < n; i++) {
    if (!ruta.lista->Existe(i)) continue;
    const TBaliza& w = (*ruta.lista)[i];
    double radio = w.radio.AsFloat() >= 1 ? w.radio.AsFloat() : defecto;
    int k = origen.Localiza_Punto(desde, w.posicion, radio, 1);
    if (k < 0) return false;
    if (primero < 0) primero = k;
    ultimo = k;
    desde = k;
  }
  if (primero < 0) return false;
  salida.Asigna_Vuelo(origen, primero, ultimo);
  return true;
}

void TDatos_Varnoxis::Exporta_Waypoints_Termicas(TVolGPS& vuelo) {
  TBalizas* destino = balizas.Activo();
  if (!destino) destino = balizas.Abre_Baliza_Active();
  if (!destino) return;
  if (destino->Numero() > 0) {
    TStringNomFitx f(destino->nombre.c_str());
    DString nombre = f.nom_fitx_ext();
    DString pregunta;
    pregunta.Dsprintf_Verificado("s", "Add the thermals to %s?", Texto_Idioma("Balizas", 33).c_str(), nombre.c_str());
    int r = MessageBoxGPS(pregunta.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 35, 0, nullptr);
    if (r == 2) return;
    if (r == 7) {
      if (destino->Modificado()) {
        MessageBoxGPS(Texto_Idioma("Balizas", 34).c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 64, 0, nullptr);
        return;
      }
      destino->Vacia();
    }
  }
  if (destino->Numero() == 0) {
    destino->nombre = "ThermalWaypoints.WPT";
    destino->flags |= 0x01;
  }
  vuelo.Calcula_Balizas_Termicas(*destino);
  Invalidate(nullptr);
  MessageBoxGPS(Texto_Idioma("Vuelos", 193).c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 64, 0, nullptr);
}

// ------------------------------------------------------------ track stops

void TDatos_Varnoxis::Calcula_Paradas_Track(TVolGPS& track) {
  track.Vacia_Tramos();
  const int n = track.NumeroPuntos();
  for (int i = 0; i < n; i++) {
    TPuntVol& p = track[i];
    delete p.contenedor;
    p.contenedor = nullptr;
  }
  Marca_Inicio(track);
  bool ultima = false;
  int i = 0;
  while (i < n) {
    if (track.Velocidad_Punto(i) >= kVelocidadParada) {
      i++;
      continue;
    }
    const int s = i;
    int j = -1;
    for (int k = s + 1; k < n; k++)
      if (Distancia(track[k].coord, track[s].coord, DIST_CIRCULO_MAXIMO) > kRadioParada) {
        j = k;
        break;
      }
    if (j < 0) break;  // never leaves the circle
    ultima = j >= n - 2;
    Crea_Parada_Track(track, s, j, ultima);
    if (ultima) break;
    i = j + 1;
  }
  if (!ultima && n >= 11) Marca(track[n - 1], "end", "End");
}

void TDatos_Varnoxis::Crea_Parada_Track(TVolGPS& track, int s, int e, bool ultima) {
  const int n = track.NumeroPuntos();
  if (s >= 0 && e < n && s < e) {
    double segs = Segundos(track, e) - Segundos(track, s);
    if (segs > kParadaMinima) {
      long m = (long)(segs / 60);
      DString texto("Parada: ");
      texto << Hora_Local(track, s).c_str() << "  ";
      if (m > 60) texto << (int)(m / 60) << "h " << (int)(m % 60) << "m ";
      else texto << (int)m << "m ";
      texto << "  \"\"";
      if (s > 0) {
        Marca(track[s], ultima ? "end" : "stop", texto.c_str());
        Marca(track[e], "marcha", "Marcha");
      }
    }
  }
  Marca_Inicio(track);
}

// ------------------------------------------------------------ terrain heights

float TDatos_Varnoxis::Altura_Suelo(const TPuntoCoord& p, bool interpolar, float defecto) {
  return relieves.Altura__Punto(p, interpolar, defecto);
}

bool TDatos_Varnoxis::CalculaAlturasWaypoints(TBalizas& fichero, DString& error) {
  bool alguna = false, hay = false;
  for (int i = 0; i < fichero.Numero(); i++) {
    if (!fichero.Existe(i)) continue;
    TBaliza& w = fichero[i];
    hay = true;
    float h = Altura_Suelo(w.posicion, true, -9999);
    if (h > -9998) {
      w.posicion.altura = h;
      alguna = true;
    }
  }
  if (alguna) fichero.TeModifique();
  if (hay && !alguna) {
    // No elevation under any of them: the user is told rather than left guessing.
    error = Texto_Idioma("Menu", 645, "No elevation model covers the waypoints: open one first.");
    return false;
  }
  return true;
}

bool TDatos_Varnoxis::Calcula_Alturas_Ruta(TRuta& ruta) {
  if (relieves.Numero() == 0) return false;
  TPolilineaCoords* linea = ruta.GetPolilineaCoords();
  if (!linea) return false;
  linea->Vacia();
  const int n = ruta.lista->Numero();
  for (int i = 0; i < n; i++) {
    if (!ruta.lista->Existe(i)) continue;
    TBaliza& w = (*ruta.lista)[i];
    float h = Altura_Suelo(w.posicion, true, 0);
    if (w.posicion.altura < h) w.posicion.altura = h;
  }
  for (int i = 0; i + 1 < n; i++) {
    if (!ruta.lista->Existe(i) || !ruta.lista->Existe(i + 1)) continue;
    TBaliza& a = (*ruta.lista)[i];
    if (a.polilinea && a.polilinea->Numero_Puntos() > 0) continue;  // road geometry
    int antes = linea->Numero_Puntos();
    relieves.Apoya_Linea(a.posicion, (*ruta.lista)[i + 1].posicion, *linea, 0, Modo_Uso_Aire());
    if (linea->Numero_Puntos() > antes) Pon_Aux(linea->Punto(antes), 1000 + i);
  }
  return true;
}

bool TDatos_Varnoxis::Calcula_Altura_Suelo(TElementoGPS& e, TAltServer* servidor, DString& error, bool marca,
                                          bool forzar) {
  TVolGPS* track = Track_De(e);
  if (!track) {
    if (servidor) {
      e.ApoyaSuelo(*servidor, nullptr);
      e.TeModifique();
    }
    return false;
  }
  const bool propias = track->Vuelo_con_Alturas();
  int halladas = 0;
  for (int i = 0; i < track->NumeroPuntos(); i++) {
    if (!track->PuntoExiste(i)) continue;
    TPuntVol& p = (*track)[i];
    float h = Altura_Suelo(p.coord, true, -9999);
    p.altura_terreno = h;
    // A point outside every relief keeps its altitude rather than taking the no-height mark.
    if ((!propias || forzar) && h > -9998) p.SetAltura(h);
    if (h > -0.5f) halladas++;
  }
  if (marca) track->TeModifique();
  track->Recalculate(true, false);
  if (halladas > 0) {
    error = Texto_Idioma("Vuelos", 117);
    return true;
  }
  error = Texto_Idioma("Relieves", 1);
  return false;
}

void TDatos_Varnoxis::Proyecta_Vuelos() {
  if (relieves.Numero() == 0 || !relieves.Son_Todos_DEMS()) return;
  for (int i = 0; i < vuelos.Numero(); i++) {
    TVolGPS* v = vuelos.Vuelo(i);
    if (!v || v->Vuelo_con_TrackSuelo()) continue;
    DString error;
    Calcula_Altura_Suelo(*v, nullptr, error, false, false);
  }
}
