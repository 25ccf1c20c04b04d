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
class TFicheroQRB;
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
  // The calibration record of the map catalogue (layers of a multi-layer map nested in it).
  bool Guarda_IMP_Binario(TFicheroQRB& f, DString& error);
  bool Lee_IMP_Binario(TFicheroQRB& f, DString& error);
  // The layer maps nested in the record: a count, then one record per layer.
  void Guarda_Capas_IMP_Binario(TFicheroQRB& f);
  bool Lee_Capas_IMP_Binario(TFicheroQRB& f, DString& error);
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
  // IMP files: the IMP2 text (header "Varnoxis MAP File") or the old text form.
  bool Lee_Chart_IMP(const TStringNomFitx& fichero, DString& error, bool soloCalibracion,
                     const char* opciones);
  // IMP2 lines from an open text (file or memory) up to its end.
  bool Lee_Chart_IMP2(const TStringNomFitx& fichero, TFicheroQRB& texto, DString& error,
                      bool& proyeccionLeida, bool soloCalibracion, const char* opciones);
  bool Lee_Chart_IMP2_str(const TStringNomFitx& fichero, DString& texto, DString& error,
                          bool& proyeccionLeida);
  bool Lee_Chart_IMP_Viejo(const TStringNomFitx& fichero, TFicheroQRB& f, DString& primera,
                           DString& error);
  bool Guarda_IMP2(TFicheroQRB& f, DString& error);
  bool GravateComo_IMP2(const TStringNomFitx& fichero, DString& error);
  bool Guarda_IMP2_Str(DString& texto, DString& error);
  // "File=" of an IMP file: another map file read in place, under the guard against a map
  // that includes itself.
  bool Lee_Submapa_IMP(const TStringNomFitx& fichero, DString& error);
  // The "VeltaroLayers" element of a map with layers.
  void Guarda_Capas_IMP2(DString& texto);

  // OziExplorer "Map Data File Version 2.2".
  bool Lee_Chart_OZI(const TStringNomFitx& fichero, DString& error);
  bool Lee_Proyeccion_OZI(TFicheroQRB& f, DString& error);
  bool Lee_Puntos_OZI(TFicheroQRB& f, DString& error, int datum, double factor);
  bool Lee_Extra_OZI(TFicheroQRB& f, DString& error, int datum, double factor);
  bool Gravate_MAP_ozi(const TStringNomFitx& fichero, DString& error);
  // Metres per picture pixel at the picture's centre, as the "MM1B" line gives it.
  double Metros_Pixel_OZI();

  // World files, APRS ".INF" and ".prj" companions.
  bool Lee_Calibracion_TFW(const TStringNomFitx& fichero, DString& error, int ancho, int alto);
  bool Gravate_TFW(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  bool Lee_Calibracion_APRS(const TStringNomFitx& fichero, DString& error);
  bool Lee_Mapa_Prj(const TStringNomFitx& fichero, DString& error);
  bool Reproyecta(const char* proyeccion, const char* sinUso);
  // ---- (end)
};

// ---- calibration model: functions (begin)
// ---- (end)
// ---- map object: functions (begin)
// ---- (end)
// ---- calibration files: functions (begin)
// One calibration point in the calibration files: the IMP2 point value (tipo: the header's
// "Coordinates" kind, 0 UTM, -1 projected, else degrees), the old IMP point lines, an
// OziExplorer "Point" line (factor divides the picture positions) and the binary record's
// point.
void Grava_IMP2_Punto(const TPuntoUnion& p, DString& salida, EProyeccion tipo, int datum);
bool Lee_IMP2_Punto(TPuntoUnion& p, DString& valor, EProyeccion tipo);
bool Lee_IMP_Punto(TPuntoUnion& p, TFicheroQRB& f, int conZona);
bool Lee_OZI_Punto(TPuntoUnion& p, DString& linea, const TProyeccion& proy, int datum, double factor);
void Grava_IMP_Binario_Punto(const TPuntoUnion& p, TFicheroQRB& f, int tipo, int datum);
bool Lee_IMP_Binario_Punto(TPuntoUnion& p, TFicheroQRB& f, int tipo);
// ---- (end)
