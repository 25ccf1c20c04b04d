#pragma once
// The network compiler of a vector map: the routable lines of its layers become roads, cut
// where they share a vertex when asked, their ends joined within the tolerance, the joints
// split into cells and written as the node and link records of a compiled network. The
// viewer builds an editable map's network in memory with it and compiles that when the map
// is saved; the map factory compiles its maps' networks directly.
#include "MotorVarno/routing/red_creator.h"

class TCjtoPolilineasCoords;

class TRedCreator : public TRedCreatorBase {
 public:
  bool Crea_InformacionRed(TMapaVectorial& mapa, TRedMapaMemoria& red, TMonitorProc* monitor,
                           const TPuntoCoord* punto, DString& error, int nivel, double tolerancia, DString& avisos,
                           bool intersecciones, bool flag, int max_nodos, bool crear_tmc) override;
  bool Compila_Red(const TRedMapaMemoria& red, TRedMapa& salida, int version, DString& error) override;
  // The whole compilation into red (emptied first; its version stays): nivel -1 every entity,
  // else the entities of that network level (1 the simplified network); tolerancia metres.
  // False with a text in error.
  virtual bool Crea_InformacionRed(TMapaVectorial& mapa, TRedMapa& red, TMonitorProc* monitor, DString& error,
                                   int nivel, double tolerancia, bool cortar, int max_nodos, bool leer_tmc);
  // One road per routable entity of the map, appended.
  virtual void Rellena_Vector_TCarretera3(TMapaVectorial& mapa, TListaCarreteras& carreteras, TMonitorProc* monitor,
                                          int nivel, double tol2, bool copia);
  // The road of the entity at index i of its set, appended, when the entity is routable in
  // its layer capa (null: none); false when it makes none. With copia the road keeps a copy
  // of the geometry for the cuts.
  bool Anyade_Carretera(TPolilineaCoords& e, int i, const TCapaPolilineas* capa, int nivel, double tol2, bool copia,
                        TListaCarreteras& carreteras);
  // Roads collected with Anyade_Carretera while the map was read, without copies: with
  // usa_leidas the next compilation (without cuts) takes these instead of the map's
  // entities, so that the reader need not keep an entity once its road is made.
  TListaCarreteras leidas;
  bool usa_leidas = false;
  virtual void Trata_Maniobras_Prohibidas(TRedMapa&, TListaCarreteras&, TMonitorProc*) {}
  virtual void Trata_Signpost_Info(TRedMapa&, TListaCarreteras&, TMonitorProc*) {}
  // True in a compiler whose two steps above change records: without, each cell is packed
  // as soon as written and only one cell's building form is held.
  virtual bool Edita_Registros() const { return false; }
  // Roads take the place of their entity's TMC text in the sorted list of texts, the network
  // compiles that list, and the side file beside the map (its name with ".TMCTables.dat"
  // for its extension) lists the coded entities by location number. False when the side file
  // was not written (no name, not writable, more than 65,535 records).
  virtual bool Lee_Extras_TMC(TRedMapa& red, TMapaVectorial& mapa, TMonitorProc* monitor, TListaCarreteras& carreteras);
  // Every road still whole (collected without cutting) whose entity has house numbers or a
  // left area: its named street segment goes to the address index, under the road's id and
  // its first joint.
  virtual void Lee_Info_Geocodes(TMapaVectorial& mapa, TListaCarreteras& carreteras, TEntradaIndiceDirecciones& indice,
                                 bool flag, TMonitorProc* monitor);
  // Marks the joints lying on a vertex of the lines of frontera (when set) as border joints.
  virtual void Calcula_Extremos_Frontera(TListaExtremos& extremos, TListaCarreteras& carreteras,
                                         TMonitorProc* monitor);
  // The border lines that mark border joints; not owned, null none.
  TCjtoPolilineasCoords* frontera = nullptr;

  // ---- the simplified network, on the joints and roads before their records are written
  // Ferry ends that reach no road get a ferry to the nearest road joint within 8 km.
  void ConectaFerrys(TRedMapa& red, TListaExtremos& extremos, TListaCarreteras& carreteras, TMonitorProc* monitor);
  // Dead ends shorter than 5 km go, joint and road.
  void Elimina_Nodos1_Cortos(TRedMapa& red, TListaExtremos& extremos, TListaCarreteras& carreteras);
  // Loops, joints closer than 200 m, slower parallel roads and joints that only continue a
  // road go. Throws a text when the graph is left inconsistent.
  void Simplifica_Grafo(TRedMapa& red, TListaExtremos& extremos, TListaCarreteras& carreteras, TMonitorProc* monitor,
                        float tolerancia);
  // Closes the gaps deleted joints and roads left in the first n positions of each list.
  static void Compacta_Vectores_Grafo(TRedMapa& red, TListaExtremos& extremos, TListaCarreteras& carreteras,
                                      int num_extremos, int num_carreteras);

  // The maker bound at start-up (Enlaza_Fabrica_RedCreator).
  static TRedCreatorBase* Nuevo() { return new TRedCreator(); }

 protected:
  // Steps up to the joints: roads collected (and cut), joints merged within the tolerance and
  // in y order. False (error set, or empty when cancelled) when nothing can be built.
  bool Carreteras_y_Extremos(TMapaVectorial& mapa, TRedMapa& red, TMonitorProc* monitor, DString& error, int nivel,
                             double tolerancia, bool cortar, TListaCarreteras& carreteras, TListaExtremos& extremos);
  // Cells, the roads' joints and the border joints.
  bool Une_Extremos(TRedMapa& red, TMonitorProc* monitor, DString& error, int max_nodos, TListaCarreteras& carreteras,
                    TListaExtremos& extremos);
  // The address index of a detailed network (nivel not 1): the tree, the streets of the
  // roads (kept whole unless cortado), the points of interest, the compiled tables. Throws
  // a text when the tree or the tables cannot be made.
  void Indice_Direcciones(TMapaVectorial& mapa, TListaCarreteras& carreteras, TMonitorProc* monitor, int nivel,
                          bool cortado);
  // Crowded joints, records, turn data and packing.
  void Registros(TRedMapa& red, TMonitorProc* monitor, TListaCarreteras& carreteras, TListaExtremos& extremos);
};
