// Polygons of the polyline class: the inside test, a route taken as a ring, and the
// polyline record of binary files.
#include <cmath>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

void TPolilineaCoords::Vacia() {
  Vacia_Vertices();
  puntos_planos.Vacia();
  rect.Vacia();
}

bool TPolilineaCoords::Punto_Interior(const TPuntoCoord& p) const {
  int n = puntos.Numero();
  if (n < 3) return false;
  const double x = p.Lon(), y = p.Lat();
  bool dentro = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = puntos[i].Lon(), yi = puntos[i].Lat();
    const double xj = puntos[j].Lon(), yj = puntos[j].Lat();
    // On the side itself (within the coordinates' own resolution): inside.
    double cruz = (xj - xi) * (y - yi) - (yj - yi) * (x - xi);
    if (std::fabs(cruz) <= 1e-12 && x >= std::min(xi, xj) - 1e-9 && x <= std::max(xi, xj) + 1e-9 &&
        y >= std::min(yi, yj) - 1e-9 && y <= std::max(yi, yj) + 1e-9)
      return true;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) dentro = !dentro;
  }
  return dentro;
}

bool TPolilineaCoords::Importa_Poligono_Ruta(const Vector<TPuntoCoord>& vertices_ruta) {
  Vacia();
  for (int i = 0; i < vertices_ruta.Numero(); i++)
    if (vertices_ruta.Existe(i)) puntos.Anyade(vertices_ruta[i]);
  if (tipo_linea != TIPO_LINEA_POLIGONO && tipo_linea != TIPO_LINEA_ZONA_UTIL) tipo_linea = TIPO_LINEA_POLIGONO;
  Crea_Rects();
  return puntos.Numero() >= 3;
}

static void Pon_f64(TFicheroQRB& f, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  unsigned char b[8];
  for (int i = 0; i < 8; i++) b[i] = (unsigned char)(u >> (8 * i));
  f.PonTokenBin(b, 8);
}

static bool Lee_f64(TFicheroQRB& f, double& v) {
  unsigned char b[8];
  if (!f.LeeTokenBin(b, 8)) return false;
  uint64_t u = 0;
  for (int i = 0; i < 8; i++) u |= (uint64_t)b[i] << (8 * i);
  std::memcpy(&v, &u, 8);
  return true;
}

bool TPolilineaCoords::Guarda_Fitx(TFicheroQRB& f, EProyeccion) const {
  int n = 0;
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) n++;
  f.Pon_i32(n);
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    Pon_f64(f, puntos[i].Lon());
    Pon_f64(f, puntos[i].Lat());
  }
  return true;
}

bool TPolilineaCoords::Lee_Fitx(TFicheroQRB& f, EProyeccion, DString* err) {
  Vacia();
  int32_t n = 0;
  if (!f.Lee_i32(n)) {
    if (err) *err = "Error reading polyline: truncated record";
    return false;
  }
  int64_t quedan = f.FileSize64() - f.PosActual64();
  if (n < 0 || (int64_t)n * 16 > quedan) {
    if (err) {
      *err = "Error reading polyline: wrong number of points ";
      *err << (int)n;
    }
    return false;
  }
  puntos.Num_Maximo(n);
  for (int i = 0; i < n; i++) {
    double lon, lat;
    if (!Lee_f64(f, lon) || !Lee_f64(f, lat)) {
      Vacia();
      if (err) *err = "Error reading polyline: truncated record";
      return false;
    }
    TPuntoCoord p;
    p = TPuntoGrados(lon, lat);
    puntos.Anyade(p);
  }
  Crea_Rects();
  return true;
}

bool TPolilineaCoords::Lee_Fitx_Polig(TFicheroQRB&, EProyeccion, bool, DString* err) {
  if (err) *err = "Error reading polygon: old polygon form (record version 8 or older) not supported";
  return false;
}

bool TCapasPolilineasMain::Lee_IMP(TFicheroQRB& f, const char*) {
  DString linea;
  for (;;) {
    int64_t pos = f.PosActual64();
    f.get_linea(linea);
    if (linea.strlen() == 0) break;  // end of the file
    if (linea[0] == '<') {
      f.Posicionate64(pos);
      break;
    }
  }
  return true;
}
