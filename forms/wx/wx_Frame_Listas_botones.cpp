// The lists frame's title, its column of command buttons (chosen by the list type) and the
// item count in its status bar.
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/skins_land_air.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/wx/wx_Frame_Listas.h"

namespace {
// Buttons are 20 high and 25 apart, which leaves a gap of 5 between them.
const int kAltoBoton = 20, kPasoBoton = 25, kMargen = 5;
// What a button's frame takes beside its caption.
const int kRellenoBoton = 24;

// Drops the accelerator marks of menu texts: "&Open" becomes "Open". A doubled mark disappears as
// well, and a null text gives an empty one.
DString Sin_Ampersand(const DString& t) {
  DString r;
  for (const char* p = t.c_str(); p && *p; p++)
    if (*p != '&') r += *p;
  return r;
}
}  // namespace

void TFrame_Listas::Actu_Marco() {
  // The buttons come first and the layout last: Actu_Botones sets the column's width and
  // visibility, which Coloca reads.
  Actu_Botones();
  Actu_Titulo();
  Actu_Status();
  Coloca();
}

void TFrame_Listas::Actu_Titulo() {
  if (!LabelSup || !panel) return;
  const TFrameListasDatos& d = panel->datos;
  DString t;
  auto con_nombre = [&](const char* seccion, int n, const DString& nombre) {
    t = Texto_Idioma(seccion, n);
    t << ": " << nombre;
  };
  DString nombre;
  // Without a source element the name stays empty and the title shows only its fixed text.
  if (d.fuente) d.fuente->Nom__Elemento(nombre);
  switch (d.tipo) {
    // A track is titled by the file name kept in its nombre, where routes and waypoint lists use
    // the element's name.
    case TIPO_OBJ_TRACK: con_nombre("Vuelos", 4, d.fuente ? d.fuente->nombre.nom_fitx_ext() : DString("")); break;
    case TIPO_OBJ_RUTA: con_nombre("Rutas", 35, nombre); break;
    case TIPO_OBJ_BALIZAS: con_nombre("Menu", 17, nombre); break;
    case TIPO_OBJ_LISTA_MAPAS: t = Texto_Idioma("Menu", 97); break;
    case TIPO_OBJ_LISTA_TRACKS: t = Texto_Idioma("Menu", 7); break;
    case TIPO_OBJ_LISTA_RUTAS: t = Texto_Idioma("Menu", 19); break;
    case TIPO_OBJ_LISTA_RELIEVES: t = Texto_Idioma("Menu", 63); break;
    default: t = nombre;
  }
  LabelSup->Caption = Sin_Ampersand(t);
}

void TFrame_Listas::Actu_Status() {
  if (!StatusBarListas || !panel) return;
  DString t;
  t << panel->datos.filas.Numero() << " " << Texto_Idioma("DirizAVE", 188);
  StatusBarListas->SimpleText = t;
}

// Rebuilds the button column for the current list type. It runs in two passes, captions first and
// buttons second, because all buttons share a width that depends on the longest caption. Tracks
// hide the column.
void TFrame_Listas::Actu_Botones() {
  if (!PanelBots1 || !PanelBots2 || !panel) return;
  const int tipo = panel->datos.tipo;
  PanelBots1->Show(tipo != TIPO_OBJ_TRACK);
  PanelBots2->Show(tipo != TIPO_OBJ_TRACK);
  // The previous type's buttons go first, the last first.
  while (!botones.empty()) {
    delete botones.back();
    botones.pop_back();
  }
  TVisor_Varnoxis* v = panel->datos.visor;
  const std::vector<int> comandas = TFrameListasDatos::Comandas_Botones(tipo);
  std::vector<DString> captions;
  int texto = 0;
  for (int c : comandas) {
    DString caption;
    if (tipo == TIPO_OBJ_RUTA && c == 451)
      caption = Texto_Idioma("Rutas", 12);
    else
      NomComanda(c, caption, nullptr);
    // Measured without the accelerator marks, which take no width in the drawn caption.
    texto = std::max(texto, PanelBots2->GetTextExtent(wxString::FromUTF8(Sin_Ampersand(caption).c_str())).x);
    captions.push_back(caption);
  }
  // The column as wide as its longest caption needs; the layout keeps the table most of the frame.
  ancho_botones = texto + kRellenoBoton + 2 * kMargen;
  // Read only after ancho_botones is set. A longest caption of 150 asks for 150 + 24 + 10 = 184;
  // in a frame 900 wide that is below the third, so each button is 174 wide.
  const int ancho = Ancho_Columna_Botones() - 2 * kMargen;
  for (size_t i = 0; i < comandas.size(); i++) {
    const int c = comandas[i];
    auto* b = new TButtonGlobs(c);
    b->dfm.Left = kMargen;
    // The third button, i = 2, starts at 5 + 25 * 2 = 55.
    b->dfm.Top = kMargen + kPasoBoton * (int)i;
    b->dfm.Width = ancho;
    b->dfm.Height = kAltoBoton;
    b->dfm.Caption = captions[i];
    b->Parent = PanelBots2;
    int t = 0, valor = 0;
    bool visible = true, habilitado = true;
    // Without a viewer the defaults stand and the button is enabled.
    if (v) Escritorio_Visor(v)->Obten_Estado_Boton_2((TComandasVarnoxis)c, t, valor, visible, habilitado, nullptr);
    // A command reported as not visible is only greyed out, so the other buttons keep their
    // places.
    b->Enable(visible && habilitado);
    b->AddEvent_RunTime(this, EventoVCL(&TFrame_Listas::EvClickPopupMenu), evOnClick);
    botones.push_back(b);
  }
}

