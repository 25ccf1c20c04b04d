#pragma once
// Fast vector maps: compiled vector maps split into levels of detail, each level a grid of
// cells read on demand. TMapaVectorialFast holds what every such map has (projection,
// geographic extent, levels, layers); where the cells come from is the subclass's
// Lee_Celda_Disk. The writer is TMapaVectorialFastCreator (mapa_vectorial_fast_creator.h).
//
// The system's own compiled file ("mpvf", "vmap"), versions 4 to 26, all little-endian:
//   int32 V; text datum; V>=24 text "file|title"; point SW, point NE (3 doubles each);
//   text projection (IMP form); 4 doubles x min, y min, x max, y max; V>=11 double scale;
//   V>=14 int32 flags (bit 0 usable network); V>=19 int32 codepage (0 is 1252);
//   V>=26 int32 N + N texts (languages); V>=23 int32 international id, int32 series id,
//   uint8 countries present, country list (int16 C; V>=26 per country uint8 K and K times
//   text + uint8 language; else one text each); V>=26 int32 border count (0/1) + polygon;
//   V>=19 text icon pack; V>=20 uint32 S + S bytes; V>=6 layer block; V>=6 uint8 network
//   present, int64 length (counting itself) + network block; V>=7 int32 cell encoding;
//   V>=9 int32 map number, text; V>=10 uint8 address index (0, 1, 2), int32 L (from this
//   field), V>=24 and 2: int32 POI position, index; V>=15 int32 y, m, d, double duration,
//   text; int32 NL (0..100), NL int64 level header positions (<= 0: no level).
//   Level header: int32 NX, int32 NY, double scale, V>=20 int8 coordinate bits, NX*NY int64
//   cell positions, row-major with row 0 on the south edge.
//   A text is uint16 L, L bytes and a zero.
//
// Layer block (written the same size when rewritten in place, so a finished file never
// moves): int32 block version (14, 17 or 18), int32 count N (0..16384), then N records:
//   int32 id, text name, uint8 visible, int32 kind, int32 colour 1, int32 colour 2,
//   int32 width, int32 transparency, float near zoom, float far zoom, int32 style 16,
//   int32 style 8, float width in metres, int32 main layer, uint8 routable,
//   float building height, text icon; version 18 adds float min and max pixel scales.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial_fast/capa_celdas.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/zona_mapa.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"

class TMapaVectorialFast;
class TLevelVectorialFast;
class IDCcoord;
class TTElementoGPS_Sels;
struct TParamsSubTDib;
class TGeoCode;
class TRectCoordi;
class TMonitorProc;

// One decoded cell of a compiled file, held in the shared cell cache.
class TCeldaMapaVectFast : public TBlockedCell {
 public:
  TCeldaMapaVectFast(TLevelVectorialFast* nivel, int num_nivel, int columna, int fila)
      : nivel(nivel), num_nivel(num_nivel), columna(columna), fila(fila) {}
  TDibVect dib;
  TLevelVectorialFast* nivel;
  int32_t num_nivel, columna, fila;

  // map drawing
  // Draws the cell, reprojected into the view when the view's projection or datum differ.
  void Pinta(IDCcoord& dc, TProyeccion& proy_mapa, int datum_mapa, TDatosPaintTDibVect& datos);
  // The screen points of the cell's corners (the fifth is not used) and their centre.
  void CalculaPuntosBordeCelda(IDCcoord& dc, TPointIG esquinas[5], TPointIG& centro);
  // Map projection to the view projection over the cell, for the view projection object
  // and the program datum it was made for.
  const TProyeccion* proy_reproyeccion = nullptr;
  int32_t datum_reproyeccion = -1;
  TMatriz3 matriz_reproyeccion;

  // polyline location
  // The first polyline at or after desde whose polyline id is id (24 bits), -1 when none.
  int Busca_Polyline(int id, int desde);
};

