#pragma once
// One calibrated map: the calibration (points, projection, datum, picture size and the two
// plane-picture matrices, the useful area) in TChartBase, and the map element TMapa on top of
// it with its picture, vector data, display settings and calibration file formats.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/transf_puntos.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"

class IDCcoord;
class TDibIGformat;
class TItemXML;
class TMapa;
class TMapaVectorialBase;
class TManagerTileList;
class TMonitorProc;
class TVectorComandas;

// ---- calibration model: types (begin)
struct TRectIGd;
struct TPointIG;
class TRectCoord;
// ---- (end)
// ---- map object: types (begin)
// ---- (end)
// ---- calibration files: types (begin)
// ---- (end)

// A geographic position that keeps its own coordinate kind.
class TPuntoChart : public TPuntoCoordE {
 public:
  using TPuntoCoordE::TPuntoCoordE;
  using TPuntoCoordE::operator=;
  // ---- calibration model: TPuntoChart (begin)
  // Sets the zone number and band letter; the value stays as it is.
  void Set_Zona_UTM(const TZona& z) { zona = z; }
  // ---- (end)
};

// One calibration point: a picture position and the geographic position it shows.
class TPuntoUnion {
 public:
  float x = -1;  // picture column; -1 unset
  float y = -1;  // picture row, downwards; -1 unset
  TPuntoChart coordenadas;
  vector2D proyectado{-1, -1};  // position in the map projection, once computed
  uint8_t activo = 1;
  // ---- calibration model: TPuntoUnion (begin)
  // Usable: active and placed on the picture.
  bool Correcto() const { return activo && x >= -0.5f && y >= -0.5f; }
  // Wholly unset: neither placed nor active.
  bool VacioTodo() const { return x <= -0.5f && y <= -0.5f && !activo; }
  // ---- (end)
};

// The owning list of a map's calibration points; a new list holds two unset points.
class TPuntosUnion : public VectorP<TPuntoUnion> {
 public:
  TPuntosUnion();
  // ---- calibration model: TPuntosUnion (begin)
  // ---- (end)
};

class TVecSubMapas;

// The calibrated-map base of every map (element kind 8).
class TChartBase : public TElementoGPS {
 public:
  explicit TChartBase(TElementoGPS* padre);
  ~TChartBase() override;
  TChartBase(const TChartBase&) = delete;
  TChartBase& operator=(const TChartBase&) = delete;

  TStringNomFitx Bitmap;
  TStringNomFitx VectorMap;
  int32_t BitmapWidth = -1, BitmapHeight = -1;
  int32_t Datum = -1;
  TPuntosUnion Puntos;
  TProyeccion Proyeccion;
  TProyeccion* ProjectionToView = nullptr;  // owned
  TPolilineaCoords ZonaUtil;
  VectorP<vector2D> ZonaUtil_BMP{4, 10, true};
  uint8_t ZonaUtil_Definida = 0;
  int32_t BitsPerPixel = 0;
  int32_t Modo_Transf = 0;  // TModiTransf
  uint8_t Primario = 0;
  uint8_t Calibrando = 0;
  vector2D Offset{0, 0};
  TVecSubMapas* SubMapas = nullptr;  // owned
  int32_t Puntos_En_Proyeccion = 0;
  int32_t Type = 0;
  TTempsUTC FechaFitx;
  uint8_t Encontrado = 0;
  int32_t MemoryUse = -1;
  uint8_t Remote = 0;
  TMatriz3 Matriz_Proy_BMP;
  TMatriz3 Matriz_BMP_Proy;
  double Error_Calibracion = 0;
  uint8_t Mapa_Mundial = 0;
  TItemXML* BitmapData = nullptr;  // owned
  DString BitmapData_Texto;

  TProyeccion& GetProyeccionView() { return ProjectionToView ? *ProjectionToView : Proyeccion; }
  virtual void CalcTipoMapa() {}

