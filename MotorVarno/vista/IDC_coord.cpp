/*
 * Converts between geographic coordinates and pixels by chaining the current map projection
 * (coordinates to metres) with the base context's matrix transform (metres to pixels), or both
 * inverses in the opposite order. Proyeccion() supplies the projection to the conversions. The eye
 * position, matrices and scale coefficients are read here as already set, so they must belong to
 * the same view. For the visible ground, CalculaZonaRect0 comes first; CalculaZonaRectA then
 * adjusts its result to the terrain's altitude range, and both end by limiting the depth.
 */
#include "MotorVarno/vista/IDC_coord.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/geometria/rect4d.h"
#include "ModulosComunes/geometria/segmentos.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vista/alt_server.h"

TTipoInvalidate InvTodo(true, false, false);

namespace {

const double kMarca = -10000;

// Saturates because casting an out-of-range double to an integer is undefined in C++: NaN gives 0,
// 3e9 gives INT32_MAX. In range the fraction is dropped towards zero, so -3.7 gives -3.
int32_t Trunc(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return (int32_t)v;
}

TPuntoCoord Sin_Fijar() { return TPuntoCoord(); }

// The vertical field of view of the settings, in whole degrees, as the eye distance uses it.
double Tan_Media_Fov() {
  // Dividing by 360 rather than 180 halves the angle while converting it to radians: 60 degrees
  // gives tan(30°), about 0.577.
  int fov = (int)Config.vista3d.Fov_Perspective_Angle.GetValor();
  return std::tan(fov * M_PI / 360);
}

}  // namespace

IDCcoord::IDCcoord() : proyeccionesRetiradas(10, 10, true) {}

IDCcoord::~IDCcoord() { delete proyeccion; }

// ---- Projection ----

void IDCcoord::Set_Proyeccion(const TProyeccion& p) {
  if (proyeccion && *proyeccion == p) return;
  TProyeccion* nueva = new TProyeccion(p);
  nueva->SetUnidadMetros(true);
  CondenaProeccion(proyeccion);
  proyeccion = nueva;
}

void IDCcoord::CondenaProeccion(TProyeccion* p) {
  if (!p) return;
  if (proyeccionesRetiradas.Numero() >= 10) proyeccionesRetiradas.Elimina(0);
  proyeccionesRetiradas.Anyade(*p);
}

TProyeccion* IDCcoord::Proyeccion() {
  if (ProyeccionFija) {
    // Built on first use and shared by all contexts; it is never deleted, so callers must not
    // delete it either.
    static TProyeccion* fija = [] {
      TProyeccion* p = new TProyeccion;
      p->Set_Proyeccion(PROY_LATLON);
      p->SetUnidadMetros(true);
      return p;
    }();
    return fija;
  }
  // A missing projection and one that reports Es_NULL both become null, so callers need a single
  // test.
  if (!proyeccion || proyeccion->Es_NULL()) return nullptr;
  return proyeccion;
}

int IDCcoord::hProyeccion() {
  if (ProyeccionFija) return 1;
  TProyeccion* p = Proyeccion();
  return p ? p->GetHandle() : 0;
}

// Deletes at once instead of retiring, so a pointer obtained earlier from Proyeccion() must not be
// used after this call. Clearing the member keeps the destructor from deleting it twice.
void IDCcoord::Proyeccion_NULL() {
  delete proyeccion;
  proyeccion = nullptr;
}

// ---- Geographic conversions ----

bool IDCcoord::Coord_a_Proy(const TPuntoCoord& c, vector3D& v) {
  TProyeccion* p = Proyeccion();
  if (!p || !c.Rellenado()) return false;
  return p->Coords_a_Proyeccion(c, v, -1);
}

bool IDCcoord::cvar(const TPuntoCoord& c, vector2D& p) {
  vector3D v;
  if (Coord_a_Proy(c, v) && cvar_matrix(v, p)) return true;
  p = vector2D(kMarca, kMarca);
  return false;
}

// An unset point leaves p untouched, whereas a failed projection writes the marker.
bool IDCcoord::cvar(const TPuntoCoordE& c, vector2D& p) {
  if (!c.Rellenado()) return false;
  TProyeccion* proy = Proyeccion();
  vector3D v;
  if (!proy || !proy->Coords_a_Proyeccion(c, v, -1)) {
    p = vector2D(kMarca, kMarca);
    return false;
  }
  // A point behind the eye answers false, as the transform does.
  return cvar_matrix(v, p);
}

// Goes through the double version and truncates; on failure p keeps its previous value.
bool IDCcoord::cvar(const TPuntoCoord& c, TPointIG& p) {
  vector2D v;
  if (!cvar(c, v)) return false;
  p = TPointIG(Trunc(v.x), Trunc(v.y));
  return true;
}

