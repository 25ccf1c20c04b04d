#pragma once
// Layers of vector data: a layer (TCapaPolilineas) has a name, a visibility, an icon and
// possibly a set of sub-layers; a layer set (TCapasPolilineas) holds them in order under
// numeric ids; the main set of a map or a POI folder (TCapasPolilineasMain) also reads its
// layer styles from a style file. The program's layer manager (GestorCapas) takes over
// layer sets that others release.
//
// Style file (".clay", ".clayb"): XML, root "layers", one "layer" per layer with the
// attributes "id" (optional; kept when above 0 and free in the tree), "name", "visible" (0/1),
// "icon" (image file name, relative to the style file's folder) and "maxscale" (metres per
// 100 pixels above which the layer is not drawn; 0 none); a layer's own "layer" children are
// its sub-layers. An optional "fields" element names the attribute-table column that gives
// each value of an entity (see TCamposDBFCapas), e.g.
// <fields name="NAME" layer="LAYER" speed="SPEED" oneway="ONEWAY"/>.
#include <cstdint>
#include <memory>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TCapasPolilineas;
class TFicheroQRB;
class TDibIGyMask;
class TItemXML;

class TCapaPolilineas {
 public:
  TCapaPolilineas(TCapasPolilineas* conjunto, int id, const char* nombre);
  ~TCapaPolilineas();
  TCapaPolilineas(const TCapaPolilineas&) = delete;
  TCapaPolilineas& operator=(const TCapaPolilineas&) = delete;

  // Visible and, with a scale above 0, not beyond the layer's largest scale; a layer whose
  // set belongs to a hidden layer is not drawable either. The scale is metres per pixel
  // times 2^shift; the pixel-scale limits apply when set.
  bool EsPintable(float escala, int shift) const;
  // Entities of the layer and of all its sub-layers.
  int NumEntidadesTotal() const;
  // The sub-layer set, made on first use.
  TCapasPolilineas& Crea_SubCapas();

  int id;
  DString nombre;
  bool visible = true;
  bool visible_defecto = true;  // as the map or its style gives it; ResetVisible2 goes back to it
  bool transparencia32 = false;  // drawn with 32-bit alpha
  float escala_maxima = 0;  // 0: any scale
  DString nombre_icono;     // image name or file (relative to the style file's folder)
  TDibIGyMask* icono = nullptr;  // not owned (the icon cache or the layer set keeps it)
  int num_entidades = 0;
  TCapasPolilineas* conjunto;                // the set holding the layer
  std::unique_ptr<TCapasPolilineas> subcapas;  // null without sub-layers

  // ---- vector map styles (begin)
  // The pixel-scale limits from the zoom limits (metres per pixel; 0 none).
  void UpdateEscalasMPix();
  int32_t tipo_id = 0;        // the type of the format the layer stands for
  int32_t color1 = -1;        // -1 none
  int32_t color2 = -1;
  int32_t ancho = 1;          // pixels
  int32_t transparencia = -1; // 0..255, -1 none
  float zoom_prox = 0, zoom_dist = 0;
  int32_t estilo16 = -1, estilo8 = -1;
  float ancho_metros = -1;
  int32_t padre = -1;         // sub-layers: the number of the main layer they belong to
  float escala_mpix_min = 0, escala_mpix_max = 0;
  // ---- (end)
  // Compiled vector maps: the layer's lines carry road ids and attributes; a building height
  // above 0 (hundreds of height units) makes its polygons buildings in 3D.
  bool apta_routing = false;
  float altura_edificio = 0;
  // Routing speed (m/s) and routing kind (0 not used, 1 road, 2 highway, 3 roundabout,
  // 4 ferry, 5 walking, 6 toll, 7 backroad); a routable layer without a kind is a road.
  float velocidad_routing = 0;
  uint8_t tipo_routing = 0;
  int Tipo_Routing() const { return tipo_routing ? tipo_routing : (apta_routing ? 1 : 0); }

