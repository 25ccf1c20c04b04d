// The terrain cut 12 km ahead of a flying mobile and its glide reach: how far the glide at the
// mobile's glide ratio goes before it comes within 300 m of the ground and before it meets it.
#include <cmath>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/geodesica.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/raster/relieves.h"

namespace {

const double kLargoCorte = 12000;  // metres ahead
const double kPasoCorte = 240;     // metres between terrain samples

// The point d metres from p along the heading (radians), on the sphere of the distances.
TPuntoCoord Punto_Rumbo(const TPuntoCoord& p, double rumbo, double d) {
  static const TGeodesica esfera(radio_tierra_distancias, 0);
  double lat = 0, lon = 0;
  esfera.Directa(p.Lat(), p.Lon(), rumbo * 180 / M_PI, d, lat, lon);
  TPuntoCoord q = p;
  q.lat = TPuntoCoord::Codifica(lat);
  q.lon = TPuntoCoord::Codifica(lon);
  return q;
}

}  // namespace

void TDatosMovilMovingMap::Recalcula_Corte_DEM(TProyeccion&) {
  const TPuntoCoord a = Ultimo(true, nullptr, 3, false, false);
  if (!a.Rellenado()) return;
  const TPuntoCoord b = Punto_Rumbo(a, Rumbo, kLargoCorte);
  TRuta* ruta = new TRuta(nullptr);
  TPuntoCoord inicio = a, fin = b;
  inicio.altura = fin.altura = 0;
  ruta->Anyade_coord(inicio, "");
  ruta->Anyade_coord(fin, "");
  // The line's lengths and positions stay geographic, as the navigation step reads them.
  TPolilineaCoords* linea = new TPolilineaCoords(ruta);
  TRelieves* relieves = Enlaces_Movil_Documento().relieves ? Enlaces_Movil_Documento().relieves(Documento) : nullptr;
  // A hair over the step, so that the round-off of the 12 km cannot add a sample.
  if (relieves) relieves->Apoya_Linea(a, b, *linea, kPasoCorte * (1 + 1e-6), false);
  const int n = linea->Numero_Puntos();
  if (n >= 3) {
    (*ruta)[0].posicion.altura = linea->Punto(0).altura;
    (*ruta)[1].posicion = linea->Punto(n - 1);
  }
  ruta->Inserta_Polilinea(linea, 0, false);
  Corte_DEM.Paso = kPasoCorte;
  Corte_DEM.Rumbo_Corte = Rumbo;
  Corte_DEM.Hora_Corte.Set_Ahora();
  TRuta* anterior = Corte_DEM.Ruta_Corte;
  Corte_DEM.Ruta_Corte = ruta;
  delete anterior;
}

void TDatosMovilMovingMap::Recalcula_Corte_DEM_Sical(TProyeccion& proyeccion) {
  if (!Corte_DEM.Corte_Automatico || !Modo_Uso_Aire() || Sentido_Giro != 0) return;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  if (!Corte_DEM.Hora_Corte.Es_NULL() && ahora - Corte_DEM.Hora_Corte < 3) return;
  if (std::fabs(Diferencia_Rumbos((double)Rumbo, (double)Corte_DEM.Rumbo_Corte)) >= 0.3490658503988659)
    Recalcula_Corte_DEM(proyeccion);
}

void TDatosMovilMovingMap::Calcula_Planeos_DEM() {
  TDatosTransDEM& c = Corte_DEM;
  if (!c.Recalcular) return;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  if (!c.Hora_Planeo.Es_NULL() && ahora - c.Hora_Planeo < 10) return;
  c.Recalcular = c.Planeo_Valido = false;
  c.Hora_Planeo = ahora;
  if (!c.Ruta_Corte) return;
  double fineza = Calcula_Fineza_Media();
  if (fineza < 0 || std::fabs(fineza) < 0.01) fineza = 100;
  c.Fineza = fineza;
  c.Alcance = c.Distancia_Impacto = c.Distancia_300 = -1;
  TPolilineaCoords* linea = c.Ruta_Corte->Polilinea(0);
  const int n = linea ? linea->Numero_Puntos() : 0;
  const double h = UltimoV().coord.altura;
  const TPuntoCoord desde = Ultimo(true, nullptr, 3, false, false);
  for (int i = 1; i < n; i++) {
    const double s = i * c.Paso, d = s - c.Avance;
    if (d != 0) {
      const double holgura = h - d / c.Fineza - linea->Punto(i).altura;
      if (holgura < 300 && c.Distancia_300 < 0) c.Distancia_300 = d;
      if (holgura < 0 && c.Distancia_Impacto < 0) {
        c.Distancia_Impacto = c.Alcance = d;
        c.Punto_Impacto = Punto_Rumbo(desde, Rumbo, d);
      }
    }
    if (i == n - 1) {
      if (c.Distancia_300 < 0) c.Distancia_300 = d;
      if (c.Distancia_Impacto < 0) c.Alcance = s;
    }
  }
  if (c.Alcance < c.Distancia_300) c.Alcance = c.Distancia_300;
  c.Planeo_Valido = c.Alcance > 100;
}

bool TDatosMovilMovingMap::Obten_Parametros_Planeo(double& fineza, double& distancia_300, double& alcance) {
  Calcula_Planeos_DEM();
  if (!Corte_DEM.Planeo_Valido) return false;
  fineza = Corte_DEM.Fineza;
  distancia_300 = Corte_DEM.Distancia_300;
  alcance = Corte_DEM.Alcance;
  return true;
}