void TFrame_Listas::EvClickPopupMenu(TvclObject* sender) {
  auto* b = dynamic_cast<TButtonGlobs*>(sender);
  if (!b || !panel) return;
  TFrameListasDatos& d = panel->datos;
  if (d.visor && Escritorio_Visor(d.visor)->datos) {
    const int f = d.GetSelItem();
    // The selected row becomes the document's selected element before the command runs; with no
    // valid row the selection is cleared.
    Escritorio_Visor(d.visor)->datos->SetElemSelect(d.filas.Existe(f) ? &d.filas[f] : nullptr);
  }
  panel->Ejecuta_Comanda_Lista(b->comanda, nullptr, true);
}

void TFrame_Listas::Actu_Paneles_Nocturno() {
  const TColorIG fondo = SkinVarnoxis.Background;
  const wxColour c(fondo.Rojo(), fondo.Verde(), fondo.Azul());
  // PanelBots1 needs no colour of its own, since Coloca stretches PanelBots2 over all of it. The
  // Refresh is needed because setting a background colour does not repaint the window.
  for (wxWindow* w : std::initializer_list<wxWindow*>{PanelSup, PanelBots2, StatusBarListas})
    if (w) {
      w->SetBackgroundColour(c);
      w->Refresh();
    }
}

void TFrame_Listas::Actu_Scroll() {
  if (!ScrollBarVert || !tabla || !panel) return;
  TPropertyTable2D_QRB& t = panel->datos.tabla;
  const int h = tabla->GetClientSize().y - t.altura_header;
  // Whole rows only: a table 534 high with a header of 24 and rows of 20 shows 510 / 20 = 25. At
  // least one row counts as visible, and a zero row height is never divided by.
  const int visibles = t.altura_fila > 0 ? std::max(1, h / t.altura_fila) : 1;
  const bool hace_falta = t.NumFilas() > visibles;
  // Everything fits: the list starts at its first row again.
  if (!hace_falta) t.primera = 0;
  // With 100 rows and 25 visible the first row stays between 0 and 75, so rows removed from the
  // list cannot leave the view past its end.
  t.primera = std::max(0, std::min(t.primera, t.NumFilas() - visibles));
  // An unchanged bar is not set again: setting it queues a resize and a repaint.
  const int salto = std::max(1, visibles - 1);
  // A page step is one row less than the view, so one row stays in sight as a reference.
  if (hace_falta && (ScrollBarVert->GetThumbPosition() != t.primera || ScrollBarVert->GetThumbSize() != visibles ||
                     ScrollBarVert->GetRange() != t.NumFilas() || ScrollBarVert->GetPageSize() != salto))
    ScrollBarVert->SetScrollbar(t.primera, visibles, t.NumFilas(), salto);
  if (ScrollBarVert->IsShown() != hace_falta) {
    ScrollBarVert->Show(hace_falta);
    Coloca();
  }
  if (!ScrollBarHorz) return;
  // Sideways: the columns past the right edge are reached by the bar under the table.
  const int ancho = tabla->GetClientSize().x - 2 * TPropertyTable2D_QRB::kMarcoArea;
  const int contenido = t.AnchoContenido();
  const bool lateral = ancho > 0 && contenido > ancho;
  // Columns spanning 900 in a view of 600 allow offsets from 0 to 300; when they fit, the offset
  // returns to 0.
  t.scroll_x = lateral ? std::max(0, std::min(t.scroll_x, contenido - ancho)) : 0;
  const int paso = std::max(1, ancho * 9 / 10);
  if (lateral && (ScrollBarHorz->GetThumbPosition() != t.scroll_x || ScrollBarHorz->GetThumbSize() != ancho ||
                  ScrollBarHorz->GetRange() != contenido || ScrollBarHorz->GetPageSize() != paso))
    ScrollBarHorz->SetScrollbar(t.scroll_x, ancho, contenido, paso);
  // Showing or hiding this bar changes the table's height, so the whole calculation is repeated:
  // rows that fitted may now need the vertical bar, which in turn narrows the table.
  if (ScrollBarHorz->IsShown() != lateral) {
    ScrollBarHorz->Show(lateral);
    Coloca();
    // The rows' room changed with the bar.
    Actu_Scroll();
  }
}
