#pragma once
// The writer of fast vector map files (layout in mapa_vectorial_fast.h). The caller fills the
// map object (layers, road networks, address-index builder, border, scale, codepage,
// version), then: Crea writes the header and prepares every level's grid of empty cells;
// polylines are added to the levels whose scale band shows them and cut into the cells
// they cross; the cells are ordered; Cierra writes every level (or Guarda_Pincelada writes
// bands of rows, then Cierra and ReGuardaCapas). The file is complete only once the last
// level is written: callers write under a temporary name and rename afterwards.
//
// Units: this one and mapa_vectorial_fast_creator.cpp (header, levels, cells, closing);
// the cutting of polylines into cells and the cell finishing (14-bit layer ids, ordering,
// building records, textures) live in their own units beside it.
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "ModulosComunes/codecs/packet_bits.h"
#include "ModulosComunes/ficheros/nodo_stats.h"
#include "ModulosComunes/geometria/vectores.h"
#include "gpc/gpc_polygon.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_stats.h"

class TColorIG;
class TTextureMergerDN;
struct TAttrLines;

// ---- cell finishing: buildings

// The 3D record of a building polygon or wall; copies are deep.
class TInfoAltsBuildingsCreator {
 public:
  TInfoAltsBuildingsCreator() = default;
  TInfoAltsBuildingsCreator(const TInfoAltsBuildingsCreator& o) { *this = o; }
  TInfoAltsBuildingsCreator& operator=(const TInfoAltsBuildingsCreator& o);
  ~TInfoAltsBuildingsCreator() { Vacia(); }
  // Frees the three lists and empties the texture name.
  void Vacia();
  // Sets the texture file and reads the coordinates "(u,v)|(u,v)|..."; throws
  // "Error parsing tex-coords" on a malformed pair.
  bool LeeDeString(const DString& fichero_textura, const DString& coordenadas);

  int16_t altura = 0;  // centimetres
  uint16_t color = 0;  // 5-6-5
  int16_t altura_base = 0;
  int16_t reservado = 0;
  int16_t indice_atlas = -1, indice2 = -1;
  uint8_t alturas_vertices = 0;
  DString fichero_textura;
  vector2D* coords_textura = nullptr;
  int32_t num_coords_textura = 0;
  int16_t* alturas = nullptr;
  int32_t num_alturas = 0;
  DString fichero_textura_rect;
  vector2D* coords_rect = nullptr;
  int32_t num_coords_rect = 0;
  int32_t tams[5] = {0, 0, 0, 0, 0};  // width, height, rectified width, height, detail
  uint8_t rectificada = 0;
};

// ---- cell finishing: texture atlas

// The texture atlas of one cell as the writer uses it (the map factory's atlas stands behind
// it): textures in, each one's place and the atlas picture out. Coordinates are fractions of
// an image (in) or of the atlas (out).
class TAtlasTexturasCelda {
 public:
  virtual ~TAtlasTexturasCelda() = default;
  // The texture's handle, -1 when unreadable; ancho 0 reads the image for its size.
  virtual int Add(TStringNomFitx& fichero, const vector2D* coords, int num, int ancho, int alto) = 0;
  // The image size of an added texture.
  virtual bool Tamano(int indice, int& ancho, int& alto) = 0;
  virtual bool Merge() = 0;
  // out holds the texture's points; false when it found no place. area: its pixels.
  virtual bool Get(int indice, vector2D* out, int& num, int& area) = 0;
  virtual bool GetBitmap(TDibIG& out) = 0;
  virtual void ResetItems() = 0;
};
// Makes an atlas; bound at start-up by the map factory. Unbound, cells get no atlas.
typedef TAtlasTexturasCelda* (*TFabricaAtlasTexturas)();
void Enlaza_Fabrica_Atlas_Texturas(TFabricaAtlasTexturas f);

// One texture of a cell for the atlas.
struct TTexturaCelda {
  TStringNomFitx fichero;
  const vector2D* coords = nullptr;
  int num = 0;
  int ancho = 0, alto = 0;  // the image's; 0: read from the file
};
// Packs the textures; while less than 90 % of their area fits, empties the atlas and tries
// again with the textures half as large again, five tries at most. Fills each texture's
// atlas coordinates (empty when it found no place); the try count, 0 when nothing was added.
int Empaqueta_Texturas_Atlas(TAtlasTexturasCelda& atlas, std::vector<TTexturaCelda>& texturas,
                             std::vector<std::vector<vector2D>>& coords_atlas);

