#pragma once
// The network compiler of a TeleAtlas MultiNet delivery: junctions and road elements become
// the working graph (joints and roads), joined segments hide the junctions that only chain
// two elements, and the vendor's manoeuvres, signposts, lanes, TMC codes, speed limits and
// structures are attached to roads and nodes through the compiler's common core.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_creator_base.h"

class TPuntoCoord;

// Road elements chained into longer segments wherever a junction joins exactly two of them.
// The file ("TablaSimplif.tabla_sim", little-endian, no padding): magic 31415 and the count
// N (int32 each), then N records of 42 bytes: key junction, first element, second element,
// first far junction, second far junction (int64 each), first and second direction (int8).
class TTablaSimplific {
 public:
  struct TTripet {
    int64_t clave = 0;
    int64_t elem1 = 0, elem2 = 0;
    int64_t lejos1 = 0, lejos2 = 0;
    int8_t dir1 = 0;  // the first element as travelled from its far junction to the key
    int8_t dir2 = 0;  // the second element as travelled from the key to its far junction
  };
  class TTramoUnido {
   public:
    struct TTramito {
      int64_t elem = 0;
      std::unique_ptr<TPolilineaCoords> poli;
      int8_t dir = 1;  // negative: against the digitised direction
      void Invierte();
    };
    // The piece position of the element, -1 when absent or the chain is shorter than two.
    int BuscaTramito(long long elem, bool solo_extremos) const;
    void AnyadeTramoID(long long elem, int posicion, int dir);
    void AnyadeTramoID_bis(const TTripet& t, int cual);
    void AnyadeTramo(const TPolilineaCoords& pieza, long long elem);
    void Devora_Tramitos_a(TTramoUnido& otro, int lado, int paso, bool invertir);
    void Exporta(TPolilineaCoords& salida, long long& extremo_a, long long& extremo_b) const;

    bool completo = false;
    std::vector<TTramito> tramitos;
    int64_t extremo_a = 0, extremo_b = 0;
    bool enviado = false;
  };

  // False (the table unchanged) when the file cannot be opened; throws a DString when it is
  // not a table or its count does not fit the file.
  bool Lee(const TStringNomFitx& nombre);
  // Throws a DString when the file cannot be written.
  void Guarda(const TStringNomFitx& nombre) const;
  void Anyade(long long clave, long long e1, long long e2, long long lejos1, long long lejos2, char dir1, char dir2);
  void Reordena();
  int BuscaJC(long long jc) const;
  void CreaTablaTramos();
  void ResetEnviados();
  // 0 in no chain, 2 the chain was already handed out, 1 the chain's joined line is in salida.
  int BuscaVector(long long elem, TPolilineaCoords& salida);
  bool AnyadeTramo(const TPolilineaCoords& pieza, long long elem, TPolilineaCoords& salida, long long& extremo_a,
                   long long& extremo_b);
  int BuscaTramoUnidoPorTramito(long long elem, bool = false) const;
  int TrataGeocode(long long elem, int&, int&, int&, int&) const { return BuscaTramoUnidoPorTramito(elem) >= 0 ? 2 : 0; }
  int NumTramos() const { return (int)tramos.size(); }
  const TTramoUnido* Tramo(int i) const { return tramos[(size_t)i].get(); }

  std::vector<TTripet> tripletes;
  std::vector<std::unique_ptr<TTramoUnido>> tramos;  // an absorbed chain leaves a null slot
  std::unique_ptr<TTablaTeleAtlasVarno> tabla_elementos;

 private:
  int Tramo_De(long long elem) const;
  void Asigna(long long elem, int tramo);
  void UnificaDosTramos(int c, int d, const TTripet& t);
};

// One junction record (JC).
struct TFilaJC {
  int64_t id = 0;
  int feattyp = 0, jncttyp = 0;
};
// One road-element record (NW), the columns the graph takes.
struct TFilaNW {
  int64_t id = 0, f_jnctid = 0, t_jnctid = 0;
  int fow = 0, frc = 0, kph = 0, feattyp = 0, pj = 0;
  double meters = 0;
  DString tollrd;
  bool tiene_oneway = false;
  DString oneway;
};
// One row of a path table (MP, SP, LP).
struct TFilaCamino {
  int seqnr = 0;
  int64_t trpelid = 0;
};
// The slots of a path: two elements give A first and B last; three add C in the middle.
struct TCamino {
  int64_t a = -1, b = -1, c = -1;
  void Anyade(const TFilaCamino& f);
};
// One row of a sign information table (SI), in the table's sorted order.
struct TFilaSI {
  int seqnr = 0;
  DString infotyp, txtcont;
};
// One lane connection (LN with its LP path).
struct TLaneInfoData {
  int64_t id = 0, id_jc = -1;
  std::vector<DString> fromto;
  std::vector<int64_t> camino;  // by path position; 0 unfilled
};

