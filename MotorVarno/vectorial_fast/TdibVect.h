#pragma once
// The decoded content of one cell of a fast vector map: its points in compact cell
// coordinates (B bits each, packed 3 bytes a point), its polylines with bit-packed
// attributes, the names, lane descriptors and building records, and data derived on demand
// (bearings). The codec (TdibVect_file.cpp reads, TdibVect_file_save.cpp writes) fills it;
// drawing and the searches read it.
//
// Cell coordinates: the cell rectangle maps linearly onto (lowest, lowest)-(highest,
// highest); with coordinate bits -12 the rectangle covers only the middle half of the 12-bit
// range, so a polyline may leave the cell by half a cell.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

class TCapaPolilineas;
class TCapasPolilineas;
class TFicheroQRB;
class TSumideroTamanosSerie;
class TDecoderPacketBits;
class TEncoderPacketBits;
class TDibIG;
class IDC;
class IDCvar;
class IDCcoord;
class TDibIGyMask;
class TVisorGrandesBitmaps;
class TCapaDeCeldas_BASE;
struct TDatosPaintTDibVect;
class GLFont16;

// Size of one building record in the cell (little-endian fields, see TDibVect::Edificio).
const int TAM_REGISTRO_EDIFICIO = 19;
// The id of a polyline that has none.
const int32_t ID_POLI_NINGUNO = 0xffffff;

// One polyline, point or polygon of a cell. Attributes packed in two words and a byte:
//   w0: 0-13 layer id, 14-24 point count, 25 one-way (with the points), 26-27 kind (0 line,
//       1 point, 3 polygon), 28-29 label position (0 none, 1 as the previous, 2 next name),
//       30 road flag, 31 id bit 0
//   w1: 0-22 id bits 1-23, 23-27 speed class, 28-30 lanes, 31 one-way (against the points)
//   niveles: 0-1 start level (signed), 2-3 end level (signed), 4 tunnel, 5-7 kept
// A polyline's name while its cell is written: a copy of its own, or a text of the writer
// cell's name store (a million lines would otherwise cost a heap block a name), which the
// cell keeps as long as its polylines. One word: bit 0 set marks a copy of its own (heap
// blocks are even); the store's texts start at even addresses.
class TNombrePoli {
 public:
  TNombrePoli() = default;
  TNombrePoli(const TNombrePoli& o) { *this = o; }
  TNombrePoli& operator=(const TNombrePoli& o) {
    if (this == &o) return *this;
    if (o.Propio()) return *this = o.c_str();
    Libera();
    valor = o.valor;
    return *this;
  }
  TNombrePoli& operator=(const char* t);
  TNombrePoli& operator=(const DString& t) { return *this = t.c_str(); }
  ~TNombrePoli() { Libera(); }
  // A text that outlives this name, at an even address; not copied.
  void Apunta(const char* t) {
    Libera();
    valor = reinterpret_cast<uintptr_t>(t);
  }
  const char* c_str() const {
    const char* t = reinterpret_cast<const char*>(valor & ~(uintptr_t)1);
    return t ? t : "";
  }
  int strlen() const;

 private:
  bool Propio() const { return (valor & 1) != 0; }
  void Libera();
  uintptr_t valor = 0;  // 0: no name
};

class TPolilineaFast {
 public:
  enum { LINEA = 0, PUNTO = 1, POLIGONO = 3 };

  TPolilineaFast() = default;
  TPolilineaFast(const TPolilineaFast&) = default;
  TPolilineaFast& operator=(const TPolilineaFast&) = default;

  void Init();

