#pragma once
// NTv2 grid-shift files: read lazily (the overview header when the datum table loads, the
// sub-grids on the first conversion), then interpolated bilinearly.
#include <memory>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

class TPuntoGrados;
class TFicheroBin;

// One node: shifts and accuracies in seconds, longitude positive west.
struct TNodoNTV2 {
  float lat, lon, precision_lat, precision_lon;
};

class TDatumSubRejilla {
 public:
  DString nombre;
  int num_nodos = 0;
  double lon_este = 0, lat_sur = 0, lat_norte = 0, lon_oeste = 0;
  double inc_lat = 0, inc_lon = 0;
  int filas = 0, columnas = 0;
  std::unique_ptr<TNodoNTV2[]> nodos;

  TDatumSubRejilla() = default;
  // The nodes are never shared: a copy has the header values only.
  TDatumSubRejilla(const TDatumSubRejilla& o) { *this = o; }
  TDatumSubRejilla& operator=(const TDatumSubRejilla& o);

  // Reads the header of that many records and its nodes; false for a sub-grid that cannot
  // be used (no records, no nodes, bad spacing, fewer nodes than rows x columns).
  bool Lee(TFicheroBin& f, int registros);
  // p in seconds, longitude positive west; bounds included.
  bool Contains(const vector2D& p) const;
  const TNodoNTV2& GetPuntMalla(int i, int j) const { return nodos[(long)j * columnas + i]; }
  bool Convert(vector2D& p, bool adelante) const;
};

class TDatumFileNTV2 {
 public:
  DString sistema_origen;
  DString sistema_destino;
  TStringNomFitx nombre_fichero;
  bool inutilizable = false;
  Vector<TDatumSubRejilla> subrejillas{10, 10};
  int num_subrejillas = 0;
  int num_registros_sub = 0;
  DString tipo_gs;
  double unidades_por_grado = 3600;

  // Reads the overview header only.
  bool Lee(const TStringNomFitx& fichero, DString& error);
  // Forward: source datum to target datum; inverse: one step back.
  bool Convert(TPuntoGrados& p, bool adelante);
  bool LeeTodo();
  const TDatumSubRejilla* Busca_SubRejillaCoords(const vector2D& p) const;

 private:
  bool LeeCabecera(TFicheroBin& f);
};