// ---- cutting

// What a caller adds to a polyline; all 0 when absent.
struct TListaCarrilesAnyade {
  const uint16_t* valores = nullptr;
  int32_t num = 0;
};
struct TDatosExtraAnyade {
  int32_t velocidad = 0;  // km/h
  int32_t carriles = 0;
  uint8_t flag = 0;   // bit 0: the road flag
  uint8_t byte2 = 0;  // bit 0: a tunnel
  TListaCarrilesAnyade* lista_carriles = nullptr;
  int32_t valor1 = 0, valor2 = 0;  // start and end level (-1 below, +1 above the ground)
  TInfoAltsBuildingsCreator* edificio = nullptr;
};

// The building record of a polyline from its own attributes (base height in limite1, height in
// limite2, metres): a polygon higher than 0.5 m, or a textured wall (a line) as high. A name
// "file||(u,v)|(u,v)|..." gives the texture, read only with a texture file given (it replaces
// the name's) or a texture folder in the parameters (relative names lie in it). True, with
// extras.edificio pointing at the record, for a building.
bool Trata_Extras_y_Buildings(TPolilineaCoords& linea, TInfoAltsBuildingsCreator& edificio, TDatosExtraAnyade& extras,
                              const TParamsCreateVect& params, const TStringNomFitx& fichero_textura);

// One polyline, or one piece of it, in a level's coordinates (map projection, floats).
class TDatosF2 {
 public:
  TDatosF2() = default;
  TDatosF2(const TDatosF2&) = delete;
  ~TDatosF2();
  // Every field but the points and the clip polygon, then the other's points.
  TDatosF2& operator=(const TDatosF2& o);

  // From a polyline: its points through the projection, its attributes, the extras.
  void Importa_Linea(const TPolilineaCoords& linea, const TAttrLines* attr_capa, int nivel, int numero, double paso,
                     TProyeccion& proyeccion, bool reduce, TDatosExtraAnyade* extras, int capa);
  void Calcula_Rect();
  void Importa_Atributos(const TDatosF2& o);
  // Cuts against a rectangle (also given as a polygon); the pieces go to the list. With
  // mantener a polygon piece keeps its clipped polygon and no points. False only when the
  // polygon clipper fails.
  bool Crea_Corte(TRectIGd& rect, Tgpc_polygon& poligono_rect, std::vector<std::unique_ptr<TDatosF2>>& trozos,
                  bool mantener);

  std::vector<vector2Df> puntos;
  std::unique_ptr<Tgpc_polygon> poligono;  // polygons only
  TRectIGd rect;
  int32_t tipo = 0;  // low 7 bits of the type byte; 3 polygon
  int32_t numero = 0;
  DString nombre;
  uint8_t sentido = 0;  // bit 0 one-way forward, bit 7 one-way backward
  int32_t capa = 0;     // 14-bit layer id
  int32_t velocidad = 0, carriles = 0;
  uint8_t flag = 0;
  uint8_t tunel = 0;
  int8_t nivel_ini = 0, nivel_fin = 0;
  std::vector<uint16_t> lista_carriles;
  std::unique_ptr<TInfoAltsBuildingsCreator> edificio;
};

// ---- cell finishing: 14-bit layer ids

// Layer ids above 0x3FFF mapped to free ids from 0x3000 up, for the map being written.
class TTablaCapas14 {
 public:
  int Translate(int id) const;
  int Anyade(int id, TCapasPolilineas& capas);
  void ReduceCapas14bits(TCapasPolilineas& capas);
  void CleanStatic();
  std::vector<std::pair<int32_t, int32_t>> pares;
  int32_t siguiente = 0x3000;
  // cutting and finishing
  // The first layer id that got no 14-bit id (the table full, or never given one); -1 none.
  mutable int32_t id_fallido = -1;
  // False, with the error naming that id, once some id got none: the write must fail.
  bool Comprueba(DString& error) const;
};
extern TTablaCapas14 TablaCapas14;

// ---- size statistics: TNodoStatsMPVF (ModulosComunes/ficheros/nodo_stats.h)

