/*
 * A value type around one projection object, converting points and rectangles between geographic
 * coordinates and the plane. Conversions to the plane run the projection formulas, then change the
 * unit and subtract the offsets; the way back undoes this in reverse order. The object is created
 * from a kind or a name, copied on assignment and registered in the shared store when a handle is
 * asked for. A value normally owns its object; a stock value borrows the store's. Without an
 * object, forwarding calls do nothing or return neutral defaults and point conversions return
 * false.
 */
#include "MotorVarno/proyecciones/proyeccion.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/transf_puntos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/unidades/unidades.h"
#include "Proyecciones/proy_latlon.h"
#include "Proyecciones/proy_mercator.h"
#include "Proyecciones/proy_transversal_mercator.h"

// ---------------------------------------------------------------- value and handle

void TProyeccion::Vacia() {
  // Only an owned object is deleted; a borrowed one belongs to the store. Ownership goes back to
  // true because the objects put in afterwards are created or copied for this value.
  if (propia && proy) delete proy;
  proy = nullptr;
  handle = 0;
  propia = true;
}

TProyeccion& TProyeccion::operator=(const TProyeccion& o) {
  if (this == &o) return *this;
  // Copy first: o may share the object this value is about to delete.
  TProyeccionVirtual* c = o.proy ? o.proy->CreaCopia() : nullptr;
  // This also clears the handle, so the copy looks up its own on the next GetHandle, and a
  // borrowing value becomes an owning one.
  Vacia();
  proy = c;
  return *this;
}

bool TProyeccion::operator==(const TProyeccion& o) const {
  if (proy == o.proy) return true;
  if (!proy || !o.proy) return false;
  if (proy->tipo != o.proy->tipo) return false;
  return *proy == *o.proy;
}

uint16_t TProyeccion::GetHandle() const {
  // Zero means not registered yet, so a handle once found is remembered. The setters below change
  // the object without clearing it; GetHandle2 searches again in any case.
  if (handle == 0) handle = GestorProyecciones->Busca_o_Crea(proy);
  return (uint16_t)(handle & 0xFFFF);
}

uint16_t TProyeccion::GetHandle2() {
  handle = GestorProyecciones->Busca_o_Crea(proy);
  return (uint16_t)(handle & 0xFFFF);
}

// ---------------------------------------------------------------- forwarding

DString TProyeccion::Nombre_ID() const { return proy ? proy->Nombre_ID() : DString(); }
DString TProyeccion::Nombre_Trad() const { return proy ? proy->Nombre_Trad() : DString(); }
DString TProyeccion::Descripcion() const { return proy ? proy->Descripcion() : DString(); }

void TProyeccion::Set_Zona_UTM(const TZona& z) {
  if (proy) proy->Set_Zona_UTM(z);
}

void TProyeccion::SetZonaOptima(const TPuntoCoord& p) {
  if (proy) proy->SetZonaOptima(p);
}

void TProyeccion::Corta_Rect_Rejilla(TRectCoord& r) const {
  if (proy) proy->Corta_Rect_Rejilla(r);
}

TZona TProyeccion::Get_Zona_UTM() const {
  TZona z;
  if (proy) proy->Get_Zona_UTM(z);
  return z;
}

void TProyeccion::GetParams(TParamsProy& lista) {
  if (proy) proy->GetParams(lista, true);
}

bool TProyeccion::Calculos() { return proy && proy->Calculos(); }

void TProyeccion::Calcula_K(const TPuntoCoord& p, double& kx, double& ky) {
  kx = 1;
  ky = 1;
  if (proy) proy->Calcula_K(p, kx, ky);
}

void TProyeccion::SetUnidadMetros(bool b) {
  // The choice of metres or degrees exists for the lat/long kind; for others the call has no
  // effect and GetUsaMetros answers true.
  if (proy && proy->tipo == PROY_LATLON) proy->SetUnidadMetros(b);
}