// Pushes the reprojection of a cell on the view while it lives (nothing when the map is in
// the view's projection and datum).
class TCambiosProyDatumPintarMPVF {
 public:
  explicit TCambiosProyDatumPintarMPVF(IDCcoord& dc) : dc(dc) {}
  ~TCambiosProyDatumPintarMPVF();
  TCambiosProyDatumPintarMPVF(const TCambiosProyDatumPintarMPVF&) = delete;
  TCambiosProyDatumPintarMPVF& operator=(const TCambiosProyDatumPintarMPVF&) = delete;
  // False when the transform cannot be made.
  bool Entra(IDCcoord& dc, TProyeccion& proy_mapa, int datum_mapa, TCeldaMapaVectFast& celda);
  IDCcoord& dc;
  bool empilado = false;
};

// One cell of a level: the entities read into it.
class TCeldaVectorialFast {
 public:
  TCeldaVectorialFast(int i1, int i2) : i1(i1), i2(i2) {}
  int i1, i2;  // first and second index in the level's grid
  bool leida = false;
  TCjtoPolilineasCoords cjto{nullptr};
};

// One level of detail: extent (map projection), cells per axis, scale, ready flag. Levels
// of a compiled file read their header once (Lee) and keep their cells in the shared cache.
class TLevelVectorialFast : public TCapaDeCeldas_BASE {
 public:
  TLevelVectorialFast(TMapaVectorialFast* mapa, int nivel) : mapa(mapa), nivel(nivel) {}
  ~TLevelVectorialFast() override;

  // Reads the level header of a compiled file once; false when it lies outside the file.
  bool Lee();
  // The cell of a point (program datum); true inside the grid.
  bool Obten_Celda_Coord(const TPuntoCoord& punto, int& columna, int& fila);

  // The cell (made when missing); null outside the grid.
  TCeldaVectorialFast* Celda(int i1, int i2);
  // The cell, read through the map when not read yet; null when outside or unreadable.
  TCeldaVectorialFast* Lee_Celda(int i1, int i2);
  int64_t Memoria_Usada() const;

  TMapaVectorialFast* mapa;
  int nivel;
  TRectIGd extremos;
  int32_t celdas_x = 1, celdas_y = 1;
  double escala = 1.0;  // metres per pixel (kept at float precision for compiled files)
  bool listo = false;
  std::vector<std::unique_ptr<TCeldaVectorialFast>> celdas;
  // Compiled files.
  int64_t pos_cabecera = 0;
  int64_t pos_directorio = 0;
  int32_t bits_coords = 12;
  double matriz[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // projection to grid coordinates
  bool cabecera_leida = false;

  // map drawing
  // True when the level counts as drawn; false lets the next, coarser level try.
  bool Pinta(IDCcoord& dc, int);
  // One cell of one pass; true when the cell was at hand.
  bool Trata_Celda(int fila, int columna, IDCcoord& dc, TRectIG& cliente, TRectIGd& rect_mapa, int pasada, int);

  // polyline location
  // Polyline indice of the cell as an entity in the program datum (name in the program
  // codepage, layer, kind, one-way byte, routing record with the tunnel bit).
  bool PolilineaFast_to_PolilineaCoord(TCeldaMapaVectFast* celda, int indice, TPolilineaCoords& salida);
  // The whole road of polyline id id, its pieces over the cells joined, found from the cell
  // of a (mode 2: from every cell of the rectangle of the cells of a and b). With primero not
  // null, cells searched before the road is met must hold it.
  bool Extract_PolylineId(const TPuntoCoord& a, const TPuntoCoord& b, int id, TPolilineaCoords& salida,
                          const TPuntoCoord* primero, int modo);
  // map statistics and layer search
  // The level's part of the statistics report: every cell read back from the file. False
  // when the monitor stopped it.
  bool GetInfoDebug(DString& texto, DString& error, TMonitorProc& monitor);
};

// One entry of the shared cell cache.
struct TElemCeldaCache_MPVF {
  std::unique_ptr<TCeldaMapaVectFast> celda;
  TLevelVectorialFast* nivel = nullptr;
  int32_t columna = 0, fila = 0;
  uint32_t uso = 0;
};

// Decoded cells of every open compiled map. One lock guards the list; it is never held while
// a cell is read from disk (the map file's lock serialises the reads of one map).
class TCacheCeldas_MPVF {
 public:
  static constexpr int kMaxCeldas = 200;
  TCeldaMapaVectFast* Busca(TLevelVectorialFast* nivel, int fila, int columna, TBlockerCelda& blocker);
  TCeldaMapaVectFast* Busca_o_Crea(TFicheroThreaded& fichero, TLevelVectorialFast* nivel, int fila, int columna,
                                   TBlockerCelda& blocker);
  void Descarga_Antiguo();
  void VaciaCapa(TLevelVectorialFast* nivel);
  void ResetPtrCapas(TLevelVectorialFast* nivel);
  int64_t Memoria_Usada_Cache();
  int Numero();
  int32_t Cargas() const { return cargas.load(); }

