#pragma once
// The sub-track window: the values of the track fields side by side for the marked stretch of
// each loaded track (from the viewer) or for whole tracks (a list the caller hands in), with
// the export of the same table as a web page.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TFrame_Lista_Propiedades;
class TLabel;
class TPanel;
class TVisor_Varnoxis;
class TVolGPS;

// The fields shown: the track's name first when there are several, then the fields of the
// mode of use.
void Campos_Propiedades_Subtrack(TCampos& campos, int tracks);

class TForm_Propiedades_Subtrack : public TForm {
 public:
  TForm_Propiedades_Subtrack();
  ~TForm_Propiedades_Subtrack() override;
  void DeclareControls() override;

  // The marked stretch of every loaded track of the viewer, beside the map (not modal).
  void Activa(TVisor_Varnoxis& visor);
  // The tracks, which stay the caller's, until the window is closed (modal).
  void Ejecuta(VectorP<TVolGPS>& tracks);
  // What the window shows: the grid's rows, cells tab-separated, or the notice of no track.
  DString Texto() const;
  // Asks a file name and writes the table there.
  void ButtonWebClick(TvclObject*);

  TFrame_Lista_Propiedades* Lista() const { return lista; }

 private:
  void Muestra(VectorP<TVolGPS>& tracks);
  TPanel* PanelLista = nullptr;
  TLabel* LabelVacio = nullptr;
  TButton* ButtonWeb = nullptr;
  TFrame_Lista_Propiedades* lista = nullptr;
  VectorP<TVolGPS> propios;  // the stretches made for Activa; sized where the track is complete
  VectorP<TVolGPS>* mostrados = nullptr;  // what the grid shows
  TCampos campos;
};

// The one window of the run, made on first use (main thread), and the viewer's hooks.
TForm_Propiedades_Subtrack& Form_Propiedades_Subtrack();
void Activa_Form_Propiedades_Subtrack(TVisor_Varnoxis& visor);
void Ejecuta_Form_Propiedades_Subtrack(VectorP<TVolGPS>& tracks);
