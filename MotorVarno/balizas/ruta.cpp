/*
 * Implements the data side of a route: building it, measuring it in distance, height, area and
 * time, draping it on the terrain, and serving its data fields. Two structures run in parallel and
 * share an index: the waypoint list, where waypoint i may own the polyline of the leg to i+1, and
 * the optional on-road record with one step per leg. When that record is present, leg lengths and
 * times come from its steps instead of from the geometry. The field methods sit on top, turning
 * the derived values into number and text and writing edits back to the route, its waypoints and
 * its polylines.
 */
#include "MotorVarno/balizas/ruta.h"

#include <algorithm>
#include <cmath>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_ruta.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"
#include "MotorVarno/vista/alt_server.h"

namespace {

// Indexed by FAI mode: entry 0 goes with FAI_NO and entry 1 with FAI_TRIANGULO, so the order must
// follow that enum.
const char* const kTextosFai[2] = {"No FAI route", "FAI Triangle"};

}  // namespace

TRuta::TRuta(TElementoGPS* padre) : TTrackRutaBase(TIPO_OBJ_RUTA, padre) {
  color = Config.colores.Colores_Rutas.GetColor().color;
  flags |= FLAG_ELEM_GUARDAR_COMO;
}

// The route owns these three objects; a null pointer needs no test because delete ignores it.
TRuta::~TRuta() {
  delete polilinea_ruta;
  delete otras_rutas;
  delete onroad;
}

TRuta& TRuta::operator=(const TRuta& o) {
  // Without this test, assigning a route to itself would empty the source before its waypoints
  // were copied.
  if (this == &o) return *this;
  TBalizasBase::Vacia();
  nombre = o.nombre;
  if (o.Modificado()) TeModifique(nullptr);
  codigo_cabecera = o.codigo_cabecera;
  for (int i = 0; i < o.balizas.Numero(); i++) {
    // Empty slots are skipped, so a waypoint's index in the copy can differ from its index in the
    // source.
    if (!o.balizas.Existe(i)) continue;
    TBaliza* w = new TBaliza(this);
    *w = o.balizas[i];
    // Set after the assignment, so the copy ends up belonging to this route whatever parent the
    // assignment left in it.
    w->Set_Padre(this);
    Anyade(*w, -1, false);
  }
  return *this;
}

// ---------------------------------------------------------------- element operations

bool TRuta::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 5;
  fichero = "";
  return false;
}

bool TRuta::UnLoad() {
  // After a successful DeleteElement the method returns at once and touches no member again.
  // Otherwise the route stays loaded and is made visible.
  if (DeleteElement(this, 1)) return true;
  flags |= FLAG_ELEM_VISIBLE;
  return false;
}

// A change in any waypoint makes the route count as modified, even when the route's own flag is
// clear.
bool TRuta::Modificado() const {
  if (flags & FLAG_ELEM_MODIFICADO) return true;
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i) && balizas[i].Modificado()) return true;
  return false;
}

void TRuta::TeGuarde() { TBalizasBase::TeGuarde(); }

bool TRuta::Busca_Elemento_GPS(const TElementoGPS& e) const {
  return &e == this || TBalizasBase::Busca_Elemento_GPS(e);
}

void TRuta::Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) {
  ficheros.Anyade(nombre);
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].Lista_Todos_Archivos(ficheros, otros);
}

TElementoGPS* TRuta::GetSubObjeto(int n) { return balizas.Existe(n) ? &balizas[n] : nullptr; }

// The void pointer is cast without any check beyond the kind, so destino must point to an already
// constructed TRuta. Its contents are then replaced through operator=.
bool TRuta::Clonate(TTipoObjetoGPS tipo, void* destino) const {
  if (tipo != TIPO_OBJ_RUTA || !destino) return false;
  *static_cast<TRuta*>(destino) = *this;
  return true;
}

int TRuta::MemoriaUsada() {
  int m = 212;
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) m += balizas[i].MemoriaUsada();
  if (polilinea_ruta) m += polilinea_ruta->MemoriaUsada();
  if (onroad) m += onroad->MemoriaUsada();
  return m;
}

int TRuta::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (!onroad) return TBalizasBase::ObtenHijos_Adv(lista, params);
  // The other waypoints of a route on roads are its generated manoeuvre points.
  int n = 0;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    TBaliza& w = balizas[i];
    const char* simb = w.GetSubString(TBaliza::TXT_SIMBOLO);
    // A waypoint is listed only if it has a name and a symbol text and its symbol number is above
    // 1 and not 2000. The null test on simb must come before its first character is read.
    if (w.Nombre()[0] == 0 || w.simbolo <= 1 || w.simbolo == 2000 || !simb || !simb[0]) continue;
    lista.Anyade(w);
    n++;
  }
  return n;
}