// The lanes of one road record, a 16-bit word each: bits 0-8 arrows, 9-12 divider type,
// 13 and 14 traffic flow, 15 lane end.
class TInfoCarrilesVia {
 public:
  void AllocaCarriles(int n) { carriles.assign((size_t)std::max(n, 0), 0); }
  int Numero() const { return (int)carriles.size(); }
  // A row applies to the lanes whose validity character is "1"; the first character is none.
  void Anyade_Registro_LL(const DString& validez, int divisor);
  void Anyade_Registro_LD(const DString& validez, int flechas);
  void Anyade_Registro_LF(const DString& validez, int dflane);
  void Anyade_Registro_LE(const DString& validez, int laneend);
  std::vector<uint16_t> carriles;
};
class TInfoCarrilesMap {
 public:
  void Init(int n) {
    if (vias.empty()) vias.resize((size_t)std::max(n, 0));
  }
  int Numero() const { return (int)vias.size(); }
  // The record of road record r, made (sized to validez) when it has none or fewer lanes.
  TInfoCarrilesVia* Via(int r, const DString& validez);
  std::vector<std::unique_ptr<TInfoCarrilesVia>> vias;
};

// The letter of an arrow combination (upper case with mayus), 0 when it has none.
char GetLaneIcon(unsigned short flechas, bool mayus);

class TIndiceGeoCodesMPVFCreator;

class TRedCreator_Teleatlas : public TRedCreatorBase {
 public:
  TRedCreator_Teleatlas() {
    version_mapa = 17;
    tipo_red = 1;
  }
  // The builder compiles vendor tables, not an edited map held in memory.
  bool Crea_InformacionRed(TMapaVectorial&, TRedMapaMemoria&, TMonitorProc*, const TPuntoCoord*, DString& error, int,
                           double, DString&, bool, bool, int, bool) override {
    error = "No road network compiler";
    return false;
  }
  // The whole build from the tables of the data folder into red: junctions, road elements,
  // cells, the per-record tables, the node records with their turn data, the temporary save
  // and the address index. The map, the point, the tolerance and cortar are not read.
  // False on a missing junction or manoeuvre table, an unreadable junction or manoeuvre
  // map, a failed save or a failed index; readers' faults leave as a thrown DString.
  bool Crea_InformacionRed(TMapaVectorial& mapa, TRedMapa& red, TMonitorProc* monitor, const TPuntoCoord* punto,
                           DString& error, int nivel, double tolerancia, DString& info, int cortar, bool borra_barrios,
                           int nodos_celda, bool leer_tmc);

  // ---- the working graph
  // A joint for a junction record at p; false when the record gives none.
  bool Anyade_JC(const TFilaJC& f, const TPuntoCoord& p);
  // The junction table from the joints added (vendor id to joint position).
  void Crea_Tabla_JC();
  // Fills a road the common fill already made from its entity; false when the record gives
  // no road (the road is then not to be added).
  bool Rellena_NW(const TFilaNW& f, TCarreteraVendor& c, int cat_routing) const;
  // Adds a filled road and links it to the joints its junction ids name; its list position.
  int Enlaza_NW(std::unique_ptr<TCarretera2> c, const TFilaNW& f);
  void Calcula_Extremos_Frontera(TListaExtremos& extremos, TListaCarreteras& carreteras, TMonitorProc*);
  static float Grados(int32_t v) { return (float)((v > 0 ? (double)v + 1 : (double)v) * 1.6763806343078613e-07); }
  static bool Invertida(const TCarretera2& c) { return (c.categoria & 0x20) != 0; }
  static void SetInvertida(TCarretera2& c, bool b) { c.categoria = (uint8_t)(b ? c.categoria | 0x20 : c.categoria & ~0x20); }
  static int64_t IdVendor(const TCarretera2& c) { return c.IdVendor(); }

