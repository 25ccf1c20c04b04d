// The viewer as the terrain server of the 3D view: height grids under raster cells, heights
// of the packed points of compiled vector cells, the zone and height range the 3D view
// covers; and what is painted where there is no terrain (sky, ground plate, background).
#include <algorithm>
#include <cmath>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/threads/adv_timers.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/vectorial_fast/capa_celdas.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// How long a grid, or packed points, still loading wait before they are asked again.
const unsigned kReintentoRejilla_ms = 3000;
const unsigned kReintentoPuntos_ms = 1000;
// Intervals of a grid at most, each way.
const int kIntervalosMaximos = 1024;

Tdem* Dem_Relieve(TRelieves& r, int i) { return r.Existe(i) ? r[i].Dem() : nullptr; }

TRectIGd Rect_Excrito(const vector2D* p, int n) {
  TRectIGd r;
  r.left = r.right = p[0].x;
  r.top = r.bottom = p[0].y;
  for (int i = 1; i < n; i++) {
    r.left = std::min(r.left, p[i].x), r.right = std::max(r.right, p[i].x);
    r.bottom = std::min(r.bottom, p[i].y), r.top = std::max(r.top, p[i].y);
  }
  return r;
}

TMatriz3 Escala(double sx, double sy) {
  TMatriz3 s;
  s.m[0][0] = sx;
  s.m[1][1] = sy;
  return s;
}

}  // namespace

uint32_t TVisor_Varnoxis_Comun::Tick_Alturas() const {
  if (vista && vista->relojes.ticks) return (uint32_t)(int64_t)vista->relojes.ticks();
  return GetTickCountAdv();
}

bool TVisor_Varnoxis_Comun::CalculaMatrizFillDems(TMatriz3& M, TMatriz3& M2, int W, int H, int ref, int,
                                                  int& nx, int& ny, int& paso, int indice) {
  if (!datos || !vista || !vista->Proyeccion() || datos->relieves.Resolucion_Minima_Actual() < 0) return false;
  Tdem* dem = Dem_Relieve(datos->relieves, indice);
  if (!dem || W <= 0 || H <= 0 || ref <= 0) return false;
  const vector2D esquinas[4] = {M * vector2D(0, 0), M * vector2D(W, 0), M * vector2D(0, H), M * vector2D(W, H)};
  const TRectIGd extension = Rect_Excrito(esquinas, 4);
  const double largo = distancia(esquinas[0], esquinas[1]);
  // A reference wider than 32 cells still leaves one interval each way; a reference far
  // smaller than the cell is held to a grid of reasonable size.
  nx = (int)std::min(std::max(1LL, 32LL * W / ref), (long long)kIntervalosMaximos);
  ny = (int)std::min(std::max(1LL, 32LL * H / ref), (long long)kIntervalosMaximos);
  for (;;) {
    paso = (int)(largo / nx);
    if (paso > 4 || nx <= 1) break;
    nx >>= 1;
    ny = std::max(1, ny >> 1);
  }
  TMatriz3 T;
  if (!Crea_Matriz_Transf_Proys(extension, *vista->Proyeccion(), -1, dem->proyeccion, dem->datum, T)) return false;
  M2 = T * M * Escala((double)W / nx, (double)H / ny);
  return true;
}