 private:
  std::mutex cerrojo_lista;
  std::vector<std::unique_ptr<TElemCeldaCache_MPVF>> lista;
  uint32_t siguiente_uso = 0;
  std::atomic<int32_t> cargas{0};
 public:
  // map statistics and layer search
  // The first cached cell of the map (cache order) for which f answers true; null when none.
  // The list stays locked while f runs, so f must not read from disk.
  template <class F>
  TCeldaMapaVectFast* Busca_Si(const TMapaVectorialFast* mapa, F f);
};

extern TCacheCeldas_MPVF* CacheCeldasMPVF;

// A compiled map's road network: read lazily from the map's network block, its cells loaded
// from the map's file on demand; the geometry of its segments comes from the map's lines.
class TRedMapaMPVF : public TRedMapa {
 public:
  explicit TRedMapaMPVF(TMapaVectorialFast* mapa, bool primera = true, TTablaTMCGlobal* tmc = nullptr)
      : TRedMapa(primera, tmc), mapa(mapa) {}
  TMapaVectorialFast* mapa;
  int64_t pos_bloque = 0, longitud_bloque = 0;

  // polyline location
  // A road reference above 0x0FFFFFFF names a road of level 1 by its low 24 bits; any
  // other one a road of level 0; 0xFFFFFF none yet.
  bool GetPolilineaMapa(int& carretera, float, const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& salida,
                        int modo) override;
  // Modes 1 and 2 answer the whole road; any other the piece from a to b.
  bool GetPolilineaMapaId(int carretera, int nivel, float, const TPuntoCoord& a, const TPuntoCoord& b,
                          TPolilineaCoords& salida, int modo);
  bool LocalizaPuntoPolilinea(int& carretera, const TPuntoCoord& a, const TPuntoCoord& b, const TPuntoCoord& p,
                              double& distancia, float& posicion, TPuntoCoord& cercano) override;
};

// The layer block of compiled files (layout in the comment at the top).
bool Lee_Bloque_Capas(TFicheroQRB& f, TCapasPolilineas& capas, int32_t& version, DString& error);
bool Salta_Bloque_Capas(TFicheroQRB& f, DString& error);
void Guarda_Bloque_Capas(TFicheroQRB& f, TCapasPolilineas& capas, int32_t version);

int Get_version_mapa_vect_fast();
int Get_version_mapa_vect_fast_creator();

class TMapaVectorialFast : public TZonaMapa {
 public:
  explicit TMapaVectorialFast(TElementoGPS* padre);
  ~TMapaVectorialFast() override;

  // Fills one cell of a level; the plain map has no cells of its own.
  virtual bool Lee_Celda_Disk(TCeldaVectorialFast& celda, TLevelVectorialFast& nivel, int i1, int i2) { return false; }
  // Fills a cell of a compiled file; called by the cell cache under the file's lock.
  virtual bool Lee_Celda_Disk(TCeldaMapaVectFast* celda, TLevelVectorialFast* nivel, int fila, int columna);