bool TRuta::Incre_Extremos(TRectCoord& r) {
  bool hay = TBalizasBase::Incre_Extremos(r);
  // The polyline call stands to the left of the || on purpose: with hay first, short-circuiting
  // would skip the call once hay was true and the rectangle would miss the remaining polylines.
  for (int i = 0; i < balizas.Numero(); i++)
    if (TPolilineaCoords* p = Polilinea(i)) hay = p->Incre_Extremos(r) || hay;
  return hay;
}

// The range is clamped to the list, and an empty one returns false with r untouched. The polyline
// leaving waypoint hasta is included too, so r can reach beyond that waypoint.
bool TRuta::Incre_Extremos_2(TRectCoord& r, int desde, int hasta) {
  desde = std::max(desde, 0);
  hasta = std::min(hasta, balizas.Numero() - 1);
  bool hay = false;
  for (int i = desde; i <= hasta; i++) {
    if (!balizas.Existe(i)) continue;
    r.Incrementa(balizas[i].posicion, 0, false);
    hay = true;
    if (TPolilineaCoords* p = Polilinea(i)) p->Incre_Extremos(r);
  }
  return hay;
}

void TRuta::Cambia_Datums_Todo(int desde, int hasta) { TBalizasBase::Cambia_Datums_Todo(desde, hasta); }

bool TRuta::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  if (campo == CAMPORUTA_fai_record) {
    // The number of each choice is the mode itself, which Modifica_Campo_Global2 later stores in
    // modo_fai.
    for (int i = 0; i < 2; i++) lista.Anyade(*new TValCampo(i, kTextosFai[i]));
    return true;
  }
  return TBalizasBase::Get_Lista_Campo(dc, campo, lista);
}

// This is a closed list that does not consult the base class: a new editable field has to be added
// here as well as in Modifica_Campo_Global2.
bool TRuta::Campo_Global_Editable(TEnumCampo campo) const {
  switch (campo) {
    case CAMPOBALIZA_icono: case CAMPOBALIZA_color_texto: case CAMPOBALIZA_color_fondo:
    case CAMPOBALIZA_posicion_texto: case CAMPOBALIZA_fuente: case CAMPOBALIZA_muestra_nombre:
    case CAMPOBALIZA_muestra_descripcion: case CAMPOBALIZA_muestra_altura:
    case CAMPOBALIZA_muestra_simbolo:
    case CAMPOBALIZA_muestra_enlace: case CAMPOBALIZA_muestra_circulo: case CAMPORUTA_color:
    case CAMPORUTA_ancho_linea: case CAMPORUTA_ancho_metros: case CAMPORUTA_fai_record:
    case CAMPOBALIZA_radio_proximidad:
      return true;
    default:
      return false;
  }
}

void TRuta::Vacia() {
  TTrackRutaBase::Vacia();
  delete onroad;
  // Must be nulled, because many methods choose between on-road and geometric values by testing
  // this pointer.
  onroad = nullptr;
}

// ---------------------------------------------------------------- building

void TRuta::Swap(TRuta& o) {
  TBalizasBase::Swap(o);
  // The steps are matched to waypoints by index, so the record has to move together with the
  // waypoint list.
  std::swap(onroad, o.onroad);
}

void TRuta::Anyade_coord(const TPuntoCoord& p, const char* n) {
  TBaliza* w = new TBaliza(this);
  w->posicion = p;
  w->SetSubString(TBaliza::TXT_NOMBRE, n ? n : "");
  Anyade(*w, -1, false);
}

void TRuta::Anyade_utm(const TPuntoUTM& u, const char* n) {
  TPuntoCoord p;
  p = u;
  Anyade_coord(p, n);
}

// Only an empty name is replaced by a default one; a name already present is kept even if another
// waypoint has the same.
void TRuta::Verifica_Nombre_Baliza_Unico(TBaliza& w) {
  if (w.Nombre()[0] == 0) Set_Nombre_porDefecto(w, "r");
}

// Created on first request and kept until the destructor, so callers must not delete the result.
TPolilineaCoords* TRuta::GetPolilineaCoords() {
  if (!polilinea_ruta) polilinea_ruta = new TPolilineaCoords(this);
  return polilinea_ruta;
}

void TRuta::Set_RutaOnRoad(TRutaOnRoad* r) {
  // Handing over the record already held must do nothing; otherwise it would be deleted and the
  // route left with a dangling pointer.
  if (r == onroad) return;
  delete onroad;
  onroad = r;
}

// Returns null for a missing waypoint as well as for a leg without a polyline, so callers can pass
// the index after the last leg and test just the result.
TPolilineaCoords* TRuta::Polilinea(int i) const {
  return balizas.Existe(i) ? balizas[i].polilinea : nullptr;
}

