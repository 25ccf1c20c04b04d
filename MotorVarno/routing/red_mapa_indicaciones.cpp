// Turn instructions: the manoeuvre at each node of a detailed route, roundabouts with their
// exit and direction, multi-node junctions, the removal of waypoints without a manoeuvre, and
// the pictures, voice, distance alerts and arrows of the rest.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_mapa_rutas.h"
#include "MotorVarno/routing/ruta_onroad.h"

namespace {

// Lookups for pictures and voices, shared by the whole file and set through
// Enlaza_Simbolos_Nav_Routing. While one is unset, the step that depends on it is skipped.
TSimbolosNavRouting simbolos_nav;

const double kPiIndicaciones = 3.14159265358979323846;

// Types 0 and 1 count as 0, 4 as 3, 5 and 7 as 6.
int Grupo_Tipo(int t) {
  switch (t) {
    case 0:
    case 1: return 0;
    case 4: return 3;
    case 5:
    case 7: return 6;
    default: return t;
  }
}

vector2D Rumbo_Vector(double rumbo) {
  vector2D v;
  v.Set_Polar(1, rumbo);
  return v;
}

// The sign tells the side: positive is taken as right and negative as left wherever turn symbols
// are chosen.
double Cruz_2D(const vector2D& a, const vector2D& b) { return a.x * b.y - a.y * b.x; }

// These are the values Calcula_Rotondas writes, 504 or 550 plus an exit number from 1 to 8.
bool Es_Entrada_Rotonda_Ind(int s) { return (s >= 505 && s <= 512) || (s >= 551 && s <= 558); }

int Simbolo_Wpt(TRutaRouting& r, int i) { return r.Simbolo_Wpt_Routing(i); }

// The mask names the symbol alone, so the other fields of w, left at their defaults, are not meant
// to be stored.
void Pon_Simbolo(TRutaRouting& r, int i, int s) {
  TDatosWptRouting w;
  w.simbolo = s;
  r.Escribe_Wpt_Routing(i, w, TDatosWptRouting::SIMBOLO);
}

}  // namespace

void Enlaza_Simbolos_Nav_Routing(const TSimbolosNavRouting& s) { simbolos_nav = s; }

void SetNavigationSymbolWpt(TRutaRouting& ruta, int i) {
  if (!simbolos_nav.simbolo) return;
  TDatosWptRouting w;
  if (!ruta.Lee_Wpt_Routing(i, w)) return;
  TStringNomFitx f1, f2;
  if (!simbolos_nav.simbolo(w.simbolo, f1)) return;
  // Both lookups must succeed before anything is written, so a waypoint never receives one picture
  // of a pair. A second symbol of 0 is valid and leaves the second picture empty.
  if (w.simbolo2 != 0 && !simbolos_nav.simbolo(w.simbolo2, f2)) return;
  w.imagen = f1;
  w.imagen2 = f2;
  w.presentacion &= ~(1u << 20);
  ruta.Escribe_Wpt_Routing(i, w, TDatosWptRouting::IMAGENES | TDatosWptRouting::RESET_ICONO | TDatosWptRouting::PRESENTACION);
}

// The figures of one node analysis.
struct Datos_Calculo_Escalares {
  // These three are positions among the node's ways, not node numbers, and -1 means not found.
  int entrada = -1, salida = -1, continuacion = -1;
  bool entrando = false, saliendo = false, salida_cat0 = false, relajado = false;
  int permiso = 3;
  bool importante = false;
  // A non-zero bloqueadas turns a result of no instruction into 2000; otras is counted by
  // obtener_datos_senyalizacion and then again, by angle, in calcular_angulos.
  int otras = 0, bloqueadas = 0, num = 0;
  double r_entrada = 0, r_salida = 0, r_cont = 0;
  vector2D v_entrada, v_salida, v_media;
  bool es_pj = false;
};

// The working record of one node analysis. Its lists and the line its ways are read into are
// kept per thread from one node to the next, so that a route's junctions allocate none again.
struct Datos_Calculo : Datos_Calculo_Escalares {
  std::vector<float> rumbo;
  std::vector<int> tipo, cat;
  std::vector<DString> nombre;
  std::vector<float> ang_entrada;
  float ang_media_salida = 0;  // the way out's angle from the ways' mean (the others' are not read)
  std::vector<vector2D> direccion;  // each way's bearing as a vector
  TPolilineaCoords linea{nullptr};
  // Assigning only the base part resets the figures and leaves the lists with their memory and
  // their old contents. The lists are valid only once obtener_datos_senyalizacion has filled them
  // for the current node.
  void Reinicia() { static_cast<Datos_Calculo_Escalares&>(*this) = Datos_Calculo_Escalares(); }
};

