#pragma once
// The options window: the options tree (its root shown, no icons, one selection, read-only)
// beside the properties panel that edits the options of the selected page. Opened on a page,
// it shows that page alone, without the tree. One window at a time, made for each showing.
#include "forms/wx/wx_vcl_Form.h"

class TCFrame_Arbol_Datos;
class TCFrame_Propiedades;
class TElementoGPS;
class TPanel;
class TVisor_Varnoxis;

class TForm_Opciones_New : public TForm {
 public:
  explicit TForm_Opciones_New(TVisor_Varnoxis* visor);
  ~TForm_Opciones_New() override;
  void DeclareControls() override;

  // The window on the viewer's options root, modal; pagina names a page of the tree (null or
  // empty: the whole tree). Answers the modal result. Form_Opciones_New is the window while
  // it is shown.
  static int Ejecuta(TVisor_Varnoxis* visor, const char* pagina);

  // Builds the tree and the page shown again from the options root (after the root changed).
  void ReInit();
  // A data change: the tree and the page shown catch up.
  void Datos_Modificados(TElementoGPS* e);
  // The language changed: the page names and the options' captions anew.
  void ReTranslate();

  TCFrame_Arbol_Datos& Arbol() { return *arbol; }
  TCFrame_Propiedades& Propiedades() { return *propiedades; }
  // The page whose options are shown (the root when no page was asked for).
  TElementoGPS* Pagina() const { return pagina; }
  // Whether the tree is offered (no page was asked for).
  bool Con_Arbol() const { return con_arbol; }

 private:
  static void Seleccion_Arbol(TElementoGPS* e);
  void Coloca_Paneles();

  TVisor_Varnoxis* visor;  // not owned
  TPanel* PanelArbol = nullptr;
  TPanel* PanelPropiedades = nullptr;
  TCFrame_Arbol_Datos* arbol;         // owned
  TCFrame_Propiedades* propiedades;   // owned
  DString id_pagina;
  TElementoGPS* pagina = nullptr;  // part of the options root
  bool con_arbol = true;
};

// The options window while it is shown, else null.
extern TForm_Opciones_New* Form_Opciones_New;

// Binds the viewer's options dialogs to this layer's windows: the options window, the command
// editor, the field selection, the datum list and the about box (at start-up).
void Enlaza_Dialogos_Opciones_Wx();