// ---- cells and levels of the writer

class TLevelVectorialFastCreator;

class TCeldaMapaVectFastCreator : public TCeldaMapaVectFast {
 public:
  TCeldaMapaVectFastCreator(TLevelVectorialFastCreator* nivel, int x, int y);
  // cutting
  void AnyadePoli(TDatosF2& trozo);
  // n points more in the cell's pool; the index of the first.
  int Incre_Punts(int n);
  // A copy of the n bytes of t and a zero in the cell's name store, at an even address: the
  // polylines' names point there until the cell goes.
  const char* Guarda_Nombre(const char* t, size_t n);
  std::vector<std::unique_ptr<char[]>> bloques_nombres;
  size_t libre_nombres = 0;  // bytes left in the last block
  void Anyade_Label(vector2Df& posicion, const DString& texto, int numero);
  int32_t capacidad_punts = 0;
  // finishing
  void Reordena_Por_Capa(const std::vector<int32_t>& orden_capas);
  void Reordena_Por_Proximidad(int primero, int ultimo);
  // The polygons of one layer (14-bit id) lose the vertices that depart from their outline
  // by less than one step of the cell's coordinates (bits: the level's coordinate bits);
  // vertices on the cell's edge and polygons with a building record stay whole. The points
  // are packed again in polyline order. Answers the vertices removed.
  int Simplifica_Poligonos_Capa(int id_capa, int bits);
  // With the writer's texture switch on and the atlas bound: the textures of the cell's
  // buildings rectified, packed into the cell's atlas (smaller while less than 90 % fits),
  // each placed building's texture coordinates turned into atlas pixels.
  void Comprime_Texturas();
  bool texturas = false;
  const TParamsCreateVect* params = nullptr;  // the writer's: texture folders; not owned
  // Every usable texture (a file, no atlas place yet, 3 or 4 coordinates) rectified at full
  // size; one that cannot be is dropped and its building turns light grey.
  void Prepara_Texturas();
  // The rectified textures again, each side divided by factor.
  void Remata_Texturas(int factor);
  // The face's region of its image resampled into an upright picture (sides: the region's
  // edges in image pixels over factor), 5-6-5, written as JPEG "<texture>-<indice>.jpg" in
  // the rectified-texture folder. color: the picture's average; tam: its pixels. 1 rectified,
  // 0 too plain to keep (detail 9 or less, the colour still set), -1 unreadable or unwritable.
  int Gira_Reduce_Imagen_Textura(int modo, TInfoAltsBuildingsCreator& edificio, int& tam, TColorIG& color, int factor,
                                 int indice);

  TRectIGd rect_celda;  // map projection units
  Tgpc_polygon poligono;
  // The building records of the cell's polylines, by polyline index (cutting fills it).
  std::vector<std::unique_ptr<TInfoAltsBuildingsCreator>> edificios_creador;
  // statistics
  void GetStats(TStatsCeldasMPVF& figuras) { figuras.De_Celda(dib); }
  // cutting and finishing
  // Frees the lanes and building records the polylines still own (a cell never written).
  ~TCeldaMapaVectFastCreator();
};

// A row of cells as one strip across the level.
struct TFilaCapasFast {
  TRectIGd rect;
  Tgpc_polygon poligono;
};