namespace {

// The signed angle in degrees between two vectors already normalised.
bool Angulo_Normalizados(const vector2D& a, const vector2D& b, float& grados) {
  const double c = Cruz_2D(a, b), d = a.x * b.x + a.y * b.y;
  // Written as a negated range so that a NaN fails it too. The caller then gets 0 degrees and
  // false.
  if (!(c >= -1 && c <= 1)) {
    grados = 0;
    return false;
  }
  // The arcsine covers only 0 to 90 degrees, the dot product tells when the angle is wider and the
  // cross product gives the sign. With c = 0.866 and d = -0.5 the arcsine gives 60 and the result
  // is 120.
  double g = std::fabs(std::asin(c)) * 57.295776;
  if (d < 0) g = 180 - g;
  if (c < 0) g = -g;
  grados = (float)g;
  return true;
}

}  // namespace

bool TRedMapaRutas::Calcul_angle_entre_vectors(const vector2D& a0, const vector2D& b0, float& grados) {
  vector2D a = a0, b = b0;
  a.Normalizate();
  b.Normalizate();
  return Angulo_Normalizados(a, b, grados);
}

int TRedMapaRutas::Calcula_Giro_Rotonda(float entrada, float salida, int simbolo) {
  const bool izquierda = simbolo >= 551 && simbolo <= 558;
  // Recovers the exit number from the symbol, so 507 and 553 both mean the third exit.
  const int exit_n = izquierda ? simbolo - 550 : simbolo - 504;
  const vector2D a = Rumbo_Vector(entrada), b = Rumbo_Vector(salida);
  float g = 0;
  Calcul_angle_entre_vectors(a, b, g);
  const double c = Cruz_2D(a, b);
  // Both bearings follow the direction of travel, so 0 is straight through and 180 is back the way
  // it came. The order matters: the way back is tested first, then straight on, and the rest is
  // split by side. An exact reversal at exit 1 has no side and gives 0, which Genera_Indicaciones
  // ignores.
  if (std::fabs(g) > 150 && exit_n >= 2) return izquierda ? 566 : 562;
  if (std::fabs(g) < 45) return izquierda ? 563 : 559;
  if (c > 0) return izquierda ? 564 : 560;
  if (c < 0) return izquierda ? 565 : 561;
  return 0;
}

// Answers 1 when the node needs the full analysis and a final symbol otherwise. The branch that
// reads other nodes never answers 1, and GetAccionEnNodo counts on that to keep using its view of
// the node.
int TRedMapaRutas::comprobar_rotondas_PJs(TNodoMapa3& v, Datos_Calculo&, bool rp, bool ra, bool pjp, bool pja,
                                          int siguiente) {
  if (ra && !rp) {
    const int k = v.nodo->BuscaEnlaceAi(siguiente, v.id, v.num_vecinos);
    const TPuntoCoord p = redes.GetNodoCoords(v.id);
    for (int i = 0; i < v.num_vecinos; i++) {
      // On entering a roundabout, the first other way of category 3 shows which way traffic
      // circulates: the cross product of the bearings to the next node and to that one chooses 501
      // or 550. Without such a way the answer is 501.
      if (i == k || v.vecinos_cat(i) != 3) continue;
      const int otro = redes.vecinos_nodeEx(v, i);
      if (otro == kNodoInalcanzable) continue;
      const double b1 = Demora_Coords(p, redes.GetNodoCoords(siguiente), false);
      const double b2 = Demora_Coords(p, redes.GetNodoCoords(otro), false);
      return Cruz_2D(Rumbo_Vector(b1), Rumbo_Vector(b2)) <= 0 ? 501 : 550;
    }
    return 501;
  }
  // Inside the ring a node with more than one exit becomes 502, which Calcula_Rotondas counts, and
  // any other becomes 403, which it skips.
  if (ra && rp) return v.nodo->Numero_Salidas(v.links) > 1 ? 502 : 403;
  if (rp && !ra) return 504;
  if (pja && !pjp) return 1600;
  if (pjp && !pja) return 1601;
  if (pjp && pja) return 1602;
  return 1;
}