bool IDCcoord::cvar(const TPuntoGrados& g, TPointIG& p) {
  TPuntoCoord c;
  c = g;
  return cvar(c, p);
}

bool IDCcoord::cvar(const TRectCoord& r, TRectIGd& out) {
  if (!r.lleno) return false;
  vector2D a, b;
  if (!cvar(r.ExtremoSW(), a) || !cvar(r.ExtremoNE(), b)) return false;
  out = TRectIGd(a, b);
  return true;
}

bool IDCcoord::cvar(const TRectCoord& r, TRectIG& out) {
  if (!r.lleno) return false;
  TPointIG a, b;
  bool okA = cvar(r.ExtremoSW(), a);
  bool okB = cvar(r.ExtremoNE(), b);
  // Written even when a corner failed, unlike the double version, so callers must look at the
  // answer before using it.
  out = TRectIG(a, b);
  return okA && okB;
}

bool IDCcoord::cvarw(const TPuntoCoord& c, vector3D& w) {
  vector3D v;
  if (Coord_a_Proy(c, v)) return cvarw_matrix(v, w);
  w = vector3D(kMarca, kMarca, 1);
  return false;
}

// v is already in projection metres, so the projection is only checked for presence and takes no
// part in the calculation.
bool IDCcoord::cvar2(const vector2D& v, TPointIG& p) {
  if (!Proyeccion()) {
    p = TPointIG((int32_t)kMarca, (int32_t)kMarca);
    return false;
  }
  cvar_matrix(vector3D(v.x, v.y, -1), p);
  return true;
}

bool IDCcoord::cvar_inv(const vector2D& p, TPuntoCoord& c) {
  TProyeccion* proy = Proyeccion();
  vector2D v;
  // The steps depend on each other and stop at the first failure: pixel to metres, metres to
  // coordinates, then a plausibility check. A coordinate that fails the last one is replaced by an
  // unset one.
  if (proy && cvar_inv_matrix(p, v) && proy->Proyeccion_a_Coords(v, c, -1) && c.Verifica_NoAberrante()) return true;
  c = Sin_Fijar();
  return false;
}

bool IDCcoord::cvar_inv(const vector2D& p, TPuntoCoordE& c) {
  TProyeccion* proy = Proyeccion();
  vector2D v;
  if (proy && cvar_inv_matrix(p, v) && proy->Proyeccion_a_Coords(vector3D(v.x, v.y, 0), c, -1) &&
      c.coord(-1).Verifica_NoAberrante())
    return true;
  c.Vacia();
  return false;
}

bool IDCcoord::cvar_inv_superf(const TPointIG& p, TPuntoCoord& c) {
  if (modo3D == 2 && altServer) return altServer->GetCoordsPantallaSuperf(p, c);
  return cvar_inv(p, c);
}

bool IDCcoord::cvar_inv(const TRectIG& r, TRectCoord& out) {
  TPuntoCoord a, b;
  cvar_inv(TPointIG(r.left, r.top), a);
  cvar_inv(TPointIG(r.right, r.bottom), b);
  // Emptied first so that whatever out held before does not widen the result.
  out.Vacia();
  out.Incrementa(a, 0, true);
  out.Incrementa(b, 0, true);
  return true;
}

TPuntoCoord IDCcoord::GetCoordCenter() {
  TPuntoCoord c;
  TProyeccion* p = Proyeccion();
  if (!p || !p->Proyeccion_a_Coords(centroVista, c, -1)) return Sin_Fijar();
  return c;
}

TPuntoCoord IDCcoord::GetCoordEye() {
  TPuntoCoord c;
  TProyeccion* p = Proyeccion();
  if (!p || !p->Proyeccion_a_Coords(ojo, c, -1)) return Sin_Fijar();
  return c;
}

// ---- Scale ----

float IDCcoord::EscalaPuntY(int fila) {
  if (modo3D == 0) return escalaA > 0.0001f ? escalaA : Escala();
  // Rows further down have a different scale in 3D: with escalaA 0.1 and escalaB 0.001, row 400
  // gives 0.5. The floor of 1e-5 keeps the result positive, since EscalaPuntYi8 divides by it.
  return std::max(escalaA + escalaB * fila, 1e-5f);
}

int IDCcoord::EscalaPuntY16(int fila) {
  if (modo3D == 0) return escalaAInt >= 2 ? escalaAInt : Trunc(Escala() * 65536.0);
  // The product is taken in 64 bits because row times coefficient can exceed 32. Zero or negative
  // results, as above the horizon, become 1 so the scale stays positive.
  int64_t v = (int64_t)fila * escalaBInt + escalaAInt;
  return v <= 0 ? 1 : (int32_t)v;
}