// ---------------------------------------------------------------- points and distances

namespace {

// Length of a polyline from its first to its last point.
double Largo(TPolilineaCoords& p) {
  int n = p.Numero_Puntos();
  return n > 1 ? p.Longitud_Tramo(0, n - 1) : 0;
}

}  // namespace

// Each waypoint slot counts as one point, followed by the points of its polyline. Three waypoints
// with 5 polyline points on the first leg give 8. BuscaTramoPunto and Distancia_Total_Hasta use
// the same numbering.
int TRuta::NumeroPuntos() const {
  int n = 0;
  for (int i = 0; i < balizas.Numero(); i++) {
    n++;
    if (TPolilineaCoords* p = Polilinea(i)) n += p->Numero_Puntos();
  }
  return n;
}

// Splits a running point number into waypoint and sub-index, where sub 0 is the waypoint and sub k
// its polyline point k-1. With 3 polyline points on leg 0, numbers 1 to 3 give wpt 0 with sub 1 to
// 3, and 4 gives wpt 1 with sub 0. Number 0 succeeds even on an empty route.
bool TRuta::BuscaTramoPunto(int p, int& wpt, int& sub) const {
  if (p == 0) {
    wpt = sub = 0;
    return true;
  }
  for (int i = 0; i < balizas.Numero(); i++) {
    TPolilineaCoords* l = Polilinea(i);
    int n = 1 + (l ? l->Numero_Puntos() : 0);
    if (p < n) {
      wpt = i;
      sub = p;
      return true;
    }
    p -= n;
  }
  return false;
}

// Sums legs a to b-1 after clamping both ends to the list: a=1, b=3 adds legs 1 and 2. Reversed or
// equal indices give 0, not a negative length.
double TRuta::Distancia_entre_wpt(int a, int b) const {
  int n = balizas.Numero();
  if (b > n - 1) b = n - 1;
  a = std::max(a, 0);
  if (a >= b) return 0;
  float suma = 0;
  for (int e = a; e < b; e++) {
    if (onroad) {
      suma += onroad->Existe(e) ? (*onroad)[e].length : 0;
      continue;
    }
    if (!balizas.Existe(e) || !balizas.Existe(e + 1)) continue;
    double d = Distancia(balizas[e].posicion, balizas[e + 1].posicion, DIST_CIRCULO_MAXIMO);
    // The straight great-circle distance is a lower bound, so a polyline with a single point,
    // whose length is 0, does not shorten the leg.
    if (TPolilineaCoords* p = Polilinea(e)) d = std::max(d, Largo(*p));
    suma += (float)d;
  }
  return suma;
}

double TRuta::Distancia_Total() const { return Distancia_entre_wpt(0, balizas.Numero() - 1); }

double TRuta::Distancia_Total_Hasta(int p) const {
  if (p <= 0) return 0;
  double suma = 0;
  for (int i = 0; i < balizas.Numero(); i++) {
    TPolilineaCoords* l = Polilinea(i);
    int n = 1 + (l ? l->Numero_Puntos() : 0);
    // Point p lies within this leg. Sub-index p is polyline point p-1, so the length up to it is
    // added to that of the legs already passed.
    if (p < n) return l ? suma + l->Longitud_Tramo(0, p - 1) : suma;
    if (l)
      suma += Largo(*l);
    else if (balizas.Existe(i) && balizas.Existe(i + 1))
      suma += Distancia(balizas[i].posicion, balizas[i + 1].posicion, DIST_CIRCULO_MAXIMO);
    p -= n;
  }
  return suma;
}

double TRuta::Distancia_Total_Hasta_2(int i, int d) const {
  double s = Distancia_hasta_wpt(i);
  if (d > 0)
    if (TPolilineaCoords* l = Polilinea(i)) s += l->Longitud_Tramo(0, d);
  return s;
}

int TRuta::Posicion_Distancia(double x) const {
  if (x <= 0) return 0;
  if (x > Distancia_Total()) return NumeroPuntos() - 1;
  int n = balizas.Numero();
  int cuenta = 0;
  int i = 0;
  // With >=, a distance that falls exactly on a waypoint belongs to the leg that starts there.
  while (i < n - 1 && x >= Distancia_hasta_wpt(i + 1)) {
    TPolilineaCoords* l = Polilinea(i);
    cuenta += l ? l->Numero_Puntos() : 1;
    i++;
  }
  if (i >= n - 1 && x > Distancia_hasta_wpt(n - 1)) return -1;
  TPolilineaCoords* l = Polilinea(i);
  if (!l) return cuenta;
  double resto = x - Distancia_hasta_wpt(i);
  int np = l->Numero_Puntos();
  // Picks the first polyline point beyond the remaining distance, not the nearest one: with points
  // at 0, 100 and 200 and 110 remaining, that is the point at 200.
  for (int j = 0; j < np; j++)
    if (l->Longitud_Tramo(0, j) > resto) return cuenta + j;
  return cuenta + np - 1;
}