// Gathers the bearings, types, categories and names of the node's ways and returns true when the
// angles are worth studying. The cheap tests come first, since most of the cost is in reading each
// way's geometry and name.
bool TRedMapaRutas::obtener_datos_senyalizacion(TNodoMapa3& v, Datos_Calculo& d, int previo, int siguiente,
                                                int tramo_previo, int tramo_siguiente) {
  const int n = v.num_vecinos;
  d.entrada = previo == -1 ? -1 : v.nodo->BuscaEnlaceAi_tramo(previo, v.id, n, tramo_previo, v.links);
  d.salida = v.nodo->BuscaEnlaceAi_tramo(siguiente, v.id, n, tramo_siguiente, v.links);
  d.continuacion = -1;
  if (d.entrada >= 0 && d.salida >= 0) {
    const int ce = v.vecinos_cat(d.entrada), cs = v.vecinos_cat(d.salida);
    const bool e26 = ce == 2 || ce == 6, s26 = cs == 2 || cs == 6;
    d.entrando = s26 && !e26;
    d.saliendo = e26 && !s26;
    // Permissions are looked up only for the first 8 ways; a pair beyond that keeps 3, and the
    // loops below treat such ways as open.
    d.permiso = d.entrada < 8 && d.salida < 8 ? v.nodo->GetPermisos(d.entrada, d.salida) : 3;
    d.salida_cat0 = cs == 0;
    if (cs != 0 && d.permiso == 2) return false;
    if (d.entrando) return false;
  }
  if (d.entrada < 0 || d.salida < 0) return false;
  // No other way out to tell apart (a bend, a way on past blocked ones): nothing to announce,
  // so the ways' bearings and names are not read.
  bool otra = false;
  int bloqueadas = 0;
  for (int i = 0; i < n && !otra; i++) {
    if (i == d.entrada || i == d.salida) continue;
    if (!d.relajado && v.vecinos_speed(i) == 0) {
      bloqueadas++;
      continue;
    }
    if (d.entrada < 8 && i < 8 && v.nodo->GetPermisos(d.entrada, i) == 0 && !d.relajado) continue;
    otra = true;
  }
  if (!otra) {
    // This count is added only when leaving here. If another way is found it is dropped, because
    // the later loop counts the blocked ways again and they would be counted twice.
    d.bloqueadas += bloqueadas;
    return false;
  }
  d.rumbo.assign((size_t)n, 0);
  d.tipo.assign((size_t)n, 0);
  d.cat.assign((size_t)n, 0);
  // Every name empty, the empty ones left as they are.
  d.nombre.resize((size_t)n);
  for (DString& x : d.nombre)
    if (x.strlen() > 0) x = DString();
  // The node's position, read with the first way that needs it, serves the others.
  TPuntoCoord desde;
  bool con_desde = false;
  for (int i = 0; i < n; i++) {
    const int otro = redes.vecinos_nodeEx(v, i);
    if (otro == kNodoInalcanzable) continue;
    float r = 0;
    int t = 0;
    if (!con_desde && v.nodo && v.red) {
      desde = Coords_Nodo(v.id);
      con_desde = true;
    }
    // The neighbour's position too, as the path's own nodes were read already.
    const TPuntoCoord hasta = con_desde ? Coords_Nodo(otro) : TPuntoCoord();
    redes.vecinos_rumbo_nom(v, i, r, d.nombre[(size_t)i], t, d.linea, con_desde ? &desde : nullptr,
                            con_desde ? &hasta : nullptr);
    d.rumbo[(size_t)i] = r;
    d.tipo[(size_t)i] = t;
    d.cat[(size_t)i] = v.vecinos_cat(i);
  }
  if (d.entrada < 0 || d.salida < 0) return false;
  const int te = d.tipo[(size_t)d.entrada], ts = d.tipo[(size_t)d.salida];
  const int ce = d.cat[(size_t)d.entrada], cs = d.cat[(size_t)d.salida];
  for (int i = 0; i < n; i++) {
    if (i == d.entrada || i == d.salida) continue;
    if (!d.relajado && v.vecinos_speed(i) == 0) {
      d.bloqueadas++;
      continue;
    }
    if (d.entrada < 8 && i < 8) {
      const int p = v.nodo->GetPermisos(d.entrada, i);
      if (p == 0 && !d.relajado) continue;
      // A permission of 2 from the way in marks that way as the natural continuation, ahead of the
      // name comparison, which runs only if none was found here.
      if (p == 2) d.continuacion = i;
    }
    d.otras++;
    if ((te == 0 && ce == 0) || (ts == 0 && cs == 0) || (d.tipo[(size_t)i] < 2 && ts < 2 && d.cat[(size_t)i] != 0))
      d.importante = true;
  }
  if (d.otras == 0) return false;
  const DString& ne = d.nombre[(size_t)d.entrada];
  // Looks for the road that carries on under the same name, in a type group not above that of the
  // way in. A single match is taken; with several there is no continuation, except at a pseudo
  // node, where the way out is preferred if it matches.
  if (d.continuacion < 0 && ne.strlen() > 0 && !d.importante && d.permiso > 1) {
    int cuenta = 0, elegida = -1, pj_salida = -1;
    for (int i = 0; i < n; i++) {
      if (i == d.entrada) continue;
      if (std::strcmp(d.nombre[(size_t)i].c_str(), ne.c_str()) != 0 || Grupo_Tipo(d.tipo[(size_t)i]) > Grupo_Tipo(te)) continue;
      cuenta++;
      elegida = i;
      if (i == d.salida && pj_salida < 0) pj_salida = i;
    }
    if (d.es_pj && pj_salida >= 0)
      d.continuacion = pj_salida;
    else if (cuenta == 1)
      d.continuacion = elegida;
    // Both bearings point away from the node, so a straight road has them pi apart. Bearings 0.2
    // and 3.2 give 0.14 and pass; 0 and 1.57 give 1.57, over 45 degrees, and the continuation is
    // dropped.
    const double dif = std::fabs(std::fabs((double)d.rumbo[(size_t)d.entrada] - d.rumbo[(size_t)d.salida]) - kPiIndicaciones);
    if (dif > 0.7853982) d.continuacion = -1;
    const DString& ns = d.nombre[(size_t)d.salida];
    // With both names known and types below 2, a change of name is what makes the node important.
    if (ne.strlen() > 0 && ns.strlen() > 0 && te < 2 && ts < 2)
      d.importante = std::strcmp(ne.c_str(), ns.c_str()) != 0;
  }
  if (d.salida_cat0) return true;
  // Following the continuation needs no instruction, so false ends the analysis. A way out of
  // category 0 is studied in any case.
  return d.continuacion != d.salida;
}