  // Opens a compiled file (all of it, or its header only).
  bool Lee_Cabecera(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, TPolilineaCoords* borde,
                    bool solo_cabecera) override;
  bool Abre(const TStringNomFitx& fichero, DString& error, bool solo_cabecera, TPolilineaCoords* borde,
            TMonitorProc* monitor);
  // The country names again, for the current map language (under the file's lock).
  void Actualiza_Lista_Paises();
  void SetLanguage(const char* idioma) override;
  // The cell through the shared cache (read from the file when missing); null outside the
  // grid or unreadable.
  TCeldaMapaVectFast* Celda_Cache(int nivel, int fila, int columna, TBlockerCelda& blocker);
  TRedesMapa* GetRedesMapa() override { return redes_mpvf.get(); }
  bool HayInfoRed() const override;
  bool HayInfoGeocoding() const override { return indice && !indice->Vacio(); }
  bool HayPOIsIndex() const override { return indice && indice->HayPOIs(); }
  // The address index gives its caches back; the next query reads them again.
  void ClearGeocodeCache() override {
    if (indice) indice->ClearGeocodeCache();
  }
  // Advanced address search: an address index that offers it, in a file newer than version 3.
  bool GetAdvGeocodingCaps() const { return version_formato > 3 && indice && indice->busqueda_avanzada > 0; }
  double Escala_Mpix() override;

  // The name and texts of a polyline of a cached cell (never read from disk for a hint).
  // The id: low 32 bits the polyline reference (level position in the low 8 bits, index in
  // the cell above), high 32 bits the cell (row in the upper 16 bits, column in the lower).
  void Hint_Elemento(DString& hint, long long id, TPuntoCoord* punto, long long extra) override;
  bool Incre_Extremos(TRectCoord& r) override;
  // Codepage 808, buildings read 819, 821 and 822 (always 0), usable network 835, first
  // level drawn 851, file version 854; any other field is refused.
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  // The first level to draw (851) can be changed; the building flag (819) only by the developer.
  bool Campo_Global_Editable(TEnumCampo campo) const override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool TieneHijos() const override { return true; }
  // The network pair, when the map has a usable network; then the areas of the address index.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override {
    return (picado && &e == picado) || (redes_mpvf && redes_mpvf->Busca_Elemento_GPS(e)) ||
           (indice && indice->area_raiz && indice->area_raiz->Busca_Elemento_GPS(e));
  }
  bool HayPOIs() const override { return true; }
  // The last level's scale (ignored from 900 on with more than 3 levels); -1 without levels.
  int GetFarZoomLevel() const override;
  // Layer styles whose ids do not fit the cells' 14 bits are refused.
  bool Lee_CLAY(const TStringNomFitx& fichero, DString& error) override;
  // The cached cells of every level link again to the layer set.
  void ResetPtrCapas();

  static int VersionCelda(int version);
  static TCacheCeldas_MPVF* GetCache() { return CacheCeldasMPVF; }
  static void DeleteGlobals();
  // The picked polyline now shown; the previous one is handed to the reference clean-up
  // (the selection may still point at it), never deleted here.
  void Pon_Picado(TPolilineaCoords* nuevo);
  // The viewer's reference clean-up: clears every reference to the element, then frees it.
  // Unbound, replaced picks are kept until the map goes.
  typedef void (*TLiberaReferencias)(TElementoGPS* elemento);
  static void Enlaza_Libera_Referencias(TLiberaReferencias f) { libera_referencias = f; }
  static inline TLiberaReferencias libera_referencias = nullptr;
  TPolilineaCoords* Picado() const { return picado; }
  // A new level at the end of the list.
  TLevelVectorialFast& Anyade_Nivel();

  int GetNiveles() const override { return (int)niveles.size(); }
  TLevelVectorialFast* Nivel(int i) { return i >= 0 && i < (int)niveles.size() ? niveles[i].get() : nullptr; }
  // Bytes held by the cells read so far.
  int64_t Memoria_Usada_Cache() const;
  // The network category of the road at a point; false when none.
  virtual bool GetNetCategory(const TPuntoCoord& punto, int& categoria);

