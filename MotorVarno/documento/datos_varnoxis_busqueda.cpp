// The document's searches: which loaded element an element, a file or a screen position
// refers to. Every list is walked from its first element, so the first match, and with it
// the element the user acts on, is always the same.
#include <cmath>
#include <cstdlib>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/IDC_coord.h"

// ------------------------------------------------------------------ membership

TMapa* TDatos_Varnoxis::Busca_Mapa(const TElementoGPS* e) {
  if (!e) return nullptr;
  for (int i = 0; i < charts.VecCharts.Numero(); i++) {
    // Numero() counts slots and a slot may be empty, so Existe(i) has to be asked before the slot
    // is indexed. The other searches over these lists follow the same rule.
    if (!charts.VecCharts.Existe(i)) continue;
    TMapa& m = charts.VecCharts[i];
    // The cast to the base class makes both sides point at the same kind of subobject. The match
    // is by address, so two maps with equal names stay distinct.
    if (static_cast<const TElementoGPS*>(&m) == e) return &m;
    // A map can hold others: the search goes down into this one before moving to the next, so a
    // nested map is returned itself and not its container.
    if (TMapa* sub = m.Busca_Mapa(e)) return sub;
  }
  return nullptr;
}

TRelieve* TDatos_Varnoxis::Busca_Relieve(const TElementoGPS* e) {
  if (!e) return nullptr;
  for (int i = 0; i < relieves.Numero(); i++)
    if (relieves.Existe(i) && static_cast<const TElementoGPS*>(&relieves[i]) == e) return &relieves[i];
  return nullptr;
}

TRuta* TDatos_Varnoxis::Busca_Ruta(const TElementoGPS* e) {
  if (!e) return nullptr;
  for (int i = 0; i < rutas.rutas.Numero(); i++)
    if (rutas.rutas.Existe(i) && static_cast<const TElementoGPS*>(&rutas.rutas[i]) == e) return &rutas.rutas[i];
  // This lookup dereferences e, so the null test above must stay ahead of it. The type is asked
  // after membership is confirmed, and the pointer handed back is e itself with const removed.
  if (conjunto.Busca_Elemento_GPS(*e) && e->Tipo() == TIPO_OBJ_RUTA)
    return dynamic_cast<TRuta*>(const_cast<TElementoGPS*>(e));
  return nullptr;
}

TBalizas* TDatos_Varnoxis::Busca_Balizas(const TElementoGPS* e) {
  if (!e) return nullptr;
  for (int i = 0; i < balizas.ficheros.Numero(); i++)
    if (balizas.ficheros.Existe(i) && static_cast<const TElementoGPS*>(&balizas.ficheros[i]) == e)
      return &balizas.ficheros[i];
  if (conjunto.Busca_Elemento_GPS(*e) && e->Tipo() == TIPO_OBJ_BALIZAS)
    return dynamic_cast<TBalizas*>(const_cast<TElementoGPS*>(e));
  return nullptr;
}

namespace {
// Works on the common base of waypoint files, routes and flights, so Busca_Waypoint can run the
// same address comparison over all three.
TBaliza* Waypoint_De(TBalizasBase& lista, const TElementoGPS* e) {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && static_cast<const TElementoGPS*>(&lista[i]) == e) return &lista[i];
  return nullptr;
}
}  // namespace

TBaliza* TDatos_Varnoxis::Busca_Waypoint(const TElementoGPS* e) {
  if (!e) return nullptr;
  for (int i = 0; i < balizas.ficheros.Numero(); i++) {
    // Files whose tipo_balizas is 3 are passed over here, so one of their waypoints is found
    // further down or not at all.
    if (!balizas.ficheros.Existe(i) || balizas.ficheros[i].tipo_balizas == 3) continue;
    if (TBaliza* w = Waypoint_De(balizas.ficheros[i], e)) return w;
  }
  for (int i = 0; i < rutas.rutas.Numero(); i++)
    if (rutas.rutas.Existe(i))
      if (TBaliza* w = Waypoint_De(rutas.rutas[i], e)) return w;
  for (int i = 0; i < vuelos.vuelos.Numero(); i++)
    if (vuelos.vuelos.Existe(i))
      if (TBaliza* w = Waypoint_De(vuelos.vuelos[i], e)) return w;
  if (conjunto.Busca_Elemento_GPS(*e) && e->Tipo() == TIPO_OBJ_BALIZA)
    return dynamic_cast<TBaliza*>(const_cast<TElementoGPS*>(e));
  return nullptr;
}