  int GetIdCapa() const { return (int)(w0 & 0x3fff); }
  void SetIdCapa(int id) { w0 = (w0 & ~0x3fffu) | ((uint32_t)id & 0x3fff); }
  int GetNumPunts() const { return (int)((w0 >> 14) & 0x7ff); }
  void SetNumPunts(int n) { w0 = (w0 & ~(0x7ffu << 14)) | (((uint32_t)n & 0x7ff) << 14); }
  int GetTipo() const { return (int)((w0 >> 26) & 3); }
  void SetTipo(int t) { w0 = (w0 & ~(3u << 26)) | (((uint32_t)t & 3) << 26); }
  bool EsPoligono() const { return GetTipo() == POLIGONO; }
  int GetLabelPos() const { return (int)((w0 >> 28) & 3); }
  void SetLabelPos(int p) { w0 = (w0 & ~(3u << 28)) | (((uint32_t)p & 3) << 28); }
  bool GetSentidoUnico() const { return (w0 >> 25) & 1; }
  void SetSentidoUnico(bool b) { w0 = b ? (w0 | (1u << 25)) : (w0 & ~(1u << 25)); }
  bool GetFlagRuta() const { return (w0 >> 30) & 1; }
  void SetFlagRuta(bool b) { w0 = b ? (w0 | (1u << 30)) : (w0 & ~(1u << 30)); }
  bool GetSentidoContrario() const { return (w1 >> 31) & 1; }
  void SetSentidoContrario(bool b) { w1 = b ? (w1 | (1u << 31)) : (w1 & ~(1u << 31)); }
  // -1 against the points, 1 with them, 0 both ways; bit 31 of w1 decides over bit 25.
  int GetSentido() const { return GetSentidoContrario() ? -1 : (GetSentidoUnico() ? 1 : 0); }
  int32_t GetId() const { return (int32_t)(((w1 & 0x7fffff) << 1) | (w0 >> 31)); }
  void SetId(int32_t id);
  bool TieneId() const { return GetId() != ID_POLI_NINGUNO; }
  int GetSpeed() const { return (int)((w1 >> 23) & 0x1f); }
  void SetSpeed(int s) { w1 = (w1 & ~(0x1fu << 23)) | (((uint32_t)s & 0x1f) << 23); }
  int GetNumCarriles() const { return (int)((w1 >> 28) & 7); }
  void SetNumCarriles(int n) { w1 = (w1 & ~(7u << 28)) | (((uint32_t)n & 7) << 28); }
  int GetNivelIni() const { return ((int)((niveles & 3) << 30)) >> 30; }
  int GetNivelFin() const { return ((int)(((niveles >> 2) & 3) << 30)) >> 30; }
  bool GetTunel() const { return (niveles >> 4) & 1; }
  void SetNiveles(int ini, int fin, bool tunel) {
    niveles = (uint8_t)((niveles & 0xe0) | (ini & 3) | ((fin & 3) << 2) | (tunel ? 0x10 : 0));
  }
  bool HayNiveles() const { return (niveles & 0x1f) != 0; }

  // Bounding box in cell coordinates: from the packed points, or the float points through
  // the cell matrix.
  void CalculaRect(const class TDibVect& celda);
  // The bounding rectangle of the polyline's float points.
  void CalcRectPuntsF(const vector2Df* puntos, TRectIGd& r) const;

  uint32_t w0 = 0x80000000u;  // id 0xffffff: bit 0 here ...
  uint32_t w1 = 0x007fffffu;  // ... and bits 1-23 here
  uint8_t niveles = 0;
  TCapaPolilineas* pcapa = nullptr;  // not owned
  int32_t punto_inicial = 0;
  int32_t label_index = -1;  // offset of the name in the string table
  int16_t rect[4] = {0, 0, 0, 0};  // x min, y min, x max, y max
  TNombrePoli nombre;  // only while a cell is written
  uint16_t* carriles = nullptr;  // the cell's lane descriptors of this line; not owned
  uint8_t* edificio = nullptr;   // building record; not owned
  uint8_t convexo = 0;           // 0 unknown, 1 convex, 2 concave

  // cell drawing
  // Screen points of this polyline (k its index) into the cell's screen buffers.
  void CalculaPantsCoords(IDCvar& vista, TDibVect& celda, TDatosPaintTDibVect& datos, int k);
  // One pass of the polyline; seleccionado not 0 draws the highlight.
  void Pinta(IDCvar& vista, TDibVect& celda, TDatosPaintTDibVect& datos, int seleccionado, int k);
  void Pinta_Poligono(IDCvar& vista, TDibVect& celda, TDatosPaintTDibVect& datos, int seleccionado, int k);
  void Pinta_Label(IDCvar& vista, TDibVect& celda, TDatosPaintTDibVect& datos, int seleccionado, int k);
  void Pinta_Polilinea_3D_OpenGL(IDCvar& vista, TDibVect& celda, TDatosPaintTDibVect& datos, int ancho_min,
                                 int ancho_m, int estilo);
  // The font of point names.
  static void SetFontPois(IDC& dc);

  // buildings and street names
  // One extruded building of the OpenGL view; counts its faces on the view.
  void Pinta_Edificio_Poligono(IDCvar& vista, TDibVect& celda, TDatosPaintTDibVect& datos, int k);
};

