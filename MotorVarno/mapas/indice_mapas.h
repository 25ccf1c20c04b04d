#pragma once
// TIndiceMapas: the catalogue of map and elevation files on disk (kind 255), kept between
// runs in "indexmap.dat" of the application-data folder. Entries are index-only objects made
// from the files' headers: TChartIndex for maps, TDemIndex for DEMs, TIndexElemRect for
// track, route and waypoint files.
//
// Locking: the lists are guarded by one reader/writer lock. A build fills lists of its own
// and swaps them in under the write lock; single additions and removals take the write lock;
// searches, picking and listings take the read lock. Only one build runs in the program.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/mapas/chart.h"

// Where the catalogue logs its builds (time-stamped lines); null: the program's common log.
void Enlaza_Log_Indice(void (*log)(const char* texto));

class TFicheroQRB;
class TMonitorProc;

// One catalogued map: the map object's header only, never a picture or vector data.
class TChartIndex : public TMapa {
 public:
  explicit TChartIndex(TElementoGPS* padre);

  bool PermisoBorrarArchivo() override { return true; }
  void Hint_Elemento(DString& texto, long long subobjeto, TPuntoCoord* punto, long long extra) override;
  bool Visible_Modificable() override { return false; }
  bool Load() override;
  int PuedeCopiarCortarPegarBorrar() override { return 0; }
  bool EsSoloParaIndice() const override { return true; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // The extent in raw coordinate units, kept so that searches skip far maps at the cost of
  // four comparisons; never set for an extent across the antimeridian.
  void Calcula_Caja();
  bool Fuera_De_Caja(const TPuntoCoord& p) const {
    return con_caja && (p.lon < caja[0] || p.lon > caja[2] || p.lat < caja[1] || p.lat > caja[3]);
  }

 private:
  int32_t caja[4] = {0, 0, 0, 0};  // west, south, east, north
  bool con_caja = false;
};

// One catalogued DEM: the header of the grid (its binary record, version 3) and its extent.
class TDemIndex : public TElementoGPS {
 public:
  static constexpr int32_t VersionCabecera = 3;

  explicit TDemIndex(TElementoGPS* padre);

  int32_t Columnas = 0, Filas = 0;
  double CeldaX = 0, CeldaY = 0;           // cell sizes in the grid's projection units
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;   // first and second corner, projected
  DString Proyeccion;                      // calibration-file form
  DString Datum;                           // datum name
  int32_t Extra1 = 0, Extra2 = 0;
  TRectCoord Extremos;
  float CeldaMedia = 5000;  // metres; 5000 until the extent is known
  uint8_t Encontrado = 0;

  bool PermisoBorrarArchivo() override { return true; }
  void Hint_Elemento(DString& texto, long long subobjeto, TPuntoCoord* punto, long long extra) override;
  void Nom__Elemento(DString& texto) override;
  bool Load() override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  // Inverse of the mean cell size; 0 for a size of 1e-4 or less.
  double Escala() const { return CeldaMedia > 1e-4 ? 1.0 / CeldaMedia : 0; }
  int64_t Tamanyo_Memoria() const { return (int64_t)Columnas * Filas * 2; }
  bool Punto_Pertenece(const TPuntoCoord& p) const;
  bool Guarda_Cabecera_Binario(TFicheroQRB& f) const;
  // Refuses a newer version, a projection or datum that does not parse and sizes out of range.
  bool Lee_Cabecera_Binario(TFicheroQRB& f, DString& error);
  // The header of an "HDR" grid (ESRI BIL header in degrees), without the heights; other grid
  // files (the program's own, a plug-in's) through LeeCabeceraExterna.
  bool LeeSinAlturas(const TStringNomFitx& fichero, DString& error);
  // Fills size, cells, corners, projection and datum of a grid file the catalogue does not
  // parse itself. The elevation layer above binds it at start-up; unbound, such files are
  // refused.
  static bool (*LeeCabeceraExterna)(const TStringNomFitx& fichero, TDemIndex& dem, DString& error);
  // Extent and mean cell size from the header fields.
  bool Calcula_Extremos();
};

// One catalogued track, route or waypoint file.
struct TIndexElemRect {
  TStringNomFitx nombre;
  int32_t tipo = 0;  // 0 track, 1 route, 3 waypoint file
  TRectCoord extremos;
  TTempsUTC FechaFitx;
  bool Encontrado = false;
};

// One answer of the files near a point.
struct TItemElemRectRet : TIndexElemRect {
  double escala = 0;
  bool remoto = false;
};

struct TPaisIndice {
  DString Nombre;
  TStringNomFitx mapa;
  int32_t IdRed1 = 0, IdRed2 = 0;
  DString NombreLista;
};

// The four lists, kept together so that a build can fill a set of its own and swap it in.
struct TListasIndice {
  VectorP<TMapa> mapas{300, 300, true};
  VectorP<TDemIndex> dems{100, 100, true};
  VectorP<TIndexElemRect> objetos{100, 100, true};
  VectorP<TPaisIndice> paises{10, 10, true};
  void Vacia();
  void Swap(TListasIndice& o);
};

class TMapaVectorialBase;
class TIndiceMapas : public TElementoGPS {
 public:
  static constexpr int32_t VersionFichero = 13;
  static constexpr int MaxPaises = 500;

