/*
 * Gathers an extent in a pair of corners, south-west and north-east, and offers queries on it and
 * conversions to other forms. Whether there is an extent at all is held in lleno alone: Vacia
 * clears that flag and leaves the old corners in place, so code that reads the corners has to test
 * it first, as the compact rectangles do when they import one. West and south edits go to
 * extremo_sw, east and north edits to extremo_ne. Corners leave as plain points through coord(-1),
 * the conversion the integer rectangle's import also uses.
 */
#pragma once
// The geographic rectangle every element reports its extent in: two corners that keep their
// own coordinate type (degrees or UTM), the altitude range seen, and a set flag. Sizes and
// margins are in metres.
#include <algorithm>
#include <cmath>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/coordenadas/punto_coorde.h"

// Forward declarations are enough because these types appear below only as references; source
// files that use their members include the full headers.
class TRectCoordf;
class TRectCoordi;
class TProyector;
struct TRectIGd;

class TRectCoord {
 public:
  TPuntoCoordE extremo_sw;
  TPuntoCoordE extremo_ne;
  // Starts false, so a default-constructed rectangle is empty whatever its corners hold.
  bool lleno = false;

  TRectCoord() = default;
  TRectCoord(const TPuntoCoord& a, const TPuntoCoord& b);
  TRectCoord(const TRectCoord&) = default;
  TRectCoord& operator=(const TRectCoord&) = default;

  void Vacia() { lleno = false; }
  // The corners are compared even when both flags are false, so two emptied rectangles match only
  // if their leftover corners also match.
  bool operator==(const TRectCoord& o) const {
    return lleno == o.lleno && extremo_sw == o.extremo_sw && extremo_ne == o.extremo_ne;
  }
  bool operator!=(const TRectCoord& o) const { return !(*this == o); }
  void Convierte_Datum(int desde, int hasta);
  void Asegura_Limites();
  bool Enorme() const;
  // One polar corner is enough. The flag is not consulted, so the answer has meaning only for a
  // filled rectangle.
  bool Llega_Polos() const { return extremo_sw.Es_Region_Polar() || extremo_ne.Es_Region_Polar(); }
  // Both sides must be under 50 m: 30 x 40 passes, 30 x 60 does not. Testing lleno first keeps an
  // empty rectangle from being measured through stale corners.
  bool Solo_1_Punto() const { return lleno && Ancho() < 50 && Alto() < 50; }
  double Tamanyo() const;
  // The absolute value makes the result independent of which corner holds the higher altitude.
  float Tamanyo_Vertical() const { return std::fabs(extremo_sw.altura - extremo_ne.altura); }
  TPuntoCoord ExtremoSW() const { return extremo_sw.coord(-1); }
  TPuntoCoord ExtremoNE() const { return extremo_ne.coord(-1); }
  TPuntoCoord ExtremoSE() const;
  TPuntoCoord ExtremoNW() const;
  TPuntoCoord Centro() const;
  bool PuntoCentral(TPuntoCoord& out) const;
  void Exporta_Perimetro(TPuntoCoord out[4]) const;
  void SetExtremoE(const TPuntoCoord& p) { Set_Extremo_X(extremo_ne, p); }
  void SetExtremoW(const TPuntoCoord& p) { Set_Extremo_X(extremo_sw, p); }
  void SetExtremoN(const TPuntoCoord& p) { Set_Extremo_Y(extremo_ne, p); }
  void SetExtremoS(const TPuntoCoord& p) { Set_Extremo_Y(extremo_sw, p); }

  void Incrementa(const TPuntoCoord& p, double margen, bool comprobar);
  // Reduces the typed point to a plain one with coord(-1) and hands it to the overload above, so
  // both kinds of point grow the rectangle by the same path.
  void Incrementa(const TPuntoCoordE& p, double margen, bool comprobar) { Incrementa(p.coord(-1), margen, comprobar); }
  bool Incrementa(const TRectCoord& o);
  bool Incrementa(const TRectCoordi& o);
  bool Incrementa(const TRectCoordf& o);
  void Incrementa(const TPuntoUTM& u);
  void Expandete(float d);
  // Expandete takes a single distance, so the larger one is used: dx = 10 and dy = 30 calls it
  // with 30.
  void ExpandeteXY(double dx, double dy) { Expandete((float)std::max(dx, dy)); }
  void Despazate(double dx, double dy);
  void Excluye_Longs(double lo, double hi);
  void Excluye_Lats(double lo, double hi);
  void Excluye_Polos(double m);
  void Normalizate();
  void Cambia_USO(const TZona& z);

  double Ancho() const;
  double Alto() const;
  bool Punto_Interior(const TPuntoCoord& p) const;
  bool Rect_Interior(const TRectCoord& o) const;
  bool Rect_Contacto(const TRectCoord& o) const;
  bool Rect_Contacto(const TRectCoordf& o) const;
  bool Rect_Contacto(const TRectCoordi& o) const;
  double Distancia(const TPuntoCoord& p) const;
  void Divide_Mitad(TRectCoord& otra);
  void Divide_en_Cajas(Vector<TRectCoord>& cajas, int n) const;

  // Through the plane of a projection object (its own units, internal datum).
  bool Interseccion(const TPuntoCoord& a, const TPuntoCoord& b, TPuntoCoord& out, TProyector& proj) const;
  void Exporta_Rect(TRectIGd& r, TProyector& proj) const;
  void Importa_Rect(const TRectIGd& r, TProyector& proj, int datum);
  void Exporta_Rect_Dir(TRectIGd& r) const;
  void Importa_LatLon84(double lon_w, double lat_s, double lon_e, double lat_n);
  void Exporta_LatLon84(double& lon_w, double& lat_s, double& lon_e, double& lat_n) const;
  void Exporta_LatLon84(TRectIGd& r) const;

 private:
  bool Casi_UTM() const;
  static void Set_Extremo_X(TPuntoCoordE& e, const TPuntoCoord& p);
  static void Set_Extremo_Y(TPuntoCoordE& e, const TPuntoCoord& p);
  bool Esquinas_Grados(TPuntoGrados& sw, TPuntoGrados& ne) const;
};

TRectCoord Interseccion_Rect_Coord(const TRectCoord& A, const TRectCoord& B, TProyector& proj);
