#pragma once
// TMapaVectorial: an editable vector map. Its layers and entities live in memory in a
// polyline set; it reads and writes them through a loader (a format it does not own) or
// through its own MPV file.
//
// MPV file, little-endian, fixed widths:
//   header    char[4] "MPV1"; int32 version (2); int32 datum; int32 layer count;
//             int32 entity count; [version 2: int32 extent given (0/1); int32 south-west
//             lon, lat; int32 north-east lon, lat (internal units)]
//   layer     int32 id; int32 type id; int32 colour 1; int32 colour 2; int32 width;
//             int32 transparency; int32 visible (0/1); int32 parent (-1 main layer);
//             int32 name length; name bytes (no terminator)
//   entity    uint8 type; uint8 auxiliary kind; uint8 byte 1; uint8 byte 2; int32 layer id;
//             int32 entity id; int32 flags (bit 0 own line attributes, bit 1 routing record);
//             int32 name length; name bytes;
//             [own attributes: uint32 colour; uint32 colour 2; int32 width; float width in
//              metres; int32 style16; int32 style8; int32 transparency; float limit 1;
//              float limit 2]
//             [routing: int32 id; uint16 numbers[4]; double ends[2]; uint8 flags; uint8 b1;
//              uint8 b2]
//             int32 ring count; int32 ring point counts[ring count];
//             int32 point count; per point int32 lon; int32 lat (internal units);
//             float height; float auxiliary
// Every count is checked against the bytes left in the file before anything is allocated.
#include <cstddef>
#include <memory>
#include <string>

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/VectorMap_Loader.h"
#include "MotorVarno/vectorial/zona_mapa.h"

class TMapaVectorial : public TZonaMapa {
 public:
  explicit TMapaVectorial(TElementoGPS* padre);
  ~TMapaVectorial() override;

  // Empty, with the one layer "0".
  void Nuevo();

  // Every entity of a visible layer: polygons filled, the rest as lines, each with its own
  // attributes or its layer's colour and width. False when nothing was drawn.
  bool Pinta(IDCcoord& dc, int modo) override;
  TCapasPolilineas* GetCapas() override { return &cjto.capas; }
  bool EsVacia() const override { return cjto.Numero() == 0; }
  bool VectorialEditable() const override { return true; }
  bool Puede_Canviar_Datum() const override { return true; }
  bool PuedeExportarTrozo() const override { return true; }
  int64_t Memoria_Estimada(bool estimar) override;
  void Crea_Rects(TMonitorProc* monitor) override;
  bool Lee_Cabecera(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, TPolilineaCoords* poligono,
                    bool solo_indice) override;
  // An MPV file, or through the loader the hook makes for other extensions.
  bool Lee_Vectores(const TStringNomFitx& fichero, const TProyeccion& proyeccion, int datum, DString& error,
                    TMonitorProc* monitor, const char* opciones) override;
  // The entities of origen (an editable map) inside rect, with the layers they use.
  bool CreaTrozo(TMapaVectorialBase& origen, const TRectCoord& rect, bool flag, DString& error,
                 TMonitorProc* monitor) override;
  // The entity of a drawn layer in the record's layer mask nearest the point within
  // distancia metres (below 0: ten pixels of escala metres), by the polyline search; its
  // index lands in the record's first polyline id, the match in its vertex and segment.
  bool Localiza_Polilinea(const TPuntoCoord& punto, TDatosBuscarPunto& datos, double distancia,
                          double escala) override;
  void TeModifique(TeModifiqueParam* param = nullptr) override;
  // A line or point entity joins the active layer; other elements are refused.
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Modificado() const override { return modificado || TElementoGPS::Modificado(); }