  // What every fast vector map answers.
  void TeModifique(TeModifiqueParam* param = nullptr) override {}
  void Set_Escala_Mpix(double e) override {}
  bool Modificado() const override { return false; }
  bool EsVacia() const override { return false; }
  bool PuedeExportarTrozo() const override { return false; }
  bool Puede_Canviar_Datum() const override { return true; }
  bool EsFast() const override { return true; }
  // A compiled map is not cut into pieces: another compiled map asking is given this map's
  // layers (when it has none yet), and the answer is always false with the reason.
  bool CreaTrozo(TMapaVectorialBase& otro, const TRectCoord& rect, bool flag, DString& error,
                 TMonitorProc* monitor) override;
  TCapasPolilineas* GetCapas() override { return &capas; }
  // The cells are read on demand: reading only marks the map as read.
  bool Lee_Vectores(const TStringNomFitx& fichero, const TProyeccion& proyeccion, int datum, DString& error,
                    TMonitorProc* monitor, const char* opciones) override;
  int64_t Memoria_Estimada(bool estimar) override { return Memoria_Usada_Cache(); }

  TRectCoord extremos_geo;  // geographic extent
  std::vector<std::unique_ptr<TLevelVectorialFast>> niveles;
  TCapasPolilineasMain capas{this};
  double escala = 0;
  TRedesMapa* redes = nullptr;  // not owned; null without road networks
  int32_t codepage = 1;
  int32_t version_formato = 0;
  bool leido = false;
  mutable std::mutex cerrojo_cache;  // over the cells of every level

  // Compiled files.
  TFicheroThreaded fichero;
  int32_t flags = 0;
  int32_t codificacion = 0;  // cell encoding
  int32_t num_mapa = -1;
  DString texto_mapa, titulo, texto_libre;
  TRectIGd extremos_proy;
  int32_t id_internacional = 0, id_serie = 0;
  std::vector<DString> idiomas;
  int32_t idioma_mapa = 0;
  int64_t pos_lista_paises = -1;
  DString nombre_iconos;
  TStringNomFitx ruta_iconos;
  int32_t anyo = 0, mes = 0, dia = 0;
  double duracion = 0;
  std::unique_ptr<TRedesMapa> redes_mpvf;
  std::unique_ptr<TIndiceGeoCodesMPVF> indice;
  std::atomic<uint8_t> edificios{0};  // some cell read has buildings (set by any loading thread)
  int32_t primer_nivel = 0;
  // The raster image shipped beside the map ("rmapf"); null without one.
  std::unique_ptr<TDibIGformat> raster;

  // road alternatives
  // Some layer carries roads.
  bool HayCarreteras();
  // The vertex of a road line of the most detailed level nearest p (program datum) within
  // the squared radius radio2 (degrees, longitudes scaled by the cosine of the latitude), on
  // the layer capa (-1 every layer). dist2 gets its squared distance in the same units;
  // alternativas, when given, the road lines through that vertex cut there, each running
  // away from it. False when no road vertex is in reach.
  bool Busca_Vertice_Carretera(const TPuntoCoord& p, int capa, double radio2, TPuntoCoord& encontrado, double& dist2,
                               TAlternativasRuta* alternativas);

 private:
  bool Lee_Lista_Paises(TFicheroQRB& f);
  bool Lee_Borde_Fichero(TPolilineaCoords* borde);
  bool Extrae_Iconos(uint32_t tam, DString& error);
  TPolilineaCoords* picado = nullptr;
  std::vector<std::unique_ptr<TPolilineaCoords>> picados_retirados;

 public:
  // map drawing
  bool Pinta(IDCcoord& dc, int modo) override;
  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  // The highlight of the polyline under the pointer: ref and celda are the two halves of its
  // hint id, flags those of the selection state (bit 1 asks for it).
  void Pinta_Seleccion(IDCcoord& dc, int ref, int celda, int flags);
  // The selection state is read through the element layer's hook, bound at start-up.
  typedef void (*TLeeSeleccion)(const TTElementoGPS_Sels& sels, int& ref, int& celda, int& flags);
  static void Enlaza_Lee_Seleccion(TLeeSeleccion f) { lee_seleccion = f; }
  static inline TLeeSeleccion lee_seleccion = nullptr;
  // Tunnel entrances of the level being drawn; made on the first drawing.
  std::unique_ptr<TStackBocaTunel> bocas_tunel;