double TRuta::Distancia_Triangilo_Fai_Restando() const {
  double d = Distancia_Total();
  int n = balizas.Numero();
  for (int i = 0; i < n; i++) {
    if (!balizas.Existe(i)) continue;
    double r = balizas[i].radio.AsFloat();
    if (r < 0) r = 0;
    // A path may turn at the edge of each circle, so an intermediate waypoint loses its radius on
    // the way in and on the way out, an end one just once. Radii of 2500, 400, 400 and 2500 take
    // off 6600 in total.
    d -= (i == 0 || i == n - 1) ? r : 2 * r;
  }
  return d;
}

DString TRuta::Comentario_Tramo_2(int i, int) const {
  return balizas.Existe(i) ? DString(balizas[i].Nombre()) : DString();
}

bool TRuta::Imagen_Tramo_2(int i, int, int& imagen) {
  imagen = 0;
  if (!balizas.Existe(i)) return false;
  int icono = 0;
  TStringNomFitx f;
  return balizas[i].GetIcon(icono, f);
}

// ---------------------------------------------------------------- area, altitudes, bearings

double TRuta::Area_Signed() const {
  int n = balizas.Numero();
  if (n < 3) return 0;
  // All in the first waypoint's zone: a polygon across a zone edge would otherwise mix two
  // coordinate frames.
  std::vector<TPuntoUTM> u((size_t)n);
  TZona zona;
  bool con_zona = false;
  for (int i = 0; i < n; i++) {
    // One missing waypoint makes the area 0, since the polygon would not be complete.
    if (!balizas.Existe(i)) return 0;
    balizas[i].posicion.A_UTM(u[i], -1);
    if (!con_zona) {
      zona = u[i].zona;
      con_zona = true;
    } else {
      u[i].Set_Zona_UTM(zona);
    }
  }
  double s = 0;
  // Adds the signed trapezoid under each edge, starting with the closing edge from the last
  // waypoint to the first. A clockwise polygon, with y to the north, comes out positive and a
  // counterclockwise one negative.
  for (int j = 0; j < n; j++) {
    const TPuntoUTM& a = u[j];
    const TPuntoUTM& b = u[j == 0 ? n - 1 : j - 1];
    s += (a.x - b.x) * (a.y + b.y) / 2;
  }
  return s * 0.9996 * 0.9996;
}

double TRuta::Area() const { return std::fabs(Area_Signed()); }

double TRuta::Altura_Max() const {
  if (!balizas.Existe(0)) return 0;
  double m = balizas[0].posicion.altura;
  for (int i = 1; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) m = std::max(m, (double)balizas[i].posicion.altura);
  return m;
}

double TRuta::Altura_Min() const {
  if (!balizas.Existe(0)) return 0;
  double m = balizas[0].posicion.altura;
  for (int i = 1; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) m = std::min(m, (double)balizas[i].posicion.altura);
  return m;
}

// Only climbs between consecutive waypoints count; descents are ignored. Altitudes 100, 300, 250,
// 400 give 200 + 150 = 350.
double TRuta::Ascension_Acumulada() const {
  double s = 0;
  for (int i = 1; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i) || !balizas.Existe(i - 1)) continue;
    double d = (double)balizas[i].posicion.altura - balizas[i - 1].posicion.altura;
    if (d > 0) s += d;
  }
  return s;
}

bool TRuta::Retorna_Extremos_Campo(TEnumCampo campo, double& min, double& max, bool, int, int) {
  if (campo != CAMPOGPS_altura || balizas.Numero() == 0) return false;
  bool primero = true;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    double h = balizas[i].posicion.altura;
    // Values below -999 are taken as 0, so that a missing-altitude mark does not stretch the
    // range: -9999, 120 and 300 give 0 to 300.
    if (h < -999) h = 0;
    if (primero || h < min) min = h;
    if (primero || h > max) max = h;
    primero = false;
  }
  return !primero;
}

// The bearing is that of the leg arriving at waypoint i, not the one leaving it. The first
// waypoint has no such leg and gives 0, which is also a valid bearing.
double TRuta::Rumbo_Tramo(int i) const {
  if (i <= 0 || i >= balizas.Numero() || !balizas.Existe(i - 1) || !balizas.Existe(i)) return 0;
  return Demora_Coords(balizas[i - 1].posicion, balizas[i].posicion, false);
}