  // Reads through a loader the map takes over: a random-access loader stays (for later
  // single writes), another is closed and destroyed after reading.
  bool Lee_Loader(std::unique_ptr<TVectorMapLoader> l, const TStringNomFitx& fichero, const TProyeccion& proyeccion,
                  int datum, DString& error, TMonitorProc* monitor, const char* opciones);
  // The own file; the previous file stays until the new one is complete.
  bool Lee_MPV(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  bool Guarda_MPV(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // The same from and to memory (what the files hold).
  bool Lee_MPV_Datos(const void* datos, size_t n, DString& error);
  void Guarda_MPV_Datos(std::string& datos) const;
  // Writes every layer and entity through the loader (or as MPV without one); refused while a
  // random-access loader holds its file.
  bool GuardaTodo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor);
  // One entity written or deleted at once through a random-access loader.
  bool Guarda_Entidad(TPolilineaCoords& entidad, DString& error);
  bool Elimina_Entidad(int i, DString& error);
  bool TieneLoaderAleatorio() const { return loader && loader->SavingRandomAccess(); }
  // Closes the loader the map holds.
  bool Cierra_Loader(DString& error);
  // A shapefile's projection (".prj", degrees without one) and the extent of its header.
  bool Lee_Cabecera_SHP(const TStringNomFitx& fichero, DString& error);
  // Opens the attribute table of a shape map (the file itself when it is one, else the
  // ".dbf" or ".DBF" beside it) as the entity set's table and binds the layer set's field
  // relation to its columns; the entities read afterwards take their name, layer and
  // routing record from their rows. avisar: the monitor shows the table. False with err.
  bool Abre_DBF(const TStringNomFitx& fichero, TMonitorProc* monitor, DString& err, bool avisar);
  TShapesDBFParser* GetShapesDBF() { return cjto.tabla_dbf.get(); }
  // The table goes; the entities' records are unbound.
  void Cierra_DBF();

  // The readers' hooks, set before the data is loaded: each entity read goes to the first
  // and stays only when it answers other than 0; the turn restrictions of a source (three
  // routing node numbers) go to the second.
  typedef int (*TFuncEntidad)(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad);
  typedef bool (*TFuncRestriccion)(void* contexto, TCjtoPolilineasCoords& cjto, int nodo1, int nodo2, int nodo3);
  void Set_Func_Entidad(TFuncEntidad f, void* contexto) {
    cjto.manejador_entidad = f;
    cjto.usuario_entidad = contexto;
  }
  void Set_Func_Restriccion(TFuncRestriccion f, void* contexto) {
    cjto.manejador_restriccion = f;
    cjto.usuario_restriccion = contexto;
  }

  TCjtoPolilineasCoords cjto{this};
  std::unique_ptr<TVectorMapLoader> loader;
  bool modificado = false;

  // ---- network and layer editing (begin)
  // The road network built over the map (its first network).
  bool HayInfoRed() const override;
  TRedesMapa* GetRedesMapa() override { return redes_m.get(); }
  // The network pair, made on first use.
  TRedesMapa& Act_RedesMapa();
  // The network goes; the map's network flags are cleared.
  void Vacia_RedM();
  bool Puede_Multi_Capas() const { return true; }
  // Takes the layer out of its set; with en_uso the entities of the layer and of its
  // sub-layers go too. False when the layer is not in this map's tree.
  bool Elimina_Capa(TCapaPolilineas* capa, bool en_uso);
  // Some entity of the layer (or of its sub-layers): its rectangle goes to rect. False when
  // the layer holds none or the monitor stopped the search.
  bool Busca_Elemento_Capa(int capa, TRectCoord& rect, bool& encontrado, TMonitorProc* monitor);
  // Every entity's layer pointer found again from its id (after the layer tree changed).
  void ResetPtrCapas();
  // Layer styles read into the map's layer tree.
  bool Lee_CLAY(const TStringNomFitx& fichero, DString& error) override;
  // The network flags of the map's kind word.
  static constexpr int32_t kFlagsRed = 0x001 | 0x200;
  std::unique_ptr<TRedesMapa> redes_m;
  // ---- (end)
};