// Works out the turn angle of each way against the direction of travel and the mean direction of
// the open ways. It needs the lists filled by obtener_datos_senyalizacion and returns 1 when there
// is a real alternative and the way out is not dead ahead.
int TRedMapaRutas::calcular_angulos(TNodoMapa3& v, Datos_Calculo& d) {
  if (d.entrada < 0 || d.salida < 0) return 0;
  const int n = v.num_vecinos;
  d.r_entrada = d.rumbo[(size_t)d.entrada];
  d.r_salida = d.rumbo[(size_t)d.salida];
  // The way in's bearing points back along the road just travelled, and adding pi turns it into
  // the heading on arrival.
  d.v_entrada = Rumbo_Vector(d.r_entrada + kPiIndicaciones);
  auto Usable = [&](int i) {
    if (!d.relajado && v.vecinos_speed(i) == 0) return false;
    if (d.relajado || i >= 8 || d.entrada >= 8) return true;
    return v.nodo->GetPermisos(d.entrada, i) != 0;
  };
  // Each way's vector once, for the sum and for both angles.
  d.direccion.resize((size_t)n);
  for (int i = 0; i < n; i++) d.direccion[(size_t)i] = Rumbo_Vector(d.rumbo[(size_t)i]);
  d.v_salida = d.direccion[(size_t)d.salida];
  vector2D suma(0, 0);
  for (int i = 0; i < n; i++) {
    if (i == d.entrada || !Usable(i)) continue;
    const vector2D& u = d.direccion[(size_t)i];
    suma.x += u.x;
    suma.y += u.y;
  }
  float g = 0;
  // A mean that points backwards is reversed, so that the side of the way out is judged looking
  // forwards. If the vectors cancel out, the heading takes its place.
  if (suma.norma2() > 0 && Calcul_angle_entre_vectors(d.v_entrada, suma, g) && std::fabs(g) > 90) {
    suma.x = -suma.x;
    suma.y = -suma.y;
  }
  if (suma.norma2() > 0) suma.Normalizate();
  else suma = d.v_entrada;
  d.v_media = suma;
  d.ang_entrada.assign((size_t)n, 0);
  // Normalised once here rather than in each angle, to the same figures. The way in's own
  // angle is read only when it is also the way out.
  vector2D media = d.v_media, entrada = d.v_entrada;
  media.Normalizate();
  entrada.Normalizate();
  for (int i = 0; i < n; i++) {
    if (i == d.entrada && i != d.salida) continue;
    vector2D u = d.direccion[(size_t)i];
    u.Normalizate();
    if (i == d.salida) Angulo_Normalizados(media, u, d.ang_media_salida);
    Angulo_Normalizados(entrada, u, d.ang_entrada[(size_t)i]);
  }
  const float fs = d.ang_entrada[(size_t)d.salida];
  int cuenta = 0;
  for (int i = 0; i < n; i++) {
    if (i == d.entrada || i == d.salida || !Usable(i)) continue;
    // An alternative counts if it lies within 90 degrees of the heading, or whatever its angle
    // once the way out turns 30 degrees or more.
    if (std::fabs(d.ang_entrada[(size_t)i]) < 90 || std::fabs(fs) >= 30) cuenta++;
  }
  d.otras = cuenta;
  if (cuenta > 0 && d.entrada != d.salida && fs != 0) {
    // With a turn of 75 degrees or more the alternatives also count as blocked, so that
    // GetAccionEnNodo answers 2000 rather than 0 if tratar_alternativas finds nothing to say.
    if (std::fabs(fs) >= 75) d.bloqueadas += cuenta;
    return 1;
  }
  return 0;
}

