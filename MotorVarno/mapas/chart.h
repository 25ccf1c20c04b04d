#pragma once
// One calibrated map: the calibration (points, projection, datum, picture size and the two
// plane-picture matrices, the useful area) in TChartBase, and the map element TMapa on top of
// it with its picture, vector data, display settings and calibration file formats.
#include <cstdint>
#include <mutex>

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

class IDC;
class IDCcoord;
class IDC_Varnoxis;
class TDibIGformat;
class TRect4d;
struct TParamsSubTDib;
class TItemXML;
class TMapa;
class TMapaVectorialBase;
class TMapaVectorial;
class TMapaVectorialFastCreator;
class TShapesDBFParser;
struct TParamsCreateVect;
class TManagerTileList;
class TMonitorProc;
class TVectorComandas;

// ---- calibration model: types (begin)
struct TRectIGd;
struct TPointIG;
class TRectCoord;
// ---- (end)
// ---- map object: types (begin)
class TRelieve;
class TFabricaElementosGPS;

// The layers of a multi-layer map: map layers (maps and reliefs) and the other layers (tracks,
// waypoint files, photo folders). Both lists own their elements, which get the map as parent.
class TVecSubMapas {
 public:
  TVecSubMapas() = default;
  ~TVecSubMapas();
  TVecSubMapas(const TVecSubMapas&) = delete;
  TVecSubMapas& operator=(const TVecSubMapas&) = delete;
  VectorP<TMapa> mapas{2, 8, true};
  VectorP<TElementoGPS> otros{0, 8, true};
  bool Vacio() const { return mapas.Numero() == 0 && otros.Numero() == 0; }
};

// Files being read as maps by this thread. A map whose layers, "File" key or nested layer
// records lead back to a file still being read, or nest deeper than the limit, is refused
// instead of read without end. The outermost map's reading enters its own file; whoever
// includes another file enters it before reading it; leave by destruction.
class TLecturaSubmapa {
 public:
  static constexpr int Profundidad_Maxima = 16;
  // fichero null: a nested record without a file of its own (counts for the depth only).
  // Ok() false with "Error reading submap: " and the name in error when refused.
  TLecturaSubmapa(const TStringNomFitx* fichero, DString& error);
  ~TLecturaSubmapa();
  TLecturaSubmapa(const TLecturaSubmapa&) = delete;
  TLecturaSubmapa& operator=(const TLecturaSubmapa&) = delete;
  bool Ok() const { return ok; }
  // Depth now entered on this thread.
  static int Profundidad();