class TLevelVectorialFastCreator : public TLevelVectorialFast {
 public:
  TLevelVectorialFastCreator(TMapaVectorialFast* mapa, int nivel) : TLevelVectorialFast(mapa, nivel) {}
  void InitCrea(const TRectIGd& rect, int across, int down, double escala, int bits);
  // The cell (made when missing); null outside the grid.
  TCeldaMapaVectFastCreator* CreaCelda(int x, int y);
  TCeldaMapaVectFastCreator* Celda_Creador(int x, int y) {
    return x >= 0 && y >= 0 && x < celdas_x && y < celdas_y ? celdas_creador[(size_t)x + (size_t)y * celdas_x].get()
                                                            : nullptr;
  }
  // cutting: imports the polyline and adds its pieces to the cells it crosses (rows
  // fila_desde..fila_hasta when fila_desde >= 0).
  bool Anyade(const TPolilineaCoords& linea, const TAttrLines* attr_capa, int nivel, int numero, int fila_desde,
              int fila_hasta, TDatosExtraAnyade* extras, int capa);
  // The rows the polylines given to Anyade since the last reset cover, whatever rows were
  // asked for (none: fila_vista[0] > fila_vista[1]); a polyline left out whatever the rows
  // covers none.
  void Reset_Filas_Vistas() { fila_vista[0] = INT_MAX, fila_vista[1] = INT_MIN; }
  int fila_vista[2] = {INT_MAX, INT_MIN};
  void Obten_Celdas_Rect(const TRectIGd& r, int& x0, int& y0, int& x1, int& y1) const;
  bool AddCellMPV(int fila, int columna, const TStringNomFitx& fichero_vect, const TStringNomFitx& fichero_img,
                  DString& error);
  // finishing
  bool Reordena_Por_Capa(TMonitorProc* monitor, int fila_desde, int fila_hasta, const std::vector<int32_t>& orden);
  bool Simplifica_Poligonos_Capa(TMonitorProc* monitor, int fila_desde, int fila_hasta, int capa);
  // writing
  bool Guarda_Cabecera_Capa(TFicheroQRB& f);
  // stats: the level's "Cells" node, or null.
  // With soltar each cell is let go once written (a band of rows, written for good).
  bool Guarda_Celdas(TFicheroQRB& f, TMonitorProc* monitor, int fila_desde, int fila_hasta, TNodoStatsMPVF* stats,
                     bool omitir_carriles, bool omitir_niveles, DString& error, bool soltar = false);

  double ancho_celda = 1, alto_celda = 1;
  std::vector<std::unique_ptr<TCeldaMapaVectFastCreator>> celdas_creador;  // x + y * across
  std::vector<std::unique_ptr<TFilaCapasFast>> filas;
  // cutting and finishing
  // Polygons of fewer than two points: skipped (each one logged), counted here.
  int32_t poligonos_omitidos = 0;
  // statistics
  // What the written cells hold; reset when the level header is written.
  TStatsCapaMPVF stats_capa;
  // Appends the report of the written level.
  void Guarda_Stats(DString& texto);
};

// The address-index builder as the writer sees it: an address index whose tables the builder
// fills; the map factory provides it.
class TIndiceGeoCodesMPVFEscritor : public TIndiceGeoCodesMPVF {
 public:
  using TIndiceGeoCodesMPVF::TIndiceGeoCodesMPVF;
  using TIndiceGeoCodesMPVF::Guarda_Fitx;
  ~TIndiceGeoCodesMPVFEscritor() override = default;
  // The country list at the current position.
  virtual bool Guarda_PreListaPaises(TFicheroQRB& f, int version) = 0;
  // The address index itself at the current position, its parts measured under stats.
  virtual bool Guarda_Fitx(TFicheroQRB& f, int codificacion, DString& error, TNodoStatsMPVF* stats) = 0;
  // The point-of-interest index at the current position.
  virtual bool Guarda_Fitx_POIs(TFicheroQRB& f, int codificacion, TRectCoord& extremos,
                                TSumideroTamanosSerie* stats) = 0;
  virtual void GetStats(DString& texto) = 0;
};
// Makes the builder for a map whose source has an address index (the map object's
// indice_direcciones); bound at start-up by the map factory. Null when none can be made.
typedef TIndiceGeoCodesMPVFEscritor* (*TFabricaIndiceGeoCodesMPVF)(TMapaVectorialFast& mapa);
void Enlaza_Fabrica_Indice_MPVF(TFabricaIndiceGeoCodesMPVF f);

class TMapaVectorialFastCreator : public TMapaVectorialFast {
 public:
  explicit TMapaVectorialFastCreator(TElementoGPS* padre) : TMapaVectorialFast(padre) {}
  ~TMapaVectorialFastCreator() override;

