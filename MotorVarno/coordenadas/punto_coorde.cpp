/*
 * Turns a point that carries its own coordinate system into degrees, UTM or another projection,
 * moves it between datums, and orders two points. Degrees are the hub: A_Grados reads xy according
 * to tipo, and Set_Tipo_Coords and Convierte_Datum build on it. Kinds other than 0 and 1 go
 * through the projector that Proyector_Tipo gives for them. The comparisons and extremes first
 * bring both points into one system, since raw values of different kinds cannot be compared.
 */
#include "MotorVarno/coordenadas/punto_coorde.h"

#include <algorithm>
#include <cmath>

#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/proyector.h"

static int Datum_Interno() { return Datums.Numero() ? Datums.Indice_Interno() : 0; }

// The test depends on tipo. Degrees count as set inside |x| < 190 and |y| < 100, so (0, 0) is a
// position there; in any other system (0, 0) to within 0.001 means unset.
bool TPuntoCoordE::Rellenado() const {
  if (tipo == 1) return std::fabs(xy.x) < 190 && std::fabs(xy.y) < 100;
  return std::fabs(xy.x) > 0.001 || std::fabs(xy.y) > 0.001;
}

// The subtraction is done in double and only the difference is narrowed to float, so large
// northings keep their precision. In degrees of latitude 1e-7 is about 1 cm on the ground. altura
// and zona take no part.
bool TPuntoCoordE::operator==(const TPuntoCoordE& o) const {
  if (tipo != o.tipo) return false;
  float dx = (float)(xy.x - o.xy.x), dy = (float)(xy.y - o.xy.y);
  return std::fabs(dx) <= 1e-7f && std::fabs(dy) <= 1e-7f;
}

TPuntoCoordE& TPuntoCoordE::operator=(const TPuntoCoord& p) {
  tipo = 1;
  xy.x = p.Lon();
  xy.y = p.Lat();
  altura = p.altura;
  return *this;
}

TPuntoCoordE& TPuntoCoordE::operator=(const TPuntoGrados& g) {
  tipo = 1;
  xy.x = g.x;
  xy.y = g.y;
  altura = g.altura;
  return *this;
}

TPuntoCoordE& TPuntoCoordE::operator=(const TPuntoUTM& u) {
  tipo = 0;
  xy.x = u.x;
  xy.y = u.y;
  zona = u.zona;
  altura = u.altura;
  return *this;
}

void TPuntoCoordE::Asegura_LimitesY() {
  if (tipo == 1) {
    if (xy.y < -90) xy.y = -90;
    if (xy.y > 90) xy.y = 90;
  } else if (tipo == 0) {
    if (xy.y > 9886785) xy.y = 9886784;
    if (xy.y < -9886785) xy.y = -9886784;
  }
}

void TPuntoCoordE::Asegura_LimitesX() {
  if (tipo == 1) {
    if (xy.x < -180) xy.x = -180;
    if (xy.x > 180) xy.x = 180;
  } else if (tipo == 0) {
    if (zona.numero < 0) {
      zona.numero = 1;
      xy.x = 250000;
    } else if (zona.numero >= 61) {
      zona.numero = 60;
      xy.x = 750000;
    }
  }
}

bool TPuntoCoordE::A_Grados(TPuntoGrados& g, int datum) const {
  if (tipo == 1) {
    g.x = xy.x;
    g.y = xy.y;
    g.altura = altura;
    return true;
  }
  if (tipo == 0) {
    TPuntoUTM u;
    u.x = xy.x;
    u.y = xy.y;
    u.zona = zona;
    u.altura = altura;
    DString error;
    // The same datum goes in as source and target, so it only selects the ellipsoid and no datum
    // shift happens.
    return UTM_a_Grados(u, g, datum, datum, error);
  }
  TProyector* p = Proyector_Tipo(tipo);
  if (!p) return false;
  if (!p->Proyeccion_a_Grados(vector3D(xy.x, xy.y, -1), g, datum)) return false;
  g.altura = altura;
  return true;
}

bool TPuntoCoordE::A_UTM(TPuntoUTM& u, int datum) const {
  if (tipo == 0) {
    u.x = xy.x;
    u.y = xy.y;
    u.zona = zona;
    u.altura = altura;
    return true;
  }
  TPuntoGrados g;
  A_Grados(g, datum);
  DString error;
  // With a null zone the position picks it: longitude 2, latitude 41 gives zone 31.
  Grados_a_UTM(g, u, datum, datum, error, nullptr);
  u.altura = altura;
  return true;
}

TPuntoCoord TPuntoCoordE::coord(int datum) const {
  TPuntoCoord p;
  if (tipo == 1) {
    p.lon = TPuntoCoord::Codifica(xy.x);
    p.lat = TPuntoCoord::Codifica(xy.y);
  } else {
    TPuntoCoordE c(*this);
    c.Set_Tipo_Coords(1, true, datum);
    p.lon = TPuntoCoord::Codifica(c.xy.x);
    p.lat = TPuntoCoord::Codifica(c.xy.y);
  }
  p.altura = altura;
  return p;
}

