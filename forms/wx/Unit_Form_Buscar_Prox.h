#pragma once
// The search-nearby dialog: what the map catalogue knows at a position (or everywhere, by
// name), for the user to pick one file to open, or an address of the loaded maps to go to; it
// also tells the caller when internet maps were asked for instead.
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TCheckBox;
class TEdit;
class TListColumn;
class TListItem;
class TRadioButton;
class TGeoCode;
class TFileThumbPaintVarno;
class TFrame_PreVisualizacion;
class TPanel;
class TListView;
class TRectCoord;
class TVisor_Varnoxis;
class TVisor_Escritorio;

// One answer of the search: a catalogue entry, or a single waypoint of a catalogued file (its
// display name is the waypoint's name and description, its rectangle the waypoint).
struct TResultadoProx {
  TItemElemRectRet e;
  DString display;
  // The display name, else the file name with its extension.
  DString GetNom() const;
};

class TForm_Buscar_Prox : public TForm {
 public:
  TForm_Buscar_Prox();
  ~TForm_Buscar_Prox() override;
  void DeclareControls() override;

  // Lists the catalogue's files within radio metres of the position (everywhere when a name
  // is given) and runs the dialog. On OK the chosen file is appended to ficheros and its
  // extent (maps of the catalogue excepted) added to rect; false on cancel or when nothing
  // was chosen. internet is set when the user asked for internet maps instead.
  bool Ejecuta2(TVisor_Varnoxis& visor, const TPuntoCoord& posicion, Vector<TStringNomFitx>& ficheros,
                bool& internet, float radio, const char* nombre, TRectCoord& rect);
  // The first selected result into the lists (an address: its position into rect only);
  // false when none is selected.
  bool GetSelected(Vector<TStringNomFitx>& ficheros, TRectCoord& rect);
  // The search again with the typed name, and the list filled from it.
  void Actu_Lista();
  // Which results the check boxes admit: one bit per box and kind of result.
  enum : int {
    kMascaraMapas = 0x01, kMascaraTracks = 0x02, kMascaraRelieves = 0x04, kMascaraWaypoints = 0x08,
    kMascaraRutas = 0x10, kMascaraFotos = 0x20, kMascaraInternet = 0x40, kMascaraWaypointIndiv = 0x80,
    kMascaraGeocodes = 0x100
  };
  static bool MaskFileOk(const TItemElemRectRet& e, int mascara);
  // The mask from the check boxes; the internet button shows with either kind of map checked.
  int Lee_Mascara_Checks();
  // The single waypoints of the catalogued waypoint files within radio of p (everywhere below
  // 0) whose name or description holds nombre (upper case), whatever the waypoint's case.
  static void Busca_Waypoints_Indiv(TIndiceMapas& indice, const TPuntoCoord& p, const DString& nombre, float radio,
                                    std::vector<TResultadoProx>& salida);
  // The rows' texts, each row's cells tab-separated, in the list's order.
  std::string Filas() const;
  const std::vector<TResultadoProx>& Lista_Resultados() const { return resultados; }
  // A result's row: its index in the results, -1 for none.
  int Resultado_Fila(long fila) const;

  TListView* Lista() const { return ListViewObjs; }
  TEdit* Nombre() const { return EditSearchName; }
  TButton* Boton_Internet() const { return BotBuscarInternet; }
  int Resultados() const { return (int)resultados.size(); }
  int Direcciones() const { return (int)direcciones.size(); }

  // The preview of the selected file (null without its panel in the layout).
  TFrame_PreVisualizacion* Preview() const { return preview; }
  // The selected entry's file and extent go to the preview.
  void Actu_Preview();

  void FormActivate(TvclObject*);
  void ListViewObjsChange(TvclObject*) { Actu_Preview(); }
  void BotScanClick(TvclObject*) { Actu_Lista(); }
  void BotOkClick(TvclObject*);
  void BotBuscarInternetClick(TvclObject*);
  void CheckBoxObjectsClick(TvclObject*);
  void RadioButtonBuscarPosicionClick(TvclObject*);
  void ListViewObjsColumnClick(TvclObject*, TListColumn* columna);
  // Reveals the selected result's file in the desktop's file manager.
  void PopupOpenMapFolderClick(TvclObject*);

  int mascara = 0xFFFFFF;
  TCheckBox* Checks[9] = {};  // in the bits' order
  int columna_orden = 0;
  bool descendente = false;

 private:
  // The loaded maps' addresses for the typed name.
  void Busca_Direcciones(const DString& nombre);
  // A place for a candidate listed without one: the maps are asked again for it, with places.
  bool Resuelve(TGeoCode& g);
  // The list from the results: the admitted ones in the sort order, seleccion selected.
  void Rellena_Lista(int seleccion);
  void Ordena();
  TListView* ListViewObjs = nullptr;
  TRadioButton* RadioButtonBuscarPosicion = nullptr;
  TRadioButton* RadioButtonBuscarEnTodo = nullptr;
  std::vector<int> orden;  // the results' indices in the rows' order
  TEdit* EditSearchName = nullptr;
  TButton* BotBuscarInternet = nullptr;
  TPanel* PanelPreview = nullptr;
  TFrame_PreVisualizacion* preview = nullptr;  // a child window of PanelPreview
  std::unique_ptr<TFileThumbPaintVarno> pintor;
  TVisor_Escritorio* visor = nullptr;
  TPuntoCoord posicion;
  float radio = -1;
  bool en_todo = false;
  bool internet_pedido = false;
  std::vector<TResultadoProx> resultados;
  // Addresses the loaded maps found for the typed name, listed after the catalogue's files.
  struct TDireccion {
    DString texto;
    std::unique_ptr<TGeoCode> candidato;
  };
  std::vector<TDireccion> direcciones;
};