// Picks the turn symbol, or 0 for silence, from f, the turn against the heading, and m, the way
// out's distance from the mean direction. It relies on the angles and the count left by
// calcular_angulos.
int TRedMapaRutas::tratar_alternativas(TNodoMapa3& v, Datos_Calculo& d) {
  if (d.otras == 0) return 0;
  const int n = v.num_vecinos;
  const int te = d.tipo[(size_t)d.entrada], ts = d.tipo[(size_t)d.salida];
  if (!d.importante && d.entrada != d.salida && Grupo_Tipo(te) <= Grupo_Tipo(ts) && !d.relajado) {
    bool todas = true;
    for (int i = 0; i < n && todas; i++) {
      if (i == d.entrada || i == d.salida || v.vecinos_speed(i) == 0) continue;
      // A higher group number is a lesser road here. If every open alternative is lesser than the
      // way out, staying on it goes unannounced, unless the way out is of category 0 and some
      // alternative has a type of 6 or less.
      if (Grupo_Tipo(d.tipo[(size_t)i]) <= Grupo_Tipo(ts)) todas = false;
      if (d.salida_cat0 && d.tipo[(size_t)i] <= 6) todas = false;
    }
    if (todas) return 0;
  }
  // With one alternative the side is judged from the mean, so that at a fork the left branch reads
  // as left even if both bend right. With several it is judged from the heading.
  vector2D a = d.otras == 1 ? d.v_media : d.v_entrada, b = d.v_salida;
  const float f = std::fabs(d.ang_entrada[(size_t)d.salida]);
  const float m = std::fabs(d.ang_media_salida);
  // Captures a by reference, so replacing it with the heading further down changes the side this
  // returns.
  auto Derecha = [&] { return Cruz_2D(a, b) > 0; };
  auto Paso6 = [&]() -> int {
    const bool s = Derecha();
    // Type 0 with a gentle turn uses 704 and 705. Otherwise the angle chooses the symbol: 30
    // degrees to the right gives 200 and 55 gives 201.
    if (ts == 0 && f < 40) return s ? 704 : 705;
    if ((f < 8 && d.es_pj) || (f < 2 && m > 20)) return 0;
    if (d.saliendo || f < 40) return s ? 200 : 301;
    return s ? 201 : 302;
  };
  if (d.saliendo) {
    if (ts != 0) return Derecha() ? 701 : 702;
    return Paso6();
  }
  if (d.importante) return Paso6();
  if (d.otras > 1) {
    if (f < 20) {
      bool cerca = false;
      // A nearly straight way out among several is silent unless another way lies within 45
      // degrees of the heading and could be mistaken for it.
      for (int i = 0; i < n; i++)
        if (i != d.entrada && i != d.salida && std::fabs(d.ang_entrada[(size_t)i]) < 45) cerca = true;
      if (!cerca) return 0;
    }
    const bool s = Derecha();
    if (f >= 120) return s ? 202 : 303;
    if (f >= 40) return s ? 201 : 302;
    return s ? 200 : 301;
  }
  // When the mean comes from just the two ways out, m is half the angle between them, so below 10
  // they part by less than 20 degrees. Such a pair is always announced, however straight the way
  // out is.
  if (m < 10) {
    const bool s = Derecha();
    if (s) return ts == 0 ? 704 : 200;
    return ts == 0 ? 705 : 301;
  }
  // Ways out that part almost in opposite directions give a mean that says little about the side,
  // so the heading is used instead.
  if (m > 75) {
    if (f < 20) return 0;
    a = d.v_entrada;
  }
  const bool s = Derecha();
  if (f < 10) return 0;
  if (f < 40) return s ? 200 : 301;
  if (f >= 120) return s ? 202 : 303;
  return s ? 201 : 302;
}

// Runs the analysis in order: junction checks, data, angles, symbol. Each stage can end it early.
// The view is handed back through vista only while it is current, and stays empty when a junction
// check decides the symbol.
int TRedMapaRutas::GetAccionEnNodo(int nodo, int previo, int siguiente, int tramo_previo, int tramo_siguiente,
                                   bool rp, bool ra, bool pjp, bool pja, TNodoMapa3* vista) {
  thread_local Datos_Calculo reserva;
  Datos_Calculo& d = reserva;
  d.Reinicia();
  d.relajado = (flags_perfil & 8) != 0;
  d.es_pj = nodo == kIdPseudoPJ;
  if (vista) *vista = TNodoMapa3();
  TNodoMapa3 v;
  redes.GetNodo3(nodo, v);
  if (!v.nodo) return 0;
  d.num = v.num_vecinos;
  const int c = comprobar_rotondas_PJs(v, d, rp, ra, pjp, pja, siguiente);
  if (c != 1) return c;
  // Neither the junction checks that answer 1 nor the angles read another cell: the view
  // stays current.
  if (d.num < 3) {
    if (vista) *vista = v;
    return 0;
  }
  // Distinguishes a node with blocked ways, 2000, from a plain one, 0.
  // Elimina_Balizas_Innecesarias later decides from the line's shape whether a 2000 is kept as a
  // turn.
  auto Nada = [&] { return d.bloqueadas >= 1 ? 2000 : 0; };
  if (!obtener_datos_senyalizacion(v, d, previo, siguiente, tramo_previo, tramo_siguiente)) return Nada();
  // The neighbours' geometry may have moved the node's cell on.
  redes.GetNodo3(nodo, v);
  if (!v.nodo) return 0;
  if (vista) *vista = v;
  if (!calcular_angulos(v, d)) return Nada();
  const int r = tratar_alternativas(v, d);
  return r ? r : Nada();
}

// ---- route passes