bool TProyeccion::GetUsaMetros() const {
  if (proy && proy->tipo == PROY_LATLON) return proy->usa_metros;
  return true;
}

void TProyeccion::Set_unidad_xy(TEnumUnidades u) {
  if (!proy) return;
  proy->offsets_proy.unidad_xy = u;
  // The conversions test this flag before applying units and offsets, so it is worked out again
  // after each change to units, factor or offsets.
  proy->offsets_proy.activos = proy->offsets_proy.TieneOffsets();
}

void TProyeccion::Set_unidad_z(TEnumUnidades u) {
  if (!proy) return;
  proy->offsets_proy.unidad_z = u;
  proy->offsets_proy.activos = proy->offsets_proy.TieneOffsets();
}

void TProyeccion::Set_propz(double f) {
  if (!proy) return;
  proy->offsets_proy.propz = (float)f;
  proy->offsets_proy.activos = proy->offsets_proy.TieneOffsets();
}

void TProyeccion::Set_offsets(const vector3D& v) {
  if (!proy) return;
  proy->offsets_proy.offsets = v;
  proy->offsets_proy.activos = proy->offsets_proy.TieneOffsets();
}

void TProyeccion::GetFalseNE(vector2D& v) const {
  v.x = 0;
  v.y = 0;
  if (proy) proy->GetFalseNE(v);
}

bool TProyeccion::Verifica(DString& texto) { return proy && proy->Verifica(texto); }

void TProyeccion::Verifica_TM_a_UTM() {
  auto* tm = dynamic_cast<TProyeccionTransversalMercator*>(proy);
  if (!tm) return;
  const TDatosProyTransversalMercator& d = tm->datos_tm;
  const double tol = 1e-7;
  if (std::fabs(d.lat0) > tol || std::fabs(d.falso_este - 500000) > tol || std::fabs(d.k0 - 0.9996) > tol)
    return;
  // UTM uses a false northing of 0 in the north and 10000000 in the south; other values leave the
  // projection alone.
  bool norte = std::fabs(d.falso_norte) <= tol;
  if (!norte && std::fabs(d.falso_norte - 10000000) > tol) return;
  // Zones are 6 degrees wide with zone 31 centred on 3 degrees east: lon0 3 gives 31 and lon0 -3
  // gives 30. With lon0 4 the result is 31.17, too far from a whole number, and nothing changes.
  double zona = (d.lon0 + 3) / 6 + 30;
  double n = std::trunc(zona + 0.5);
  if (std::fabs(zona - n) > tol) return;
  // d refers into the object deleted here, so zone and hemisphere are worked out before.
  Vacia();
  proy = new TProyeccionUTM((int)n, norte);
}

// ---------------------------------------------------------------- creation

bool TProyeccion::Set_Proyeccion(EProyeccion k) {
  // An object of the same kind stays with its parameters; it is not reset to defaults.
  if (proy && proy->tipo == k) return true;
  Vacia();
  switch (k) {
    case PROY_UTM: proy = new TProyeccionUTM(Ajuste_Int("Coordenadas", "Default_UTM_Zone", 30), true); return true;
    case PROY_LATLON: proy = new TProyeccionLatLon(); return true;
    case PROY_MERCATOR: proy = new TProyeccionMercator(); return true;
    case PROY_TRANSVERSAL_MERCATOR: proy = new TProyeccionTransversalMercator(); return true;
    case PROY_LATLON_GRADOS: proy = new TProyeccionLatLonGrados(); return true;
    case PROY_DEFAULT: proy = new TProyeccionDefault(); return true;
    case PROY_MERCATOR_ELIPTICA: proy = new TProyeccionMercatorElliptical(); return true;
  }
  // The other kinds, those from files included, are copied from the registry. An unknown kind
  // leaves the value empty.
  TProyeccionVirtual* registrada = ListaProyecciones->Proyeccion_Tipo(k);
  if (!registrada) return false;
  proy = registrada->CreaCopia();
  return proy != nullptr;
}

