#pragma once
// The contents of the calibration panel: the page control (projection, useful zone, one page
// per point), the projection editor and the wizard's buttons. Every handler forwards to the
// panel, which holds the wizard.
#include "forms/comun/tcFrame_Calibrar_Inferior.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TFrame_Proyecciones;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;

class TFrame_Calibrar_Inferior : public TFrame, public TFrame_Calibrar_Inferior_Base {
 public:
  TFrame_Calibrar_Inferior(wxWindow* padre, TCFrame_Calibrar_Inferior* panel);
  void DeclareControls() override;

  // TFrame_Calibrar_Inferior_Base
  wxWindow* Ventana() override { return this; }
  int Num_Paginas() override;
  void Muestra_Pagina(int i) override;
  void Caption_Pagina(int i, const char* texto) override;
  TFrame_Calibrar_Punto_Base* Anyade_Pagina(const char* caption, const char* nombre) override;
  void Elimina_Pagina(int i) override;
  void Init_Proyeccion(TProyeccion& proyeccion, int datum) override;
  bool Lee_Proyeccion(int& datum) override;
  void Set_Vertical_Proyeccion(bool vertical) override;
  void Caption_Control(const char* nombre, const char* texto) override;
  void Enable_Control(const char* nombre, bool si) override;
  void Coloca_Control(const char* nombre, int top, int left) override;
  void Alto_Control(const char* nombre, int alto) override;
  void Tamanyo(int& ancho, int& alto) override;

  // What the map view hands on.
  void LButtonUp(const TPointIG& p) { panel->LButtonUp(p); }
  bool Usar_Cursor_Cruz() const { return panel->Usar_Cursor_Cruz(); }
  void Revisa_Verticalidad() { panel->Revisa_Verticalidad(); }

  // handlers
  void BotSiguienteClick(TvclObject*) { panel->BotSiguienteClick(); }
  void BotAtrasClick(TvclObject*) { panel->BotAtrasClick(); }
  void BotOkClick(TvclObject*) { panel->BotOkClick(); }
  void BotCancelarClick(TvclObject*) { panel->BotCancelarClick(); }
  void PageControl_CalibrarChanging(TvclObject*, bool& permitir);
  void PageControl_CalibrarChange(TvclObject*);
  void Frame_ProyeccionesComboBoxProyeccionesChange(TvclObject* s);
  void Frame_ProyeccionesComboBoxDatumsChange(TvclObject* s);
  void FrameResize(TvclObject*) { Revisa_Verticalidad(); }
  void BotonStartMarcosClick(TvclObject*) { panel->EvBotonStartMarcos(); }
  // The delete request of a point page, run from the event loop once its handler is over.
  void EliminaPunto_Diferido(TvclObject*) { panel->EliminaPunto(); }

  TPageControl* PageControl_Calibrar = nullptr;
  TTabSheet* TabSheet_Proyeccion = nullptr;
  TFrame_Proyecciones* Frame_Proyecciones = nullptr;
  TPanel* Panel_Inferior = nullptr;
  TButton* BotSiguiente = nullptr;
  TButton* BotOk = nullptr;
  TButton* BotAtras = nullptr;
  TButton* BotCancelar = nullptr;
  TTabSheet* TabSheet_Marcos = nullptr;
  TLabel* LabelDescripcionMarcos = nullptr;
  TButton* BotonStartMarcos = nullptr;
  TCFrame_Calibrar_Inferior* panel;  // not owned
  bool vertical = false;

 private:
  bool callado = false;  // page changes made by the code reach no handler
  TControl* Busca_VCL(const char* nombre);
};

// The calibration panel builds its contents through this frame (the main window binds it).
void Enlaza_Frame_Calibrar();