void TRedMapaRutas::Calcula_Rotondas(TRutaRouting& ruta, int desde, int hasta) {
  const int n = ruta.Num_Wpts_Routing();
  hasta = std::min(hasta, n - 1);
  for (int k = std::max(0, desde); k <= hasta; k++) {
    const int s = Simbolo_Wpt(ruta, k);
    if (s != 501 && s != 550) continue;
    int cuenta = 0;
    for (int j = k + 1; j <= hasta; j++) {
      const int t = Simbolo_Wpt(ruta, j);
      if (t == 403) continue;
      if (t != 502 && t != 504) break;
      cuenta++;
    }
    // The symbols reach only eight exits; with none or more than eight the entry keeps its general
    // symbol.
    if (cuenta >= 1 && cuenta <= 8) Pon_Simbolo(ruta, k, (s == 550 ? 550 : 504) + cuenta);
  }
}

// Treats the nodes from a 1600 to the next 1601 as one: it builds a pseudo node for the pair and
// asks GetAccionEnNodo for the turn across it. The result goes on the first waypoint, and the scan
// resumes after the second.
void TRedMapaRutas::Calcula_PJs(TRutaRouting& ruta, int desde, int hasta) {
  TRutaOnRoad* camino = ruta.On_Road_Routing();
  const int n = ruta.Num_Wpts_Routing();
  hasta = std::min(hasta, n - 1);
  const bool flechas = Config.tiempo_real.DrawOnRoadRouteArrows.Get();
  for (int k = std::max(0, desde); k <= hasta; k++) {
    if (Simbolo_Wpt(ruta, k) != 1600) continue;
    int j = -1;
    for (int q = k + 1; q <= hasta; q++)
      if (Simbolo_Wpt(ruta, q) == 1601) {
        j = q;
        break;
      }
    if (j < 0 || !camino || !camino->Existe(k) || !camino->Existe(j)) continue;
    const int despues = camino->Existe(j + 1) ? (*camino)[j + 1].node : -1;
    const int pj = redes.CreaPseudoNodoPJ((*camino)[k].node, despues, (*camino)[j].node);
    int s = GetAccionEnNodo(pj, (*camino)[k].aux_id, despues, -1, -1, false, false, false, false);
    if (flechas && s != 0) {
      // The 10000 added to both ends tells the later passes that they are a pair: 201 becomes
      // 10201 and 1601 becomes 11601, which Elimina_Balizas_Innecesarias does not drop as it would
      // a plain 1601. Genera_Indicaciones takes the offset off again.
      s += 10000;
      Pon_Simbolo(ruta, j, Simbolo_Wpt(ruta, j) + 10000);
    }
    Pon_Simbolo(ruta, k, s);
    k = j;
  }
}

void TRedMapaRutas::Elimina_Balizas_Innecesarias(TRutaRouting& ruta, int desde, int& hasta) {
  // Goes backwards so that a removal shifts only waypoints already handled. The first waypoint and
  // the one at hasta are never candidates, and hasta is lowered with each removal so that the
  // caller's range stays right.
  for (int k = hasta - 1; k >= std::max(desde, 1); k--) {
    const int n = ruta.Num_Wpts_Routing();
    if (k >= n) continue;
    const int s = Simbolo_Wpt(ruta, k);
    bool quitar = s == 0 || s == 403 || s == 502 || s == 1600 || s == 1601 || s == 1602;
    if (s == 2000 || s == 12000) {
      if (k == n - 1) {
        quitar = true;
      } else {
        TPolilineaCoords* llega = ruta.Polilinea_Routing(k - 1);
        TPolilineaCoords* sale = ruta.Polilinea_Routing(k);
        // Compares the bearing at the end of the arriving leg with that at the start of the
        // leaving one. Below 40 degrees the blocked junction feels like a bend and the waypoint
        // goes; otherwise it becomes a plain turn, 201 or 302.
        const float r1 = llega ? llega->RumboPunto(1, 20) : 0, r2 = sale ? sale->RumboPunto(0, 20) : 0;
        float g = 0;
        Calcul_angle_entre_vectors(Rumbo_Vector(r1), Rumbo_Vector(r2), g);
        if (std::fabs(g) < 40) {
          quitar = true;
        } else if (s == 12000 && k + 1 < n && Es_Entrada_Rotonda_Ind(Simbolo_Wpt(ruta, k + 1))) {
          // A paired junction less than 30 m before a roundabout entry is dropped, since the
          // roundabout's own instruction follows at once.
          TDatosWptRouting w1, w2;
          ruta.Lee_Wpt_Routing(k, w1);
          ruta.Lee_Wpt_Routing(k + 1, w2);
          if (Distancia(w1.posicion, w2.posicion, DIST_RAPIDA) < 30) quitar = true;
        }
        if (!quitar) Pon_Simbolo(ruta, k, Cruz_2D(Rumbo_Vector(r1), Rumbo_Vector(r2)) > 0 ? 201 : 302);
      }
    }
    if (!quitar || !ruta.Elimina_Fusionando_Routing(k)) continue;
    hasta--;
    // After the removal the next waypoint has moved down to k. If it is the other half of the pair
    // it must go too, as an 11601 has no meaning alone.
    if (s == 12000 && k < ruta.Num_Wpts_Routing() - 1 && Simbolo_Wpt(ruta, k) == 11601 && ruta.Elimina_Fusionando_Routing(k)) hasta--;
  }
}

