#pragma once
// The in-place editor of the property grid: given an element and a field it shows the fitting
// control over the selected row (a pick list, a memo, a track bar, a date picker or a modal
// dialog), reads the choice back into a TValCampo and writes it through the viewer's field
// change, which keeps undo and reports a refusal. One editor serves a panel for its whole
// life; its controls are made on first need and kept.
//
// The toolkit controls (memo, combo, track bar, picker) live above this layer: the windows'
// side binds a maker of them (Enlaza_Controles_Editor) at start-up.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/comun/wx_vcl_controls.h"

class IDC;
class TElementoGPS;
class TVisor_Varnoxis;
class TPropertyEditorQRB;
struct LOGFONT;
class TContenedor;
class TPuntoCoord;
class TColorVariableParams;

// The viewer's field change: records undo, applies the value, shows the element's refusal;
// answers whether the value was taken.
typedef bool (*TFuncModificaCampoProps)(TVisor_Varnoxis* visor, TElementoGPS& e, TEnumCampo campo, TValCampo& v);
void Enlaza_Modifica_Campo_Props(TFuncModificaCampoProps f);
// The property grid's hooks, bound together at start-up.
struct TEnlacesPropiedades {
  TFuncModificaCampoProps modifica_campo = nullptr;
};
void Enlaza_Propiedades(const TEnlacesPropiedades& e);

// The toolkit side of the editor: each control is made once (the combo anew at every use,
// style 0 editable, 1 plain list, 2 owner-drawn) with its events bound to the editor.
class TControlesEditorQRB {
 public:
  enum EControl { kMemo = 0, kCombo, kTrackBar, kFecha, kMarco, kNumControles };
  virtual ~TControlesEditorQRB() = default;
  virtual TControl* Crea(EControl c, TControl* parent, int estilo) = 0;
  // The control if made, else null.
  virtual TControl* Control(EControl c) = 0;
  // Forgets the controls without deleting them (a host window already destroyed them).
  virtual void Olvida_Todo() = 0;
  virtual void Foco(EControl c) = 0;

  virtual void Memo_SetText(const char* texto, bool seleccionaTodo) = 0;
  virtual DString Memo_Text() = 0;

  virtual void Combo_Clear() = 0;
  virtual int Combo_Add(const char* texto) = 0;
  virtual int Combo_Count() = 0;
  virtual void Combo_SetSelection(int i) = 0;
  virtual int Combo_GetSelection() = 0;
  virtual DString Combo_Text() = 0;
  virtual void Combo_SetText(const char* texto) = 0;
  virtual void Combo_ItemHeight(int h) = 0;

  virtual void TrackBar_Set(int minimo, int maximo, int posicion) = 0;
  virtual int TrackBar_Pos() = 0;

  virtual void Fecha_Set(bool hora, double segundos1970) = 0;
  virtual double Fecha_Get() = 0;

  // The frame slot (kMarco): a new angle editor replaces whatever frame it held.
  virtual TControl* Crea_Marco_Angular(TControl* parent, bool latitud, double valor, int proyeccion) = 0;
  virtual bool Lee_Marco_Angular(double& valor) = 0;
  virtual int Ancho_Minimo_Marco() = 0;
  // The colour-scale editor in the frame slot: it edits the table itself; Aplica_Marco_Escala
  // takes what the user changed into the table.
  virtual TControl* Crea_Marco_Escala(TControl* parent, TColorVariableParams& tabla) = 0;
  virtual bool Aplica_Marco_Escala() = 0;

  // The modal position dialog: true on OK, with p changed.
  virtual bool Dialogo_Posicion(TPuntoCoord& p, const char* titulo, TVisor_Varnoxis* visor) = 0;
};
typedef TControlesEditorQRB* (*TFuncCreaControlesEditor)(TPropertyEditorQRB& editor);
void Enlaza_Controles_Editor(TFuncCreaControlesEditor f);

// One entry of a pick list: its text and its own number, kept exactly (never through a float).
struct TEntradaComboProp {
  DString texto;
  double numero = 0;
};

class TPropertyEditorQRB : public TwxVCLform {
 public:
  TPropertyEditorQRB();
  ~TPropertyEditorQRB() override;

  void DeclareControls() override {}

  // typed: the character that started the edit, 0 for none.
  bool Activate(TRectIG& r, TElementoGPS& e, TEnumCampo campo, TControl* parent, TVisor_Varnoxis* visor,
                char typed);
  void ControlExit();
  void Oculta_Controles() { ControlExit(); }
  bool IsActive();
  void Resize(TRectIG& r);
  void Paste(TElementoGPS& e, TEnumCampo campo);
  void PasteStr(TElementoGPS& e, TEnumCampo campo, DString& texto);
  bool Verifica_Elem_Modificable(TElementoGPS* e, TEnumCampo campo);
  // Answers what the viewer's field change answered; false when dropped.
  bool Modifica_Campo_Global2(TValCampo& v, bool notifica);
  void Chapu_Todo_Null();
  void Edita_Tipo_Letra(LOGFONT*, TColorIG) {}
  void Edita_Contenedor(TContenedor&) {}

