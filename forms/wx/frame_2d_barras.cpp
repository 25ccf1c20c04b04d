/*
 * Joins a wx window to a bar model that draws the buttons and tracks the mouse. Move, leave and
 * press events go to the model, whose answer decides whether to repaint. The command text of a
 * button comes back through fn_Ejecuta to Ejecuta, which runs it in the viewer. Creating or
 * showing a bar can change the height needed, and Avisa_Alto tells the owner when it did.
 */
#include "forms/wx/frame_2d_barras.h"

#include <wx/dcbuffer.h>

#include <cstdlib>
#include <cstring>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "forms/wx/frame_combo_escala.h"

TBarras_Mapa::TBarras_Mapa(wxWindow* padre) : wxWindow(padre, wxID_ANY, wxDefaultPosition, wxSize(10, 1)) {
  // wxAutoBufferedPaintDC requires this style: the paint handler covers the client area itself,
  // with no background erase before it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  barras.font = GetFont();
  barras.fn_Ejecuta = [this](const char* c) { Ejecuta(c); };
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    barras.Pinta(dc, GetClientSize());
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (barras.MouseMove(e.GetPosition())) Refresh(false);
  });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    e.Skip();
    if (barras.MouseLeave()) Refresh(false);
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    if (barras.MouseDown(e.GetPosition(), true)) Refresh(false);
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    // The command may rebuild the bars: the repaint comes first.
    Refresh(false);
    barras.MouseUp(e.GetPosition(), true);
  });
}

void TBarras_Mapa::Crea_Barra(int i, int tipo, TVisor_Varnoxis* v, const char* titulo) {
  barras.visor = v;
  TToolBarQRB& b = barras.Get(i);
  b.Clear();
  b.tipo = tipo;
  b.height = 24 + 4;
  if (titulo) b.titulo = titulo;
  // A kind without a command vector leaves the bar empty.
  if (const TVectorComandas* lista = GetVectorComandas_porTipo(tipo))
    for (int k = 0; k < lista->Numero(); k++)
      if (lista->Existe(k)) barras.AddToolCommand(b, (*lista)[k]);
  Avisa_Alto();
  Refresh(false);
}

bool TBarras_Mapa::SetBarVisible(int i, bool visible) {
  const bool cambia = barras.SetBarVisible(i, visible);
  if (cambia) {
    Avisa_Alto();
    Refresh(false);
  }
  return cambia;
}

bool TBarras_Mapa::BarVisible(int i) const {
  const TToolBarQRB* b = barras.Existe(i);
  return b && b->visible;
}

void TBarras_Mapa::Actu_Botones() {
  if (barras.Actu_Botones()) Refresh(false);
}

void TBarras_Mapa::SetColors(TColorIG fondo, TColorIG texto) {
  barras.SetColors(fondo, texto);
  Refresh(false);
}

TFrame_Combo_Escala* TBarras_Mapa::Combo_Escala() const {
  return dynamic_cast<TFrame_Combo_Escala*>(barras.combo_escala.get());
}

// A button carries "id,argument".
void TBarras_Mapa::Ejecuta(const char* comanda) {
  if (!barras.visor || !comanda) return;
  const int id = std::atoi(comanda);
  const char* coma = std::strchr(comanda, ',');
  // Splits at the first comma: "111,5" gives id 111 and argument "5", while "111" and "111," both
  // give a null argument.
  const char* argumento = coma && coma[1] ? coma + 1 : nullptr;
  try {
    barras.visor->Ejecuta_Comanda((TComandasVarnoxis)id, false, argumento, -1);
  } catch (...) {
    // A failing command leaves the bars as they were.
  }
}

void TBarras_Mapa::Avisa_Alto() {
  const int h = Alto();
  if (h == alto_avisado) return;
  // Stored before the hook runs, so a nested call at the same height returns at once. The initial
  // -1 lets a first height of 0 be reported too.
  alto_avisado = h;
  if (fn_Cambia_Alto) fn_Cambia_Alto();
}
