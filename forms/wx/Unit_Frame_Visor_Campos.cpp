/*
 * Fills the field viewer with tiles made from the configured field list and keeps them packed and
 * refreshed. Init drops the old tiles, prepares the panels, makes the new tiles and ends in
 * Reubica, which also runs by itself when the frame is resized. The tiles are kept only as
 * children of PanelCampos, so counting, lookup, refresh and packing all go through that list. The
 * timer does nothing until Init has stored a visor.
 */
#include "forms/wx/Unit_Frame_Visor_Campos.h"

#include <algorithm>
#include <vector>

#include <wx/settings.h>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/Unit_Form_Seleccion_Campos.h"
#include "forms/wx/Unit_Frame_Visor_Campo.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
TFrame_Visor_Campos_Base* Crea(wxWindow* padre) { return new TFrame_Visor_Campos(padre); }
}  // namespace

void Enlaza_Frame_Visor_Campos() { Enlaza_Crea_Frame_Visor_Campos(Crea); }

TFrame_Visor_Campos::TFrame_Visor_Campos(wxWindow* padre) : TFrame(nullptr) {
  Create_WX(padre);
  // Counts as a refresh, so the timer's first one comes more than four seconds after construction.
  ultima_actualizacion.SetSegs1970(Reloj_Visor_Campos());
}

void TFrame_Visor_Campos::DeclareControls() {
  PanelCampos = Control<TPanel>("PanelCampos");
  PanelFrame3D = Control<TPanel>("PanelFrame3D");
  SplitterCampos = Control<TControl>("SplitterCampos");
  PopupMenuCampos = Control<TPopupMenu>("PopupMenuCampos");
  PupupCamposSeleccionar = Control<TMenuItem>("PupupCamposSeleccionar");
  PopupCamposVerLista = Control<TMenuItem>("PopupCamposVerLista");
  TimerActu = Control<TTimer>("TimerActu");
  DECLARA_EVENTO_VCL(TFrame_Visor_Campos, FrameResize);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campos, PupupCamposSeleccionarClick);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campos, PopupCamposVerListaClick);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campos, TimerActuTimer);
}

int TFrame_Visor_Campos::Numero_Tiles() const { return PanelCampos ? PanelCampos->children.Numero() : 0; }

// Null for an index without a child and for a child that is not a tile. Numero_Tiles counts such
// children too, so callers must test the result.
TFrame_Visor_Campo* TFrame_Visor_Campos::Tile(int i) const {
  if (!PanelCampos || !PanelCampos->children.Existe(i)) return nullptr;
  return dynamic_cast<TFrame_Visor_Campo*>(&PanelCampos->children[i]);
}

void TFrame_Visor_Campos::Actu_Paneles_Nocturno() {
  if (!PanelCampos) return;
  const bool noche = Config.windows.Vision_Nocturna.Get() != 0;
  PanelCampos->SetBackgroundColour(noche ? *wxBLACK : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  PanelCampos->Refresh();
}

// Works from the last child down. Each child leaves the list and loses its parent before it is
// ended, so the list never holds a destroyed control. Windows end through Destroy, other controls
// through delete.
void TFrame_Visor_Campos::Saca_Controles() {
  if (!PanelCampos) return;
  while (PanelCampos->children.Numero() > 0) {
    TControl* c = &PanelCampos->children[PanelCampos->children.Numero() - 1];
    PanelCampos->children.EliminaP_sinDelete(c);
    c->parent = nullptr;
    if (auto* w = dynamic_cast<wxWindow*>(c))
      w->Destroy();
    else
      delete c;
  }
}

void TFrame_Visor_Campos::Posiciona_Paneles() {
  if (SplitterCampos && SplitterCampos->window) SplitterCampos->window->Hide();
  if (PanelFrame3D) PanelFrame3D->Hide();
  if (!PanelCampos) return;
  PanelCampos->Show();
  PanelCampos->dfm.Align = 5;
  RelayoutVCL();
}

// May run again on a filled frame: the old tiles have to go first, or their fields would appear
// twice.
void TFrame_Visor_Campos::Init(TVisor_Varnoxis* v) {
  Actu_Paneles_Nocturno();
  visor = v;
  Saca_Controles();
  Posiciona_Paneles();
  if (PupupCamposSeleccionar) PupupCamposSeleccionar->caption = Texto_Idioma("Vuelos", 43);
  if (PopupCamposVerLista) PopupCamposVerLista->caption = Texto_Idioma("MovingMap", 15);
  TCampos campos;
  campos << Config.tiempo_real.Campos_Status_MovingMap2.Get().c_str();
  if (PanelFrame3D) PanelFrame3D->Hide();
  if (!PanelCampos) return;
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    const TEnumCampo c = campos[i].campo;
    if (c == 42) continue;  // the 3D view has a panel of its own
    auto* tile = new TFrame_Visor_Campo(PanelCampos, this);
    tile->Init(v, c);
  }
  Reubica();
}

