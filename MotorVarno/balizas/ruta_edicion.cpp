// Route editing: by structure (insert on the route, leg polylines, delete, join, swap,
// reverse, move back, children) and by mouse; what every modification does.
#include <algorithm>
#include <cmath>

#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_rutas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {

double Dist(const TPuntoCoord& a, const TPuntoCoord& b) {
  // The same place (a leg starting at its waypoint, as nearly all do) is 0 m either way.
  if (a.lon == b.lon && a.lat == b.lat) return 0;
  return Distancia(a, b, DIST_CIRCULO_MAXIMO);
}

// Moves leg polyline p (may be null) to waypoint w, which must have none.
void Pasa_Polilinea(TBaliza& w, TPolilineaCoords* p) {
  // The old pointer is overwritten without being freed, which is why w must arrive without a
  // polyline.
  w.polilinea = p;
  if (p) p->Set_Padre(&w);
}

}  // namespace

// A waypoint the route makes itself: at p, with the default name and the route symbol.
static TBaliza* Nueva_Baliza_Ruta(TRuta& r, const TPuntoCoord& p) {
  TBaliza* w = new TBaliza(&r);
  w->posicion = p;
  r.Set_Nombre_porDefecto(*w, "r");
  DString simbolo = Config.rutas.Simbolo_WP_Ruta.Get();
  // With no symbol configured, the waypoint keeps the symbol text it already has.
  if (simbolo.strlen() > 0) w->SetSubString(TBaliza::TXT_SIMBOLO, simbolo.c_str());
  return w;
}

// A copy of clicado when it is a waypoint that clones into one, else a new one at p.
static TBaliza* Baliza_Click(TRuta& r, const TPuntoCoord& p, const TElementoGPS* clicado) {
  if (clicado && clicado->Tipo() == TIPO_OBJ_BALIZA) {
    TBaliza* w = new TBaliza(&r);
    if (clicado->Clonate(TIPO_OBJ_BALIZA, w)) {
      // The clone comes from another element, so it is given this route as parent and its name is
      // checked against those already here.
      w->Set_Padre(&r);
      r.Verifica_Nombre_Baliza_Unico(*w);
      return w;
    }
    // A clone that fails is thrown away, and the click then gives a default waypoint, as if
    // nothing had been clicked.
    delete w;
  }
  return Nueva_Baliza_Ruta(r, p);
}

// Finds the leg of the route that p falls on. tramo is the index of the waypoint the leg leaves
// from; segA and segB are the vertices around the hit on a polyline leg, and both stay -1 on a
// straight one. A hit on a polyline leg takes precedence over the straight legs, which compete by
// plane distance in UTM.
bool TRuta::Localiza_Punto_Ruta(const TPuntoCoord& p, int& tramo, int& segA, int& segB) const {
  tramo = segA = segB = -1;
  int n = balizas.Numero();
  if (n < 2) return false;
  bool hay = false;
  double mejor = 0;
  TPuntoUTM up;
  bool con_up = p.A_UTM(up, -1);
  for (int i = 0; i + 1 < n; i++) {
    if (!balizas.Existe(i) || !balizas.Existe(i + 1)) continue;
    if (TPolilineaCoords* l = Polilinea(i)) {
      TDatosBuscarPunto b;
      b.flags = BUSCA_VERTICES | BUSCA_SEGMENTOS;
      b.dist_max = 1000;
      b.look_ahead = 100;
      b.rumbo_pista = -1;
      if (l->Localiza_Punto_Polilinea(p, b) && (b.segmento >= 0 || b.vertice >= 0)) {
        int s = b.segmento >= 0 ? b.segmento : b.vertice;
        tramo = i;
        segA = s;
        segB = s + 1;
        mejor = 0;  // no later straight leg can win
        hay = true;
      }
      continue;
    }
    // When p has no UTM position only polyline legs can match.
    if (!con_up) continue;
    // Both ends in the zone of p, so that a leg across a zone edge measures right.
    TPuntoUTM a, b;
    if (!balizas[i].posicion.A_UTM(a, -1) || !balizas[i + 1].posicion.A_UTM(b, -1)) continue;
    a.Set_Zona_UTM(up.zona);
    b.Set_Zona_UTM(up.zona);
    double d = Distancia_Punto_Segmento(vector2D(up.x, up.y), vector2D(a.x, a.y),
                                        vector2D(b.x, b.y));
    // !hay lets the first measurable leg in, since no distance is below the initial 0 of mejor.
    // The strict comparison keeps the earlier leg on a tie.
    if (d >= 0 && (d < mejor || !hay)) {
      tramo = i;
      segA = segB = -1;
      mejor = d;
      hay = true;
    }
  }
  return hay;
}