  // compiled vector map drawing
  // How the layer's lines and points draw, from the style fields above: colour 1 the line,
  // colour 2 the fill (-1: black and white), width the least pixel width, style 16 the pen
  // style (-1: solid). The night record is the day one at half brightness.
  struct TEstiloDibujo {
    uint32_t color_linea = 0;
    uint32_t color_relleno = 0xffffff;
    int32_t ancho_min = 1;
    float ancho_m = -1;  // -1: no width in metres
    int32_t estilo = 0;
  };
  // How the layer's polygons draw. Style 8: bits 0-2 the polygon flags (1 filled in
  // OpenGL, 2 and 4 the fill rules over rasters beneath), bits 4-6 the brush style, bit 7
  // names hidden; the transparency field is the fill's opacity (-1: none given).
  struct TAttrPoligono {
    uint32_t color_linea = 0;
    uint32_t color_relleno = 0xffffff;
    int32_t estilo_brocha = 0;
    int32_t alfa = -1;
    int32_t ancho_borde = 1;
    int32_t flags_poligono = 0;
  };
  TEstiloDibujo EstiloDibujo(bool nocturno) const;
  TAttrPoligono AttrLines() const;
  // Drawn at pixels_per_metre; each level above 1 halves it (crowded views lose detail first).
  bool EsPintablePixM(float pixels_metro, int nivel) const;
  // The same with pixels per metre in fixed point: value / 2^(shift - 1).
  bool EsPintablePixMi(int pixels_metro, int shift) const;
  float Get_grosor_m(bool) const { return ancho_metros; }
  bool MuestraNombres() const { return estilo8 < 0 || !(estilo8 & 0x80); }
  // compiled map statistics
  // Where the layer first occurs in a compiled map: level in the low 8 bits and polyline
  // index above; cell x in the low 16 bits and y in the high 16. Both -1: not seen.
  int32_t primera_ocurrencia[2] = {-1, -1};
};

class TShapesDBFParser;

// Which column of an attribute table gives each value an entity reads from its record
// (empty: none), and the field numbers of those columns in the table last bound (-1: the
// table lacks it). Without any column named, the columns of the default names: the name
// "NAME" or "NOMBRE", the layer "LAYER" or "CAPA", the one-way code "ONEWAY", and polyid
// and the address values under their own attribute names (laddrA ... rpostcode). Column
// names match in any case.
struct TCamposDBFCapas {
  enum TValor {
    NOMBRE, CAPA, ONEWAY, POLYID, SPEED, NETCATEGORY, RESTRA1, RESTRA2, RESTRB1, RESTRB2,
    LADDRA, LADDRB, RADDRA, RADDRB, LAREAID, RAREAID, LPOSTCODE, RPOSTCODE, IDTMC,
    NOTRUCKS, RAMP, ROUNDABOUT, TUNNEL, TOLL, NUM_VALORES
  };
  // The attribute of each value in the style file's "fields" element.
  static const char* const kAtributos[NUM_VALORES];
  // The first value that belongs to the routing record.
  static const int kPrimerRouting = POLYID;

  DString columnas[NUM_VALORES];
  int campos[NUM_VALORES];
  const TShapesDBFParser* vinculada = nullptr;  // the table the field numbers are of

  TCamposDBFCapas() { Desvincula(); }
  bool Vacia() const;
  void Desvincula();
  // The field numbers of the columns in that table.
  void Vincula(const TShapesDBFParser& tabla);
  // The column of each value in any table: busca(tabla, name) answers the column of that
  // name in any case, -1 none. Every reader of attribute tables decides here.
  void Columnas(int (*busca)(const void* tabla, const char* nombre), const void* tabla,
                int (&columna)[NUM_VALORES]) const;
};

class TCapasPolilineas {
 public:
  explicit TCapasPolilineas(TCapaPolilineas* padre = nullptr);
  virtual ~TCapasPolilineas();
  TCapasPolilineas(const TCapasPolilineas&) = delete;
  TCapasPolilineas& operator=(const TCapasPolilineas&) = delete;