TVolGPS* TDatos_Varnoxis::Busca_Vuelo(const TElementoGPS* e) {
  if (!e) return nullptr;
  for (int i = 0; i < vuelos.vuelos.Numero(); i++)
    if (vuelos.vuelos.Existe(i) && static_cast<const TElementoGPS*>(&vuelos.vuelos[i]) == e) return &vuelos.vuelos[i];
  // A flota entry stands for its track: given the entry, the caller gets the flight. An entry with
  // no track does not end the search, which goes on to conjunto.
  for (int i = 0; i < flota.Numero(); i++)
    if (static_cast<const TElementoGPS*>(&flota[i]) == e && flota[i].track) return flota[i].track;
  // The closed logbook holds no flight entry.
  if (conjunto.Busca_Elemento_GPS(*e) && e->Tipo() == TIPO_OBJ_TRACK)
    return dynamic_cast<TVolGPS*>(const_cast<TElementoGPS*>(e));
  return nullptr;
}

// Flights are tried before routes. Because Busca_Vuelo also accepts a flota entry, such an entry
// resolves to its track here too. A null e falls through both calls and gives null.
TTrackRutaBase* TDatos_Varnoxis::Busca_TrackRuta(const TElementoGPS* e) {
  if (TVolGPS* v = Busca_Vuelo(e)) return v;
  return Busca_Ruta(e);
}

// The reverse of the flota step in Busca_Vuelo: either the entry or the track it carries leads
// back to the entry. The track pointer may be null and is tested before it is compared.
TDatosMovilMovingMap* TDatos_Varnoxis::Busca_MovingMap(const TElementoGPS* e) {
  if (!e) return nullptr;
  for (int i = 0; i < flota.Numero(); i++) {
    TDatosMovilMovingMap& m = flota[i];
    if (static_cast<const TElementoGPS*>(&m) == e || (m.track && static_cast<const TElementoGPS*>(m.track) == e))
      return &m;
  }
  return nullptr;
}

// Matches by name, so the order of the blocks decides which kind wins when two lists hold the same
// name: a map hides a flight, and a flight hides a route. Maps nested inside another map are not
// compared here, unlike in Busca_Mapa.
TElementoGPS* TDatos_Varnoxis::Busca_Elemento_GPS_nom(const TStringNomFitx& fichero) {
  for (int i = 0; i < charts.VecCharts.Numero(); i++)
    if (charts.VecCharts.Existe(i) && charts.VecCharts[i].nombre == fichero) return &charts.VecCharts[i];
  if (TRelieve* r = relieves.Busca_Relieve(fichero)) return r;
  for (int i = 0; i < vuelos.vuelos.Numero(); i++)
    if (vuelos.vuelos.Existe(i) && vuelos.vuelos[i].nombre == fichero) return &vuelos.vuelos[i];
  for (int i = 0; i < balizas.ficheros.Numero(); i++)
    if (balizas.ficheros.Existe(i) && balizas.ficheros[i].nombre == fichero) return &balizas.ficheros[i];
  for (int i = 0; i < rutas.rutas.Numero(); i++)
    if (rutas.rutas.Existe(i) && rutas.rutas[i].nombre == fichero) return &rutas.rutas[i];
  for (int i = 0; i < conjunto.NumeroMiembros(); i++)
    if (conjunto.Miembro(i).nombre == fichero) return &conjunto.Miembro(i);
  for (int i = 0; i < fotos.carpetas.Numero(); i++)
    if (fotos.carpetas.Existe(i) && fotos.carpetas[i].nombre == fichero) return &fotos.carpetas[i];
  return nullptr;
}

TBalizas* TDatos_Varnoxis::Busca_ArchivoBalizasDe(const TBaliza*) { return BalizasUserA(false); }