 public:
  // polyline location
  // The polyline nearest the point (program datum) in the first level whose scale suits
  // mpix, among cells already read; tolerancia in map units. The record's reservado3 asks
  // for points too. Results: id_polilinea[0] (index << 8 | level), id_polilinea[1]
  // (row << 16 | column), vertice (the vertex or segment found).
  bool Localiza_Polilinea(const TPuntoCoord& punto, TDatosBuscarPunto& datos, double tolerancia,
                          double mpix) override;
  // Picking: the polyline under the point (radio: metres per pixel) becomes this map's
  // read-only picked entity; the element search when there is none.
  bool Busca_Objetos_en(const TPuntoCoord& p, float radio, VectorP<TElementoGPS>& encontrados) override;

  // address and POI queries
  using TMapaVectorialBase::Coords_a_Geocode;
  using TMapaVectorialBase::Geocode_a_Coords;
  // Address to position through the address index; the query comes back as given.
  bool Geocode_a_Coords(TGeoCode& consulta, VectorP<TGeoCode>& candidatos, int opciones, int limite, DString& error,
                        TPuntoCoord& posicion);
  // Position to address on level 0: flags 4 alert points, 8 the point of interest of the
  // result's name and layer, otherwise the nearest road; 16 lets the address index help.
  bool Coords_a_Geocode(const TPuntoCoord& p, float dist_max, TGeoCode& resultado, int flags, unsigned short,
                        float escala, float rumbo);
  template <class F>
  bool Completa_Con_Indice(TGeoCode& r, F pregunta);
  // Points of interest of a category around p, ring after ring of level-0 cells, nearest
  // first; they stop at 50 (the ring begun is finished).
  void GetProximityPOIS(const TPuntoCoord& p, int categoria, DString& texto, Vector<TGeoCode>& resultado,
                        VectorP<TElementoGPS>& lista, TMonitorProc& monitor) override;
  void GetProximityPOIS_2(const TPuntoCoord& p, int categoria, DString& texto, Vector<TGeoCode>& resultado,
                          VectorP<TElementoGPS>& lista, TMonitorProc& monitor, const char* nombre, int anillos);
  // The cells at grid distance anillo from centro (column x, row y).
  void GetProximityPOIS_radio(const TPuntoCoord& p, const TPointIG& centro, int anillo, int categoria,
                              Vector<TGeoCode>& resultado, TMonitorProc& monitor, const char* nombre);
  // The position of the point of interest of that name near the rectangle's centre.
  bool EvGetPoiRect(const TRectCoordi& rect, const char* nombre, TPuntoCoord& posicion);
  static bool fEvGetPoiRect(void* mapa, const TRectCoordi& rect, const char* nombre, TPuntoCoord& posicion);
  void SetIconPOIsGeocodes(Vector<TGeoCode>& lista);
  void SetIconPOIsGeocodesP(VectorP<TGeoCode>& lista);
  static void SetProgramCodepage(TGeoCode& g, int codepage);
  static void SetProgramCodepage(Vector<TGeoCode>& lista, int codepage);
  static void SetProgramCodepage(VectorP<TGeoCode>& lista, int codepage);
  // Whether a layer answers a category: 11500 all, a multiple of 256 below 65536 a group
  // (from version 24 on), else the id itself.
  bool Capa_En_Categoria(const TCapaPolilineas* capa, int categoria);
  // map statistics and layer search
  // Writes the statistics report ("stat2" beside the map file); false when it cannot.
  bool GeneraFitxStats(TMonitorProc* monitor, DString& error);
  // One cell read from the file into a new object, not the shared cache; null when unreadable.
  std::unique_ptr<TCeldaMapaVectFast> CreaCeldaStats(int nivel, int x, int y);
  // An element of the layer: its bounding rectangle (geographic); elemento is always null.
  bool Busca_Elemento_Capa(int capa, TRectCoord& rect, TElementoGPS** elemento, TMonitorProc& monitor);
};

template <class F>
TCeldaMapaVectFast* TCacheCeldas_MPVF::Busca_Si(const TMapaVectorialFast* mapa, F f) {
  std::lock_guard<std::mutex> l(cerrojo_lista);
  for (auto& e : lista)
    if (e && e->celda && e->nivel && e->nivel->mapa == mapa && f(*e->celda)) return e->celda.get();
  return nullptr;
}
