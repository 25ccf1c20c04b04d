#pragma once
// The search-nearby dialog: what the map catalogue knows at a position (or everywhere, by
// name), for the user to pick one file to open, or an address of the loaded maps to go to; it
// also tells the caller when internet maps were asked for instead.
#include <memory>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TEdit;
class TGeoCode;
class TFileThumbPaintVarno;
class TFrame_PreVisualizacion;
class TPanel;
class TListView;
class TRectCoord;
class TVisor_Varnoxis;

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

  TListView* Lista() const { return ListViewObjs; }
  TEdit* Nombre() const { return EditSearchName; }
  int Resultados() const { return resultados.Numero(); }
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

 private:
  // The loaded maps' addresses for the typed name.
  void Busca_Direcciones(const DString& nombre);
  // A place for a candidate listed without one: the maps are asked again for it, with places.
  bool Resuelve(TGeoCode& g);
  TListView* ListViewObjs = nullptr;
  TEdit* EditSearchName = nullptr;
  TButton* BotBuscarInternet = nullptr;
  TPanel* PanelPreview = nullptr;
  TFrame_PreVisualizacion* preview = nullptr;  // a child window of PanelPreview
  std::unique_ptr<TFileThumbPaintVarno> pintor;
  TVisor_Varnoxis* visor = nullptr;
  TPuntoCoord posicion;
  float radio = -1;
  bool en_todo = false;
  bool internet_pedido = false;
  VectorP<TItemElemRectRet> resultados{100, 1000, true};
  // Addresses the loaded maps found for the typed name, listed after the catalogue's files.
  struct TDireccion {
    DString texto;
    std::unique_ptr<TGeoCode> candidato;
  };
  std::vector<TDireccion> direcciones;
};
