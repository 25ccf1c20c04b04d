#pragma once
// The owner-drawn table of the properties panel: one row per data field (name on the left,
// value on the right), rows nested in expandable groups. It owns no window: the panel paints
// it through an IDC and forwards the input in client coordinates; every input call answers
// whether a repaint is needed and the hit tests use the rectangles of the last paint. The
// table never touches element data: the owner fills it and acts on the clicks it reports.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"

class IDC;

enum EZonasPropertyItem : int {
  zpiNinguna = 0,
  zpiNombre = 1,
  zpiValor = 2,
  zpiExpandir = 3,
  zpiCerrar = 4,
  zpiCheck = 5,
  zpiEditar = 6
};

// Draws a row's value instead of its text: field, owner data, context, value rectangle,
// background and text colours.
typedef void (*TFuncPintaPropiedad)(int campo, void* datos, IDC& dc, const TRectIG& r, TColorIG fondo,
                                    TColorIG texto);

class TPropertyTableQRB;

// One row; made only by TPropertyTableQRB::AddItem and owned by the table.
class TPropertyItemQRB {
 public:
  DString nombre;
  DString valor;
  DString hint_valor;      // tooltip of the value; the shown text when empty
  DString valor_mostrado;  // shown instead of the value when not empty
  DString hint_nombre;
  int id = 0;  // the field number
  int altura_nombre = -1, altura_valor = -1;  // below 1: automatic
  bool editable = false;
  int nivel = 0;
  bool expandido = false;
  bool cerrable = false;
  bool boton = false;
  bool caption = false;
  bool mostrar_valor = true;  // false: the selected elements differ, nothing is drawn
  void* datos = nullptr;      // the element the field belongs to
  TFuncPintaPropiedad funcion_pinta = nullptr;
  int check = 0;         // 0 none, 1 checked, 2 unchecked; also the image index
  int estado_valor = 0;  // 0 normal, 1 hidden, 2 revealed

  // Set by the last paint.
  TRectIG rectItem, rectValor, rectExpandir, rectCerrar, rectCheck, rectEditar;
  // Set by Done.
  TPropertyItemQRB* siguiente = nullptr;
  TPropertyItemQRB* hijo = nullptr;
  TPropertyItemQRB* padre = nullptr;

  // The zone of the row under the point; rectangles are half-open.
  EZonasPropertyItem PuntoInterior(const TPointIG& p) const;
  // The text drawn in the value area: the hidden-value text while hidden, else the shown
  // value, else the value.
  DString GetValue() const;

 private:
  friend class TPropertyTableQRB;
  TPropertyItemQRB();
};

class TPropertyTableQRB {
 public:
  TPropertyTableQRB();
  ~TPropertyTableQRB();
  TPropertyTableQRB(const TPropertyTableQRB&) = delete;
  TPropertyTableQRB& operator=(const TPropertyTableQRB&) = delete;

  // ---- filling
  TPropertyItemQRB* AddItem(int nivel);
  void Done();
  void Clear();
  bool SetSelected(int campo);
  void Resize(const TRectIG& r);

  // ---- painting and geometry
  void Paint(IDC& dc);
  TColorIG Color_Background() const;
  void Pinta_Caja_Lee(IDC& dc, const TRectIG& r);
  void CalcRectItem(IDC& dc, TPropertyItemQRB& it, const TRectIG& r, int split, TRectIG& rNombre, TRectIG& rValor,
                    bool& unaLinea);
  void CalculaColoresItem(const TPropertyItemQRB& it, TColorIG& fondo, TColorIG& nombre, TColorIG& valor) const;

  // ---- queries
  int GetSelected() const;
  bool GetSelectedEx(int& campo, TRectIG& r, void** datos) const;
  // The selected row's value; nothing for a hidden-value row, whatever its state.
  DString GetSelValue() const;
  bool IsSelectEditable() const;
  bool Item_Visible(const TPropertyItemQRB& it) const;
  TPropertyItemQRB* BuscaItemXY(const TPointIG& p, EZonasPropertyItem& zona);
  void DoShowHint(DString& texto) const;
  TPropertyItemQRB* Seleccionado() const { return seleccionado; }
  int Numero() const { return items.Numero(); }
  TPropertyItemQRB& Item(int i) { return items[i]; }

  // ---- input, client coordinates; each answers whether a repaint is needed
  bool MouseDown(const TPointIG& p, int& campo, int& accion);
  bool MouseMove(const TPointIG& p, int botones, bool& cursorResize);
  bool MouseUp(const TPointIG& p, int& campo, int& accion);
  bool MouseLeave();
  bool MouseWheel(int muescas);
  bool KeyArrow(int paso);

  int estilo = 2;      // 1 two columns, 2 grouped
  int scroll = 0;      // pixels scrolled up
  int altura_total = 0;
  int split = 100;
  bool arrastrando_split = false;
  int nivel_max = 0;
  bool en_grupo = false;
  int top_grupo = 0;
  TRectIG cliente;

 private:
  void Pinta_Item(IDC& dc, const TRectIG& cliente, TPropertyItemQRB& it, int& y);
  int Indice(const TPropertyItemQRB* it) const;

  VectorP<TPropertyItemQRB> items{100, 100, true};
  TPropertyItemQRB* seleccionado = nullptr;
  TPropertyItemQRB* caliente = nullptr;
  EZonasPropertyItem zona_caliente = zpiNinguna;
  uint8_t pulsado_cerrar = 0, pulsado_check = 0, pulsado_editar = 0, pulsado_oculto = 0;
  TFontIG fuenteNombre, fuenteGrupo, fuenteValor, fuenteOculto;
};