bool TRuta::Inserta_Waypoint_Coord(const TPuntoCoord& p) {
  int tramo, segA, segB;
  if (!Localiza_Punto_Ruta(p, tramo, segA, segB)) return false;
  TBaliza* w = Nueva_Baliza_Ruta(*this, p);
  // Inserting at tramo + 1 leaves the index tramo valid, so the old leg can still be looked up
  // with it on the next line.
  Anyade(*w, tramo + 1, false);
  TPolilineaCoords* vieja = Polilinea(tramo);
  if (vieja && segA >= 0 && segA < vieja->Numero_Puntos()) {
    // On a polyline leg the waypoint goes to vertex segA, not to p, and the leg is split at that
    // same vertex: with segA = 4, vertex 4 becomes the waypoint, the old polyline keeps the first
    // part and w receives the rest. Both parts then need their rectangles and length worked out
    // again.
    w->posicion = vieja->Punto(segA);
    TPolilineaCoords* nueva = new TPolilineaCoords(w);
    vieja->Separate_Por(segA, *nueva, -1);
    if (nueva->Numero_Puntos() > 0) nueva->puntos.Elimina(0);
    w->Set_Polilinea(nueva);
    vieja->Crea_Rects();
    vieja->Calcula_Longitud();
    nueva->Crea_Rects();
    nueva->Calcula_Longitud();
  }
  TeModifique(nullptr);
  return true;
}

// Takes ownership of poly in every case: it becomes the leg leaving waypoint i, or is deleted when
// that waypoint does not exist. A null poly just removes the present leg, making it straight.
void TRuta::Inserta_Polilinea(TPolilineaCoords* poly, int i, bool ajusta_extremos) {
  if (!balizas.Existe(i)) {
    delete poly;
    return;
  }
  TBaliza& w = balizas[i];
  w.Elimina_Polilinea();
  w.Set_Polilinea(poly);
  if (!poly) return;
  if (poly->Numero_Puntos() > 1 && Dist(poly->Punto(0), w.posicion) > 1)
    poly->puntos.Anyade(w.posicion, 0);
  poly->Crea_Rects();
  poly->tipo_linea = 4;
  TAttrLines& a = poly->Act_AttrLines();
  a.ancho_pix = ancho_linea;
  a.ancho_metros = ancho_metros;
  a.color = color;
  poly->Calcula_Longitud();
  // Counted after the waypoint's position may have been added in front, so that np - 1 is still
  // the last point.
  int np = poly->Numero_Puntos();
  if (ajusta_extremos && np >= 2) {
    w.posicion = poly->Punto(0);
    if (balizas.Existe(i + 1)) balizas[i + 1].posicion = poly->Punto(np - 1);
  }
}

// Only inner waypoints can be merged: with n = 5, i may be 1, 2 or 3. The points of the leaving
// leg are appended to the leg before while waypoint i still exists, because its polyline goes with
// it. When the leg before is straight, the joined leg is straight too.
bool TRuta::Elimina_Baliza_Fusionando(int i) {
  int n = balizas.Numero();
  if (i <= 0 || i >= n - 1 || !balizas.Existe(i)) return false;
  TPolilineaCoords* antes = Polilinea(i - 1);
  TPolilineaCoords* despues = Polilinea(i);
  if (antes) {
    if (despues) antes->Anyade_Puntos_Final(*despues);
    antes->Compacta();
    antes->Crea_Rects();
    antes->Calcula_Longitud();
  }
  balizas.EliminaEx(i, true, true);
  if (onroad) onroad->Fusiona(i - 1, i);
  return true;
}

// The leg before i led to the removed waypoint, so its polyline is dropped as well. The result is
// true only when there is a waypoint before i.
bool TRuta::Elimina_Baliza(int i) {
  if (!balizas.Existe(i)) return false;
  balizas.EliminaEx(i, true, true);
  if (!balizas.Existe(i - 1)) return false;
  balizas[i - 1].Elimina_Polilinea();
  return true;
}

