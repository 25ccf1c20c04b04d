/*
 * Rebuilds a graph object from the document's tracks and draws it when the paint box asks.
 * Activate does the building: one loaded track gets a graph of its own, several share one graph
 * over the fields in campos. Datos_Modificados and Modificado_Objetos lead back to Activate, and
 * OnPaintGraf draws whatever graph is held at that moment. Because the graph refers to tracks of
 * the document, it has to be replaced or deleted before a paint can follow a change in them.
 */
#include "forms/comun/tcFrame_Graficas_2011.h"

#include <wx/panel.h>

#include <string>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/graficas_gps2.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_escritorio.h"

namespace {
TFnCrea_PaintBoxGraf crea_paint_box = nullptr;
}  // namespace

void Enlaza_Crea_PaintBoxGraf(TFnCrea_PaintBoxGraf f) { crea_paint_box = f; }

TCFrame_Graficas_2011::~TCFrame_Graficas_2011() {
  // The paint box calls back into the panel: it must not outlive it.
  if (wxWindow* p = paint_box.get()) delete p;
  delete grafica;
}

void TCFrame_Graficas_2011::Construct() {
  // Does nothing until the window exists and the hook is bound; a paint box already made is kept,
  // so a second call only lays out again.
  if (!paint_box && Ventana() && crea_paint_box) paint_box = crea_paint_box(Ventana(), this);
  ReLayout();
}

void TCFrame_Graficas_2011::OnSize() {
  TFrameFlotante::OnSize();
  ReLayout();
}

void TCFrame_Graficas_2011::ReLayout() {
  wxWindow* p = paint_box.get();
  if (!p || !Ventana()) return;
  p->SetSize(Ventana()->GetClientSize());
  p->Refresh();
}

void TCFrame_Graficas_2011::Activate(TVolGPS* t, TVisor_Varnoxis* v) {
  track = t;
  visor = v;
  datos = v ? Escritorio_Visor(v)->datos : nullptr;
  if (!datos) return;
  VectorP<TVolGPS>& lista = datos->vuelos.vuelos;
  if (lista.Numero() == 0) return;
  int etapa = 1;
  try {
    int pos = 0;
    TElementoGPS* buscado = t ? t : datos->elem_select;
    if (buscado) {
      int encontrado = -1;
      for (int i = 0; i < lista.Numero(); i++)
        if (lista.Existe(i) && &lista[i] == buscado) encontrado = i;
      // A track asked for by name of t but not found leaves pos at -1, which the single-track
      // branch turns into an exception. A selected element that is no track falls back to position
      // 0.
      pos = encontrado >= 0 || t ? encontrado : 0;
    }
    delete grafica;
    grafica = nullptr;
    // The stage goes into the warning: 1 for the lookup, 2 for building the graph.
    etapa = 2;
    datos->tracks_graficas.Vacia(false);
    if (lista.Numero() == 1) {
      if (!lista.Existe(pos)) throw std::out_of_range("track");
      grafica = new TGraficasGPS2(lista[pos], Escritorio_Visor(visor)->intervalo_subtrack, true);
    } else {
      for (int i = 0; i < lista.Numero(); i++)
        if (lista.Existe(i)) datos->tracks_graficas.Anyade(lista[i]);
      // The graph gets the address of campos, so the fields must be filled in before it is built.
      Update_campos_Y();
      grafica = new TGraficasGPS2(datos->tracks_graficas, Escritorio_Visor(visor)->intervalo_subtrack, true, &campos,
                                  nullptr);
    }
  } catch (...) {
    delete grafica;
    grafica = nullptr;
    const std::string texto = "Varnoxis Undefined Exception (...) in TCFrame_Graficas_2011::Activate  trace: " +
                              std::to_string(etapa);
    Warning_Varnoxis(19002, texto.c_str(), 1);
  }
  if (paint_box) paint_box->Refresh();
}

void TCFrame_Graficas_2011::Modificado_Objetos() { Activate(nullptr, visor); }

void TCFrame_Graficas_2011::Update_campos_Y() {
  campos.Vacia();
  campos << Ajuste_Str("Campos", "Graficas", "6,").c_str();
}

void TCFrame_Graficas_2011::OnPaintGraf(IDC& dc) {
  const TRectIG r = dc.GetClientRect();
  dc.SetPen(TColorIG(0xFFFFFF), 1, 0);
  dc.SetBrush(TColorIG(0xFFFFFF));
  dc.Rectangle(r);
  if (!grafica) return;
  IDCgraficas& g = grafica->idc;
  g.Swap(dc, true, true);
  g.SetFont("Arial", 30, 0, 0, 0, 0, false, false, 0);
  // The rectangle's bounds are inclusive: left 0 and right 299 give a width of 300.
  g.ancho = r.right - r.left + 1;
  g.alto = r.bottom - r.top + 1;
  g.clientWidth = static_cast<float>(g.ancho);
  g.clientHeight = static_cast<float>(g.alto);
  TPointIG tamanyo(0, 0);
  grafica->Pinta(tamanyo, false, colores[0], colores[1], colores[2], colores[3], colores[4], colores[5]);
  // The same exchange as before Pinta, made again to give dc back its state.
  g.Swap(dc, true, true);
}

void TCFrame_Graficas_2011::GetTitle(DString& titulo) { titulo = Texto_Idioma("DirizAVE", 362, "Graphs"); }

void TCFrame_Graficas_2011::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 150;
  alto = 150;
}

void TCFrame_Graficas_2011::Datos_Modificados(TElementoGPS*) {
  if (!datos) return;
  if (datos->vuelos.vuelos.Numero() == 0) {
    // The graph points into the tracks just gone: no paint before the close may reach them.
    delete grafica;
    grafica = nullptr;
    datos->tracks_graficas.Vacia(false);
    Close(true);
    return;
  }
  Activate(nullptr, visor);
}