// A free label of old cells (format up to 13).
class TLabelFast {
 public:
  float x = -1, y = -1;
  DString texto;
  int32_t id_capa = -1;
  TCapaPolilineas* pcapa = nullptr;
  // float x, float y, text, int32 layer id (looked up in the layer set).
  bool Lee(TFicheroQRB& f, TCapasPolilineas& capas);
};

// Screen points of a cell's polylines, made on the cell's first drawing and kept with it.
// Polyline k owns the slots from (k + its first point), one more than its point count.
class TPantCoordsFast {
 public:
  TPantCoordsFast(int num_polilineas, int num_punts);
  std::unique_ptr<uint8_t[]> pintar;  // per polyline: 0 not drawn, 1 drawn, 2 drawn and clipped
  std::unique_ptr<TPointIG[]> puntos;
  std::unique_ptr<char[]> visibles;  // per point: what the conversion answered
  int32_t num_polilineas = 0, num_slots = 0;
  TRectIG clip;  // the view in cell coordinates
  TMatriz3 matriz_vista;
  // The screen points and their visibility from slot base, n of them; false when the slots
  // do not hold them all (no points computed for this cell or a count out of range).
  bool Tramo(int base, int n, TPointIG*& pts, char*& vis) const {
    if (base < 0 || n < 0 || base + n > num_slots) return false;
    pts = puntos.get() + base;
    vis = visibles.get() + base;
    return true;
  }
};

// Tunnel entrances met while the cells of a level are drawn, drawn once after all of them.
class TStackBocaTunel {
 public:
  struct TPointBocaTunel {
    int32_t x = 0, y = 0;
    float angulo = 0;  // radians
  };
  static constexpr int kMaxBocas = 24;
  TDibIGyMask* imagen = nullptr;  // not owned (icon cache)
  int32_t estado = 0;  // 0 not loaded, 1 ready, 2 no image
  int32_t num = 0;
  TPointBocaTunel bocas[kMaxBocas];

  void Push_Points(const TPointIG* puntos, int n, const TRectIG& clip);
  void Pinta(IDC& dc);
  void Reset() { num = 0; }

  // The picture comes from the program's icon cache, bound at start-up; unbound, no
  // entrances are drawn.
  typedef TDibIGyMask* (*TCargaImagen)();
  static void Enlaza_Carga_Imagen(TCargaImagen f) { carga_imagen = f; }
  static inline TCargaImagen carga_imagen = nullptr;
};

// buildings and street names
// The chain of screen points of consecutive wide lines of a cell that share a name,
// drawn along the line when it breaks and at the end of the cell.
class TStackLabelStreets {
 public:
  TStackLabelStreets() = default;
  ~TStackLabelStreets();
  TStackLabelStreets(const TStackLabelStreets&) = delete;
  TStackLabelStreets& operator=(const TStackLabelStreets&) = delete;

  // Count 0, names null, direction -2 (the buffer is kept).
  void Vacia() {
    num = 0;
    nombre_pintar = nombre_actual = nombre_ultimo = nullptr;
    sentido = -2;
  }
  void Push_Pants_StreetName(IDC& dc, const TPointIG* puntos, int n, const char* nombre, int ancho,
                             const TRectIG& clip, int sentido, int codepage, int indice);
  bool Pinta_StreetName(IDC& dc, const TRectIG& clip, int codepage);

  TPointIG* puntos = nullptr;  // owned
  int32_t num = 0;
  int32_t capacidad = 0;
  int32_t ancho = 0;
  const char* nombre_pintar = nullptr;
  const char* nombre_actual = nullptr;
  const char* nombre_ultimo = nullptr;
  int32_t sentido = -2;
};

// Arrow and slanted name of one screen polyline.
void Pinta_Flechas_y_Labels(IDC& dc, TPointIG* puntos, int n, int ancho, double long_segmento, TColorIG& color,
                            char flechas, const char* texto, int codepage);
// Frees the street-name font shared by every cell.
void DeleteGlobals_StreetNames();
// The street-name font comes from this maker on first use (a plain GLFont16 for the face
// "arial" unless bound); binding drops the font made so far.
void Enlaza_Fuente_StreetNames(GLFont16* (*fabrica)());