// Swaps two waypoints and drops the polylines whose ends no longer match. Swapping 2 and 5 drops
// those of legs 1, 2, 4 and 5, and leg 3 stays; swapping the neighbours 2 and 3 drops 1 and 3 and
// turns leg 2 round.
void TRuta::Invierte_Balizas(int a, int b) {
  if (a == b || !balizas.Existe(a) || !balizas.Existe(b)) return;
  int lo = std::min(a, b), hi = std::max(a, b);
  if (balizas.Existe(lo - 1)) balizas[lo - 1].Elimina_Polilinea();
  if (balizas.Existe(hi + 1)) balizas[hi].Elimina_Polilinea();
  if (hi == lo + 1) {
    // The leg between them stays, run the other way, and starts at the waypoint that moves
    // to lo.
    TPolilineaCoords* p = balizas[lo].polilinea;
    // Detached before it is passed on, so that two waypoints never hold the same polyline.
    balizas[lo].polilinea = nullptr;
    if (p) p->Invertir();
    balizas[hi].Elimina_Polilinea();
    Pasa_Polilinea(balizas[hi], p);
  } else {
    balizas[lo].Elimina_Polilinea();
    balizas[hi - 1].Elimina_Polilinea();
  }
  balizas.Intercambia(lo, hi);
}

void TRuta::Inversion_Total() {
  int n = balizas.Numero();
  if (n == 0) return;
  if (balizas.Existe(n - 1)) balizas[n - 1].Elimina_Polilinea();
  // A polyline belongs to the waypoint its leg leaves from, and reversed that is the former end,
  // so each moves from e to e + 1. Going from last to first, e + 1 has already given up its own,
  // as Pasa_Polilinea requires. For A, B, C: C receives the turned B-C, B the turned A-B, and then
  // the list is inverted.
  for (int e = n - 1; e >= 0; e--) {
    if (!balizas.Existe(e)) continue;
    TPolilineaCoords* p = balizas[e].polilinea;
    if (!p) continue;
    balizas[e].polilinea = nullptr;
    p->Invertir();
    if (balizas.Existe(e + 1))
      Pasa_Polilinea(balizas[e + 1], p);
    else
      delete p;
  }
  balizas.Invierte();
  TeModifique(nullptr);
}

// Pulls waypoint i back by x towards the one before it, in the unit of Distancia_entre_wpt. With d
// = 1000 and x = 250, f is 0.25 and the waypoint moves a quarter of the way. An x greater than d
// puts it on the previous waypoint; the d <= 0 test keeps the division below from meeting zero.
void TRuta::Restrasa_Punto_Ruta(int i, double x, EAlgoritmoDistancia) {
  if (i <= 0 || !balizas.Existe(i) || !balizas.Existe(i - 1)) return;
  double d = Distancia_entre_wpt(i - 1, i);
  TBaliza& w = balizas[i];
  if (x > d) {
    w.posicion = balizas[i - 1].posicion;
    return;
  }
  if (d <= 0) return;
  TPuntoUTM P, Q;
  if (!balizas[i - 1].posicion.A_UTM(P, -1) || !w.posicion.A_UTM(Q, -1)) return;
  Q.Set_Zona_UTM(P.zona);
  double f = x / d;
  TPuntoUTM R = Q;
  R.x = Q.x + (P.x - Q.x) * f;
  R.y = Q.y + (P.y - Q.y) * f;
  // The height is kept aside because only the horizontal position is meant to change.
  float h = w.posicion.altura;
  w.posicion = R;
  w.posicion.altura = h;
}

// A route given as child is absorbed: copies of its waypoints are appended and the route itself is
// deleted, so the caller must not touch hijo after a true result. Children of other types go to
// the base class.
bool TRuta::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (pos.rechazable) return false;
  if (hijo.Tipo() != TIPO_OBJ_RUTA) return TBalizasBase::Inserta_Hijo(hijo, pos, error);
  TRuta& otra = static_cast<TRuta&>(hijo);
  for (int i = 0; i < otra.balizas.Numero(); i++) {
    if (!otra.balizas.Existe(i)) continue;
    TBaliza* w = new TBaliza(this);
    *w = otra.balizas[i];
    Anyade(*w, -1, false);
  }
  TeModifique(nullptr);
  delete &otra;
  return true;
}

bool TRuta::Saca_Hijo(TElementoGPS& hijo) { return TBalizasBase::Saca_Hijo(hijo); }