namespace {

// The head of an arrow at its last point, along the bearing of its last segment, its points
// stepped on the grid of the tip's UTM zone.
void Cabeza_Flecha(TPolilineaCoords& f) {
  const int n = f.Numero_Puntos();
  if (n < 2) return;
  const TPuntoCoord p = f.Punto(n - 1);
  const double g = 140 * kPiIndicaciones / 180;
  const double largos[4] = {14.424, 8, 14.424, -8};
  TPuntoCoord q[4];
  TPuntoGrados t, a;
  p.A_Grados(t, -1);
  f.Punto(n - 2).A_Grados(a, -1);
  TPasoUTM paso;
  if (Paso_UTM_Local(t, paso)) {
    // The steps taken on the ground at the tip (projecting the tip and the four points back,
    // as before, gave the same points to a millimetre for nine times the work). The last
    // segment, a few metres, takes its bearing in the same plane.
    const double de = std::remainder(t.x - a.x, 360.0) * paso.metros_lon, dn = (t.y - a.y) * paso.metros_lat;
    // For a segment of no length atan2 would answer 0, so the bearing is left to Demora_Grados.
    const double b = de == 0 && dn == 0 ? Demora_Grados(a, t, false) : std::atan2(de, dn);
    const double rumbos[4] = {b + g, b, b - g, b};
    double seno = 0, coseno = 0;
    for (int k = 0; k < 4; k++) {
      // The lengths and bearings belong to the grid. Adding the convergence and dividing by the
      // scale factor turns them into steps on the ground.
      const double r = rumbos[k] + paso.convergencia, d = largos[k] / paso.k;
      // The last point goes back along the second one's bearing.
      if (k != 3) {
        seno = std::sin(r);
        coseno = std::cos(r);
      }
      q[k].lon = TPuntoCoord::Codifica(t.x + d * seno / paso.metros_lon);
      q[k].lat = TPuntoCoord::Codifica(t.y + d * coseno / paso.metros_lat);
      q[k].altura = p.altura;
    }
  } else {
    const double b = Demora_Grados(a, t, false);
    const double rumbos[4] = {b + g, b, b - g, b};
    for (int k = 0; k < 4; k++) {
      Calcula_Punto_con_Rumbo_y_Dist(p, q[k], rumbos[k], largos[k]);
    }
  }
  for (const TPuntoCoord& x : q) f.Anyade_Punto(x);
  f.Anyade_Punto(q[0]);
}

}  // namespace