  explicit TIndiceMapas(TElementoGPS* padre);
  ~TIndiceMapas() override;
  TIndiceMapas(const TIndiceMapas&) = delete;
  TIndiceMapas& operator=(const TIndiceMapas&) = delete;

  // --- the lists (read them under Lock_Lectura)
  TListasIndice L;
  VectorP<TMapa>& ListaMapas = L.mapas;
  VectorP<TDemIndex>& ListaDems = L.dems;
  VectorP<TIndexElemRect>& ListaObjetos = L.objetos;
  VectorP<TPaisIndice>& ListaPaises = L.paises;
  bool Escaneado = false;
  DString Carpetas;  // folder catalogue: folders separated by "," or ";"
  bool LeerCabeceras = true;
  TStringNomFitx NomFitxIndice;
  bool HayMapasOnRoad = true;
  std::atomic<bool> IndiceAlDia{false};
  // ---- dispositivo (begin)
  DString device_id;  // the device whose maps the catalogue lists; empty for this computer's
  // ---- (end)

  std::shared_lock<std::shared_mutex> Lock_Lectura() const { return std::shared_lock<std::shared_mutex>(lock); }
  std::unique_lock<std::shared_mutex> Lock_Escritura() { return std::unique_lock<std::shared_mutex>(lock); }

  // --- element operations
  bool IsFile() const override { return true; }
  void Nom__Elemento(DString& texto) override { texto = "Map Index"; }
  void Vacia() override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool TieneHijos() const override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams* params) override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Saca_Hijo(TElementoGPS& hijo) override;
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;

  // --- the index file
  bool Abre_Fichero_Indice(DString& error);
  void Guarda_Fichero_Indice();
  // The file body read from an open file into lists (used by the reader and by tests of
  // damaged files); the lists hold what was read before a failure.
  bool Lee_Indice(TFicheroQRB& f, TListasIndice& l, DString& error);
  bool Escribe_Indice(TFicheroQRB& f, TListasIndice& l);
  // The language code the index file is tied to.
  static DString Codigo_Idioma();

  // --- building
  // False when another build was running (nothing done).
  bool Crea_Indice(TMonitorProc* monitor, bool forzar);
  static bool Construyendo() { return construyendo.load(); }
  void ScanFiles(TListasIndice& l, TMonitorProc* monitor, const Vector<DString>& carpetas, bool otros,
                 bool& cambiado);
  void Lee_Todos_Charts2(TListasIndice& l, const TStringNomFitx& carpeta, bool& cambiado, TMonitorProc* monitor);
  void Lee_Todos_Objs2(TListasIndice& l, const TStringNomFitx& carpeta, bool& cambiado, TMonitorProc* monitor);
  void Elimina_Huerfanos(TListasIndice& l, bool& cambiado);
  void Revisa_Bits_Per_Pixel(TListasIndice& l, bool& cambiado);
  static bool Extension_Mapa_Soportada(const TStringNomFitx& f);
  static bool EsFitxRelieve(const TStringNomFitx& f);

  // --- single entries
  // Adds or replaces the entry of one map file; mantener keeps an entry already there.
  // False when nothing was added.
  bool Anyade_Chart_Lista_Marcos(const TStringNomFitx& fichero, bool mantener);
  bool Anyade_Chart_Lista_DEMs(const TStringNomFitx& fichero);
  bool Elimina_Chart(const TStringNomFitx& fichero);
  bool Ignorar_Mapa_en_MovingMap(const TStringNomFitx& fichero);
  // The countries of a vector map (its names and its second list of names, which may be
  // empty); nothing when a country already names that map file.
  void Anyade_Paises(TListasIndice& l, const Vector<DString>& nombres, const Vector<DString>& nombres2, int id1,
                     int id2, const TStringNomFitx& mapa);
  void Anyade_Pais(TListasIndice& l, const DString& nombre, const TStringNomFitx& mapa, int id1, int id2,
                   const DString& nombreLista);
  // The countries a vector map lists, with its two international network ids, names in UTF-8.
  void Anyade_Paises(TListasIndice& l, const TMapaVectorialBase& v, const TStringNomFitx& mapa);