  virtual bool Crea(const TStringNomFitx& fichero, const TRectCoord& extremos, const TProyeccion& proyeccion,
                    DString& error, const TParamsCreateVect& params, TMonitorProc* monitor);
  // Puts one entity of the set (number i) into the levels desde..hasta whose band shows it
  // (desde < 0: 0; hasta < 0: the last), rows a..b (a < 0: all). Returns the levels it went into.
  int Anyade_Poly_a_MPVF(TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad, int i, int nivel_desde,
                         int nivel_hasta, int a, int b, TDatosExtraAnyade* extras);
  // The same for callers with a routing record; false only when the writer was not started.
  virtual bool Anyade_Poly_a_MPVF(TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad, int i, int nivel_desde,
                                  int nivel_hasta, int a, int b, TExtRoutingInfo* ruta);
  // One polyline into one level, without a visibility test.
  bool Anyade(const TPolilineaCoords& linea, const TAttrLines* attr_capa, int nivel, int numero, int fila_desde,
              int fila_hasta, TDatosExtraAnyade* extras);
  bool AddCellMPV(int nivel, int fila, int columna, const TStringNomFitx& fichero_vect,
                  const TStringNomFitx& fichero_img, DString& error);
  virtual bool Reordena_Por_Capa(int nivel, TMonitorProc* monitor, int a, int b, const std::vector<int32_t>& capas_ids);
  // The polygons of the layer in rows a..b of level 0 (b < 0: to the last), each cell's as
  // TCeldaMapaVectFastCreator::Simplifica_Poligonos_Capa says; one monitor step a cell.
  bool Simplifica_Poligonos_Capa(TMonitorProc* monitor, int a, int b, int capa);
  // Writes rows a..b of a level (b < 0: to the last) and frees their cells.
  bool Guarda_Pincelada(int nivel, TMonitorProc* monitor, int a, int b, DString& error);
  // Without bands writes every level and closes the file; after bands writes nothing.
  virtual bool Cierra(TMonitorProc* monitor, DString& error);
  // The layer block again at its place, with the entity counts the cells raised.
  bool ReGuardaCapas();
  void Guarda_Stats_Cabecera(DString& texto);
  int Anyade_Archivo(const TStringNomFitx& fichero) { return ++contador_archivos; }
  int Anyade_Landmark(const TStringNomFitx& fichero) { return ++contador_archivos; }
  static bool PolyVisibleLevels(const int* visibles, int clase) { return clase > 9 || visibles[clase] != 0; }
  static bool Guarda_Posicion_Fitx(TFicheroQRB& f, int64_t en, int64_t valor);
  TLevelVectorialFastCreator* NivelCreador(int i) {
    return i >= 0 && i < (int)niveles.size() ? static_cast<TLevelVectorialFastCreator*>(niveles[i].get()) : nullptr;
  }

  const TParamsCreateVect* params = nullptr;  // not owned; Crea sets it to its own copy
  TParamsCreateVect params_crea;
  TNodoStatsMPVF* stats = nullptr;            // statistics root; not owned; may be null
  TIndiceGeoCodesMPVFEscritor* indice_creador = nullptr;  // not owned; null: made through the hook
  TPolilineaCoords borde{nullptr};            // written from version 26 when valid
  DString texto_capas;  // the header takes the base's nombre_iconos as the map's icon name
  TStringNomFitx fichero_iconos_mapa;
  int64_t pos_capas = 0, pos_directorio_niveles = 0;
  int32_t version_capas = 17;
  bool pincelada = false;
  bool omitir_carriles = false, omitir_niveles = false;
  bool texturas = true;  // textured buildings give their cell an atlas (with the atlas bound)

 private:
  bool Escribe_Cabecera(TFicheroQRB& f, const TRectCoord& extremos, DString& error);
  bool Escribe_Indice(TFicheroQRB& f, DString& error);
  // The node of a part of the map under the root; null without a root.
  TNodoStatsMPVF* Nodo(const char* nombre);
  TNodoStatsMPVF* Nodo_Nivel(int nivel, const char* parte);
  // The file under its temporary name is dropped: the name never holds a partial map.
  void Descarta();
  std::unique_ptr<TIndiceGeoCodesMPVFEscritor> indice_propio;
  // The networks to write: the map's own when compiled, else compiled here from the map's
  // networks in memory (owned in compiladas).
  bool Prepara_Redes(DString& error);
  TRedMapa* red_guardar[2] = {nullptr, nullptr};
  std::unique_ptr<TRedesMapa> compiladas;
  int contador_archivos = 0;
  bool fallo = false;
  std::vector<int64_t> celdas_escritas;  // per level, for band writing
 public:
  // statistics
  // "Number of levels:" and the count, then "Level " and each number, one per line.
  void GetInfoDebug(DString& texto);
};