// Runs two passes: the first builds the arrows, merges those that meet and may remove waypoints;
// the second sets alerts, pictures and voices on the waypoints that remain. It needs the symbols
// already numbered and cleaned up by the passes above.
void TRedMapaRutas::Genera_Indicaciones(TRutaRouting& ruta, int desde, int& hasta) {
  TRutaOnRoad* camino = ruta.On_Road_Routing();
  if (!camino) return;
  desde = std::max(0, desde);
  if (Config.tiempo_real.DrawOnRoadRouteArrows.Get()) {
    float rumbo_salida = 0;
    int salida = -1;
    // Goes backwards because an arrow may absorb the one after it, which must exist by then, and
    // because a roundabout's exit has to be seen before its entry.
    for (int k = std::min(hasta, ruta.Num_Wpts_Routing() - 1); k >= std::max(desde, 1); k--) {
      if (!camino->Existe(k)) continue;
      TPuntRutaOnRoad& p = (*camino)[k];
      // Joins the next waypoint's arrow to this one when Anyade_Flecha accepts it. The absorbed
      // one loses its arrow and gets valid = 99, so that it is not built again, and if it was the
      // 1601 closing a junction its waypoint is removed too.
      auto Fusiona_Siguiente = [&] {
        if (!p.attached || !camino->Existe(k + 1)) return;
        TPuntRutaOnRoad& q = (*camino)[k + 1];
        if (!q.attached || !p.attached->Anyade_Flecha(q.attached, 5)) return;
        q.SetAttached(nullptr);
        q.valid = 99;
        if (k + 1 < ruta.Num_Wpts_Routing() && Simbolo_Wpt(ruta, k + 1) == 1601 && ruta.Elimina_Fusionando_Routing(k + 1))
          hasta--;
      };
      // An arrow from an earlier run is kept as it is and only tried for merging.
      if (p.attached) {
        Fusiona_Siguiente();
        continue;
      }
      if (p.valid == 99) continue;
      int s = Simbolo_Wpt(ruta, k);
      TPolilineaCoords* llega = ruta.Polilinea_Routing(k - 1);
      TPolilineaCoords* sale = ruta.Polilinea_Routing(k);
      if (s == 0 || !llega || !sale || llega->Numero_Puntos() < 2 || sale->Numero_Puntos() < 2) continue;
      const int sig = k + 1 < ruta.Num_Wpts_Routing() ? Simbolo_Wpt(ruta, k + 1) : -1;
      if (sig == 1 && s < 10000 && s != 504) continue;
      float antes = 30, despues = 30;
      if (Es_Entrada_Rotonda_Ind(s)) {
        if (salida >= 0) {
          // The exit's bearing, saved when its 504 was passed, and the arrival bearing give the
          // overall turn. It is stored as the second symbol of both entry and exit.
          const int g = Calcula_Giro_Rotonda(llega->RumboPunto(1, 60), rumbo_salida, s);
          if (g > 0) {
            TDatosWptRouting w;
            w.simbolo2 = g;
            ruta.Escribe_Wpt_Routing(k, w, TDatosWptRouting::SIMBOLO2);
            SetNavigationSymbolWpt(ruta, k);
            TDatosWptRouting wk;
            // Read again because SetNavigationSymbolWpt has just stored the pictures in the
            // waypoint, and the exit gets copies of them.
            ruta.Lee_Wpt_Routing(k, wk);
            TDatosWptRouting we;
            we.simbolo2 = g;
            we.imagen = wk.imagen;
            we.imagen2 = wk.imagen2;
            ruta.Escribe_Wpt_Routing(salida, we, TDatosWptRouting::SIMBOLO2 | TDatosWptRouting::IMAGENES);
          }
        }
        // Forgets the exit once an entry is reached, so that an earlier roundabout cannot pair
        // with it.
        salida = -1;
        // The arrow covers the whole leg up to the next waypoint. The exit's arrow in turn starts
        // right at its waypoint, with antes = 0, so the two meet and can be merged.
        despues = (float)sale->Calcula_Longitud();
      } else if (s == 504) {
        rumbo_salida = sale->RumboPunto(0, 60);
        salida = k;
        antes = 0;
      } else if (s >= 10000) {
        // Takes off the pair offset, so 10201 is stored as 201. The first of the pair draws its
        // whole leg and the closing 1601 starts at its waypoint, so that their arrows join.
        s -= 10000;
        Pon_Simbolo(ruta, k, s);
        if (s == 1601)
          antes = 0;
        else
          despues = (float)sale->Calcula_Longitud();
      }
      TPolilineaCoords* f = new TPolilineaCoords(nullptr);
      // The arrow is the end of the arriving leg followed by the start of the leaving one. The
      // head comes after both, since it takes its bearing from the last segment, and the
      // rectangles come last so that they cover it.
      llega->CopiaFinalA(*f, antes);
      sale->CopiaTramoA(*f, 0, despues, true);
      f->Act_AttrLines().color = 0x0090EE90u;
      Cabeza_Flecha(*f);
      f->Crea_Rects();
      p.SetAttached(f);
      p.valid = 1;
      Fusiona_Siguiente();
    }
  }
  // Distance alerts, pictures and voices.
  const int n = ruta.Num_Wpts_Routing();
  TDatosWptRouting radio;
  radio.radio = 0.001f;
  for (int k = desde; k <= std::min(hasta, n - 1); k++) {
    // The waypoint's texts are read only when a voice is looked up.
    TPuntoCoord existe;
    if (!ruta.Posicion_Wpt_Routing(k, existe)) continue;
    // A distance of -1 marks an alert that is not used. The values reach the route only together
    // with a voice.
    float dist[3] = {-1, -1, -1};
    bool flag[3] = {false, false, false};
    if (k == 0) {
      if (ruta.Simbolo_Wpt_Routing(k) != 401) dist[2] = 60, flag[2] = true;
    } else {
      const bool rapida = camino->Existe(k - 1) && (*camino)[k - 1].fast;
      const float cerca = rapida ? 100.0f : 60.0f;
      const double d = ruta.Distancia_Entre_Routing(k - 1, k);
      int r = (int)d;
      // Distances over 100 are rounded down to hundreds, so a leg of 437 alerts at 400 and at the
      // near distance, and one of 650 at 600, 300 and the near distance. A leg shorter than the
      // near distance uses its own length, 40 for one of 40.
      if (r > 100) r -= r % 100;
      if (d > 800) {
        dist[0] = 800, dist[1] = 300, flag[1] = true, dist[2] = cerca;
      } else if (d > 500) {
        dist[0] = (float)r, dist[1] = 300, flag[1] = true, dist[2] = cerca;
      } else if (d > 300) {
        dist[0] = (float)r, flag[0] = true, dist[2] = cerca;
      } else if (d > cerca) {
        dist[2] = cerca, flag[2] = true;
      } else {
        dist[2] = (float)r, flag[2] = true;
      }
    }
    SetNavigationSymbolWpt(ruta, k);
    if (simbolos_nav.voz) {
      TDatosWptRouting w;
      TStringNomFitx voz;
      ruta.Lee_Wpt_Routing(k, w);
      // A waypoint that already has attachments keeps them and gets no voice.
      if (!w.adjuntos && simbolos_nav.voz(w.simbolo, voz)) ruta.Anyade_Voz_Routing(k, voz, dist, flag);
    }
    ruta.Escribe_Wpt_Routing(k, radio, TDatosWptRouting::RADIO);
  }
}
