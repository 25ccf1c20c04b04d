#pragma once
// The British National Grid and the Irish Grid: fixed transverse Mercators whose points are
// also given as grid letters (the 500 km and 100 km squares) and metres inside the square.
#include "Proyecciones/proy_transversal_mercator.h"

enum : int32_t { PROY_TM_BNG = 6, PROY_TM_IRISH = 7 };

// What both grids share: no editable parameters, nothing in the calibration texts, letters
// in the zone text of their points.
class TProyeccionRejillaNacional : public TProyeccionTransversalMercator {
 public:
  void Guarda_IMP(DString&) const override {}
  bool Lee_IMP(Vector<DString>&) override { return true; }
  bool Lee_OZI(Vector<DString>&) override { return true; }
  void GetParams(TParamsProy&, bool) override {}
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  bool Usa_Str_Zonas() const override { return true; }

 protected:
  TProyeccionRejillaNacional(EProyeccion t, const char* nombre_datum, double lon0, double lat0, double fn,
                             double fe, double k0, const char* verif);
  // The copy keeps the transverse Mercator parameters of the original.
  TProyeccionVirtual* Copia_Parametros(TProyeccionRejillaNacional* c) const;
};

class TProyeccion_TM_BNG : public TProyeccionRejillaNacional {
 public:
  TProyeccion_TM_BNG();
  DString Nombre_ID() const override { return "BGN (British National Grid)"; }
  DString Nombre_Trad() const override { return "BGN (British National Grid)"; }
  // Full grid coordinates to two square letters and the metres inside the 100 km square;
  // outside the lettered area the zone text is "--" and the coordinates stay full.
  bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const override;
  // The inverse; false for a zone text that is neither "--" (or empty) nor two grid letters.
  bool ProyZona_a_Proyeccion(const TPuntoProyZona& pz, vector3D& v) const override;
  TProyeccionVirtual* Crea_Copia() const override { return Copia_Parametros(new TProyeccion_TM_BNG()); }
};

class TProyeccion_TM_Irish : public TProyeccionRejillaNacional {
 public:
  TProyeccion_TM_Irish();
  DString Nombre_ID() const override { return "Irish Grid"; }
  DString Nombre_Trad() const override { return "Irish Grid"; }
  // One square letter (100 km squares, four columns by five rows) and the metres inside it.
  bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const override;
  // The inverse; false for a zone text that is neither "--" (or empty) nor one grid letter.
  bool ProyZona_a_Proyeccion(const TPuntoProyZona& pz, vector3D& v) const override;
  TProyeccionVirtual* Crea_Copia() const override { return Copia_Parametros(new TProyeccion_TM_Irish()); }
};
