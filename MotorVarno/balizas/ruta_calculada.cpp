// What route building reads and changes of a route: waypoints through the router's record of
// one waypoint, legs, the on-road record, the voice and alerts of a manoeuvre.
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"

// Leaves the route with a single waypoint at inicio, bound to registro. Vacia comes first, so the
// on-road record and the waypoint are set on an already emptied route. The new TBaliza is handed
// to Anyade and not deleted here.
void TRuta::Inicia_Virtual_Routing(const TPuntoCoord& inicio, TRutaOnRoad* registro) {
  Vacia();
  Set_RutaOnRoad(registro);
  TBaliza* w = new TBaliza(this);
  w->posicion = inicio;
  w->zoom_visible = 0.001f;
  w->simbolo = 401;
  Anyade(*w, -1, false);
}

// The qualified call runs the base class's emptying directly, bypassing any override of Vacia in
// TRuta or below it.
void TRuta::Vacia_Routing() { TBalizasBase::Vacia(); }

// Writes only the fields whose bit is set in que; the others keep their present value, and a
// missing index is ignored. Reset_Icono and Verifica_Carga_DIB stay last, so that they work on the
// texts and symbol just written.
void TRuta::Escribe_Wpt_Routing(int i, const TDatosWptRouting& d, unsigned que) {
  if (!Existe(i)) return;
  TBaliza& w = (*this)[i];
  if (que & TDatosWptRouting::POSICION) w.posicion = d.posicion;
  if (que & (TDatosWptRouting::NOMBRE | TDatosWptRouting::DESCRIPCION | TDatosWptRouting::IMAGENES)) {
    // The texts asked for and the others as they are, packed once (each SetSubString packs
    // them all again).
    static_assert(TMultipleStrStorage::NUM_TEXTOS == 5, "the five texts of SetAllSubStrings");
    const char* t[TMultipleStrStorage::NUM_TEXTOS];
    const bool sin_textos = w.Sin_Textos();
    for (int k = 0; k < TMultipleStrStorage::NUM_TEXTOS; k++) {
      const char* p = sin_textos ? nullptr : w.GetSubString(k);
      // No null pointer reaches SetAllSubStrings. With que = NOMBRE on a waypoint without texts,
      // the name slot takes d.nombre and the other four stay "".
      t[k] = p ? p : "";
    }
    if (que & TDatosWptRouting::NOMBRE) t[TBaliza::TXT_NOMBRE] = d.nombre.c_str();
    if (que & TDatosWptRouting::DESCRIPCION) t[TBaliza::TXT_DESCRIPCION] = d.descripcion.c_str();
    if (que & TDatosWptRouting::IMAGENES) {
      t[TBaliza::TXT_SIMBOLO] = d.imagen.c_str();
      t[TBaliza::TXT_SIMBOLO_OVERLAY] = d.imagen2.c_str();
    }
    w.SetAllSubStrings(t[0], t[1], t[2], t[3], t[4]);
  }
  if (que & TDatosWptRouting::SIMBOLO) w.simbolo = (int16_t)d.simbolo;
  if (que & TDatosWptRouting::SIMBOLO2) w.variante = (int16_t)d.simbolo2;
  if (que & TDatosWptRouting::RADIO) w.radio = d.radio;
  if (que & TDatosWptRouting::PRESENTACION) w.presentacion.w = d.presentacion;
  if (que & TDatosWptRouting::RESET_ICONO) w.Reset_Icono();
  if (que & TDatosWptRouting::CARGA_DIB) w.Verifica_Carga_DIB();
}

int TRuta::Anyade_Wpt_Routing(const TDatosWptRouting& d, unsigned que) {
  TBaliza* w = new TBaliza(this);
  // Set before Escribe_Wpt_Routing, so the radius is 0 unless que carries RADIO, whatever the
  // constructor gave.
  w->radio = 0.0f;
  const int i = Anyade(*w, -1, false);
  Escribe_Wpt_Routing(i, d, que);
  return i;
}

