#pragma once
// The properties panel: the data fields of one element (or of a multiple selection) in the
// owner-drawn property table, with the title strip above and the in-place editor over the
// rows. Every write goes through the viewer's field change, which records undo. The same
// panel serves the dock areas, the modal properties window and the options window.
// The control frame (paint boxes, scroll bar, member combo, popup) lives in the toolkit layer
// above and is made through the maker that layer binds.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/comun/frame_flotante.h"

class TCFrame_Propiedades;
class TControl;
class TPropertyEditorQRB;
class TPropertyNavQRB;
class TPropertyTableQRB;
class TVisor_Varnoxis;

// The field groups open in every properties panel, kept for the run only.
class TCamposExpandibles {
 public:
  // Opens the default groups on first use.
  void Init();
  int Busca(TEnumCampo campo) const;
  bool Expandido(TEnumCampo campo) const { return Busca(campo) >= 0; }
  void Expande(TEnumCampo campo);
  void Colapsa(TEnumCampo campo);
  // Back to the state of a new run.
  void Reset();

 private:
  Vector<TEnumCampo> campos{50, 50};
  bool iniciado = false;
  TEnumCampo campo_abrir = -1;  // asked before the frame existed
};
extern TCamposExpandibles CamposExpandibles;

// The control frame as its panel sees it.
class TFrame_Propiedades_Base {
 public:
  virtual ~TFrame_Propiedades_Base() = default;
  virtual wxWindow* Ventana() = 0;
  // The table's paint box: the in-place editor's parent.
  virtual TControl* PaintBoxProps() = 0;
  virtual void Invalidate2() = 0;
  virtual void Invalida_Nav() = 0;
  virtual void Invalida_Panel() = 0;
  virtual void Muestra_Nav(bool visible) = 0;
  virtual void Ajusta_Scroll(bool visible, int pagina, int rango, int posicion) = 0;
  virtual void Combo_Vacia() = 0;
  virtual void Combo_Anyade(const char* texto, TElementoGPS* e) = 0;
  virtual void Combo_Selecciona(int i) = 0;
  virtual void Combo_Muestra(bool visible) = 0;
  // -4 horizontal resize, 0 default.
  virtual void Cursor_Props(int cursor) = 0;
  virtual void Foco_Props() = 0;
  virtual void Foco_Panel() = 0;
  // The panel is going: no event reaches it any more.
  virtual void Suelta_Panel() = 0;
  // The grid's keyboard, virtual-key codes; a consumed key comes back as 0.
  virtual bool ExecKeyDownUp(int& key, bool down) = 0;
};

typedef TFrame_Propiedades_Base* (*TFnCrea_Frame_Propiedades)(wxWindow* padre, TCFrame_Propiedades* panel);
void Enlaza_Crea_Frame_Propiedades(TFnCrea_Frame_Propiedades f);

class TCFrame_Propiedades : public TFrameFlotante {
 public:
  TCFrame_Propiedades();
  ~TCFrame_Propiedades() override;

  // --- the panel base
  bool OnMouseWheel(const TPointIG& p, int rotacion) override;
  bool OnContextMenu(const TPointIG&) override { return false; }
  void Construct() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameDerecha; }
  void Datos_Modificados(TElementoGPS* e) override;
  void Set_Seleccionado(TElementoGPS* e, int64_t valor) override;
  wxWindow* GetFrame() override { return Frame() ? Frame()->Ventana() : nullptr; }
  void GetRecomendedSizes(int& ancho, int& alto) override {
    ancho = 300;
    alto = 0;
  }
  void Traduce_Todo() override { Datos_Modificados(nullptr); }
  bool ExecKeyDownUp(int tecla, bool abajo) override;
  // Dropped files are taken and ignored.
  bool DropFiles(const DString&) override { return true; }

  // --- what the frame forwards, in client coordinates of the table's paint box
  void OnMouseDown(const TPointIG& p, int botones);
  void OnMouseUp(const TPointIG& p, int botones);
  void OnMouseMove(const TPointIG& p, int botones);
  void OnMouseDblClk(const TPointIG& p, int botones);
  void OnMouseLeave();
  void DoShowHint(DString& texto);
  void OnPaintProps(IDC& dc);
  void OnPaintNav(IDC& dc);
  void OnMouseDownNav(const TPointIG& p);
  void OnMouseMoveNav(const TPointIG& p);
  void OnMouseUpNav(const TPointIG& p);
  void OnResize(const TRectIG& cliente);
  void ScrollBarPropsChange(int posicion, int pagina);
  // Only a member still loaded and still in the document's multiple selection is shown.
  void ComboBoxMultipleChange(TElementoGPS* miembro);
  // The clear value of hidden-value rows never reaches the clipboard or the page.
  bool Texto_Copia(DString& texto) const;
  void SetFocus();

  // --- operations
  void Init(TElementoGPS* e, TVisor_Varnoxis* visor, bool modal);
  void ReInit(TElementoGPS* e);
  void Actu_Propiedades(TEnumCampo seleccionado);
  void Actu();
  void EvOnChangeProperty();
  static void sEvOnChangeProperty(void* panel);
  void Edita_Campo(TEnumCampo campo, bool);
  void BotIzqClick();
  void BotDerClick();
  // e becomes the element shown and the document's selected one, with command 123 run on it.
  void Muestra_Hermano(TElementoGPS* e);
  void Rellena_ComboMultiple();
  // typed: the character that started the edit, 0 for none.
  bool Start_Editor(char typed);
  TElementoGPS* GetElem() const { return elemento; }
  TEnumCampo GetSelCampo() const;
  bool Retorna_Val_Campo_Global(TElementoGPS* e, TEnumCampo campo, TValCampo& v, bool crudo, bool unidad);
  void Invalidate2();
  void Fin_Modal();
  // The control frame lives inside the panel's window and goes with it.
  TFrame_Propiedades_Base* Frame() const { return Ventana() ? frame : nullptr; }

  TPropertyTableQRB& Tabla() { return *tabla; }
  TPropertyNavQRB& Nav() { return *nav; }
  TPropertyEditorQRB& Editor() { return *editor; }
  TVisor_Varnoxis* Visor() const { return visor; }
  bool Modal() const { return modal; }

 private:
  void Anyade_Campos(TElementoGPS* e, int nivel, const VectorP<TDatosCampo>& campos);
  void Fin_Edicion();
  void Paso_Hermano(int paso);

  TFrame_Propiedades_Base* frame = nullptr;
  TElementoGPS* elemento = nullptr;  // not owned
  TPropertyEditorQRB* editor;
  TPropertyTableQRB* tabla;
  TPropertyNavQRB* nav;
  bool modal = false;
  TVisor_Varnoxis* visor = nullptr;     // not owned
  TElementoGPS* multiple = nullptr;     // the shown element when it is a multiple selection
  bool iniciado = false;
  TEnumCampo campo_abrir = -1;  // asked before the frame existed
};
