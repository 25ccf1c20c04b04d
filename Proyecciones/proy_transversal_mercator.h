/*
 * Converts between geographic and plane coordinates through three classes that callers reach by
 * the virtual methods of TProyeccionVirtual. The class with free parameters keeps its numbers in
 * datos_tm, and the file-based class inherits both that record and the conversions while emptying
 * the text and parameter hooks. The UTM class derives from the base directly and is described by a
 * zone and a hemisphere flag. Each class supplies Crea_Copia for its own state, to which the
 * base's CreaCopia then adds the offsets.
 */
#pragma once
// The transverse Mercator family over the series of the UTM unit: free parameters, one UTM
// zone, and transverse Mercators defined by "VarnoTMProy_*.dat" files.
#include "MotorVarno/coordenadas/punto_utm.h"
#include "Proyecciones/proyeccion_virtual.h"

class TProyeccionTransversalMercator : public TProyeccionVirtual {
 public:
  TDatosProyTransversalMercator datos_tm;
  DString nombre{"Transversal Mercator"};

  TProyeccionTransversalMercator() : TProyeccionVirtual(PROY_TRANSVERSAL_MERCATOR) {
    // The defaults equal UTM zone 31 north: 31 * 6 - 183 = 3 for the central meridian, with 500000
    // of false easting and scale 0.9996.
    datos_tm.lon0 = 3;
    datos_tm.lat0 = 0;
    datos_tm.falso_norte = 0;
    datos_tm.falso_este = 500000;
    datos_tm.k0 = 0.9996;
  }

  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  bool Lee_OZI(Vector<DString>& palabras) override;
  bool Lee_Params_WKT(TItemXML& projcs, DString& error) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  DString Nombre_ID() const override { return nombre; }
  DString Nombre_Trad() const override { return nombre; }
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) override;
  // Follows the base flag, which starts as false, so free parameters do not count as a public
  // system until estandar is set.
  bool Proyeccion_Con_Sistema_Publico() const override { return estandar; }
  bool Proyeccion_Publica(bool) const override { return true; }
  void Corta_Rect_Rejilla(TRectCoord& r) const override;
  void GetFalseNE(vector2D& v) override {
    v.x = datos_tm.falso_este;
    v.y = datos_tm.falso_norte;
  }
  TProyeccionVirtual* Crea_Copia() const override;
};

// GetParams adds nothing here, so the base operator== compares two empty lists: objects of two
// files are told apart only by tipo and offsets.
class TProyeccion_TM_File : public TProyeccionTransversalMercator {
 public:
  explicit TProyeccion_TM_File(EProyeccion kind);

  // Saving adds no text and both readers succeed without looking at the words, so a saved text
  // cannot alter the parameters.
  void Guarda_IMP(DString&) const override {}
  bool Lee_IMP(Vector<DString>&) override { return true; }
  bool Lee_OZI(Vector<DString>&) override { return true; }
  void GetParams(TParamsProy&, bool) override {}
  bool Usa_Str_Zonas() const override { return false; }
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  TProyeccionVirtual* Crea_Copia() const override;

  // Reads a "VarnoTMProy_*.dat" file into this projection.
  bool Lee(const TStringNomFitx& fichero);
};

class TProyeccionUTM : public TProyeccionVirtual {
 public:
  TZona zona;
  // Repeats the hemisphere that zona.letra also implies. GetFalseNE and Crea_Copia read this flag,
  // so code that changes one must keep the other in step.
  bool norte = true;

  // The letter only marks the hemisphere: T is a band north of the equator and D one south of it,
  // whatever the real latitude.
  TProyeccionUTM(int numero = 0, bool es_norte = true) : TProyeccionVirtual(PROY_UTM), norte(es_norte) {
    zona.numero = (int8_t)numero;
    zona.letra = es_norte ? 'T' : 'D';
  }

  DString Nombre_ID() const override { return "UTM"; }
  DString Nombre_Trad() const override;
  DString Descripcion() const override;
  void Guarda_IMP(DString& texto) const override;
  bool Lee_IMP(Vector<DString>& palabras) override;
  bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) override;
  bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) override;
  bool Coords_a_Proyeccion(const TPuntoCoordE& p, vector3D& v, int datum) override;
  bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& p, int datum) override;
  bool Calculos() override;
  void Set_Zona_UTM(const TZona& z) override;
  void Get_Zona_UTM(TZona& z) override;
  void GetParams(TParamsProy& lista, bool para_editar) override;
  bool Proyeccion_Con_Sistema_Publico() const override { return true; }
  bool Proyeccion_Publica(bool) const override { return true; }
  bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const override;
  bool ProyZona_a_Proyeccion(const TPuntoProyZona& pz, vector3D& v) const override;
  bool Usa_Str_Zonas() const override { return true; }
  bool Usa_NS_Zona() const override { return true; }
  void Corta_Rect_Rejilla(TRectCoord& r) const override;
  void SetZonaOptima(const TPuntoCoord& p) override;
  void GetFalseNE(vector2D& v) override {
    v.x = 500000;
    v.y = norte ? 0 : 5000000;
  }
  // With no check points, Verifica answers false for this class before converting anything.
  bool Get_Puntos_Comprovacion(Vector<TPuntoGrados>&, Vector<vector3D>&, int&) const override { return false; }
  // Only number and hemisphere go into the copy, so the letter is rebuilt: zone 30 S with norte
  // true is copied as 30 T.
  TProyeccionVirtual* Crea_Copia() const override { return new TProyeccionUTM(zona.numero, norte); }

  // The zone of a name such as "UTM 31 N", "UTM_31S" or "UTM Zone 31 North".
  bool Lee_TXT(const char* texto);
};