 private:
  bool ok = false;
  bool con_fichero = false;
};
// ---- (end)
// ---- calibration files: types (begin)
class TFicheroQRB;
// ---- (end)
// ---- map queries: types (begin)
class TBalizas;
class TColorIG;
class TGeoCode;
// The last point of interest query of a map, under its own lock (queries come from several
// threads and maps).
struct TUltimaConsultaPOIs {
  std::mutex cerrojo;
  TPuntoCoord punto;
  bool hay = false;
};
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
  bool operator==(const TChartBase& o) const { return nombre == o.nombre; }
  // By file name without folder, then by the full name.
  bool operator<(const TChartBase& o) const;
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
  // Empties the map for reuse; the calibration points stay.
  void Nuevo();

  // element slots, in the base's order
  bool IsFile() const override { return true; }
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Hint_Elemento(DString& texto, long long subobjeto, TPuntoCoord* punto, long long extra) override;
  void Nom__Elemento(DString& texto) override;
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
  bool LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool soloCalibracion,
             const char* opciones) override;
  bool Es_Vacio() const override;
  TStringNomFitx Get_Nom_Guardar_Como() const override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool NombreElemNatural() const override;
  bool RequierePreguntarProy(const TStringNomFitx& f) const override { return false; }
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Desplaza_Orden_hijo(TElementoGPS* hijo, int d) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override;
  TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo) override;
  bool Mantiene_Archivos_Abiertos(const TStringNomFitx& f) const override { return false; }
  bool Visible_Modificable() override { return true; }
  void Visible_Modificado() override;
  bool UnLoad() override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Punto_Interior(const TPuntoCoord& p, float radio) override;
  bool Busca_Objetos_en(const TPuntoCoord& p, float radio, VectorP<TElementoGPS>& encontrados) override;
  int Numero() const override;
  TElementoGPS* ElemN(int n) override;
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) override;
  void TeModifique(TeModifiqueParam* param = nullptr) override;
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Saca_Hijo(TElementoGPS& hijo) override;
  int PuedeCopiarCortarPegarBorrar() override { return 15; }
  bool LeeImagen(bool forzar, DString& error, TMonitorProc* monitor, const char* opciones) override;
  bool GetProyeccion(TProyeccion& p) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  DString GetPathIcons() override;
  bool BitsLoaded() override { return true; }
  bool OpenBits(DString& error, TMonitorProc* monitor, const char* texto) override { return false; }
  void CloseBits() override {}
  void ApoyaSuelo(TAltServer& alturas, int* n) override;
  bool Siguientes_Info(DString& texto, bool& anterior, bool& siguiente) override;
  DString StrForComparations() const override;  // file name with extension, no folder
  bool Asocia_Icono(const TDibIGyMask& icono, long long subobjeto, const TPuntoCoord& p) override;

  // added slots
  void CalcTipoMapa() override;
  // Lee, then the picture in a thread; the error text is dropped.
  virtual bool LeeTot(const TStringNomFitx& fichero, TMonitorProc* monitor);
  // Creates what the map draws: the picture, or the layers' pictures.
  virtual bool Crea__TDib(DString& error, bool enThread, TMonitorProc* monitor, const char* opciones);
  virtual TRelieve* AsRelieve() { return nullptr; }
  virtual bool EsSoloParaIndice() const { return false; }

  // kinds
  void CalcTipoMapaRouting();
  int GetTipoMapa() const { return Type; }
  bool Es_Vectorial() const { return MapaVectorial != nullptr; }
  bool Es_Raster() const;
  bool EsRecalibrable() const { return Dib != nullptr; }
  bool PuedeSerPrimario() const { return MaxZoomLevel < 0 || MaxZoomLevel > 1000; }
  bool DibPaginable() const;
  bool TieneTilesPublic() const;
  int ModoChartRemoto() const;
  bool VectorialEditable() const;

  // files
  // A file the map file refers to: relative names in the map file's folder; an absolute name
  // that does not exist is tried by its name in that folder.
  TStringNomFitx Pon_Path_Archivo_Mapa(const TStringNomFitx& f) const;
  TStringNomFitx Quita_Path_Archivo_Mapa(const TStringNomFitx& f) const { return f; }
  // The picture path: Bitmap resolved unless remote; false without Bitmap.
  bool Obten_Path_Dib(TStringNomFitx& out) const;
  TMapa* Busca_Mapa(const TElementoGPS* e) const;

  // memory
  int64_t Memoria_Estimada() const;
  int64_t Memoria_Total_Usada(bool estimar) const;

  // corners and scale (least forms until painting grows them)
  bool Calcula_extremos(TPuntoCoord& c1, TPuntoCoord& c2, TPuntoCoord& c3, TPuntoCoord& c4);
  bool Calcula_extremos_centro(TPuntoCoord& c1, TPuntoCoord& c2, TPuntoCoord& c3, TPuntoCoord& c4);
  double Escala_pixM(const TPuntoCoord* p);

  // reading (chart_lectura.cpp)
  // Finds and reads the calibration of a plain picture from a companion file beside it.
  bool Busca_Calibraciones(const TStringNomFitx& imagen, DString& error, bool& conSdw);
  bool Lee_Chart_PlugIn(const TStringNomFitx& fichero, DString& error, bool& proyeccionLeida);
  // A picture opened as a map: the GeoTIFF keys its plug-in reads, else a world file beside
  // it (in the system of its ".prj", or WGS 84 degrees when the numbers are degrees).
  bool Lee_Imagen_Calibrada(const TStringNomFitx& fichero, DString& error);
  // A world file or another companion that only calibrates a picture.
  static bool EsCalibracionCompanera(const TStringNomFitx& fichero);
  bool Lee_Chart_Top50(const TStringNomFitx& fichero, DString& error) { return false; }
  // Opens a vector file directly as a map (its header, extent and kind).
  bool Lee_Hdr_Chart_Vectorial(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);

  // multi-layer maps (chart_hmap.cpp)
  bool Lee_Mapa_HMAP(const TStringNomFitx& fichero, DString& error);
  bool Lee_VeltaroLayers(const TItemXML& capas, bool soloCalibracion, const char* opciones, DString& error);
  bool Lee_HLayer(const TStringNomFitx& fichero, bool soloCalibracion, const char* opciones, DString& error,
                  TMapa** ultima);
  bool Gravate_HMAP(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // ---- (end)
  // ---- map picture: TMapa (begin)
  // Opens the picture named by Bitmap; without a monitor the reading is a slow process.
  bool Lee_Raster(DString& error, bool enThread, TMonitorProc* monitor, const char* opciones);
  void Verifica_Bits_Per_Pixel();
  // Colour transparency needs a picture read in cells; false when it cannot be.
  bool AplicaFiltros(DString& error);
  void RecalcTransparente();
  void GetTransparencia(IDC* dc, bool& transparente, bool& vectorial, bool& alfa, int& opacidad);
  void Delete_Dib2();
  void Delete_Dib();
  // The useful area; a four-point area that is only the picture's outline only when forced.
  TPolilineaCoords* GetZonaUtil(bool forzar);
  TManagerTileList* GetManagerTiles();
  TElementoGPS* BuscaTile_En(const TPuntoCoord& p, IDCcoord& dc);
  // ---- (end)
  // ---- raster painting: TMapa (begin)
  // True when anything was drawn; bit 1 of modo draws the picture. b is not used; error, a
  // and n only pass on to Pinta_Mapa_Raster, which does not use them either.
  // Virtual: the map set draws every kind of map through it.
  virtual bool Pinta(IDCcoord& dc, DString& error, bool a, bool mediosTonos, TMonitorProc* monitor, bool b,
                     TParamsSubTDib* params, int n, int modo);
  // params, when given, is the template of the sub-image request and receives it back.
  bool Pinta_Mapa_Raster(IDCcoord& dc, DString& error, bool a, bool mediosTonos, TMonitorProc* monitor, int n,
                         TParamsSubTDib* params);
  bool Pinta_Mapa_Vectorial(IDCcoord& dc, int modo);
  // flags: 1 selected, 2 under the pointer.
  void Pinta_Marcos(IDCcoord& dc, int flags);
  void Pinta_Punto_Chart_Ex(IDC_Varnoxis& dc, int i, bool porCoordenadas);
  int Localiza_Punto_Calibracion(IDCcoord& dc, int tolerancia, const TPointIG& p);
  // At a view scale (metres per pixel) and heading (radians).
  bool Visible(float mPorPixel, float rumbo);
  virtual bool Pintaria_Toda_Pantalla(IDCcoord& dc);
  bool Verifica_Proyeccion_Charts(IDCcoord& dc);
  // Source rectangle in picture pixels and destination on screen; false without overlap.
  bool Calcula_Rects_PintarMapaRaster(IDCcoord& dc, TRectIG& origen, TRectIG& destino);
  bool Calcula_Rects_PintarMapaRaster_3D(IDCcoord& dc, TRectIG& origen, TRectIG& destino);
  bool CVar_WIN_a_BMP(IDCcoord& dc, const vector2D& pantalla, vector2D& bitmap);
  bool CVar_WIN_a_BMP(IDCcoord& dc, const TRect4d& pantalla, TRect4d& bitmap);
  bool Calcula_Extremos_WIN_4(IDCcoord& dc, TRect4d& esquinas, double margen);
  // modo 1 in screen pixels, otherwise in the view's projection.
  bool Incre_Extremos(TRectIGd& r, IDCcoord& dc, int modo);
  bool Incre_Extremos(TRectIG& r, IDCcoord& dc);
  // The picture's extent in the calibration projection.
  bool Get_Extension_Proy(TRectIGd& r);
  // Picture pixels per metre (at a point for pictures with levels).
  double Escala_Dib_pixM(int modo);
  double Escala_Dib_pixM_C(int modo, const TPuntoCoord* p);
  double Escala_Mpix();
  // ---- (end)
  // ---- map set: TMapa (begin)
  // The map's numeric product identifier from its vector data (the mixing rules of maps shown
  // together match it); 0 without one.
  int Id_Mapa() const;
  // ---- (end)
  // ---- map queries: TMapa (begin)
  // The colour at p: white without a picture or outside the calibration.
  TColorIG GetColor(const TPuntoCoord& p, TParamsSubTDib* params);
  // Reverse geocoding by the vector data, else by the picture reader; false otherwise.
  bool Coords_a_Geocode(const TPuntoCoord& p, float radio, TGeoCode& g, int n, unsigned short modo, float a,
                        float b);
  // The vector data's address search (its count); 0 without vector data.
  int Geocode_a_Coords(TGeoCode& g, VectorP<TGeoCode>& lista, int a, int b, DString& error, TPuntoCoord& p);
  // Marine-chart queries through the format plug-ins that read the file.
  static bool Lee_Profundidad_En_Coord(const TStringNomFitx& fichero, const TPuntoCoord* p, float& minimo,
                                       float& maximo);
  // With ultima, a repeated query at the same point (modo 0, list not empty) is answered by
  // the list as it is; the point is remembered once a reading succeeded.
  static bool Lee_POIs_En_Coord(const TStringNomFitx& fichero, const TPuntoCoord* p, TBalizas& lista, int modo,
                                TUltimaConsultaPOIs* ultima = nullptr);
  // The same on this map's own file, remembering its own last point.
  bool Lee_POIs_En_Coord(const TPuntoCoord* p, TBalizas& lista, int modo) {
    return Lee_POIs_En_Coord(nombre, p, lista, modo, &UltimaConsultaPOIs);
  }
  bool Lee_Profundidad_En_Coord(const TPuntoCoord* p, float& minimo, float& maximo) {
    return Lee_Profundidad_En_Coord(nombre, p, minimo, maximo);
  }
  TUltimaConsultaPOIs UltimaConsultaPOIs;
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

  // World files, APRS ".INF" and ".prj" companions.
  bool Lee_Calibracion_TFW(const TStringNomFitx& fichero, DString& error, int ancho, int alto);
  bool Gravate_TFW(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  bool Lee_Calibracion_APRS(const TStringNomFitx& fichero, DString& error);
  bool Lee_Mapa_Prj(const TStringNomFitx& fichero, DString& error);
  bool Reproyecta(const char* proyeccion, const char* sinUso);
  // ---- (end)
  // ---- vector data: TMapa (begin)
  // Makes the vector data object VectorMap names (fast, plug-in fast or editable) when missing.
  void SetNewMapaVectorial();
  // The editable vector map; a map without vector data and without a picture gets an empty
  // one. Null for fast vector data.
  TMapaVectorial* GetMapaVectorialEd();
  // Reads the map file, then opens the attribute table named like it (".dbf" or ".DBF")
  // on its editable vector map; the table reader, null when either fails.
  TShapesDBFParser* Abre_y_DBF(const TStringNomFitx& fichero);
  // Reads the vector data VectorMap names; without a monitor as a slow process.
  bool Lee_Vectorial(DString& error, bool enThread, TMonitorProc* monitor, bool avisarExtension);
  // Calibrates the map as an empty map over the vector extent.
  bool Set_Extremos_Mapa_Vectorial();
  // A new empty editable vector map (one layer "0") saved as fichero; null on failure.
  TMapaVectorial* Crea_Mapa_Vectorial(const TStringNomFitx& fichero, DString& error, const TRectCoord* extension,
                                      const TProyeccion* proyeccion);
  // Compacts the editable vector data into a new fast vector map file. A cancelled or failed
  // run leaves no file behind (nor touches an older one of that name) and leaves the
  // editable data as it was.
  bool Crea_Vectorial_Fast(const TStringNomFitx& fichero, TParamsCreateVect& params, DString& error,
                           TMonitorProc* monitor, TRectCoord* extension);
  // ---- (end)
  // ---- saving maps: TMapa (begin)
  // Save-as by the extension of the target (GravateComo picks one of these two).
  bool GravateComo_Raster(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                          const char* opciones);
  bool GravateComo_Vector(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                          const char* opciones);
  // The whole picture as one image file of the extension's format.
  // compresion: the ratio of formats that take one (JPEG 2000), 0 none.
  bool GuardaComo_DIB(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, double compresion = 0);
  // No auxiliary file is kept beside a map.
  bool GuardaAux() { return false; }
  // ---- (end)
  // ---- own raster files: TMapa (begin)
  // The picture as the program's own multi-level raster file with the calibration inside
  // (n and x are not used). An own-format picture is copied, or only gets the calibration
  // when saved onto its own file.
  bool GuardaComo_RMAP(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, int n, double x,
                       const char* opciones);
  // The IMP2 calibration text into the extra text section of an own raster file.
  bool Guarda_Calibracion_MMAP(const TStringNomFitx& fichero, DString& error);
  // An own raster file: the calibration from its extra text section.
  bool Lee_Chart_RMAP(const TStringNomFitx& fichero, DString& error, const char* opciones);
  // ---- (end)
};

// ---- calibration model: functions (begin)
// ---- (end)
// ---- map object: functions (begin)
// Layers of other kinds (tracks, waypoint files, reliefs) are made through the document's
// maker of elements, bound at start-up; unbound, such a layer cannot be created.
void Enlaza_Fabrica_Capas_Mapa(TFabricaElementosGPS* fabrica);
TFabricaElementosGPS* Fabrica_Capas_Mapa();
// A new element of the kind under the parent through that maker (or the root of the parent's
// element tree when it is a maker); null when none can make it.
TElementoGPS* Crea_Capa_Mapa(int tipo, TElementoGPS& padre);
// A companion file beside a map whatever the letter case of its name or extension: the name
// as given when it exists, else the first entry of its folder that matches ignoring case.
bool Busca_Archivo_Sin_Caja(const TStringNomFitx& nombre, TStringNomFitx& encontrado);
// The base name of a foreign file name, split at "\" as well as "/".
DString Nombre_Base_Extranjero(const char* nombre);
// ---- (end)
// ---- vector data: functions (begin)
// The writer of fast vector map files that compaction uses; tests and later writers bind their
// own. Null (the default) gives the program's own writer.
typedef TMapaVectorialFastCreator* (*TFabricaCreadorVectFast)(TElementoGPS* padre);
void Enlaza_Creador_Vectorial_Fast(TFabricaCreadorVectFast fabrica);
// ---- (end)
// ---- raster painting: functions (begin)
// The selection flags of a map drawn as an element (1 selected, 2 under the pointer, 4 its
// content drawn too), read from the viewer's selection record; bound at start-up. Unbound,
// maps drawn as elements show no frame.
void Enlaza_Mascara_Seleccion_Mapas(int (*mascara)(TTElementoGPS_Sels& sels, const TElementoGPS& e));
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