vector2D TRuta::Vector_Director(int i, int k) const {
  if (!balizas.Existe(i) || !balizas.Existe(i + k)) return vector2D(-1, -1);
  TPuntoUTM a, b;
  balizas[i].posicion.A_UTM(a, -1);
  balizas[i + k].posicion.A_UTM(b, -1);
  // The coordinates can be subtracted only within one zone, so the second point is re-expressed in
  // the zone of the first.
  b.Set_Zona_UTM(a.zona);
  return vector2D(a.x - b.x, a.y - b.y);
}

// ---------------------------------------------------------------- times

TTempsUTC TRuta::Hora__Salida() const {
  TTempsUTC t;
  if (balizas.Existe(0)) t.SetSegs1970(balizas[0].tiempo.segs);
  return t;
}

TTempsUTC TRuta::Hora__Llegada() const {
  TTempsUTC t;
  int n = balizas.Numero();
  if (n > 0 && balizas.Existe(n - 1)) t.SetSegs1970(balizas[n - 1].tiempo.segs);
  return t;
}

// Step i holds the time for going from waypoint i to i+1. Starting at 1000 with steps of 60 and
// 90, the waypoints get 1000, 1060 and 1150. A missing step adds nothing, and a route without an
// on-road record keeps its times.
void TRuta::SetTemps(const TTempsUTC& inicio) {
  int n = balizas.Numero();
  if (!onroad || n < 2) return;
  double t = inicio.Segs1970();
  if (balizas.Existe(0)) balizas[0].tiempo.segs = t;
  for (int i = 0; i + 1 < n; i++) {
    if (onroad->Existe(i)) t += (*onroad)[i].time;
    if (balizas.Existe(i + 1)) balizas[i + 1].tiempo.segs = t;
  }
}

// Here d is the distance still to go in step i. A positive velocidad replaces the recorded speeds
// and times: with speed 10, d 200 and later steps of 500 and 300, t_tramo is 20 and t_resto 100.
// It fails on the last step, as step i+1 must exist.
bool TRuta::CalculaTiempos_Ruta(int i, double d, TDifTemps& t_tramo, TDifTemps& t_resto,
                                float velocidad) const {
  if (!onroad || i < 0 || !onroad->Existe(i + 1) || !onroad->Existe(i)) return false;
  double resto = 0;
  for (int j = i + 1; j < onroad->Numero(); j++) {
    if (!onroad->Existe(j)) continue;
    const TPuntRutaOnRoad& p = (*onroad)[j];
    resto += velocidad > 0 ? p.length / velocidad : p.time;
  }
  double v = velocidad > 0 ? velocidad : (*onroad)[i].speed;
  t_tramo = TDifTemps(v > 0 ? d / v : 0);
  resto += t_tramo.segs;
  t_resto = TDifTemps(resto);
  return true;
}

namespace {

// The first leg i with time(i) <= t <= time(i+1); -1 when none.
int Tramo_En_Tiempo(const TBalizasBase& l, double t) {
  for (int i = 0; i + 1 < l.balizas.Numero(); i++) {
    if (!l.balizas.Existe(i) || !l.balizas.Existe(i + 1)) continue;
    if (l.balizas[i].tiempo.segs <= t && t <= l.balizas[i + 1].tiempo.segs) return i;
  }
  return -1;
}

}  // namespace

void TRuta::FF_Next(TTempsUTC& t) {
  int i = Tramo_En_Tiempo(*this, t.Segs1970());
  if (i >= 0 && balizas.Existe(i + 1)) t.SetSegs1970(balizas[i + 1].tiempo.segs);
}

void TRuta::Rew_Previus(TTempsUTC& t) {
  int d = Tramo_En_Tiempo(*this, t.Segs1970());
  // Goes to 10 seconds before the start of the current leg, so that a repeated call can reach the
  // leg before. With waypoint times 0, 100 and 200, 150 becomes 90. On the first leg the time
  // stays as it is.
  if (d > 0) t.SetSegs1970(balizas[d].tiempo.segs - 10);
}

// The points just before and after leg i, which give the heading at its ends.
static void Puntos_Vecinos(const TRuta& r, int i, TPuntoCoord& antes, TPuntoCoord& despues) {
  int n = r.balizas.Numero();
  TPolilineaCoords* sig = r.Polilinea(i + 1);
  if (sig && sig->Numero_Puntos() >= 2)
    despues = sig->Punto(1);
  else if (r.balizas.Existe(i + 2))
    despues = r.balizas[i + 2].posicion;
  else if (i + 1 < n && r.balizas.Existe(i + 1))
    despues = r.balizas[i + 1].posicion;
  TPolilineaCoords* ant = i > 0 ? r.Polilinea(i - 1) : nullptr;
  if (ant && ant->Numero_Puntos() >= 2)
    antes = ant->Punto(ant->Numero_Puntos() - 2);
  else if (i > 0 && r.balizas.Existe(i - 1))
    antes = r.balizas[i - 1].posicion;
  else if (r.balizas.Existe(i))
    antes = r.balizas[i].posicion;
}