// Reads back what Escribe_Wpt_Routing writes, with absent texts turned into "". adjuntos goes one
// way: it tells whether the waypoint has a container, and no bit writes it. On a missing index d
// is left untouched.
bool TRuta::Lee_Wpt_Routing(int i, TDatosWptRouting& d) const {
  if (!Existe(i)) return false;
  const TBaliza& w = (*this)[i];
  d.posicion = w.posicion;
  auto Texto = [&](int k) {
    const char* t = w.GetSubString(k);
    return DString(t ? t : "");
  };
  d.nombre = Texto(TBaliza::TXT_NOMBRE);
  d.descripcion = Texto(TBaliza::TXT_DESCRIPCION);
  d.imagen = Texto(TBaliza::TXT_SIMBOLO);
  d.imagen2 = Texto(TBaliza::TXT_SIMBOLO_OVERLAY);
  d.simbolo = w.simbolo;
  d.simbolo2 = w.variante;
  d.radio = w.radio.AsFloat();
  d.presentacion = w.presentacion.w;
  d.adjuntos = w.contenedor != nullptr;
  return true;
}

int TRuta::Simbolo_Wpt_Routing(int i) const { return Existe(i) ? (*this)[i].simbolo : 0; }

bool TRuta::Posicion_Wpt_Routing(int i, TPuntoCoord& p) const {
  if (!Existe(i)) return false;
  p = (*this)[i].posicion;
  return true;
}

int TRuta::Anyade_Wpts_Routing(const TDatosWptRouting* d, int n, unsigned que) {
  if (n <= 0) return -1;
  // The list grows once, and the settings a new waypoint takes are read once.
  balizas.Num_Maximo(balizas.Numero() + n);
  // Never used by name: it only has to stay alive until the last waypoint below is added.
  const TBaliza::TAjustesFijos ajustes;
  const int primero = TRuta::Anyade_Wpt_Routing(d[0], que);
  for (int k = 1; k < n; k++) TRuta::Anyade_Wpt_Routing(d[k], que);
  return primero;
}

// Hangs the voice file on waypoint i's container, then up to three alerts, where d[k] and
// avisos[k] go together. A negative distance means no alert: d = {500, -1, 0} adds alerts at 500
// and at 0.
void TRuta::Anyade_Voz_Routing(int i, const TStringNomFitx& voz, const float d[3], const bool avisos[3]) {
  if (!Existe(i)) return;
  TContenedor* c = (*this)[i].CreateContenedor();
  if (!c) return;
  c->Anyade_Archivo(voz.c_str(), "", TipoCont_Sonido);
  for (int k = 0; k < 3; k++)
    if (d[k] >= 0) c->Anyade_Aviso(d[k], avisos[k]);
}

// Adds each waypoint followed by the points of the leg that leaves it: A with a leg of p0 and p1,
// then B, gives A, p0, p1, B. l is not emptied first, and with fewer than two waypoints neither
// its points nor its attributes change.
void TRuta::A_Polilinea_Routing(TPolilineaCoords& l) {
  if (Numero() < 2) return;
  TAttrLines& at = l.Act_AttrLines();
  at.color = color;
  at.ancho_pix = ancho_linea;
  at.ancho_metros = ancho_metros;
  for (int i = 0; i < Numero(); i++) {
    if (!Existe(i)) continue;
    l.Anyade_Punto((*this)[i].posicion);
    if (TPolilineaCoords* p = Polilinea(i))
      for (int k = 0; k < p->Numero_Puntos(); k++) l.Anyade_Punto(p->Punto(k));
  }
  l.Crea_Rects();
}

// The reverse of A_Polilinea_Routing: two waypoints at the ends of l, and the whole line as the
// leg between them. Fewer than two points leave the route as it was.
void TRuta::De_Polilinea_Routing(const TPolilineaCoords& l) {
  const int n = l.Numero_Puntos();
  if (n < 2) return;
  TBalizasBase::Vacia();
  TBaliza* a = new TBaliza(this);
  a->posicion = l.Punto(0);
  a->SetSubString(TBaliza::TXT_NOMBRE, "Start");
  a->radio = 0.0f;
  Anyade(*a, -1, false);
  TBaliza* b = new TBaliza(this);
  b->posicion = l.Punto(n - 1);
  b->SetSubString(TBaliza::TXT_NOMBRE, "End");
  b->radio = 0.0f;
  Anyade(*b, -1, false);
  // A copy, because Inserta_Polilinea takes over the polyline it is given, while l stays the
  // caller's. The ends need no adjusting, as both waypoints were placed on them.
  TPolilineaCoords* tramo = new TPolilineaCoords(nullptr);
  *tramo = l;
  Inserta_Polilinea(tramo, 0, false);
}