// What a cell is told for one drawing pass.
struct TDatosPaintTDibVect {
  TRectIG rect_cliente;  // in a perspective view its top is the horizon row
  TRectIGd rect_vista;   // the visible area, map projection units
  int32_t pasada = 0;
  // 0 normal; 1 polygons only; 2 polygons only of layers with polygon flags; 3 the selection (as 0)
  int32_t modo_mapas = 0;
  float mpix = 1;
  int32_t codepage = 0;
  int32_t nivel = 0;  // the level slot, also the resolution shift of terrain heights
  int32_t proyeccion = 0;  // 16-bit registry handle of the map projection
  float factor_densidad = 1;
  float inv_factor_densidad = 1;
  int32_t nivel_densidad = 0;
  uint8_t antialias = 0;
  int32_t factor_inclinacion = 65536;  // cos(tilt) x 65536 in the software perspective
  uint8_t nocturno = 0;
  int32_t fila_horizonte = 0;
  // Building textures of this cell; null without a raster cache.
  TVisorGrandesBitmaps* raster_companion = nullptr;
  TCapaDeCeldas_BASE* nivel_raster_companion = nullptr;
  int32_t columna_raster = 0, fila_raster = 0;
  // Tiles that texture roofs; null without one.
  TCapaDeCeldas_BASE* nivel_raster_techos = nullptr;
  int32_t id_raster_techos = 0;
  TStackBocaTunel* bocas_tunel = nullptr;  // pass 1 only
};

class TDibVect {
 public:
  TDibVect();
  virtual ~TDibVect();
  TDibVect(const TDibVect&) = delete;
  TDibVect& operator=(const TDibVect&) = delete;

  // Frees every owned array and empties the polylines and labels.
  void Vacia();
  static void DeleteGlobals();

  // ---- cell coordinates
  void SetBitsCodif(int bits);
  void CalculaMatrix12();
  // Float points (map coordinates) to packed points (clamped to 2..4093).
  bool CreaVectorShorts12();
  void GetPunts12(int i, int& x, int& y) const {
    const uint8_t* p = punts12 + 3 * i;
    x = p[0] | ((p[1] & 0x0f) << 8);
    y = (p[1] >> 4) | (p[2] << 4);
  }
  static void SetPunt12(uint8_t* p, int x, int y) {
    p[0] = (uint8_t)x;
    p[1] = (uint8_t)(((x >> 8) & 0x0f) | ((y & 0x0f) << 4));
    p[2] = (uint8_t)(y >> 4);
  }
  void GetPoint(int i, vector2D& v) const;
  void GetRectProy(int k, TRectIGd& r) const;
  void Calcula_pcapa(TCapasPolilineas& capas);
  void Recalc_puntsf_debug();

  // ---- polylines and layers
  int NumPolilineas() const { return polilineas.Numero(); }
  TPolilineaFast& Poli(int k) { return polilineas[k]; }
  const TPolilineaFast& Poli(int k) const { return polilineas[k]; }
  int Busca_Elemento_Capa(int id_capa) const;
  void IncreContadorCapas();
  void ResetPtrCapas();
  void GetPolylineFamily(int k, int& primero, int& ultimo) const;
  int GetContinuidadesPunto(int i, int tolerancia) const;
  int GetContinuidadesPolilinea(int k) const;
  // Whether the layer carries road ids and attributes (false without a layer).
  static bool EsCapaRuta(const TCapaPolilineas* capa);
  bool EsLineaRuta(const TPolilineaFast& p) const;

  // ---- names: null when there is no such field
  bool Calcula_labelindex_9();
  const char* NombrePolilinea(int k) const;
  const char* PhoneticName(int k) const;
  const char* TelefonoPolilinea(int k) const;
  const char* DescripcionPolilinea(int k) const;
  const char* UrlPolilinea(int k) const;
  const char* PostCodePolilinea(int k) const;

  // ---- background polygon
  static const uint8_t BackgroundPoints[12];
  void CreateBackgroundLayerPoints(uint8_t* destino) const;
  void CreateBackgroundPoliLine(int id_capa);
  // The background layer's id, -1 when polyline 0 is not a background polygon.
  int BackgroundLayer() const;

  // ---- bearings (made once per cell, safe to ask from several threads)
  void Calcula_Rumbos();
  int GetRumboPunto(int k, float posicion) const;
  int Calc_Diferencia_Rumbos(int rumbo, int k, int segmento) const;
  bool HayRumbos() const { return rumbos_listos.load(std::memory_order_acquire); }