  // --- searches (each takes the read lock)
  int Busca_Mejor_Mapa_En(const TPuntoCoord& p, bool saltaExcluidos, float escala, int modo, unsigned mascara);
  int Busca_Mejor_Mapa_En(const TPuntoCoord& p1, const TPuntoCoord& p2, bool saltaExcluidos);
  int Busca_Mejor_DEM(const TPuntoCoord& p);
  int Busca_Mejor_DEM(const TRectCoord& r);
  void Busca_Lista_Mapas_En(const TPuntoCoord& p, VectorP<TMapa>& salida, bool remotos, const char* filtro,
                            bool todos, unsigned mascara);
  void Busca_Lista_Objetos_EnK(const TPuntoCoord& p, const char* filtro, VectorP<TIndexElemRect>& salida,
                               float radio);
  // The files of the catalogued maps at the point sharing a type bit with mascara, most
  // detailed first; copies taken under the lock, so a build may replace the entries meanwhile.
  void Busca_Ficheros_Mapas_En(const TPuntoCoord& p, unsigned mascara, Vector<TStringNomFitx>& ficheros);
  // Maps that contain both points and are not remote, most detailed first.
  void Busca_Lista_Mapas_En2(const TPuntoCoord& p1, const TPuntoCoord& p2, VectorP<TMapa>& salida);
  // The entries whose file lies directly in the folder, in reverse list order; a catalogue
  // not yet scanned is built first.
  void Busca_Mapa_ConNombre_Map(const TStringNomFitx& carpeta, VectorP<TMapa>& mapas, VectorP<TDemIndex>& dems);
  bool MapaCabeRam(int i, bool);
  void Busca_Lista_Mapas_Rect(const TRectCoord& r, VectorP<TMapa>& salida);
  // Filter in upper case (the caller's); finest grid first.
  void Busca_Lista_Dems_En(const TPuntoCoord& p, VectorP<TDemIndex>& salida, const char* filtro, bool todos);
  // Maps, then DEMs, then other files near the point; the caller owns the items.
  void Busca_Lista_Objetos_En(const TPuntoCoord& p, const char* filtro, VectorP<TItemElemRectRet>& salida,
                              float radio);
  // Marks with "*" the names that repeat a catalogued map already met in the list.
  void FiltraArchivosDlgAbrir(Vector<DString>& nombres);
  int Tamany_Mem_Mapa(const TStringNomFitx&) const { return -1; }
  TMapa* BuscaChartNom(const TStringNomFitx& f);
  TMapa* BuscaChartBmp(const TStringNomFitx& f);
  TDemIndex* BuscaDEMNom(const TStringNomFitx& f);
  TIndexElemRect* BuscarObjetoNom(const TStringNomFitx& f);
  bool Busca_Mapa_ConNombre(TStringNomFitx& f);
  bool BuscaMapaPais(const char* pais, TStringNomFitx& mapa);
  bool BuscaMapaPais_Ids(int id1, int id2, TStringNomFitx& mapa);
  void GetCountryList(Vector<DString>& salida);
  int GetCountryListCount();
  bool HayMapasRutablesOnRoad() const { return HayMapasOnRoad; }
  int64_t Memoria_Total_Lista_Mapas();

  // --- the document's older questions
  // A catalogued file whose name without folder is that of fichero (case ignored) at another
  // path; false when none.
  bool Busca_Mismo_Nombre(const TStringNomFitx& fichero, TStringNomFitx& encontrado);
  bool Contiene(const TStringNomFitx& fichero);
  int Numero_Mapas();
  // The i-th catalogued map file (a copy: a build may swap the lists); false past the end.
  bool Fichero_Mapa(int i, TStringNomFitx& fichero);
  int64_t Memoria_Lista_Mapas() { return Memoria_Total_Lista_Mapas(); }
  bool Cambia_Datums(int desde, int hasta) { return true; }

  // Lookups on a given set of lists, without locking (the builder's own lists).
  static int Posicion_Mapa(const TListasIndice& l, const TStringNomFitx& f, bool& igual);
  static int Posicion_DEM(const TListasIndice& l, const TStringNomFitx& f, bool& igual);
  static TMapa* BuscaChartNom(TListasIndice& l, const TStringNomFitx& f);
  static TMapa* BuscaChartBmp(TListasIndice& l, const TStringNomFitx& f);
  static TDemIndex* BuscaDEMNom(TListasIndice& l, const TStringNomFitx& f);
  static TIndexElemRect* BuscarObjetoNom(TListasIndice& l, const TStringNomFitx& f);
  static void Inserta_Mapa(TListasIndice& l, TMapa& m);
  static void Inserta_DEM(TListasIndice& l, TDemIndex& d);

 private:
  // The walk of one folder tree; ids holds the folders entered (device and inode).
  void Charts_Carpeta(TListasIndice& l, const TStringNomFitx& carpeta, bool& cambiado, TMonitorProc* monitor,
                      Vector<uint64_t>& ids, bool& cancelado);
  void Objs_Carpeta(TListasIndice& l, const TStringNomFitx& carpeta, bool& cambiado, TMonitorProc* monitor,
                    Vector<uint64_t>& ids, bool& cancelado);
  void Guarda_Sin_Lock();
  mutable std::shared_mutex lock;
  static std::atomic<bool> construyendo;
};