TBalizas* TDatos_Varnoxis::BalizasUserA(bool) {
  DString mensaje;
  TBalizas* b = balizas.BalizasUserA(mensaje);
  // The box depends on the text alone. The result is returned unchanged whether or not a message
  // was shown.
  if (mensaje.strlen() > 0) MessageBoxGPS(mensaje.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 0, 0, nullptr);
  return b;
}

bool TDatos_Varnoxis::SoloCargadoActiveWPT() {
  // Existe(0) must come before the slot is indexed; the address comparison then requires that the
  // single file is also the active one. Relief, photos and flota are not consulted, so they do not
  // affect the answer.
  return balizas.ficheros.Numero() == 1 && balizas.ficheros.Existe(0) && &balizas.ficheros[0] == balizas.Activo() &&
         conjunto.NumeroMiembros() == 0 && charts.Numero() == 0 && vuelos.Numero() == 0 && rutas.Numero() == 0;
}

bool TDatos_Varnoxis::MsgUnSoloMapaRaster() {
  if (charts.Numero() == 1) return true;
  // Reached with any count but one: no maps picks text 66, while two or more pick text 95. The
  // question therefore has a visible side effect whenever the answer is false.
  DString texto = Texto_Idioma("DirizAVE", charts.Numero() > 1 ? 95 : 66);
  MessageBoxGPS(texto.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 0, 0, nullptr);
  return false;
}

// ------------------------------------------------------------------ lists

int TDatos_Varnoxis::ObtenTodosElemsTipo(VectorP<TElementoGPS>& lista, int tipo) {
  TObtenHijosParams params;
  params.tipo = tipo;
  // Results are appended and lista is not cleared, so the caller supplies an empty list if it
  // wants these elements alone. Routes come first, then waypoint files, flights and conjunto, and
  // that order settles ties in the picking functions.
  rutas.ObtenHijos_Adv(lista, &params);
  balizas.ObtenHijos_Adv(lista, &params);
  // A track is its own waypoint list.
  if (tipo == TIPO_OBJ_BALIZAS) {
    // Flights enter the list as themselves, so a caller asking for TIPO_OBJ_BALIZAS can receive
    // elements of another type. Localiza_Baliza checks Tipo() again for that reason.
    for (int i = 0; i < vuelos.vuelos.Numero(); i++)
      if (vuelos.vuelos.Existe(i)) lista.Anyade(vuelos.vuelos[i]);
  } else {
    vuelos.ObtenHijos_Adv(lista, &params);
  }
  return conjunto.ObtenHijos_Adv(lista, &params);
}

void TDatos_Varnoxis::ObtenTodosElems_Trk(VectorP<TVolGPS>& lista) {
  VectorP<TElementoGPS> todos{10, 10, false};
  ObtenTodosElemsTipo(todos, TIPO_OBJ_TRACK);
  for (int i = 0; i < todos.Numero(); i++)
    if (todos.Existe(i))
      if (TVolGPS* v = dynamic_cast<TVolGPS*>(&todos[i])) lista.Anyade(*v);
}

// The visibility tested is that of the whole container; a hidden element inside a visible
// container is still added. The conjunto is asked separately, so its elements can arrive even when
// the matching container is hidden.
void TDatos_Varnoxis::GetElemsPintar(int tipo, VectorP<TElementoGPS>& lista) {
  if (tipo == TIPO_OBJ_BALIZAS && balizas.IsVisible()) {
    for (int i = 0; i < balizas.ficheros.Numero(); i++)
      if (balizas.ficheros.Existe(i)) lista.Anyade(balizas.ficheros[i]);
  } else if (tipo == TIPO_OBJ_RUTA && rutas.IsVisible()) {
    for (int i = 0; i < rutas.rutas.Numero(); i++)
      if (rutas.rutas.Existe(i)) lista.Anyade(rutas.rutas[i]);
  } else if (tipo == TIPO_OBJ_TRACK && vuelos.IsVisible()) {
    for (int i = 0; i < vuelos.vuelos.Numero(); i++)
      if (vuelos.vuelos.Existe(i)) lista.Anyade(vuelos.vuelos[i]);
  }
  if (conjunto.TieneHijos() && conjunto.IsVisible()) conjunto.GetElementosTipo((TTipoObjetoGPS)tipo, lista);
}