  // ---- building records (19 bytes each, little-endian)
  static int Edificio_u16(const uint8_t* r, int offset) { return r[offset] | (r[offset + 1] << 8); }
  static void Edificio_Set_u16(uint8_t* r, int offset, int v) {
    r[offset] = (uint8_t)v;
    r[offset + 1] = (uint8_t)(v >> 8);
  }
  static uint32_t Color565(int c565);
  void Crea_BuildingsWalls(int n);
  void Crea_InfoBuildings_PorCapa();
  void ModificaAltsPuentes();

  // ---- sizes
  int64_t Memory_Used() const;
  int64_t Memoria_Estimada() const;
  void GetStringDebug(DString& s) const;
  int16_t* GetTexturePointer(int i) { return texture_coords ? texture_coords + 2 * i : nullptr; }

  // ---- searches (in cell units for packed points, map units for float points)
  bool Localiza_Punto_Polilinea(int k, vector2D& q, float& posicion, float& mejor, vector2D&, float&, int flags,
                                int rumbo, vector2D* cercano);
  bool Localiza_Polilinea(vector2D& q, int& indice, float& posicion, float tolerancia, float escala, bool,
                          bool solo_carreteras, float rumbo, vector2D* cercano, bool puntos);
  bool Localiza_POI(vector2D& q, int& indice, float& posicion, float radio, DString& nombre, int capa,
                    vector2D* cercano);
  // Alert points: one-point polylines of layer capa (any when negative) whose vertex lies
  // within the alert radius; cercano gets the point found.
  bool Localiza_POI_Alert(vector2D& q, int& indice, float& posicion, float, float, int capa = -1,
                          vector2D* cercano = nullptr);

  // ---- codec. E: cell encoding (0 direct, 1 zlib, 2 stored), F: cell format (9-15),
  // bits: the level's coordinate bits.
  bool Lee(TFicheroQRB& f, int E, const unsigned char* key, int key_len, TCapasPolilineas& capas, short F, int bits);
  bool LeeD(TFicheroQRB& f, TCapasPolilineas& capas, short F, int bits);
  // stats may be null. On failure error names the reason.
  bool Guarda(TFicheroQRB& f, int E, const unsigned char* key, int key_len, TCapasPolilineas& capas, short F,
              int bits, TSumideroTamanosSerie* stats, DString& error, bool omitir_carriles, bool omitir_niveles);
  bool GuardaD(TFicheroQRB& f, TCapasPolilineas& capas, short F, int bits, TSumideroTamanosSerie* stats,
               DString& error, bool omitir_carriles, bool omitir_niveles);
  bool GuardaDV14(TFicheroQRB& f, TCapasPolilineas& capas, short F, int bits, TSumideroTamanosSerie* stats,
                  DString& error, bool omitir_carriles, bool omitir_niveles);

  // Length codes of cell records: code = K - M * length, and back.
  static constexpr int32_t LONG_CODE_K = 0xfffff;
  static constexpr int32_t LONG_CODE_M = 1;
  static int32_t CodificaLongitud(int32_t n) { return LONG_CODE_K - LONG_CODE_M * n; }
  // False when the code is not the code of any length >= 0.
  static bool DecodificaLongitud(int64_t code, int64_t& n);

  // A cell that failed to read (false or a throw from Lee): the first 99 of the run go to
  // the main log, the first 9 also raise warning 100002. Answers the failures so far.
  static int Registra_Fallo_Lectura(int F, int E);
  static std::atomic<int> fallos_lectura;
  static std::atomic<int> lecturas_lentas;

  // ---- fields
  TRectIGd rect;  // cell rectangle, map projection units
  float paso = 0;
  int32_t num_punts = 0;
  int32_t num_polilineas = 0;
  Vector<TPolilineaFast> polilineas{100, 100};
  char* strings = nullptr;
  int32_t num_bytes_strings = 0;
  int32_t max_punts_polilinea = 0;
  Vector<TLabelFast> labels{100, 100};
  int16_t bits_codif = 0, mascara = 0, max_codif = 0, min_codif = 0;
  std::unique_ptr<TDibIG> textura;  // null when none
  DString roof_raster;
  uint8_t alturas_absolutas = 0;
  uint8_t* edificios = nullptr;  // 19 bytes per polyline
  uint32_t* colores_paredes = nullptr;
  int32_t num_paredes = 0;
  uint8_t edificios_por_capa = 0;
  uint16_t* carriles = nullptr;
  int32_t num_carriles = 0;
  vector2Df* puntsf = nullptr;  // float points while a cell is written
  uint8_t* punts12 = nullptr;   // packed points
  int16_t* alturas = nullptr;
  uint32_t alturas_retry = 0;
  int16_t* texture_coords = nullptr;  // (u, v) pairs
  int32_t num_texture_coords = 0;
  int32_t texture_w = 1, texture_h = 1;
  uint8_t* rumbos = nullptr;
  uint16_t* alturas_edificios = nullptr;
  int32_t num_alturas_edificios = 0;
  TMatriz3 matriz_mapa, matriz_celda;  // cell -> map, map -> cell