  // The id of the layer of that name, added when the set has none (a layer named by a
  // style keeps its style). Colours, width and the last integer are accepted for the
  // callers' sake and not kept.
  int Anyade(const char* nombre, int visible, float escala, const void* color1,
             const void* color2, float ancho, int);
  // A new layer at the end under that id (a new id when negative or taken).
  TCapaPolilineas& Anyade_Capa(int id, const char* nombre);
  // By id, in this set or its sub-layer sets; null when none.
  TCapaPolilineas* Busca(int id);
  // By name in this set only; null when none.
  TCapaPolilineas* Busca(const char* nombre);
  // Every layer, sub-layers included, back to its default visibility.
  void ResetVisible2();
  // Some layer, sub-layers included, is drawn with 32-bit alpha.
  bool HasTransparency32() const;
  // Removes (and deletes) a layer of this set.
  bool Elimina(TCapaPolilineas* capa);
  // Removes the layer of that id from this set or its sub-layer sets; false when none.
  bool EliminaCapa(int id);
  int Numero() const { return capas.Numero(); }
  TCapaPolilineas& operator[](int i) { return capas[i]; }
  bool Existe(int i) const { return capas.Existe(i); }
  // Reads every layer's icon that is named and not loaded (through the image loader hook).
  void LoadIcons();

  TCapaPolilineas* padre;  // the layer owning this set, null at the top
  TStringNomFitx carpeta;  // icons are relative to it
  TCamposDBFCapas campos_dbf;  // what the entities read from their attribute records

 protected:
  virtual int Nuevo_Id();
  VectorP<TCapaPolilineas> capas{0, 10, true};
};

class TCapasPolilineasMain : public TCapasPolilineas {
 public:
  explicit TCapasPolilineasMain(void* propietario);
  // Reads layer styles; false with an error text (a missing file included). The options
  // text is not used.
  bool LeeX(const TStringNomFitx& fichero, DString& error, const char* opciones);
  // Writes the layers as a style file that LeeX reads back to the same layers (ids, names,
  // default visibility, icons, largest scales, sub-layers); a failed write keeps the
  // previous file.
  bool GravateComo(const TStringNomFitx& fichero, DString& error);
  // The same from a ".clay" text in memory (icons relative to the current folder).
  bool Lee_clay_Str(const char* texto, DString& error);
  // Layer styles in the lines of a calibration file that follow "<Layers>". Their grammar
  // is not known here: the lines are skipped up to the next section tag ("<..."), which is
  // left to be read next. Always true.
  bool Lee_IMP(TFicheroQRB& f, const char* carpetaIconos);
  // Links the Garmin layer types; their styles are not known here, so nothing changes.
  void LinkaGarmin() {}

  void* propietario;

  // ---- active layer and user layers (begin)
  // The layer new entities go into (in this set or a sub-layer set); null clears it.
  void SetCapaActiva(TCapaPolilineas* capa) { capa_activa = capa ? capa->id : -1; }
  // The active layer's id; when none is set (or it went) and por_defecto, the first main
  // layer's; -1 otherwise. With subcapas the active layer may be a sub-layer.
  int GetNumCapaActiva(bool por_defecto, bool subcapas);
  // An id no layer of the tree uses, above every id in it.
  int CreaTipoUser();
  // The ids of every layer of the tree, sub-layers included, in tree order.
  void GetListaCapasInt(std::vector<int>& lista);
  int capa_activa = -1;
  // ---- (end)

 protected:
  int Nuevo_Id() override { return ++ultimo_id; }

 private:
  void Lee_Capas(TItemXML& item, TCapasPolilineas& destino);
  int ultimo_id = 0;
};

// Images of layer icons come from the program's icon cache, which lives beside the
// waypoints; bound at start-up. Unbound, icons stay unloaded.
typedef TDibIGyMask* (*TCargaIconoCapa)(const TStringNomFitx& fichero);
void Enlaza_Carga_Icono_Capa(TCargaIconoCapa f);

// The program's layer manager: layer sets opened by maps; others may hand theirs over.
class TGestorCapas {
 public:
  // Takes over a layer set that the manager knows; false (the caller deletes it) otherwise.
  bool Descarga(TCapasPolilineasMain* capas);
};
extern TGestorCapas GestorCapas;

// A copy of a layer (its style and sub-layers) appended to destino under its id.
void Copia_Capa_En(const TCapaPolilineas& o, TCapasPolilineas& destino);
// The style of o (drawing, zooms, routing, building height) onto c; id, name and sub-layers stay.
void Copia_Estilo_Capa(const TCapaPolilineas& o, TCapaPolilineas& c);
// Every layer of origen appended to destino that way.
void Copia_Capas_Arbol(TCapasPolilineas& origen, TCapasPolilineas& destino);
