#pragma once
// One coordinate value: a latitude or longitude in the user's degree notation (degrees, minutes
// and seconds boxes with a hemisphere chooser), or a projected x or y in metres (any kind but 1).
#include "ModulosComunes/texto/DGstring.h"
#include "forms/wx/wx_vcl_Form.h"

class TComboBox;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TRichEdit;
struct TPointIG;

class TFrame_Coordenada_Angular : public TFrame {
 public:
  typedef void (*TFuncMarco)(TFrame_Coordenada_Angular*);

  explicit TFrame_Coordenada_Angular(TControl* parent = nullptr);
  void DeclareControls() override;

  // A ready-made text in the value box (a negative kind is the user's system).
  void Activa(bool latitud, const char* texto, int proyeccion);
  // Shows valor when mostrar (else empty boxes). caption, when given, replaces "LAT"/"LON" or
  // "x:"/"y:". A metric value shows whole metres rounded half away from zero, or two decimals
  // with "Coordenadas"/"Precision_Display" 2.
  void Activa(bool latitud, double valor, bool mostrar, int proyeccion, const char* caption);
  // False (valor untouched) when the boxes hold no value of the frame's kind; with informar
  // the reason is shown in a message box.
  bool Lee(double& valor, bool informar);
  bool Lee(DString& texto, bool informar);
  bool Es_Metrico() const { return proyeccion != 1; }
  // The text of a metric value as Activa shows it.
  static DString Texto_Metrico(double valor);
  int CalcWidtMin();
  void SetWidth(int ancho);
  void MsgError(int tipo, const char* detalle);

  // The degree notation of the user ("Coordenadas"/"Modo_Grados_Min_Seg").
  static int Notacion();

  // Layout.
  void Pon_Casillas_Grados_UTM();
  void Pon_Casillas_Grados(int notacion);
  void PosEditGrads(int ancho, bool combo);
  void PosEditMin(int ancho, bool combo);
  void PosEditSeg(int ancho, bool combo);
  void Posiciona_Combo(int x);

  // Handlers.
  void EditGrChange(TvclObject*) {}
  void EditGr2Change(TvclObject*);
  void EditMinChange(TvclObject*);
  void EditSegChange(TvclObject*) { EditMinChange(nullptr); }
  void MenuCopyClick(TvclObject* sender);
  void MenuPasteClick(TvclObject* sender);
  void EditGr2Exit(TvclObject*) { salido = true; }
  void EditGrEnter(TvclObject*) { salido = false; }
  void EditGr2ContextPopup(TvclObject* sender, TPointIG&, bool& handled);

  TRichEdit* EditGr2 = nullptr;
  TEdit* EditGr = nullptr;
  TEdit* EditMin = nullptr;
  TEdit* EditSeg = nullptr;
  TLabel* St = nullptr;
  TLabel* LabelMetros = nullptr;
  TLabel* LabelMin = nullptr;
  TLabel* LabelSeg = nullptr;
  TComboBox* ComboBoxSigno = nullptr;
  TPanel* PanelEdits = nullptr;
  TPanel* PanelLabel = nullptr;
  TMenuItem* MenuCopy = nullptr;
  TMenuItem* MenuPaste = nullptr;

  TFuncMarco FuncCambio = nullptr;
  TFuncMarco FuncPegar = nullptr;
  bool latitud = true;
  int proyeccion = 1;

  // The characters of the value box marked with the highlight colour (from the end).
  int Marcados() const { return marcados; }

 private:
  void Captions_Menu();
  // The box a copy or paste acts on: a text box of the frame, else null.
  TEdit* Caja_De(TvclObject* sender);

  int altoGr2 = 26;
  const char* caption = nullptr;
  bool llenando = true;
  bool salido = false;
  int marcados = 0;
  TEdit* origenMenu = nullptr;
};