 private:
  // Once-flag of the bearings: set when they are complete; Vacia clears it with them.
  std::mutex rumbos_cerrojo;
  std::atomic<bool> rumbos_listos{false};
  void Calcula_Rumbos_Ahora();

  // codec internals
  bool LeeBloque(TFicheroQRB& f, int E, int64_t almacenado, int64_t bruto, TCapasPolilineas& capas, short F,
                 int bits);
  // Into destino (the packed points when null); fondo: 1 with a background polygon.
  bool DescomprimePacketBits(const uint8_t* datos, int64_t S, int F, int fondo, uint8_t* destino = nullptr);
  bool LeePolyHdrPackBits(TDecoderPacketBits& d, TCapasPolilineas& capas, int F, int fondo);
  bool LeeSeriesBits(TDecoderPacketBits& d, TCapasPolilineas& capas, int F, int fondo);
  bool ReadLaneInfo(TDecoderPacketBits& d);
  bool LeeBloqueAlturas(const uint8_t* datos, int64_t n, bool hay_roof);
  // Label positions from the names; the joined table (empty without names).
  void ReorganizarStrings(std::string& tabla);
  // Bits, matrices, first points and packed points of a cell about to be written.
  bool PreparaPuntos(int bits);
  bool ComprimePacketBits(TEncoderPacketBits& e, int F, int fondo, DString& error);
  void GuardaPolyHdrPackBits(TEncoderPacketBits& e, TCapasPolilineas& capas, int F, int fondo);
  void GuardaSeriesBits(TEncoderPacketBits& e, TCapasPolilineas& capas, int F, int fondo,
                        TSumideroTamanosSerie* stats, bool omitir_carriles, bool omitir_niveles);
  bool SaveLaneInfo(TEncoderPacketBits& e, bool& hay, DString& error);
  bool GuardaBloqueAlturas(TFicheroQRB& f);
  int Pares_Textura(const TPolilineaFast& p) const;
  bool VerificaCompresionPacketBits(const uint8_t* datos, int S, int F, int fondo);
  bool VerificaPolyHdrPackBits(const uint8_t* datos, int n, TCapasPolilineas& capas, int F, int fondo);
  bool VerificaCompresionSeriesBits(const uint8_t* datos, int n, TCapasPolilineas& capas, int F, int fondo,
                                    bool omitir_carriles, bool omitir_niveles);
  void LiberaDatosEscritura();

 public:
  // cell drawing
  void Pinta(IDCcoord& vista, TDatosPaintTDibVect& datos);
  void PintaSelect(IDCvar& vista, int k, int seleccionado, int codepage);
  // Screen points of polylines 0..ultimo (all when ultimo < 0).
  void CalculaPantsCoords(IDCvar& vista, TDatosPaintTDibVect& datos, int, int ultimo);
  std::unique_ptr<TPantCoordsFast> pants;

  // buildings and street names
  TStackLabelStreets streets;
  // The triangles of a concave roof, split once and kept with the cell.
  struct TTechoConcavo {
    int32_t n = 0;                  // outline points when it was split
    std::vector<uint16_t> indices;  // three per triangle; n and up name the crossing points
    std::vector<int16_t> cruces;    // x, y of each crossing point of the outline
  };
  std::unordered_map<int, TTechoConcavo> techos_concavos;  // by polyline index
  // Concave roofs split so far in the run.
  static std::atomic<int> techos_teselados;

  // terrain heights
  // Heights of the points for the 3D view from the view's terrain service: shift is the
  // resolution shift of the elevation models, proyeccion the map projection's handle. Made
  // once and asked again while alturas_retry (a tick) says some were still loading.
  void CalculaAlts(IDCcoord& vista, int shift, int proyeccion);
};