bool TPuntoCoordE::Set_Tipo_Coords(int nuevo, bool convertir, int datum) {
  // Without convertir only the label changes; xy keeps its numbers, and the caller must see that
  // they suit the new system.
  if (!convertir || nuevo == tipo) {
    tipo = (int8_t)nuevo;
    return true;
  }
  TPuntoGrados g;
  if (!A_Grados(g, datum)) return false;
  if (nuevo == 0) {
    TPuntoUTM u;
    A_UTM(u, datum);
    xy.x = u.x;
    xy.y = u.y;
    zona = u.zona;
  } else if (nuevo == 1) {
    xy.x = g.x;
    xy.y = g.y;
  } else {
    // A kind without a projector ends at (0, 0), which Rellenado reports as unset, and the call
    // still returns true.
    xy.x = 0;
    xy.y = 0;
    TProyector* p = Proyector_Tipo(nuevo);
    if (p) {
      vector3D v(0, 0, 0);
      if (!p->Grados_a_Proyeccion(g, v, datum)) return false;
      xy.x = v.x;
      xy.y = v.y;
    }
  }
  // Set last, because A_Grados and A_UTM above read xy through the old tipo.
  tipo = (int8_t)nuevo;
  return true;
}

void TPuntoCoordE::Set_Zona_UTM(const TZona& z, bool convertir) {
  if (!convertir) {
    zona = z;
    return;
  }
  // Storing the result through the UTM assignment makes tipo 0 whatever it was before. If the zone
  // number already matches, the point keeps its own letter.
  TPuntoUTM u;
  A_UTM(u, -1);
  u.Set_Zona_UTM(z);
  *this = u;
}

void TPuntoCoordE::Convierte_Datum(int desde, int hasta) {
  if (desde == -1) desde = Datum_Interno();
  if (hasta == -1) hasta = Datum_Interno();
  if (desde == hasta) return;
  // Saved because assigning degrees below sets tipo to 1. On the way back to UTM the zone is
  // chosen again from the shifted position, so a point near a zone edge may change zone.
  int tipo_antes = tipo;
  TPuntoGrados g;
  // The point is not written until both steps have succeeded, so a failure, or a latitude beyond
  // 89.9, leaves it as it was.
  if (!A_Grados(g, desde) || std::fabs(g.y) > 89.9) return;
  DString error;
  if (!Transforma_Grados_Datum(g, desde, hasta, error)) return;
  *this = g;
  Set_Tipo_Coords(tipo_antes, true, hasta);
}

static int Signo(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// When the comparison runs in UTM the zone number decides before the easting: zone 30 with x =
// 700000 comes before zone 31 with x = 300000.
int Compara_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  if (a.tipo == 1 && b.tipo == 1) return Signo(a.xy.x, b.xy.x);
  if (b.tipo == 1) {
    TPuntoGrados g;
    a.A_Grados(g, -1);
    return Signo(g.x, b.xy.x);
  }
  if (a.tipo == b.tipo && a.tipo != 0) return Signo(a.xy.x, b.xy.x);
  TPuntoUTM ua, ub;
  a.A_UTM(ua, -1);
  b.A_UTM(ub, -1);
  return Compara_UTMX(ua, ub);
}

int Compara_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b) {
  if (a.tipo == b.tipo && a.tipo != 0) return Signo(a.xy.y, b.xy.y);
  TPuntoUTM ua, ub;
  a.A_UTM(ua, -1);
  b.A_UTM(ub, -1);
  return Compara_UTMY(ua, ub);
}

static TPuntoCoordE Extremo_X(const TPuntoCoordE& a, const TPuntoCoordE& b, bool maximo) {
  if (a.tipo == b.tipo && a.tipo != 0) {
    bool toma_a = maximo ? a.xy.x > b.xy.x : b.xy.x > a.xy.x;
    return toma_a ? a : b;
  }
  if (a.tipo == 0 && b.tipo == 0) {
    TPuntoUTM ua, ub;
    a.A_UTM(ua, -1);
    b.A_UTM(ub, -1);
    // The result is a copy of a that may take x and zone from b; its y and altitude stay those of
    // a. The branch above returns a whole point instead, b on a tie.
    TPuntoUTM r = maximo ? maximo_UTMX(ua, ub) : minimo_UTMX(ua, ub);
    TPuntoCoordE e;
    e = r;
    return e;
  }
  // Mixed systems: b is brought into the system of a and the call repeats once with equal kinds.
  // If b cannot be converted, a is the answer.
  TPuntoCoordE c(b);
  c.Set_Tipo_Coords(a.tipo, true, -1);
  if (c.tipo == a.tipo) return Extremo_X(a, c, maximo);
  return a;
}

TPuntoCoordE TPuntoCoordE::maximo_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b) { return Extremo_X(a, b, true); }
TPuntoCoordE TPuntoCoordE::minimo_CoordX(const TPuntoCoordE& a, const TPuntoCoordE& b) { return Extremo_X(a, b, false); }

static double Extremo_Y(const TPuntoCoordE& a, const TPuntoCoordE& b, bool maximo) {
  const TPuntoCoordE* o = &b;
  // Declared outside the block because o may point to it until the return. The result is a number
  // in the system of a.
  TPuntoCoordE c;
  if (a.tipo != b.tipo) {
    c = b;
    c.Set_Tipo_Coords(a.tipo, true, -1);
    if (c.tipo != a.tipo) return a.xy.y;
    o = &c;
  }
  return maximo ? std::max(a.xy.y, o->xy.y) : std::min(a.xy.y, o->xy.y);
}

double TPuntoCoordE::maximo_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b) { return Extremo_Y(a, b, true); }
double TPuntoCoordE::minimo_CoordY(const TPuntoCoordE& a, const TPuntoCoordE& b) { return Extremo_Y(a, b, false); }
