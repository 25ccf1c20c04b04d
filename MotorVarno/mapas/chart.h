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