// Same calculation without narrowing the 3D result to 32 bits. The 2D fallback rounds where the
// int version truncates: 0.3 gives 19661 here and 19660 there.
int64_t IDCcoord::EscalaPuntY16_64(int fila) {
  if (modo3D == 0) return escalaAInt >= 2 ? escalaAInt : std::llround((double)Escala() * 65536.0);
  int64_t v = (int64_t)fila * escalaBInt + escalaAInt;
  return v <= 0 ? 1 : v;
}

float IDCcoord::EscalaPunt3Di(int x, int y, int z, int fila) {
  if (modo3D != 2) return EscalaPuntY(fila);
  const double(&m)[4][4] = matriz4Profundidad.m;
  // The third matrix row gives the point's signed depth. As focal is negative, points in front
  // have negative depth: focal -800 and d -400 give 2 pixels per metre, d -100 gives 8 and is
  // capped at 3. A positive d makes the scale negative, which is answered as 1e-6.
  double d = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
  if (std::fabs(d) < 1e-7) return 1e-6f;
  double s = focal / d;
  if (s < 0) return 1e-6f;
  return (float)std::min(s, 3.0);
}

int IDCcoord::EscalaPunt3Dii_mpix(int x, int y, int z, int fila, int& shift) {
  shift = 8;
  if (modo3D != 2) return EscalaPuntYi8(fila);
  if (!IntsCalculados) return Trunc(256 / EscalaPunt3Di(x, y, z, fila));
  // Unsigned arithmetic makes wrapping in the partial products well defined; the sum is still
  // right when the true depth fits in 32 bits.
  int32_t d = (int32_t)((uint32_t)x * (uint32_t)profundidadInt[0] + (uint32_t)y * (uint32_t)profundidadInt[1] +
                        (uint32_t)z * (uint32_t)profundidadInt[2] + (uint32_t)profundidadInt[3]);
  if (d == 0) return 0;
  return std::max((int32_t)(((int64_t)d * focalInvInt) >> 16), 1);
}

float IDCcoord::EscalaPunt(const TPuntoCoord& c) {
  if (modo3D == 0) return Escala();
  vector2D p;
  if (!cvar(c, p)) return -1;
  return (float)(escalaA + escalaB * p.y);
}

float IDCcoord::EscalaMpix() {
  float e = Escala();
  return e < 1e-5f ? 0 : 1 / e;
}

int IDCcoord::EscalaPuntYi8(int fila) {
  if (modo3D == 0) {
    float e = Escala();
    return e < 1e-5f ? 0 : Trunc(256 / e);
  }
  // A scale of 0.5 pixels per metre gives 512, that is 2 metres per pixel with 8 fractional bits.
  return Trunc(256 / EscalaPuntY(fila));
}

// ---- Visibility and zone ----

bool IDCcoord::Rect_Visible(const TRectCoord& r) {
  if (!r.lleno) return false;
  if (OpenGL()) return true;
  TPuntoCoord esquinas[4];
  r.Exporta_Perimetro(esquinas);
  TPointIG p[4];
  int convertidas = 0;
  for (int i = 0; i < 4; i++)
    if (cvar(esquinas[i], p[i])) convertidas++;
  // In 3D one convertible corner is enough; its pixel position is not compared with the window.
  if (modo3D != 0) return convertidas > 0;
  TRectIG c = GetClientRectV();
  auto todas = [&](auto cond) {
    for (const TPointIG& q : p)
      if (!cond(q)) return false;
    return true;
  };
  // A rectangle is rejected only when all four corners lie beyond the same edge. One that passes a
  // window corner diagonally may therefore count as visible without touching it, but one that
  // crosses the window is kept.
  if (todas([&](const TPointIG& q) { return q.x >= c.right; })) return false;
  if (todas([&](const TPointIG& q) { return q.x <= c.left; })) return false;
  if (todas([&](const TPointIG& q) { return q.y <= c.top; })) return false;
  if (todas([&](const TPointIG& q) { return q.y >= c.bottom; })) return false;
  return true;
}

void IDCcoord::Convierte_Rect(const TRectIGd& r, TRectCoordf& out) {
  TRectCoord g;
  TProyeccion* p = Proyeccion();
  if (p && p->Proyeccion_a_Coords(r, g, -1))
    out.Importa_RectCoord(g);
  else
    out.SetAllWorld();
}

