#pragma once
// The abstract projection class: kinds, parameters for editors and comparisons, unit and
// offset settings, check points with the self-test, and the record a definition file is
// read into. Concrete families live one per unit beside this one.
#include <cstdint>
#include <initializer_list>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/proyector.h"
#include "MotorVarno/unidades/unidades.h"

class TPuntoGrados;
class TPuntoCoord;
class TPuntoCoordE;
class TPuntoProyZona;
class TRectCoord;
class TZona;
class TItemXML;
class TStringNomFitx;

typedef int32_t EProyeccion;
enum : int32_t {
  PROY_NINGUNA = -1,
  PROY_UTM = 0,
  PROY_LATLON = 1,
  PROY_MERCATOR = 2,
  PROY_TRANSVERSAL_MERCATOR = 3,
  PROY_LATLON_GRADOS = 17,
  PROY_DEFAULT = 19,
  PROY_EQUIRECTANGULAR = 29,
  PROY_MERCATOR_ELIPTICA = 30,
  PROY_PRIMERA_FICHERO = 100
};

void sincos(double angulo, double& s, double& c);

struct TOffsetsProyeccion {
  TEnumUnidades unidad_xy = UNI_M;
  TEnumUnidades unidad_z = UNI_M;
  vector3D offsets{0, 0, 0};
  float propz = 1.0f;
  bool activos = false;

  bool TieneOffsets() const;
  bool operator==(const TOffsetsProyeccion& o) const;
  bool operator!=(const TOffsetsProyeccion& o) const { return !(*this == o); }
};

class TParamProy {
 public:
  int32_t tipo = 0;  // 1 angle, 2 real, 3 integer, 4 north/south, 5 one-byte integer
  double* p_double = nullptr;
  int32_t* p_int = nullptr;
  int32_t minimo = -9999, maximo = -9999;
  bool es_latitud = false;
  DString nombre;
  void* control = nullptr;
  void* etiqueta = nullptr;
  bool* p_ns = nullptr;
  char* p_char = nullptr;

  bool operator==(const TParamProy& o) const;
  bool operator!=(const TParamProy& o) const { return !(*this == o); }
};

class TParamsProy : public VectorP<TParamProy> {
 public:
  explicit TParamsProy(int incremento = 10) : VectorP<TParamProy>(0, incremento, true) {}
  void Anyade_Coord(double& v, const char* nombre, bool es_latitud);
  void Anyade_Double(double& v, const char* nombre);
  void Anyade_int(int& v, const char* nombre, int minimo, int maximo);
  void Anyade_NS(bool& v, const char* nombre);
  void Anyade_char(char& v, const char* nombre, int minimo, int maximo);

 private:
  TParamProy& Nuevo(int tipo, const char* nombre);
};

// The contents of one "VarnoProy_*.dat" definition file.
class TDatosProyeccion {
 public:
  DString nombre;
  DString proyeccion;
  double lon_origen = 0, lat_origen = 0;
  double falso_norte = 0, falso_este = 0;
  double escala = 1.0;
  double lat1 = 0, lat2 = 0;
  int32_t claves = 0;
  DString otros_nombres;
  DString puntos_verif;
  int32_t datum_preferido = -1;
  TEnumUnidades unidad = UNI_M;

  // True when the file opened and every line was accepted.
  bool Lee(const TStringNomFitx& fichero);
};

// Reads a decimal number that may use "," or "." as its separator; false when the text is
// not a number.
bool Lee_Decimal_Proy(const char* texto, double& valor);
// An angle: a coordinate with an optional hemisphere letter, else a decimal number.
bool Lee_Angulo_Proy(const char* texto, double& valor);

// The numbers of a family's saved text, each with eight decimals and a comma after it.
void Anyade_Numeros_Proy(DString& texto, std::initializer_list<double> valores);
// Reads the saved numbers from word `desde` on into the fields given, in order; false, with
// nothing read, when the text has fewer words.
bool Lee_Numeros_Proy(const Vector<DString>& palabras, int desde, std::initializer_list<double*> campos);
// The origin and false offsets as the families with a single origin offer them to editors.
void Anyade_Params_Origen(TParamsProy& lista, double& lat0, double& lon0, double& falso_este, double& falso_norte);
// The origin and false offsets of a definition file.
void Copia_Origen_Standard(const TDatosProyeccion& d, double& lat0, double& lon0, double& falso_este,
                           double& falso_norte);
// The check points of a text "lon,lat,x,y;..." (empty words skipped); false when there are
// fewer than four words or a coordinate does not read.
bool Lee_Puntos_Verif(const DString& texto, Vector<TPuntoGrados>& grados, Vector<vector3D>& planos);