// The zone number of a name such as "NUTM31": digits only, one to sixty.
static bool Zona_Tras_Prefijo(const char* texto, size_t prefijo, int& zona) {
  const char* p = texto + prefijo;
  if (!*p) return false;
  int n = 0;
  for (; *p; p++) {
    // The limit is tested before the next digit is added, so a long run of digits cannot overflow:
    // 9, 99, 999, and the fourth digit is refused.
    if (!std::isdigit((unsigned char)*p) || n > 100) return false;
    n = n * 10 + (*p - '0');
  }
  if (n < 1 || n > 60) return false;
  zona = n;
  return true;
}

bool TProyeccion::Set_Proyeccion(const DString& nombre) {
  Vacia();
  if (TProyeccionVirtual* registrada = ListaProyecciones->Proyeccion_Nombre(nombre)) {
    proy = registrada->CreaCopia();
    return proy != nullptr;
  }
  const char* n = nombre.c_str();
  DString cortado(nombre);
  const char* cierre = std::strchr(n, ')');
  // Keeps the text up to the first ")", so "(UTM) zone 30" is recognised by its "(UTM)".
  if (cierre && cierre != n) cortado = nombre.Mid(0, (int)(cierre - n) + 1);
  if (nombre == "(UTM) Universal Transverse Mercator" || nombre == "Universal Transverse Mercator" ||
      nombre == "UTM" || cortado == "(UTM)") {
    proy = new TProyeccionUTM(0, true);
    return true;
  }
  // A plain "UTM" was handled above; here the rest of the name is left to Lee_TXT, and a refusal
  // ends the search with an empty value.
  if (std::strncmp(n, "UTM", 3) == 0) {
    auto* utm = new TProyeccionUTM(0, true);
    if (!utm->Lee_TXT(n + 3)) {
      delete utm;
      return false;
    }
    proy = utm;
    return true;
  }
  int zona = 0;
  if (std::strncmp(n, "NUTM", 4) == 0 && Zona_Tras_Prefijo(n, 4, zona)) {
    proy = new TProyeccionUTM(zona, true);
    return true;
  }
  // Both prefixes select the southern hemisphere: "MGA55" gives zone 55 south. A bad number falls
  // through to the names below.
  if ((std::strncmp(n, "MGA", 3) == 0 && Zona_Tras_Prefijo(n, 3, zona)) ||
      (std::strncmp(n, "SUTM", 4) == 0 && Zona_Tras_Prefijo(n, 4, zona))) {
    proy = new TProyeccionUTM(zona, false);
    return true;
  }
  if (nombre == "Latitude/Longitude" || nombre == "geographic" || nombre == "GEOGRAPHIC" || nombre == "GEODETIC") {
    proy = new TProyeccionLatLon();
    // By these names the coordinates are in degrees, while creation by kind keeps the class's own
    // default.
    proy->SetUnidadMetros(false);
    return true;
  }
  if (nombre == "Mercator" || nombre == "MERCATOR") {
    proy = new TProyeccionMercator();
    return true;
  }
  if (nombre == "Transverse Mercator" || nombre == "TRANSVERSE MERCATOR") {
    proy = new TProyeccionTransversalMercator();
    return true;
  }
  return false;
}

void TProyeccion::Set_Proyeccion_TM_en(double lon0) {
  Vacia();
  auto* tm = new TProyeccionTransversalMercator();
  tm->datos_tm.lon0 = lon0;
  tm->Calculos();
  proy = tm;
}

// ---------------------------------------------------------------- units and offsets

void TProyeccion::Aplica_Unidades_Offsets(vector3D& v) const {
  // Needs an object; the callers check. The unit goes first and the offsets second, so offsets are
  // in the plane unit: 3000 m with a unit of 1000 m and an offset of 1 gives 3, then 2.
  const TOffsetsProyeccion& o = proy->offsets_proy;
  if (o.unidad_xy != UNI_M) {
    v.x = Unidades.Convierte(v.x, MAG_DISTANCIA, UNI_M, o.unidad_xy);
    v.y = Unidades.Convierte(v.y, MAG_DISTANCIA, UNI_M, o.unidad_xy);
  }
  v.x -= o.offsets.x;
  v.y -= o.offsets.y;
}