bool TVisor_Varnoxis_Comun::FillAltsDem(TDibIG& rejilla, TMatriz3& M, int W, int H, int ref, int shift,
                                        unsigned& reintento, int& paso) {
  if (!datos || !vista || !vista->Proyeccion() || !datos->relieves.Son_Todos_DEMS()) return false;
  TRelieves& relieves = datos->relieves;
  const bool varios = relieves.Numero() > 1;
  int indice = 0;
  float fuera = 0;
  if (varios) {
    // The model that best covers the middle of the cell; nodes off it ask the others.
    fuera = -10000;
    TPuntoCoord centro;
    if (vista->Proyeccion()->Proyeccion_a_Coords(M * vector2D(W / 2, H / 2), centro, -1))
      indice = std::max(0, relieves.Localiza_Relieve_Punto(centro, true));
  }
  TMatriz3 M2;
  int nx = 0, ny = 0;
  if (!CalculaMatrizFillDems(M, M2, W, H, ref, shift, nx, ny, paso, indice)) return false;
  Tdem& dem = *Dem_Relieve(relieves, indice);
  if (!rejilla.Crea(nx + 1, -(ny + 1), 16, 0, nullptr, false)) return false;
  reintento = 0;
  TBlockerCelda bloqueo;
  bool incompleta = false;
  for (int j = 0; j <= ny; j++)
    for (int i = 0; i <= nx; i++) {
      const vector2D q = M2 * vector2D(i, j);
      int falta = 0;
      float h = dem.Calcula_Altura_Proy(vector3D(q.x, q.y, 0), 0, fuera, paso, &falta, &bloqueo);
      int v = h == Tdem::NoCargada ? 0 : (int)h;
      if (h == Tdem::NoCargada || falta) incompleta = true;
      if (varios && !falta && h != Tdem::NoCargada && v <= -10000) {
        TPuntoCoord p;
        v = dem.Plano_a_Coords(q.x, q.y, p) ? (int)relieves.Altura__Punto(p, true, 0) : 0;
      }
      rejilla.SetPixelIndex(i, j, std::min(std::max(v, 0), 32767));
    }
  if (incompleta) reintento = Tick_Alturas() + kReintentoRejilla_ms;
  return true;
}

bool TVisor_Varnoxis_Comun::FillAltsPunts12(int n, const unsigned char* empaquetados, short* alturas, TMatriz3& M,
                                            unsigned short proyeccion, int lo, int hi, int shift,
                                            unsigned& reintento) {
  if (!datos || n <= 0 || !empaquetados || !alturas) return false;
  Tdem* dem = Dem_Relieve(datos->relieves, 0);
  if (!dem || proyeccion == 0 || !GestorProyecciones || !GestorProyecciones->Existe(proyeccion)) return false;
  const int nivel = (int)datos->relieves.Resolucion_Minima_Actual() << std::max(0, shift);
  const vector2D esquinas[4] = {M * vector2D(lo, lo), M * vector2D(hi, lo), M * vector2D(lo, hi),
                                M * vector2D(hi, hi)};
  TProyeccionStock origen(proyeccion);
  TMatriz3 T;
  if (!Crea_Matriz_Transf_Proys(Rect_Excrito(esquinas, 4), origen, -1, dem->proyeccion, dem->datum, T)) return false;
  const TMatriz3 M3 = T * M;
  bool falta = false;
  for (int k = 0; k < n; k++) {
    if (alturas[k] != 0) continue;
    const unsigned char* b = empaquetados + 3 * k;
    const int x = b[0] | (b[1] & 15) << 8, y = b[2] << 4 | b[1] >> 4;
    const vector2D q = M3 * vector2D(x, y);
    float h = dem->Calcula_Altura_Proy(vector3D(q.x, q.y, 0), 0, 0, nivel, nullptr, nullptr);
    if (h == Tdem::NoCargada) {
      falta = true;
      continue;
    }
    alturas[k] = (short)std::min(std::max((int)h, -32768), 32767);
  }
  if (falta) reintento = Tick_Alturas() + kReintentoPuntos_ms;
  return true;
}

void TVisor_Varnoxis_Comun::CalculaZonaVistas3D() {
  if (!vista) return;
  vista->CalculaZonaRect0();
  vista->Obten_Extension_Imagen();
  if (vista->modo3D != 2 || !datos || datos->relieves.Numero() == 0) return;
  float minimo = 0, maximo = 0;
  TRectCoord zona;
  vista->rectCoordZona.Exporta_RectCoord(zona);
  datos->relieves.Obten_Extremos_Alturas_Rect(minimo, maximo, zona);
  // Terrain above the camera is not looked at from below.
  const float techo = (float)(int)vista->ojo.z;
  vista->CalculaZonaRectA((int)std::min(minimo, techo), (int)std::min(maximo, techo));
}

void TVisor_Varnoxis_Comun::Pinta_Horizonte(IDC_Varnoxis& v, bool opengl) {
  if (opengl && v.OpenGL())
    v.Pinta_Horizonte_3Dm();
  else
    cielo.Pinta(v);
}

void TVisor_Varnoxis_Comun::PintaFondo() {
  if (!vista) return;
  vista->Clear(Color_Fondo());
  // An OpenGL frame takes the colour as it is cleared: it is cleared again now.
  if (vista->OpenGLActivado()) vista->OpenGL()->IniPaint();
}