bool TRuta::Datos_Por_Tiempo(const TTempsUTC& t, TDatosPuntoTrack& d) {
  double s = t.Segs1970();
  int i = Tramo_En_Tiempo(*this, s);
  if (i < 0) return false;
  TPolilineaCoords* l = Polilinea(i);
  double t0 = balizas[i].tiempo.segs, t1 = balizas[i + 1].tiempo.segs;
  // Needs a polyline to follow, and refuses legs of almost no duration because the time span is a
  // divisor below.
  if (!l || t1 - t0 < 0.1) return false;
  double largo = Largo(*l);
  // Assumes constant speed along the leg: 30 seconds into a leg of 100 seconds and length 500, the
  // position is at 150 and the speed is 5.
  float dist = (float)(largo * (s - t0) / (t1 - t0));
  TPuntoCoord antes, despues;
  Puntos_Vecinos(*this, i, antes, despues);
  bool ok = l->Extrapola_Posicion(dist, d.posicion, d.rumbo, antes, despues);
  d.velocidad_aire = 0;
  d.vario = 0;
  if (t1 - t0 > 0.001) d.velocidad = (float)(largo / (t1 - t0));
  return ok;
}

bool TRuta::Extrapola_Posicion(float indice, float distancia, TPuntoCoord& punto, float& rumbo) {
  int n = balizas.Numero();
  int leg = (int)indice;
  if (leg < 0) leg = 0;
  // The index may lag behind the distance, but it is corrected by one leg at most, so callers must
  // pass one that is nearly current. The test on n keeps the new leg from starting at the last
  // waypoint.
  if (leg + 2 < n && distancia > Distancia_entre_wpt(0, leg + 1)) leg++;
  TPolilineaCoords* l = Polilinea(leg);
  if (!l) return false;
  TPuntoCoord antes, despues;
  Puntos_Vecinos(*this, leg, antes, despues);
  // The incoming distance is measured from the start of the route, while the polyline expects it
  // from the start of its own leg.
  return l->Extrapola_Posicion((float)(distancia - Distancia_entre_wpt(0, leg)), punto, rumbo,
                               antes, despues);
}

// ---------------------------------------------------------------- polylines and draping

bool TRuta::Vuelo_con_Alturas() { return onroad == nullptr; }

// Only the first leg is examined, so a route whose polylines begin at a later leg answers false.
bool TRuta::RutaPolilinea() const { return balizas.Numero() > 0 && Polilinea(0) != nullptr; }

bool TRuta::HayPolilinea_Tras_wpt(int i) const { return Polilinea(i) != nullptr; }

bool TRuta::Localiza_Punto_Polilinea(int tramo, const TPuntoCoord& p, TDatosBuscarPunto& b) {
  TPolilineaCoords* l = Polilinea(tramo);
  return l && l->Localiza_Punto_Polilinea(p, b);
}

// A momento_apoyo of 0 means nothing is pending; any other value is the clock reading from which
// draping may run, so 1 asks for it at once. The early returns leave it unchanged, and a later
// call tries again.
void TRuta::ApoyaSuelo(TAltServer& alturas, int*) {
  if (momento_apoyo == 0) return;
  uint32_t ahora = Reloj_Apoyo_Actual();
  if (ahora < momento_apoyo) return;
  if (!alturas.FillAltsHayDems()) return;
  if (!alturas.RestartTimer()) return;
  int peor = 0;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    int s = 0;
    alturas.FillAltsCoord(balizas[i].posicion, s);
    peor = std::max(peor, s);
    if (TPolilineaCoords* l = Polilinea(i)) {
      s = 0;
      l->ApoyaSuelo(alturas, &s);
      peor = std::max(peor, s);
    }
    if (onroad && onroad->Existe(i) && (*onroad)[i].attached) {
      TPolilineaCoords& m = *(*onroad)[i].attached;
      s = 0;
      m.ApoyaSuelo(alturas, &s);
      peor = std::max(peor, s);
      for (int k = 0; k < m.Numero_Puntos(); k++) m.Punto(k).altura += 2;
    }
  }
  // A nonzero status from any point schedules another full pass 3000 clock units later; only a
  // pass in which every status is 0 ends the request.
  momento_apoyo = peor != 0 ? ahora + 3000 : 0;
  alturas.StopTimer();
}