  // ---- turn data at nodes; roads by road record, node by junction table
  // One manoeuvre feature: its type, bifurcation type, node and path.
  void Anyade_Maniobra(TRedMapa& red, int feattyp, int biftyp, int nodo, const TCamino& camino);
  // The sign text of one feature from its rows (sorted by SEQNR).
  void Get_Signpost_Info(const std::vector<TFilaSI>& filas, DString& texto) const;
  // The lane text of one connection; counts (512 entries) counts arrow sets without an icon.
  static void Get_Lane_Info(const TLaneInfoData& d, const TInfoCarrilesVia& via, DString& texto, bool along,
                            unsigned* cuentas);
  // A two-element connection at its node, when every part of it exists.
  void Anyade_Relacion_Carriles(TRedMapa& red, const TLaneInfoData& d, unsigned* cuentas);
  // The warning of arrow sets without an icon, from map version 26.
  void Avisa_Carriles(const unsigned* cuentas);

  // ---- road attributes; rows of road elements absent from the road table are skipped
  // The TMC index of each road from (element id, code) rows; the sorted list of codes.
  void Anyade_Info_TMC(const std::vector<std::pair<int64_t, DString>>& filas, std::vector<DString>& lista);
  // (element id, SPEED, SPEEDTYP) rows, sorted by id.
  void Anyade_Velocidades_Maximas(const std::vector<std::array<int64_t, 3>>& filas);
  // (structure id, element id, ELEV) rows sorted by element; tunnels the sorted tunnel ids.
  void Anyade_Info_Tuneles(const std::vector<std::array<int64_t, 3>>& filas, const std::vector<int64_t>& tuneles);

  // ---- the delivery's tables (dBase tables; jc and nw shapefiles, named without extension)
  // Junctions into joints and the junction table; false with a text when jc cannot be read.
  bool Lee_JC(const TStringNomFitx& jc, DString& error);
  // Road elements into roads and the road table. Throws a text when nw cannot be read or its
  // geometry is out of step with its table.
  void Lee_NW(const TStringNomFitx& nw);
  // The coarse graph: joints at the junction centres of cf (their junction id from its "ID"
  // column) and roads between the junctions of each level-2 relation of r2. Throws a text when
  // a table cannot be read or a relation does not start at a junction.
  void Lee_Nivel2(const TStringNomFitx& cf, const TStringNomFitx& r2);
  // False only when the MN table cannot be read; without MP no manoeuvre is added.
  bool Anyade_Maniobras(TRedMapa& red, const TStringNomFitx& mn, const TStringNomFitx& mp);
  // Throws a text when a table cannot be read.
  void Anyade_Signpost_Info(TRedMapa& red, const TStringNomFitx& sg, const TStringNomFitx& si,
                            const TStringNomFitx& sp);
  // The lane records from the tables that can be read.
  void Anyade_Lane_Info(const TStringNomFitx& ll, const TStringNomFitx& ld, const TStringNomFitx& lf,
                        const TStringNomFitx& le);
  // Lane texts at nodes; throws a text when LN cannot be read or its rows disagree.
  bool Anyade_Relaciones_Carriles(TRedMapa& red, const TStringNomFitx& ln, const TStringNomFitx& lp);
  // Missing tables leave their attribute out.
  void Anyade_Info_TMC(TRedMapa& red, const TStringNomFitx& rd);
  void Anyade_Velocidades_Maximas(const TStringNomFitx& sr);
  void Anyade_Info_Tuneles(const TStringNomFitx& se, const TStringNomFitx& as, const TStringNomFitx& ls,
                           const TStringNomFitx& ps);

  TListaExtremos extremos;
  TListaCarreteras carreteras;
  TTablaTeleAtlasVarno tabla_jc;        // junction id -> joint position (node)
  TTablaTeleAtlasVarno tabla_tramos;    // road-element id -> road record; sorted once filled
  TTablaSimplific simplific;
  TInfoCarrilesMap carriles;
  std::vector<uint8_t> velocidades_maximas;
  std::vector<uint8_t> estructuras;
  int num_registros = 0;  // road-record count
  bool millas = false;    // SR speeds in miles per hour
  bool crear_tmc = true;
  int registros_bloque = 65536;  // shapefile records read into lines at a time
  DString teclado;               // the address index's keyboard
  bool conduccion_izquierda = false;
  int variante_red = 8;          // the codec of the network's temporary save
  const Vector<DString>* carpetas_fuente = nullptr;  // the delivery's area folders, not owned
  // The style's layers and field relation the road elements are read through, not owned;
  // without them the table's default columns give name, layer and one-way code.
  TCapasPolilineas* capas = nullptr;
  std::vector<int> capas_no_usar;           // layers that give no road
  std::vector<int> capas_red1, clases_red1;  // what goes into the simplified network
};