  // ---- calibration model: TChartBase (begin)
  // Chooses the UTM zone when needed and computes every usable point's projected position.
  bool Calcula_Proyecciones_Calibracion(DString& err);
  // Fits Matriz_Proy_BMP (and its inverse) to the usable points; false leaves both as they were.
  bool Crea_Matriz();
  bool Coord_a_bitmap(const TPuntoCoord& p, vector2D& bmp);
  // datum -1: the program's internal datum.
  bool bitmap_a_Coord(const vector2D& bmp, TPuntoCoordE& p, int datum);
  bool bitmap_a_Coord(const vector2D& bmp, TPuntoCoord& p, int datum);
  bool bitmap_a_Coord(const TRectIGd& bmp, TRectCoord& r, int datum);
  bool Proy_a_bitmap(const vector2D& proy, vector2D& bmp);
  bool bitmap_a_Proy(const vector2D& bmp, vector3D& proy);
  bool Coords_a_Proyeccion(const TPuntoCoordE& p, vector2D& proy);
  bool Proyeccion_a_Coords(const vector2D& proy, TPuntoCoordE& p, int datum);
  // Projected to picture with the picture y axis downwards.
  void GetMatrix_Proy_a_bitmap(TMatriz3& m) const;
  bool CVar_BMP_a_WIN(IDCcoord& dc, const vector2D& bmp, vector2D& win);
  // The two useful-area polygons kept in step.
  void ZonaUtil_a_BMP();
  void ZonaUtil_a_Coords();
  void CreaPoligonoZonaUtil();
  // ---- (end)
  // ---- map object: TChartBase (begin)
  // ---- (end)
  // ---- calibration files: TChartBase (begin)
  // ---- (end)
};

// One loaded map as an element of the document tree.
class TMapa : public TChartBase {
 public:
  explicit TMapa(TElementoGPS* padre);
  ~TMapa() override;

  TMapaVectorialBase* MapaVectorial = nullptr;  // owned
  uint8_t Transparente = 0;
  int32_t TransparentColor = -1;
  uint8_t TolTransparentColor = 0;
  int32_t Opacidad = 255;
  TDifTemps ReloadTime;
  TTempsUTC Hora_Carga;
  TDibIGformat* Dib = nullptr;   // owned
  TDibIGformat* Dib2 = nullptr;  // Dib, or a second picture owned by the map
  uint8_t Ignorar_en_MovingMap = 0;
  int32_t Punto_Seleccionado = -1;
  float Progreso_Lectura = 1.0f;
  float Progreso_Lectura2 = -1;
  uint8_t MapaVacio = 0;
  TVectorComandas* ContextMenu = nullptr;  // owned
  void* Properties = nullptr;              // owned property layouts; typed by the map object
  float MaxZoomLevel = -1, MinZoomLevel = -1;
  float Orientation = -1, OrientationRange = -1;
  DString Name;
  DString Description;
  TManagerTileList* ManagerTiles = nullptr;  // owned
  int32_t Tick_Ultimo_Pintado = 0;
  uint8_t Abierto_MovingMap = 0;
  float Escala_pixM_Cache = -1;

  // ---- calibration model: TMapa (begin)
  // Coordinates from projected points, projections, and for automatic UTM the zone (of the
  // current one and its two neighbours) with the smallest residual.
  bool Calcula_Coordenadas_Calibracion(DString& err);
  // Mean distance of points 2.. from where the fit puts them, relative to the map size.
  bool Verifica_Proyeccion_Multipunto(DString& err);
  void Calculos_Mundiales();
  double Calc_Angulo_Proyeccion();
  double Get_Angulo_Proy_BMP();
  void Actu_Proyeccion_Calibrando();
  // Points from the affine mapping of a world file (values in its line order A, B, D, E, C, F;
  // C and F name the centre of the top-left pixel). width/height -1: unknown.
  void Crea_Puntos_De_Matrix(double A, double B, double D, double E, double C, double F,
                             int width, int height);
  // Empty maps (no picture) calibrated over a rectangle or from three point pairs.
  bool Set_Vacia(const TRectCoord& zona, double ancho, double alto, TProyeccion* proyeccion);
  bool Set_Vacia2(const TRectCoord& zona, int ancho, int alto, TProyeccion& proyeccion);
  bool Set_Vacia3(const TPuntoCoord& c1, const TPointIG& p1, const TPuntoCoord& c2,
                  const TPointIG& p2, const TPuntoCoord& c3, const TPointIG& p3,
                  TProyeccion& proyeccion);
  // Calibrates the picture from its centre's position and a scale.
  bool Crea_Calibracion_Centro(TPuntoCoord& centro, TProyeccion& proyeccion, double metrosPixel,
                               int datum, DString& err);
  bool Calcula_Mejor_Proyeccion(DString&) { return false; }
  int EvCalculaProy() { return -1; }
  // ---- (end)
  // ---- map object: TMapa (begin)
  // ---- (end)
  // ---- calibration files: TMapa (begin)
  // ---- (end)
};

// ---- calibration model: functions (begin)
// ---- (end)
// ---- map object: functions (begin)
// ---- (end)
// ---- calibration files: functions (begin)
// ---- (end)
