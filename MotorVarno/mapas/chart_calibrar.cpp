// Calibrations the program makes itself: empty maps over an area or through three point
// pairs, and a picture calibrated from its centre and a scale.
#include <cmath>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/mapas/chart.h"
#include "Proyecciones/proyeccion_virtual.h"

// The name of an untitled map.
static const char* Nombre_Mapa_Vacio() { return PtrIdiomaDef ? PtrIdiomaDef->Mapas[143].c_str() : ""; }

static void Asegura_Puntos(TPuntosUnion& l, int n) {
  while (l.Numero() < n) l.Anyade(*new TPuntoUnion);
}

static void Pon_Punto(TPuntoUnion& p, const TPuntoCoordE& c, double x, double y) {
  p.coordenadas = c;
  p.x = (float)x;
  p.y = (float)y;
  p.activo = 1;
}

// Beyond about 72 degrees of latitude: the northing from the equator, whichever hemisphere.
static bool Esquina_Polar(const TPuntoCoordE& c) {
  TPuntoUTM u;
  if (!c.A_UTM(u, -1)) return false;
  double norte = u.zona.Es_Sur() ? u.y - 10000000.0 : u.y;
  return std::fabs(norte) > 8000000.0;
}

bool TMapa::Set_Vacia(const TRectCoord& zona, double ancho, double alto, TProyeccion* proyeccion) {
  Modo_Transf = MODI_TRANSF_EJES;
  Datum = Ajuste_Int("Coordenadas", "Datum", 0);
  Escala_pixM_Cache = -1;
  Asegura_Puntos(Puntos, 2);
  bool polar = Esquina_Polar(zona.extremo_sw) || Esquina_Polar(zona.extremo_ne);
  if (proyeccion && !proyeccion->Es_NULL() && !(polar && proyeccion->Get_Proyeccion() == PROY_MERCATOR))
    Proyeccion = *proyeccion;
  else
    Proyeccion.Set_Proyeccion(polar ? PROY_LATLON : PROY_MERCATOR);
  Pon_Punto(Puntos[0], zona.extremo_sw, 0, 0);
  Pon_Punto(Puntos[1], zona.extremo_ne, 0, 0);
  DString err;
  if (!Calcula_Proyecciones_Calibracion(err)) return false;
  float dx = std::fabs((float)(Puntos[0].proyectado.x - Puntos[1].proyectado.x));
  float dy = std::fabs((float)(Puntos[0].proyectado.y - Puntos[1].proyectado.y));
  if (dx < 0.0001f) dx = 0.0001f;
  if (dy < 0.0001f) dy = 0.0001f;
  double sx = ancho / dx, sy = alto / dy;
  // The picture keeps the rectangle's proportions: the tighter side fills its limit.
  if (sy > sx) {
    if (sy < 1e-8) return false;
    BitmapWidth = (int)ancho;
    BitmapHeight = (int)(alto * sx / sy);
    Puntos[0].y = (float)BitmapHeight;
    Puntos[1].x = (float)ancho;
  } else {
    if (sx < 1e-8) return false;
    BitmapWidth = (int)(ancho * sy / sx);
    BitmapHeight = (int)alto;
    Puntos[0].y = (float)alto;
    Puntos[1].x = (float)BitmapWidth;
  }
  if (!SubMapas || SubMapas->mapas.Numero() == 0) {
    MapaVacio = 1;
    nombre = Nombre_Mapa_Vacio();
    Bitmap = "";
  }
  return Crea_Matriz();
}

bool TMapa::Set_Vacia2(const TRectCoord& zona, int ancho, int alto, TProyeccion& proyeccion) {
  nombre = "";
  Modo_Transf = MODI_TRANSF_EJES;
  Datum = Ajuste_Int("Coordenadas", "Datum", 0);
  Escala_pixM_Cache = -1;
  Proyeccion = proyeccion;
  Asegura_Puntos(Puntos, 2);
  Pon_Punto(Puntos[0], zona.extremo_sw, 0, alto);
  Pon_Punto(Puntos[1], zona.extremo_ne, ancho, 0);
  DString err;
  if (!Calcula_Proyecciones_Calibracion(err)) return false;
  BitmapWidth = ancho;
  BitmapHeight = alto;
  MapaVacio = 1;
  nombre = Nombre_Mapa_Vacio();
  Bitmap = "";
  Crea_Matriz();
  return true;
}

bool TMapa::Set_Vacia3(const TPuntoCoord& c1, const TPointIG& p1, const TPuntoCoord& c2, const TPointIG& p2,
                       const TPuntoCoord& c3, const TPointIG& p3, TProyeccion& proyeccion) {
  nombre = "";
  Modo_Transf = MODI_TRANSF_EJES;
  Datum = Ajuste_Int("Coordenadas", "Datum", 0);
  Escala_pixM_Cache = -1;
  Proyeccion = proyeccion;
  Asegura_Puntos(Puntos, 3);
  Pon_Punto(Puntos[0], c1, p1.x, p1.y);
  Pon_Punto(Puntos[1], c2, p2.x, p2.y);
  Pon_Punto(Puntos[2], c3, p3.x, p3.y);
  DString err;
  if (!Calcula_Proyecciones_Calibracion(err)) return false;
  BitmapWidth = BitmapHeight = 299;
  MapaVacio = 1;
  Bitmap = "";
  Crea_Matriz();
  return true;
}

bool TMapa::Crea_Calibracion_Centro(TPuntoCoord& centro, TProyeccion& proyeccion, double metrosPixel, int datum,
                                    DString& err) {
  Datum = datum;
  Proyeccion = proyeccion;
  Escala_pixM_Cache = -1;
  int w, h;
  {
    TDibIGformat dib;
    if (!dib.Lee(Bitmap.c_str(), err, nullptr, "")) return false;
    w = dib.Width();
    h = std::abs(dib.Height());
  }
  BitmapWidth = w;
  BitmapHeight = h;
  // The corner from the centre along a transverse Mercator on the centre's meridian, where
  // metres on the picture are metres on the ground.
  TProyeccion tm;
  tm.Set_Proyeccion_TM_en(centro.Lon());
  vector3D c(0, 0, 0);
  if (!tm.Coords_a_Proyeccion(centro, c, datum)) return false;
  TPuntoCoord esquina;
  if (!tm.Proyeccion_a_Coords(vector2D(c.x - (w / 2) * metrosPixel, c.y + (h / 2) * metrosPixel), esquina, datum))
    return false;
  Puntos.Vacia();
  Asegura_Puntos(Puntos, 2);
  Pon_Punto(Puntos[0], TPuntoCoordE(centro), w / 2, h / 2);
  Pon_Punto(Puntos[1], TPuntoCoordE(esquina), 0, 0);
  Modo_Transf = MODI_TRANSF_EJES;
  Puntos_En_Proyeccion = 0;
  return true;
}