TElementoGPS* TDatos_Varnoxis::Busca_Proximidad(const TPuntoCoord& p, float rumbo, float x, float& distancia) {
  // The first search works on a copy, so the caller's starting distance reaches the second one
  // intact. A hit in flota wins without being compared with the waypoint files.
  float d = distancia;
  if (TBaliza* w = flota.Busca_Proximidad(p, rumbo, x, d)) {
    distancia = d;
    return w;
  }
  return balizas.Busca_Proximidad(p, rumbo, x, distancia);
}

// ------------------------------------------------------------------ picking

namespace {
// Sum of both axis offsets, which avoids a square root but exceeds the straight distance on
// diagonals: offsets of 3 and 4 give 7, not 5. A click radius measured this way is a diamond.
int Manhattan(const TPointIG& a, const TPointIG& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

float Radio_Pick() { return Config.ToleranciaClick; }

// Metres from p to the segment a-b, all three in the UTM zone of p; -1 when one does not convert.
double Distancia_Segmento_UTM(const TPuntoCoord& p, const TPuntoCoord& a, const TPuntoCoord& b) {
  TPuntoUTM up, ua, ub;
  DString error;
  if (!p.A_UTM(up) || !a.A_UTM(ua) || !b.A_UTM(ub)) return -1;
  // Eastings of different zones have different origins and cannot be subtracted, so both ends are
  // first brought into the zone of p.
  if (!(ua.zona == up.zona) && !Convierte_Zona__UTM(ua, up.zona, error)) return -1;
  if (!(ub.zona == up.zona) && !Convierte_Zona__UTM(ub, up.zona, error)) return -1;
  double dx = ub.x - ua.x, dy = ub.y - ua.y;
  double l2 = dx * dx + dy * dy;
  // t is the position of the foot of the perpendicular along the segment, 0 at a and 1 at b. If a
  // and b coincide l2 is 0, and t stays 0 to avoid the division. With a (0,0), b (10,0) and p
  // (13,4), t is 1.3, is clamped to 1, and the distance to b is 5.
  double t = l2 > 0 ? ((up.x - ua.x) * dx + (up.y - ua.y) * dy) / l2 : 0;
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  double ex = ua.x + t * dx - up.x, ey = ua.y + t * dy - up.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Whether p lies within tolerancia metres of the polyline.
bool En_Polilinea(const TPolilineaCoords& l, const TPuntoCoord& p, double tolerancia) {
  for (int i = 0; i + 1 < l.Numero_Puntos(); i++) {
    double d = Distancia_Segmento_UTM(p, l.Punto(i), l.Punto(i + 1));
    // The lower bound matters: -1 means a failed conversion and would otherwise pass as within
    // tolerance.
    if (d >= 0 && d <= tolerancia) return true;
  }
  return false;
}
}  // namespace

// Takes the one waypoint of the list nearest to p on the ground and measures that one on screen.
// Returns its index if it beats distancia, where a negative value means no best yet; a tie keeps
// the earlier one. On -1 distancia is left untouched.
int TDatos_Varnoxis::Compara_Punto_Balizas(TBalizasBase& lista, const TPuntoCoord& p, float& distancia,
                                           const TPointIG& pantalla, IDCcoord& dc) {
  int i = lista.Localiza_Proxima_Baliza(p);
  if (i < 0) return -1;
  TPointIG q;
  if (!dc.cvar(lista[i].posicion, q)) return -1;
  float e = (float)Manhattan(q, pantalla);
  if (distancia >= 0 && distancia <= e) return -1;
  distancia = e;
  return i;
}

TBaliza* TDatos_Varnoxis::Localiza_Baliza(const TPointIG& pantalla, const TPuntoCoord& p, float& distancia,
                                          IDCcoord& dc) {
  distancia = -1;
  VectorP<TElementoGPS> listas{10, 10, false};
  ObtenTodosElemsTipo(listas, TIPO_OBJ_BALIZAS);
  for (int k = 0; k < listas.Numero(); k++) {
    // Waypoint files only: the points of routes and tracks are their own searches'.
    if (!listas.Existe(k) || listas[k].Tipo() != TIPO_OBJ_BALIZAS) continue;
    TBalizasBase* b = dynamic_cast<TBalizasBase*>(&listas[k]);
    if (!b) continue;
    float d = -1;
    int i = Compara_Punto_Balizas(*b, p, d, pantalla, dc);
    // The first list with a waypoint inside the radius wins, even if a later list has a closer
    // one. The limit is exclusive: with a radius of 10, 9 pixels hits and 10 does not.
    if (i >= 0 && d < Radio_Pick()) {
      distancia = d;
      return &(*b)[i];
    }
  }
  // Home points are tried after every waypoint list has missed. Their limit is a fixed 9 pixels,
  // inclusive, and does not follow the configured radius.
  for (int i = 0; i < flota.Numero(); i++) {
    TBaliza* home = flota[i].home;
    TPointIG q;
    if (!home || !dc.cvar(home->posicion, q)) continue;
    int d = Manhattan(q, pantalla);
    if (d <= 9) {
      distancia = (float)d;
      return home;
    }
  }
  return nullptr;
}

// A waypoint hit sets wpt and leaves tramo at -1; a leg hit sets tramo to the index of the leg's
// first waypoint and leaves wpt at -1. With no hit the result is null and all three outputs are
// -1.
TRuta* TDatos_Varnoxis::Localiza_Ruta(const TPuntoCoord& p, float& distancia, int& wpt, const TPointIG& pantalla,
                                      int& tramo, IDCcoord& dc) {
  distancia = -1;
  wpt = tramo = -1;
  VectorP<TElementoGPS> todas{10, 10, false};
  ObtenTodosElemsTipo(todas, TIPO_OBJ_RUTA);
  TRuta* hallada = nullptr;
  // Waypoints first: the leg pass converts coordinates and runs only when none is near.
  float mejor_wpt = -1;
  for (int k = 0; k < todas.Numero(); k++) {
    TRuta* r = todas.Existe(k) ? dynamic_cast<TRuta*>(&todas[k]) : nullptr;
    if (!r || !r->IsVisible()) continue;
    float d = -1;
    int i = Compara_Punto_Balizas(*r, p, d, pantalla, dc);
    // Unlike Localiza_Baliza, this keeps the closest waypoint over all visible routes; the strict
    // comparison leaves a tie with the earlier route.
    if (i >= 0 && d < Radio_Pick() && (mejor_wpt < 0 || d < mejor_wpt)) {
      mejor_wpt = d;
      hallada = r;
      wpt = i;
    }
  }
  if (hallada) {
    distancia = mejor_wpt;
    return hallada;
  }
  double mejor = -1;
  // Three pixels expressed in metres, as Escala() is pixels per metre: at 0.5 the tolerance is 6
  // metres. A scale that is not positive counts as 1, which avoids dividing by zero.
  const double tolerancia = 3.0 / (dc.Escala() > 0 ? dc.Escala() : 1.0);
  for (int k = 0; k < todas.Numero(); k++) {
    TRuta* r = todas.Existe(k) ? dynamic_cast<TRuta*>(&todas[k]) : nullptr;
    if (!r || !r->IsVisible()) continue;
    for (int i = 0; i + 1 < r->Numero(); i++) {
      double d;
      // A leg with its own polyline is all or nothing: 0 within tolerance, -1 outside. A straight
      // leg gives its real distance with no limit, so the nearest one is returned however far away
      // it lies, and distancia tells the caller how far.
      if (TPolilineaCoords* l = r->Polilinea(i))
        d = En_Polilinea(*l, p, tolerancia) ? 0 : -1;
      else
        d = Distancia_Segmento_UTM(p, (*r)[i].posicion, (*r)[i + 1].posicion);
      if (d >= 0 && (!hallada || d < mejor)) {
        mejor = d;
        hallada = r;
        tramo = i;
        wpt = -1;
      }
    }
  }
  // Leg distances were compared in metres and go back to pixels here, the unit the waypoint pass
  // reports.
  if (hallada) distancia = (float)(mejor * dc.Escala());
  return hallada;
}

namespace {

// Pixel distance from q to the segment a-b.
double Distancia_Segmento_Pixel(const TPointIG& q, const TPointIG& a, const TPointIG& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(q.x - (a.x + t * dx), q.y - (a.y + t * dy));
}

}  // namespace

// The index given back is a position in indice_mapas->ListaMapas, not in charts, and it means
// something only while that list keeps its order. Except for border hits, the nearest frame is
// returned at any distance, so the caller has to look at distancia.
bool TDatos_Varnoxis::Localiza_Extremo_Chart_Proximo(const TPointIG& pantalla, float& distancia, int& indice,
                                                     IDCcoord& dc) {
  distancia = -1;
  indice = -1;
  if (!indice_mapas || Ajuste_Int("Mapa", "Pintar_RecuadrosMapas", 1) == 0) return false;
  const DString carpeta = Ajuste_Str("Directorios", "Dir_Mapas_Marcos", "");
  TPuntoCoord p;
  // A failed conversion does not end the search: the corner and edge tests below need pixels
  // alone, and just the border test needs p.
  const bool con_punto = dc.cvar_inv(vector2D(pantalla.x, pantalla.y), p);
  const double tolerancia = 3.0 / (dc.Escala() > 0 ? dc.Escala() : 1.0);
  try {
    // Held until the walk ends, because the loop uses references into the shared list.
    auto lectura = indice_mapas->Lock_Lectura();
    VectorP<TMapa>& mapas = indice_mapas->ListaMapas;
    for (int i = 0; i < mapas.Numero(); i++) {
      if (!mapas.Existe(i)) continue;
      TMapa& m = mapas[i];
      int largo = 0;
      if (carpeta.strlen() > 0 && !TStringNomFitx(carpeta.c_str()).Es_Archivo_Hijo(m.nombre.c_str(), largo)) continue;
      try {
        // A map with a border polyline is judged by it alone. A hit ends the whole search with
        // distance 0, even over a frame already measured; a miss moves on without trying the
        // corners.
        if (TPolilineaCoords* borde = m.GetZonaUtil(false)) {
          if (con_punto && borde->Numero_Vertices() > 1 && En_Polilinea(*borde, p, tolerancia)) {
            distancia = 0;
            indice = i;
            return true;
          }
          continue;
        }
        TPuntoCoord c[4];
        if (!m.Calcula_extremos(c[0], c[1], c[2], c[3])) continue;
        TPointIG q[4];
        bool ok = true;
        // Stops at the first corner that does not project. The map is then dropped, since its
        // frame needs all four points.
        for (int k = 0; k < 4 && ok; k++) ok = dc.cvar(c[k], q[k]);
        if (!ok) continue;
        for (int k = 0; k < 4; k++) {
          // The extra pixel makes a corner lose to the edges that meet in it: 4 pixels from a
          // corner counts as 5 here, and the edge pass then brings it to 4 or less.
          const float d = (float)std::hypot(q[k].x - pantalla.x, q[k].y - pantalla.y) + 1;
          if (distancia < 0 || d < distancia) {
            distancia = d;
            indice = i;
          }
        }
        for (int k = 0; k < 4; k++) {
          // The modulo closes the frame by joining corner 3 to corner 0. This relies on the four
          // corners coming in order around the map; otherwise two of the segments would be
          // diagonals.
          const float d = (float)Distancia_Segmento_Pixel(pantalla, q[k], q[(k + 1) % 4]);
          if (d >= 0 && (distancia < 0 || d < distancia)) {
            distancia = d;
            indice = i;
          }
        }
      } catch (...) {
        // A map that cannot be examined is skipped.
      }
    }
  } catch (...) {
  }
  // If an exception cut the walk short, the best frame found up to then still counts.
  return indice >= 0;
}

int TDatos_Varnoxis::Localiza_Relieve_Proximo(const TPuntoCoord& p, int& indice, bool con_alturas) {
  // The same index goes out through the parameter and the return value, and indice is overwritten
  // whatever the outcome of the search.
  indice = relieves.Localiza_Relieve_Punto(p, con_alturas);
  return indice;
}