// ---------------------------------------------------------------- data fields

bool TRuta::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  // Cases that break leave their value in x and share the formatting at the end; cases that return
  // fill v themselves or delegate. On an exception v holds an error text and the result is false.
  try {
    v.texto = "";
    v.numero = 0;
    double x = 0;
    int n = balizas.Numero();
    switch (campo) {
      case CAMPOVOL_duracion:
        if (onroad) return onroad->Retorna_Val_Campo_Global2(campo, v, p);
        return false;
      case CAMPOVOL_altura_maxima: x = Altura_Max(); break;
      case CAMPOVOL_altura_minima: x = Altura_Min(); break;
      // Last altitude minus first, so it can be negative, unlike CAMPOVOL_desnivel, which is
      // highest minus lowest. For 100, 300, 150 the first gives 50 and the second 200.
      case CAMPOVOL_desnivel_final:
        x = n > 0 && balizas.Existe(0) && balizas.Existe(n - 1)
                ? (double)balizas[n - 1].posicion.altura - balizas[0].posicion.altura
                : 0;
        break;
      case CAMPOVOL_desnivel: x = Altura_Max() - Altura_Min(); break;
      case CAMPOVOL_subida_acumulada: x = Ascension_Acumulada(); break;
      case CAMPORUTA_nombre: return TBalizasBase::Retorna_Val_Campo_Global2(CAMPOELEM_nombre, v, p);
      case CAMPORUTA_distancia: x = Distancia_Total(); break;
      case CAMPORUTA_area: x = Area(); break;
      case CAMPORUTA_color: x = color; break;
      case CAMPORUTA_ancho_linea: x = ancho_linea; break;
      case CAMPORUTA_ancho_metros: x = ancho_metros; break;
      case CAMPORUTA_fai_record:
        v.numero = modo_fai;
        v.texto = kTextosFai[modo_fai == FAI_TRIANGULO ? 1 : 0];
        return true;
      case CAMPORUTA_fai_distance: x = Distancia_Triangilo_Fai_Restando(); break;
      case CAMPORUTA_nombre_fichero: return TBalizasBase::Retorna_Val_Campo_Global2(CAMPOELEM_nombre_fichero, v, p);
      case CAMPO_NUM_BALIZAS: x = n; break;
      case CAMPOELEM_memoria:
        x = MemoriaUsada();
        v.numero = x;
        v.texto << (int)x;
        return true;
      default:
        // Relies on these enum values being contiguous: a field inserted between the two limits is
        // sent to the on-road record too.
        if (campo >= CAMPORUTA_timecalc_total && campo <= CAMPORUTA_visited_nodes) {
          if (onroad) return onroad->Retorna_Val_Campo_Global2(campo, v, p);
          return false;
        }
        return TBalizasBase::Retorna_Val_Campo_Global2(campo, v, p);
    }
    v.numero = x;
    Prepara_String_Campo(campo, v, p);
    return true;
  } catch (...) {
    v.texto = "Undef. error in TRuta::Retorna_Val_Campo_Global2";
    return false;
  }
}

bool TRuta::Retorna_Val_Campo_Baliza(int i, TEnumCampo campo, TValCampo& v,
                                     TParamsRetValCampo& p) {
  try {
    v.texto = "";
    v.numero = 0;
    if (!balizas.Existe(i)) return false;
    TBaliza& w = balizas[i];
    switch (campo) {
      case CAMPOGPS_altura:
        // An altitude below -9990 is shown as an empty text rather than as a number, and the call
        // still succeeds.
        if (w.posicion.altura < -9990) return true;
        v.numero = w.posicion.altura;
        break;
      case CAMPOPUNTORUTA_distancia_tramo:
        if (i == 0) return false;
        v.numero = Distancia_entre_wpt(i - 1, i);
        break;
      case CAMPOPUNTORUTA_distancia_acumulada: v.numero = Distancia_hasta_wpt(i); break;
      case CAMPOPUNTORUTA_demora:
        if (i == 0) return false;
        v.numero = Rumbo_Tramo(i);
        break;
      case CAMPOPUNTORUTA_numero:
        v.numero = i + 1;
        v.texto << (i + 1);
        return false;
      case CAMPOPUNTORUTA_nombre:
        v.texto = w.Nombre();
        return true;
      case CAMPOPUNTORUTA_fineza_media: {
        v.numero = 0;
        if (i > 0 && balizas.Existe(i - 1)) {
          int dh = (int)w.posicion.altura - (int)balizas[i - 1].posicion.altura;
          // Length of the arriving leg divided by the height change, negative when descending:
          // 1000 long from 500 down to 400 gives -10. Changes of 1 or less give 0, which avoids a
          // division by zero and huge ratios on flat legs.
          if (std::abs(dh) > 1) v.numero = Distancia_entre_wpt(i - 1, i) / dh;
        }
        break;
      }
      default:
        v.texto = "Internal Error";
        return w.Retorna_Val_Campo_Global2(campo, v, p);
    }
    Prepara_String_Campo(campo, v, p);
    return true;
  } catch (...) {
    v.texto = "Undef. error in TRuta::Retorna_Val_Campo_Baliza";
    return false;
  }
}