void TProyeccion::Quita_Unidades_Offsets(vector3D& v) const {
  const TOffsetsProyeccion& o = proy->offsets_proy;
  // Offsets go back before the unit is changed: 2 becomes 3, then 3000 m.
  v.x += o.offsets.x;
  v.y += o.offsets.y;
  if (o.unidad_xy != UNI_M) {
    v.x = Unidades.Convierte(v.x, MAG_DISTANCIA, o.unidad_xy, UNI_M);
    v.y = Unidades.Convierte(v.y, MAG_DISTANCIA, o.unidad_xy, UNI_M);
  }
}

// Plane points far outside any map, or not numbers at all, are refused before they reach
// the projection formulas.
static bool Plano_Aceptable(const vector3D& v, double limite) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= limite;
}

// ---------------------------------------------------------------- points

bool TProyeccion::Coords_a_Proyeccion(const TPuntoCoord& p, vector3D& v, int datum) const {
  if (!proy) return false;
  const TOffsetsProyeccion& o = proy->offsets_proy;
  // Set before the point is tested, so the height is written even when the point turns out to be
  // unfilled.
  v.z = o.activos ? p.altura * o.propz : p.altura;
  if (!p.Rellenado()) return false;
  TPuntoGrados g;
  p.A_Grados(g, -1);
  g.altura *= o.propz;
  bool r;
  try {
    r = proy->Grados_a_Proyeccion(g, v, datum);
  } catch (...) {
    return false;
  }
  if (o.activos) Aplica_Unidades_Offsets(v);
  return r;
}

bool TProyeccion::Coords_a_Proyeccion(const TPuntoCoord& p, vector2D& v, int datum) const {
  vector3D w(v.x, v.y, -1);
  if (!Coords_a_Proyeccion(p, w, datum)) return false;
  v.x = w.x;
  v.y = w.y;
  return true;
}

bool TProyeccion::Proyeccion_a_Coords(const vector3D& v, TPuntoCoord& p, int datum) const {
  if (!Plano_Aceptable(v, 1e15) || !proy) return false;
  const TOffsetsProyeccion& o = proy->offsets_proy;
  vector3D w(v);
  if (o.activos) Quita_Unidades_Offsets(w);
  p.altura = (float)v.z;
  TPuntoGrados g(0, 0, (float)v.z);
  try {
    if (!proy->Proyeccion_a_Grados(w, g, datum)) return false;
  } catch (...) {
    return false;
  }
  p = g;
  if (!p.Rellenado()) return false;
  if (o.activos) p.altura /= o.propz;
  return true;
}

bool TProyeccion::Proyeccion_a_Coords(const vector2D& v, TPuntoCoord& p, int datum) const {
  return Proyeccion_a_Coords(vector3D(v.x, v.y, 0), p, datum);
}

bool TProyeccion::Coords_a_Proyeccion(const TPuntoCoordE& p, vector3D& v, int datum) const {
  if (!proy) return false;
  const TOffsetsProyeccion& o = proy->offsets_proy;
  TPuntoCoordE q(p);
  if (o.activos) q.altura *= o.propz;
  bool r = proy->Coords_a_Proyeccion(q, v, datum);
  if (o.activos) Aplica_Unidades_Offsets(v);
  return r;
}

bool TProyeccion::Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& p, int datum) const {
  if (!Plano_Aceptable(v, 1e15) || !proy) return false;
  const TOffsetsProyeccion& o = proy->offsets_proy;
  vector3D w(v);
  if (o.activos) Quita_Unidades_Offsets(w);
  bool r;
  try {
    r = proy->Proyeccion_a_Coords(w, p, datum);
  } catch (...) {
    return false;
  }
  if (r && o.activos) p.altura /= o.propz;
  return r;
}