bool IDCcoord::CalculaZonaRect0() {
  if (!Proyeccion()) return false;
  TRectIG c = GetClientRectV();
  int fila = c.top;
  // Pixels above the horizon do not meet the ground, so the search starts at the horizon row, or
  // 10 rows above the bottom when the horizon lies lower. It moves down 10 rows at a time until
  // both ends of the row convert.
  if (modo3D != 0) fila = filaHorizonte < c.bottom ? filaHorizonte : c.bottom - 10;
  for (;;) {
    bool a = cvar_inv_matrix(TPointIG(c.left, fila), zona[0]);
    bool b = cvar_inv_matrix(TPointIG(c.right, fila), zona[1]);
    if (a && b) break;
    if (fila >= c.bottom) return false;
    fila += 10;
  }
  bool d = cvar_inv_matrix(TPointIG(c.right, c.bottom), zona[2]);
  bool e = cvar_inv_matrix(TPointIG(c.left, c.bottom), zona[3]);
  cvar_inv_matrix(TPointIG((c.left + c.right) / 2, c.bottom), puntoInferior);
  if (!d || !e) return false;
  TRect4d q;
  for (int i = 0; i < 4; i++) q.esquina[i] = zona[i];
  q.Rect_Excrito(rectZona);
  Convierte_Rect(rectZona, rectCoordZona);
  // The depth limiter works on the A members only, so the zone is copied there, limited with
  // reference height 0 and copied back. Both forms are equal until CalculaZonaRectA runs.
  for (int i = 0; i < 4; i++) zonaA[i] = zona[i];
  rectZonaA = rectZona;
  rectCoordZonaA = rectCoordZona;
  puntoInferiorA = vector3D(puntoInferior.x, puntoInferior.y, 0);
  CalculaZonaRectProfundidades(0);
  for (int i = 0; i < 4; i++) zona[i] = zonaA[i];
  rectZona = rectZonaA;
  rectCoordZona = rectCoordZonaA;
  return true;
}

bool IDCcoord::CalculaZonaRectA(int zmin, int zmax) {
  if (!Proyeccion()) return false;
  zMin = zmin;
  zMax = zmax;
  // Changes the local value only; zMax keeps the full range. With 100 to 900 and ground at 600
  // under the eye, the near corners are cut at 500.
  if (zmax > alturaSueloOjo) zmax = (int)((zmin + zmax) / 2.0f);
  auto corta = [&](const vector2D& p, int altura, vector3D& out) {
    TPlano3D plano;
    plano.punt = vector3D(0, 0, altura);
    plano.normal = vector3D(0, 0, 1);
    return Interseccion_Plano_Linea(plano, ojo, vector3D(p.x, p.y, 0), out);
  };
  vector3D r;
  // Each corner slides along the line from the eye to its ground point at height 0. Far corners
  // use zmin and near ones zmax, since high terrain is met sooner: with the eye at 1000 and a
  // point 2000 away, height 500 is met at 1000 and height 200 at 1600. A failed cut keeps the
  // corner's previous value.
  for (int i = 0; i < 4; i++)
    if (corta(zona[i], i < 2 ? zmin : zmax, r)) zonaA[i] = vector2D(r.x, r.y);
  if (corta(puntoInferior, zmax, r)) puntoInferiorA = r;
  CalculaZonaRectProfundidades(std::min(alturaSueloOjo, (float)zmin));
  return true;
}

void IDCcoord::CalculaZonaRectProfundidades(float zRef) {
  if (modo3D == 0) return;
  double fondo = distancia(zonaA[3], zonaA[0]);
  float h = std::max((float)(ojo.z - zRef), 100.0f);
  // The view reaches at most 20 times the eye's height over zRef, counted as 100 or more: 500
  // gives 10000.
  double limite = h * 20.0;
  if (limite < fondo) {
    // Each far corner is pulled along its own side towards the near corner below it, 3 for 0 and 2
    // for 1, so the side directions are kept.
    for (int i = 0; i < 2; i++) {
      const vector2D& base = zonaA[3 - i];
      vector2D u = zonaA[i] - base;
      u.Normalizate();
      zonaA[i] = base + u * limite;
    }
    fondo = limite;
  }
  TRect4d q;
  for (int i = 0; i < 4; i++) q.esquina[i] = zonaA[i];
  q.Rect_Excrito(rectZonaA);
  Convierte_Rect(rectZonaA, rectCoordZonaA);
  if (modo3D == 2) {
    planoLejano = (float)std::max(fondo, 2.0 * std::max(h, distanciaOjo));
    // Half the distance to the nearest visible ground, or 80% of the distance to the view centre
    // if that is less: 300 and 100 give 80. The 0.05 minimum keeps the near plane in front of the
    // eye, as a perspective projection requires.
    double cerca = distancia(puntoInferiorA, ojo) / 2;
    double alCentro = distancia(ojo, centroVista);
    if (alCentro > 10 && 0.8 * alCentro < cerca) cerca = 0.8 * alCentro;
    planoCercano = (float)std::max(cerca, 0.05);
  } else {
    planoCercano = 1;
    planoLejano = 1000;
  }
}