bool TRuta::Retorna_Val_Campo_Punto(TEnumCampo campo, int punto, TValCampo& v,
                                    TParamsRetValCampo& p) {
  return Retorna_Val_Campo_Baliza(punto, campo, v, p);
}

bool TRuta::Retorna_Val_Campo_Punto_2(TEnumCampo campo, int i, int d, TValCampo& v,
                                      TParamsRetValCampo& p) {
  // Takes the same sub-index as BuscaTramoPunto: 0 is the waypoint itself, d is polyline point
  // d-1. Polyline points offer only their altitude.
  if (d <= 0) return Retorna_Val_Campo_Baliza(i, campo, v, p);
  v.texto = "";
  v.numero = 0;
  if (campo != CAMPOGPS_altura) return false;
  TPolilineaCoords* l = Polilinea(i);
  if (!l || d - 1 >= l->Numero_Puntos()) return false;
  float h = l->Punto(d - 1).altura;
  if (h >= -9990) v.numero = h;
  Prepara_String_Campo(campo, v, p);
  return true;
}

// Each leg's polyline keeps its own line attributes, so the new colour has to be copied into them
// as well.
void TRuta::SetColor(uint32_t c) {
  color = c;
  for (int i = 0; i < balizas.Numero(); i++)
    if (TPolilineaCoords* l = Polilinea(i)) l->Act_AttrLines().color = c;
}

bool TRuta::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  switch (campo) {
    case CAMPORUTA_color:
      // Goes through a 64-bit integer because converting a negative double straight to an unsigned
      // type is undefined; this way -1 becomes 0xFFFFFFFF.
      SetColor((uint32_t)(int64_t)v.numero);
      break;
    case CAMPORUTA_ancho_linea:
      ancho_linea = (int)v.numero;
      for (int i = 0; i < balizas.Numero(); i++)
        if (TPolilineaCoords* l = Polilinea(i)) l->Act_AttrLines().ancho_pix = ancho_linea;
      break;
    case CAMPORUTA_ancho_metros:
      ancho_metros = (float)v.numero;
      for (int i = 0; i < balizas.Numero(); i++)
        if (TPolilineaCoords* l = Polilinea(i)) l->Act_AttrLines().ancho_metros = ancho_metros;
      break;
    case CAMPORUTA_fai_record: {
      modo_fai = (int)v.numero;
      int n = balizas.Numero();
      // Turning the mode on overwrites the radius of every existing waypoint, 2500 at both ends
      // and 400 in between. Turning it off leaves the radii as they are.
      if (modo_fai != 0)
        for (int i = 0; i < n; i++)
          if (balizas.Existe(i)) balizas[i].radio = (i == 0 || i == n - 1) ? 2500.0f : 400.0f;
      break;
    }
    default:
      return TBalizasBase::Modifica_Campo_Global2(campo, v, error);
  }
  // Reached only by the fields handled here; those passed to the base class return before this
  // point.
  TeModifique(nullptr);
  return true;
}

void TRuta::Obten_Campos_Props(TCampos& campos) {
  const bool dev = Modo_Desarrollador();
  // A route on roads offers just distance and duration, plus the extra fields in developer mode;
  // the drawing and waypoint fields are left out.
  if (onroad) {
    campos.Anyade(CAMPORUTA_distancia);
    campos.Anyade(CAMPOVOL_duracion);
    if (dev) {
      static const int extra[] = {1212, 1213, 1209, 1210, 1211, 1214, 1215,
                                  1216, 1217, 1218, 1221};
      for (int c : extra) campos.Anyade(c);
    }
    return;
  }
  static const int base[] = {1201, 1202, 1803, 1203, 1204, 1205, 119, 121, 122, 123, 124};
  for (int c : base) campos.Anyade(c);
  campos.Anyade(CAMPO_GRUPO_BALIZAS);
  AnyadeSubCampos(campos, CAMPO_GRUPO_BALIZAS);
  if (dev) {
    campos.Anyade(CAMPORUTA_fai_record);
    // Listed only while an FAI mode is active, so the property list depends on modo_fai and has to
    // be obtained again after that field changes.
    if (modo_fai != 0) campos.Anyade(CAMPORUTA_fai_distance);
  }
}
