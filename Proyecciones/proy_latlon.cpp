/*
 * Uses longitude and latitude directly as plane x and y, or scales both by the length of one
 * equatorial degree when usa_metros is set. The inverse divides by the same factor, so a round
 * trip must keep both the datum and the unit setting. Height travels in v.z unscaled.
 */
#include "Proyecciones/proy_latlon.h"

#include <cmath>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"

// A semi-major axis of 6378137 gives about 111319.49 metres per degree.
static double Metros_Por_Grado_Ecuador(int datum) { return Datums[datum].a * M_PI / 180; }

DString TProyeccionLatLon::Nombre_Trad() const { return Texto_Idioma("Mapas", 21, "Lat/Long"); }

bool TProyeccionLatLon::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) {
  v.x = g.x;
  v.y = g.y;
  v.z = g.altura;
  if (usa_metros) {
    double f = Metros_Por_Grado_Ecuador(datum);
    v.x *= f;
    v.y *= f;
  }
  return true;
}

bool TProyeccionLatLon::Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) {
  g.x = v.x;
  g.y = v.y;
  if (usa_metros) {
    double f = Metros_Por_Grado_Ecuador(datum);
    g.x /= f;
    g.y /= f;
  }
  g.altura = (float)v.z;
  return true;
}

void TProyeccionLatLon::GetParams(TParamsProy& lista, bool para_editar) {
  if (!para_editar) lista.Anyade_NS(usa_metros, "Meters");
}

// Meridians converge with latitude, so only kx takes the cosine: at 60 degrees it is half of ky.
void TProyeccionLatLon::Calcula_K(const TPuntoCoord& p, double& kx, double& ky) {
  double f = usa_metros ? 1 : metros_por_grado;
  kx = f * std::cos(p.Lat() * M_PI / 180);
  ky = f;
}

TProyeccionVirtual* TProyeccionLatLon::Crea_Copia() const {
  auto* c = new TProyeccionLatLon();
  c->usa_metros = usa_metros;
  c->datum_preferido = datum_preferido;
  return c;
}

DString TProyeccionDefault::Nombre_Trad() const { return Texto_Idioma("Mapas", 74, "Automatic"); }