void TFrame_Visor_Campos::Actualiza() {
  actualizaciones++;
  for (int i = 0; i < Numero_Tiles(); i++)
    if (TFrame_Visor_Campo* t = Tile(i)) t->Actualiza();
}

// Packs the tiles into cells as wide as the narrowest tile and as high as the lowest one, but no
// larger than the panel. For example, in 300 by 200 with three tiles of 100 by 50 and one of 200
// by 100, the cells are 100 by 50, the grid has 4 rows and 3 columns, and the tiles need 3 + 4 = 7
// of its 12 cells.
void TFrame_Visor_Campos::Reubica() {
  if (!PanelCampos) return;
  const wxSize area = PanelCampos->GetClientSize();
  const int W = area.x, H = area.y;
  std::vector<TFrame_Visor_Campo*> tiles;
  for (int i = 0; i < Numero_Tiles(); i++)
    if (TFrame_Visor_Campo* t = Tile(i)) tiles.push_back(t);
  int cw = W, ch = H;
  for (TFrame_Visor_Campo* t : tiles) {
    cw = std::min(cw, t->GetSize().x);
    ch = std::min(ch, t->GetSize().y);
  }
  // A panel or a tile without size would lead to a division by zero below.
  if (cw <= 0 || ch <= 0) return;
  int filas = H / ch, columnas = W / cw;
  int necesarias = 0;
  for (TFrame_Visor_Campo* t : tiles) necesarias += (t->GetSize().x * t->GetSize().y) / (cw * ch);
  // With too few cells, one column or row is added where more space is left over; a tie gives a
  // row. In 250 by 100 with cells of 100 by 50, five small tiles exceed the 2 by 2 grid; 0 pixels
  // remain in height and 50 in width, so a third column is added, partly outside the panel.
  if (filas * columnas < necesarias) {
    if (H - filas * ch < W - columnas * cw)
      columnas++;
    else
      filas++;
  }
  std::vector<char> ocupada((size_t)(filas * columnas), 0);
  for (TFrame_Visor_Campo* t : tiles) {
    const int c = t->GetSize().x / cw, r = t->GetSize().y / ch;
    bool puesta = false;
    // First fit from the top left, row by row, for the tile's whole block of r by c cells. A tile
    // that finds no free block keeps its position.
    for (int f = 0; f < filas && !puesta; f++) {
      for (int k = 0; k < columnas && !puesta; k++) {
        if (f + r > filas || k + c > columnas) continue;
        bool libre = true;
        for (int a = f; a < f + r && libre; a++)
          for (int b = k; b < k + c && libre; b++) libre = !ocupada[(size_t)(a * columnas + b)];
        if (!libre) continue;
        for (int a = f; a < f + r; a++)
          for (int b = k; b < k + c; b++) ocupada[(size_t)(a * columnas + b)] = 1;
        t->SetPosition(wxPoint(k * cw, f * ch));
        puesta = true;
      }
    }
  }
}

void TFrame_Visor_Campos::TimerActuTimer(TvclObject*) {
  if (!visor) return;
  const double ahora = Reloj_Visor_Campos();
  if (ahora - ultima_actualizacion.Segs1970() <= 4.0) return;
  Actualiza();
  ultima_actualizacion.SetSegs1970(ahora);
}

void TFrame_Visor_Campos::PupupCamposSeleccionarClick(TvclObject*) {
  // Has to come before the form's pointer is used. Init then rebuilds the tiles whatever was
  // chosen in the form.
  Verif_Form_Seleccion_Campos();
  Form_Seleccion_Campos->Ejecuta_Barra_MovingMap();
  Init(visor);
}
