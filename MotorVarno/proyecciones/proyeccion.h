#pragma once
// The projection value every map, grid, editor and file format names its projection by: a
// projection object (owned, or shared from the store) and its handle in the shared store.
// It converts geographic points and rectangles to plane coordinates and back with the
// projection's units and offsets, and creates projection objects by kind or by name.
#include <cstdint>

#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "Proyecciones/proyeccion_virtual.h"

class TFicheroQRB;
class TPuntoCoord;
class TPuntoCoordE;
class TPuntoProyZona;
class TRectCoord;
class TMatriz3;
struct TRectIGd;

class TProyeccion {
 public:
  bool propia = true;           // the value deletes proy when emptied
  mutable int32_t handle = 0;   // position of an equal object in the shared store; 0 = none yet
  TProyeccionVirtual* proy = nullptr;

  TProyeccion() = default;
  TProyeccion(const TProyeccion& o) { *this = o; }
  virtual ~TProyeccion() { Vacia(); }

  void Vacia();
  bool Es_NULL() const { return proy == nullptr; }
  // A copy of o's object, owned and not registered.
  TProyeccion& operator=(const TProyeccion& o);
  bool operator==(const TProyeccion& o) const;
  bool operator!=(const TProyeccion& o) const { return !(*this == o); }

  // Registers on first use; the handle is not refreshed when parameters change later.
  uint16_t GetHandle() const;
  // Registers again (after the parameters changed) and keeps the new handle.
  uint16_t GetHandle2();

  EProyeccion Get_Proyeccion() const { return proy ? proy->tipo : PROY_NINGUNA; }
  DString Nombre_ID() const;
  DString Nombre_Trad() const;
  DString Descripcion() const;
  void Set_Zona_UTM(const TZona& z);
  void SetZonaOptima(const TPuntoCoord& p);
  void Corta_Rect_Rejilla(TRectCoord& r) const;
  TZona Get_Zona_UTM() const;
  void GetParams(TParamsProy& lista);
  bool Calculos();
  void Calcula_K(const TPuntoCoord& p, double& kx, double& ky);
  bool Proyeccion_Con_Sistema_Publico() const { return proy && proy->Proyeccion_Con_Sistema_Publico(); }
  bool Proyeccion_Publica(bool dialogo) const { return proy && proy->Proyeccion_Publica(dialogo); }
  void SetUnidadMetros(bool b);
  bool GetUsaMetros() const;
  int Datum_Preferido() const { return proy ? proy->datum_preferido : -1; }

  bool TieneOffsets() const { return proy && proy->offsets_proy.TieneOffsets(); }
  void Set_unidad_xy(TEnumUnidades u);
  void Set_unidad_z(TEnumUnidades u);
  void Set_propz(double f);
  void Set_offsets(const vector3D& v);

  // An empty value has no false origin (0, 0) and no text form.
  void GetFalseNE(vector2D& v) const;
  bool Proy_a_Str(const TPuntoProyZona& pz, DString& texto) const { return proy && proy->Proy_a_Str(pz, texto); }
  bool Str_a_Proy(DString& texto, TPuntoProyZona& pz) const { return proy && proy->Str_a_Proy(texto, pz); }

  bool Verifica(DString& texto);
  // A transverse Mercator that is exactly a UTM zone becomes that UTM zone.
  void Verifica_TM_a_UTM();

  bool Set_Proyeccion(EProyeccion k);
  bool Set_Proyeccion(const DString& nombre);
  bool Set_Proyeccion(const char* nombre) { return Set_Proyeccion(DString(nombre)); }
  void Set_Proyeccion_TM_en(double lon0);

  // --- descriptions of other formats (proyeccion_formatos.cpp). Readers leave the value
  // holding what they could create and answer false with a text in error.
  // Calibration projection text: "kind,identifier,parameters,[|unit xy,unit z,z factor,x,y]".
  bool Lee_IMP(DString& texto, DString& error);
  void Guarda_IMP(DString& texto) const;
  // A ".prj" of either kind (ArcInfo lines or WKT) from the file's position.
  bool Lee_PRJ(TFicheroQRB& f, DString& error, int& datum);
  bool Lee_PRJ(const TStringNomFitx& nombre, DString& error, int& datum);
  bool Lee_PRJ_DEM(TFicheroQRB& f, DString& error, int& datum);
  bool Lee_PRJ_SHP(TFicheroQRB& f, DString& error, int& datum);
  // ArcInfo lines; the file form writes beside name with the extension "prj".
  bool Grava_PRJ(TFicheroQRB& f, DString& error, int datum) const;
  bool Grava_PRJ(const TStringNomFitx& nombre, DString& error, int datum) const;
  bool Lee_OZI(DString& linea_proy, DString& linea_setup, DString& error);
  bool Guarda_Ozi(DString& nombre_proy, DString& linea_setup, DString& error) const;
  bool Lee_ECW(DString& nombre, DString& error);
  bool Lee_DEM_HDR(DString& nombre, DString& error);
  bool Lee_DEM_AUX(DString& texto, DString& error);
  // Zone maps store only the kind number.
  void Lee_ZNA(TFicheroQRB& f);
  void Guarda_ZNA(TFicheroQRB& f) const;

  // Geographic (internal datum) to plane and back, with units and offsets.
  bool Coords_a_Proyeccion(const TPuntoCoord& p, vector3D& v, int datum) const;
  bool Coords_a_Proyeccion(const TPuntoCoord& p, vector2D& v, int datum) const;
  bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoord& p, int datum) const;
  bool Proyeccion_a_Coords(const vector2D& v, TPuntoCoord& p, int datum) const;
  bool Coords_a_Proyeccion(const TPuntoCoordE& p, vector3D& v, int datum) const;
  bool Proyeccion_a_Coords(const vector3D& v, TPuntoCoordE& p, int datum) const;
  // With the zone text of the plane point; no units or offsets.
  bool Coords_a_ProyZona(const TPuntoCoord& p, TPuntoProyZona& pz, int datum) const;
  bool ProyZona_a_Coords(const TPuntoProyZona& pz, TPuntoCoord& p, int datum) const;
  // Rectangles: eight points of the plane rectangle, or the four corners of the geographic one.
  bool Proyeccion_a_Coords(const TRectIGd& r, TRectCoord& out, int datum) const;
  bool Coords_a_Proyeccion(const TRectCoord& c, TRectIGd& out, int datum) const;

 private:
  void Aplica_Unidades_Offsets(vector3D& v) const;
  void Quita_Unidades_Offsets(vector3D& v) const;
  bool Activos() const { return proy && proy->offsets_proy.activos; }
};

// Reads and converts through an object of the shared store, which it never deletes.
class TProyeccionStock : public TProyeccion {
 public:
  explicit TProyeccionStock(unsigned short h);
  using TProyeccion::operator=;
};

// The matrix that carries plane points of a (on datum_a) to the plane of b (on datum_b) over
// the rectangle r, fitted on three of its corners.
bool Crea_Matriz_Transf_Proys(const TRectIGd& r, TProyeccion& a, int datum_a, TProyeccion& b, int datum_b,
                              TMatriz3& m);