  // The clicks of the table that write without an editor: a checkbox flips 0 and 1, the close
  // button writes an empty value (the element drops the property).
  bool Conmuta_Check(TElementoGPS& e, TEnumCampo campo, TVisor_Varnoxis* visor);
  bool Borra_Propiedad(TElementoGPS& e, TEnumCampo campo, TVisor_Varnoxis* visor);

  // ---- combo
  void Combo_Clear();
  void Combo_SetSelection(int i);
  void Combo_Activate();
  // The entry's number stays with it exactly; answers the index.
  int Combo_AddObject(const DString& texto, double numero);
  int Combo_Count() const { return entradas.Numero(); }
  const TEntradaComboProp& Combo_Entry(int i) const { return entradas[i]; }
  int Combo_Selection();
  static void PosicionaControl(TControl* c, const TRectIG& r);
  static void SetCntrVisible(TControl* c, bool visible);
  static bool IsCntrVisible(TControl* c);

  // ---- handlers the toolkit side calls
  void ComboChange(TvclObject*) { LeeCombo(false); }
  void ComboDrawItem(IDC& dc, const TRectIG& r, int indice, bool seleccionado);
  // Answers whether the key was consumed.
  bool ComboBoxKeyDown(int tecla);
  void MemoExit(TvclObject*) { ControlExit(); }
  void MemoPropKeyDown(TvclObject* o, unsigned short& tecla, TShiftState s);
  void MemoPropKeyPress(TvclObject*, wchar_t& tecla);
  void TrackBarPropChange(TvclObject*);
  void DateTimePickerChange(TvclObject*);

  TVisor_Varnoxis* visor = nullptr;
  TElementoGPS* elemento = nullptr;
  TEnumCampo campo = 0;
  int magnitud = 0;
  VectorP<TValCampo> choices{10, 100, true};
  DString texto_inicial;
  TFontIG fuente;
  void (*callback_cambio)(void* owner) = nullptr;
  void* owner = nullptr;
  TControlesEditorQRB* controles = nullptr;

 protected:
  bool Crea_Ventana_wx(wxWindow*) override { return false; }

 private:
  bool Hay_Controles();
  TControl* Ctrl(TControlesEditorQRB::EControl c) { return controles ? controles->Control(c) : nullptr; }
  void CreaCombo(TControl* parent, const TRectIG& r, bool editable, bool ownerDrawn);
  void Muestra_Memo(const DString& texto, TControl* parent, const TRectIG& r, char typed);
  void Muestra_TrackBar(const DString& texto, int valor, int minimo, int maximo, TControl* parent, TRectIG r);
  void Rellena_Combo_Fecha(double valor, bool soloHora, TControl* parent, TRectIG r);
  void Muestra_Editor_Coordenadas(const TValCampo& valor, TControl* parent, TRectIG r);
  void Muestra_Editor_Hipsometric(TControl* parent, const TRectIG& r);
  void Rellena_Combo_Colores(const DString& texto, TEnumCampo campo);
  void Anyade_Color(TColorIG c, bool selecciona, const char* nombre);
  void Rellena_Combo_Tipo_Lineas(double valor, bool conNinguno);
  void Rellena_Combo_Relleno(double valor, bool conNinguno);
  void Rellena_Combo_Zooms(double valor, TEnumCampo campo);
  void Rellena_Combo_Valores(const TValCampo& actual);
  void Rellena_Combo_SiNo(double valor);
  void Rellena_Combo_Iconos(const DString& texto);
  void Rellena_Combo_Despegues(const DString& texto);
  void LeeCombo(bool desdeExit);
  void Lee_Edit_Combo();
  bool Ejecuta_Dlg_Coords(TValCampo& v);
  bool Ejecuta_Dlg_Filename(TValCampo& v);
  bool Ejecuta_Dlg_SelectDir(TValCampo& v);
  bool Ejecuta_Dlg_Proyeccion(TValCampo& v);
  void Ejecuta_Comanda_Campo();

  Vector<TEntradaComboProp> entradas{10, 100};
  int estilo_combo = 1;
  int combo_inicial = -1, combo_escrito = -1;
  double fecha = 0;
  int memo_mas = 0;
  TValCampo valor_marco;  // the value an angle editor edits
  int tipo_marco = 0;     // what the frame slot holds: 1 angle editor, 2 colour-scale editor
};