bool TRuta::Desplaza_Orden_hijo(TElementoGPS* hijo, int d) {
  bool ok = TBalizasBase::Desplaza_Orden_hijo(hijo, d);
  if (ok && d != 0) TeModifique(nullptr);
  return ok;
}

bool TRuta::Aceptas_Drag(TElementoGPS& e, bool flag) {
  return e.Tipo() == TIPO_OBJ_BALIZA || (e.Tipo() == TIPO_OBJ_RUTA && flag);
}

// Adds a waypoint after the selected one and selects it. With three waypoints and sel = 1 it goes
// in at 2 and the result is true; with sel = 3 the selection is first cut to 2, the waypoint goes
// in at 3, and the result is false because sel came in equal to n.
bool TRuta::Click_Edit(TPuntoCoord& p, long long& sel, TElementoGPS* clicado, DString&,
                       unsigned short) {
  int n = balizas.Numero();
  long long antes = sel;
  TBaliza* w = Baliza_Click(*this, p, clicado);
  if (n == 0) sel = -1;
  if (sel >= n) sel = n - 1;
  Anyade(*w, (int)(sel + 1), false);
  sel++;
  TeModifique(nullptr);
  return !(antes == n || sel <= 0);
}

void TRuta::Click_Crecer_Ruta(IDCcoord&, long long& sel, const TPuntoCoord& p,
                              const TBaliza* clicado, bool mover) {
  // Selecting the first waypoint of a route that already has two makes it grow from its start: sel
  // becomes -1, is incremented to 0 below, and the new waypoint goes in front.
  if (sel == 0 && balizas.Numero() >= 2 && !mover) sel = -1;
  if (!balizas.Existe((int)sel)) sel = -1;
  // The rubber band is drawn straight onto the view and goes with the next repaint.
  if (mover) {
    if (sel >= 0) {
      TBaliza& w = balizas[(int)sel];
      w.posicion = clicado ? clicado->posicion : p;
      // Both legs that touch the moved waypoint lose their polylines, whose ends would stay at the
      // old place.
      w.Elimina_Polilinea();
      if (sel > 0 && balizas.Existe((int)sel - 1)) balizas[(int)sel - 1].Elimina_Polilinea();
    }
  } else {
    TBaliza* w = Baliza_Click(*this, p, clicado);
    sel++;
    int pos = balizas.Numero() < 2 ? Anyade(*w, -1, false) : Anyade(*w, (int)sel, false);
    if (balizas.Existe(pos - 1)) balizas[pos - 1].Elimina_Polilinea();
    sel = balizas.Numero() == 1 ? 0 : pos;
  }
  TeModifique(nullptr);
}

void TRuta::TeModifique(TeModifiqueParam* param) {
  TBalizasBase::TeModifique(param);
  momento_apoyo = 1;
  // A route without a name takes an automatic one, numbered through the %d of the pattern; the
  // slash is added only when the folder lacks it.
  if (nombre.strlen() == 0) {
    DString patron = Config.GetDirRutas(false);
    if (patron.strlen() > 0 && patron.c_str()[patron.strlen() - 1] != '/') patron << "/";
    patron << Texto_Idioma("Rutas", 17).c_str() << "%d.rte";
    SetNewNameAutoNumeric(TStringNomFitx(patron.c_str()));
  }
  // A closed triangle stays closed: the end that did not move follows the one that did.
  bool hay0 = balizas.Existe(0);
  if ((hay_ultima_pos_inicio || !hay0) && modo_fai == FAI_TRIANGULO && balizas.Numero() == 4 &&
      hay0 && balizas.Existe(3)) {
    TBaliza& w0 = balizas[0];
    TBaliza& w3 = balizas[3];
    if (Dist(w0.posicion, w3.posicion) > 0.1) {
      // The end nearer to the remembered start is taken as the one that did not move. If waypoint
      // 0 is dragged 500 m, waypoint 3 is still at 0 m from the old start and is brought to the
      // new place.
      if (Dist(w3.posicion, ultima_pos_inicio) <= Dist(w0.posicion, ultima_pos_inicio))
        w3.posicion = w0.posicion;
      else
        w0.posicion = w3.posicion;
    }
  }
  // Remembered after the triangle is closed, so the next change is compared with the place both
  // ends now share. The first call has nothing to compare with and only records the start.
  if (hay0) {
    ultima_pos_inicio = balizas[0].posicion;
    hay_ultima_pos_inicio = true;
  }
}