// ---- Eye distance and scale ----

int IDCcoord::AltoCliente() { return GetClientRectV().Height(); }

float IDCcoord::Pixelsmetro_to_DistOjo(float s) {
  // Half the window height in metres divided by the tangent of half the angle: 600 rows at 1 pixel
  // per metre and 60 degrees give about 520 metres.
  return (float)((AltoCliente() * 0.5f / s) / (float)Tan_Media_Fov());
}

float IDCcoord::DistOjo_to_Pixelsmetro(float d) {
  double t = Tan_Media_Fov() * d;
  if (t <= 1e-6) return 0;
  return (float)((AltoCliente() / 2) / t);
}

float IDCcoord::GetPixelsMetro_AutoZoom(float velocidad, bool& modoVuelo, float distancia) {
  modoVuelo = false;
  if (Config.tiempo_real.Autozoom_MovingMap.GetValor() == 0 || velocidad <= -0.5f || Config.tiempo_real.XX_OffRoadOnRoadMode.Get() != 1)
    return -1;
  int vuelo = Config.tiempo_real.Flight_Mode_Distance.Get();
  if (vuelo > 0 && distancia > vuelo) {
    modoVuelo = true;
    // Keeps the distance about 100 pixels long whatever the speed: 5000 metres gives 0.02.
    return 100 / distancia;
  }
  float m0, m100;
  if (modo3D == 0) {
    m0 = Config.tiempo_real.Autozoom_Scale_0Kmh_2D.Get();
    m100 = Config.tiempo_real.Autozoom_Scale_100Kmh_2D.Get();
  } else {
    m0 = Config.tiempo_real.Autozoom_Scale_0Kmh_3D.Get();
    m100 = Config.tiempo_real.Autozoom_Scale_100Kmh_3D.Get();
  }
  if (m0 < 0.001f) m0 = 1.0f;
  if (m100 < 0.001f) m100 = 2.77777f;
  // Settings are in metres per pixel, growing with speed from a minimum of m0. At 20 m/s (72 km/h)
  // with m100 2.5 this is 1.8, so the answer is 0.56 pixels per metre.
  float m = std::max(velocidad * 3.6f * m100 / 100, m0);
  return 1 / m;
}

// ---- Drawing ----

TSizeIG IDCcoord::Tamanyo_Icono_2D(const TDibIGyMask& icono, bool limita32, int minSize) const {
  int w = icono.Width(), h = icono.AHeight();
  // The cap comes before the minimum, so a larger minSize wins: 64 x 20 becomes 32 x 32, then 40 x
  // 40 with minSize 40.
  if (limita32 && (w > 32 || h > 32)) w = h = 32;
  if (minSize > 0 && w < minSize) w = h = minSize;
  float factor = (float)fontScale * Config.balizas.Wpt_Icon_Scale.Get();
  return TSizeIG((int)((float)w * factor), (int)((float)h * factor));
}

void IDCcoord::Pinta_Icono_2D(const TPointIG& p, TDibIGyMask& icono, bool limita32, int minSize) {
  TRectIG origen(0, 0, icono.Width(), icono.AHeight());
  const TSizeIG s = Tamanyo_Icono_2D(icono, limita32, minSize);
  const int w = s.cx, h = s.cy;
  // Adding the full size to the left and top edges keeps odd sizes exact: width 33 at x 100 spans
  // 84 to 117.
  TRectIG destino(p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h);
  // The white box must be painted first so that it shows through the icon's transparent pixels.
  if (icono.fondo_blanco) {
    SetBrush(TColoresIG::White);
    SetPen(TColoresIG::White, 1, 0);
    Rectangle(destino);
  }
  StretchDIBits_Transparent(destino, origen, icono.dib, nullptr);
}

void IDCcoord::PintaSenyal3D(const vector3D& p, TDibIG& bmp, int flags) {
  IDCOpenGL* gl = OpenGL();
  if (!gl) return;
  const float escala = EscalaPunt3Di((int)p.x, (int)p.y, (int)p.z, 0);
  gl->PintaSenyal3D(p, escala, Rumbo(), AnguloX(), Config.vista3d.Z_Proportion.Inverse(), bmp, flags);
}