// The definition files matching a pattern such as "VarnoProy_*.dat" in the folder
// "projections" of the program data folder and then of the user's application-data folder
// (the program folder cannot be written on Linux). Each folder's names are sorted ignoring
// case, so the kind numbers given in load order do not depend on the file system.
void Lista_Ficheros_Definicion(const char* patron, Vector<TStringNomFitx>& lista);

class TProyeccionVirtual : public TProyector {
 public:
  EProyeccion tipo;
  bool usa_metros = true;
  DString otros_nombres;
  DString archivo;
  TOffsetsProyeccion offsets_proy;
  bool estandar = false;
  DString puntos_verif;
  int32_t datum_preferido = -1;

  explicit TProyeccionVirtual(EProyeccion t) : tipo(t) {}
  virtual ~TProyeccionVirtual();
  TProyeccionVirtual(const TProyeccionVirtual&) = delete;
  TProyeccionVirtual& operator=(const TProyeccionVirtual&) = delete;

  virtual void Guarda_IMP(DString& texto) const {}
  virtual bool Lee_IMP(Vector<DString>& palabras) { return true; }
  virtual bool Lee_OZI(Vector<DString>& palabras) { return true; }
  virtual bool Lee_Params_WKT(TItemXML& projcs, DString& error) { return false; }
  virtual bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& v, int datum) = 0;
  virtual bool Proyeccion_a_Grados(const vector3D& v, TPuntoGrados& g, int datum) = 0;
  virtual DString Nombre_ID() const = 0;
  virtual DString Nombre_Trad() const = 0;
  virtual DString Descripcion() const;
  virtual void GetParams(TParamsProy& lista, bool para_editar) {}
  virtual bool Coords_a_Proyeccion(const TPuntoCoordE& p, vector3D& v, int datum);
  virtual bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& p, int datum);
  virtual bool Calculos() { return true; }
  virtual void Set_Zona_UTM(const TZona& z) {}
  virtual void Get_Zona_UTM(TZona& z);
  virtual void SetUnidadMetros(bool b) {}
  virtual bool LeeDatosStandard(const TDatosProyeccion& d, EProyeccion kind) { return false; }
  virtual bool Proyeccion_Con_Sistema_Publico() const { return false; }
  virtual bool Proyeccion_Publica(bool dialogo) const { return false; }
  virtual bool Proyeccion_a_ProyZona(const vector3D& v, TPuntoProyZona& pz) const;
  virtual bool ProyZona_a_Proyeccion(const TPuntoProyZona& pz, vector3D& v) const;
  virtual bool Usa_Str_Zonas() const { return false; }
  virtual bool Usa_Coords_Str() const { return false; }
  virtual bool Usa_NS_Zona() const { return false; }
  virtual void Calcula_K(const TPuntoCoord& p, double& kx, double& ky) {
    kx = 1;
    ky = 1;
  }
  virtual void Corta_Rect_Rejilla(TRectCoord& r) const {}
  virtual void SetZonaOptima(const TPuntoCoord& p) {}
  virtual bool Proy_a_Str(const TPuntoProyZona& pz, DString& texto) const { return false; }
  virtual bool Str_a_Proy(DString& texto, TPuntoProyZona& pz) const { return false; }
  virtual void GetFalseNE(vector2D& v) {
    v.x = 0;
    v.y = 0;
  }
  virtual bool Get_Puntos_Comprovacion(Vector<TPuntoGrados>& grados, Vector<vector3D>& planos,
                                       int& datum) const;
  virtual TProyeccionVirtual* Crea_Copia() const = 0;

  TProyeccionVirtual* CreaCopia() const;
  bool operator==(TProyeccionVirtual& o);
  bool operator!=(TProyeccionVirtual& o) { return !(*this == o); }
  // Converts every check point both ways and compares with the stored values.
  bool Verifica(DString& texto);

  // Largest distance from a stored check value the self-test accepts: plane metres (or the
  // plane unit) and degrees.
  static constexpr double tolerancia_verif_plano = 0.01;
  static constexpr double tolerancia_verif_grados = 1e-6;
};

// The projection object that plane points of a kind are computed with; null when none is
// known. The registry binds its own lookup; until then the built-in families answer.
TProyeccionVirtual* Proyeccion_Tipo(int tipo);
// Answers the lookup bound before, so a caller can put it back.
TProyeccionVirtual* (*Enlaza_Busca_Proyeccion_Tipo(TProyeccionVirtual* (*funcion)(int tipo)))(int);
// Makes Proyeccion_Tipo the coordinate types' projector of a kind (at start-up).
void Enlaza_Proyector_Coordenadas();
// A new object of a built-in kind (0-12, 14, 17-19, 25-32); null for any other.
// The earth-centred kinds 23 and 24 are not built-ins: their users create them directly.
TProyeccionVirtual* Crea_Proyeccion_Interna(int tipo);