bool TProyeccion::Coords_a_ProyZona(const TPuntoCoord& p, TPuntoProyZona& pz, int datum) const {
  if (!proy) return false;
  TPuntoCoordE e(p);
  vector3D v(0, 0, -1);
  // Calls the projection object directly, so the value's units and offsets play no part;
  // ProyZona_a_Coords skips them too, which keeps the two directions matched.
  if (!proy->Coords_a_Proyeccion(e, v, datum)) return false;
  return proy->Proyeccion_a_ProyZona(v, pz);
}

bool TProyeccion::ProyZona_a_Coords(const TPuntoProyZona& pz, TPuntoCoord& p, int datum) const {
  if (!proy) return false;
  vector3D v(0, 0, 0);
  if (!proy->ProyZona_a_Proyeccion(pz, v)) return false;
  TPuntoCoordE e;
  if (!Plano_Aceptable(v, 1e18)) return false;
  if (!proy->Proyeccion_a_Coords(v, e, datum)) return false;
  return e.A_PuntoCoord(p, datum);
}

// ---------------------------------------------------------------- rectangles

bool TProyeccion::Proyeccion_a_Coords(const TRectIGd& r, TRectCoord& out, int) const {
  out.Vacia();
  double xm = (r.left + r.right) / 2, ym = (r.top + r.bottom) / 2;
  // The middles of the sides are taken besides the corners because a straight side in the plane
  // can curve in lat/long and reach beyond them. One point that fails makes the whole call fail,
  // leaving out with the points before it.
  const vector2D puntos[8] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                              {r.left, ym},    {r.right, ym},    {xm, r.top},        {xm, r.bottom}};
  for (const vector2D& q : puntos) {
    TPuntoCoord p;
    if (!Proyeccion_a_Coords(q, p, -1)) return false;
    out.Incrementa(p, 0, false);
  }
  return true;
}

bool TProyeccion::Coords_a_Proyeccion(const TRectCoord& c, TRectIGd& out, int) const {
  const TPuntoCoord esquinas[4] = {c.ExtremoNW(), c.ExtremoNE(), c.ExtremoSE(), c.ExtremoSW()};
  vector2D v[4];
  for (int i = 0; i < 4; i++)
    if (!Coords_a_Proyeccion(esquinas[i], v[i], -1)) return false;
  // Starts as a rectangle of no size at the first corner, so the origin is not drawn in; out is
  // untouched when a corner fails.
  out = TRectIGd(v[0].x, v[0].x, v[0].y, v[0].y);
  for (int i = 1; i < 4; i++) out.Crece_Incluyendo(v[i].x, v[i].y);
  return true;
}

bool Crea_Matriz_Transf_Proys(const TRectIGd& r, TProyeccion& a, int datum_a, TProyeccion& b, int datum_b,
                              TMatriz3& m) {
  if (datum_a == datum_b && a == b) {
    m.SetIdentidad();
    return true;
  }
  const vector2D esquinas[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
  vector2D destino[4];
  for (int i = 0; i < 4; i++) {
    TPuntoCoord p;
    // Each corner goes from plane a to lat/long, across the datums and into plane b. The matrix is
    // fitted to these four pairs, so between the corners it approximates the real conversion.
    if (!a.Proyeccion_a_Coords(esquinas[i], p, datum_a)) return false;
    p.Convierte_Datum(datum_a, datum_b);
    if (!b.Coords_a_Proyeccion(p, destino[i], datum_b)) return false;
  }
  return Crea_Matriz_Transf(3, esquinas, destino, MODI_TRANSF_GIRANDO, m);
}

// ---------------------------------------------------------------- shared object

TProyeccionStock::TProyeccionStock(unsigned short h) {
  proy = &GestorProyecciones->Objeto(h);
  handle = h;
  // Makes Vacia leave the store's object alone. Other values may share it through the same handle,
  // so a setter called here changes it for them too.
  propia = false;
}
