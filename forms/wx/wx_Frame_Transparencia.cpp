/*
 * Turns two sliders into the opacity of one map and the transparency of all tracks, and draws a
 * grey scale beside them. Init binds the viewer and the map and sets the sliders from the stored
 * values; from then on each slider handler writes its value back and repaints the viewer. The map
 * slider runs against the opacity, so its 0 end is a fully opaque map. Controls are tested for
 * null before use, so a layout that lacks some of them still works.
 */
#include "forms/wx/wx_Frame_Transparencia.h"

#include <algorithm>

#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
// The slider's far end leaves tracks faintly visible rather than gone altogether.
const int kMaxTransparenciaTrack = 254;
// Opacity runs from 0 to 255; this value also stands in when there is no map, which puts the
// slider at 0.
const int kOpaco = 255;
}  // namespace

TFrame_Transparencia::TFrame_Transparencia(wxWindow* padre) : TFrame(nullptr) {
  scale = 0;
  Create_WX(padre);
}

void TFrame_Transparencia::DeclareControls() {
  PanelAlpha = Control<TPanel>("PanelAlpha");
  PaintBoxGraduado = Control<TPaintBox>("PaintBoxGraduado");
  TrackBarTranspMapa = Control<TTrackBar>("TrackBarTranspMapa");
  TrackBarTranspTrack = Control<TTrackBar>("TrackBarTranspTrack");
  PanelTransVect = Control<TPanel>("PanelTransVect");
  CheckBoxMult = Control<TCheckBox>("CheckBoxMult");
  LabelMap = Control<TLabel>("LabelMap");
  LabelTrack = Control<TLabel>("LabelTrack");
  DECLARA_EVENTO_VCL(TFrame_Transparencia, TrackBarTranspMapaChange);
  DECLARA_EVENTO_VCL(TFrame_Transparencia, TrackBarTranspTrackChange);
  DECLARA_EVENTO_VCL(TFrame_Transparencia, PaintBoxGraduadoPaint);
}

void TFrame_Transparencia::Init(TVisor_Varnoxis* v, TMapa* m) {
  mapa = m;
  visor = v;
  if (TrackBarTranspMapa) {
    const int maximo = TrackBarTranspMapa->GetMax();
    const int t = mapa ? (int)mapa->Opacidad : kOpaco;
    // With a maximum of 100, an opacity of 51 gives (1 - 0.2) * 100 = 80.
    const int pos = (int)((1.0 - t / 255.0) * maximo);
    // A map in the multiply mode (257) sits past the opaque end: the slider stops at 0.
    TrackBarTranspMapa->SetValue(std::clamp(pos, TrackBarTranspMapa->GetMin(), maximo));
    TrackBarTranspMapa->Enable(true);
  }
  if (TrackBarTranspTrack)
    TrackBarTranspTrack->SetValue(
        std::clamp((int)Config.tracks.TrackTransparency2, TrackBarTranspTrack->GetMin(), TrackBarTranspTrack->GetMax()));
  if (PanelTransVect) PanelTransVect->Show(Modo_Desarrollador());
  if (LabelMap) {
    DString texto = Texto_Idioma("Mapas", 10, "Map"), sin;
    for (const char* s = texto.c_str(); *s; s++)
      if (*s != ':') sin << *s;
    LabelMap->SetLabel(wxString::FromUTF8(sin.c_str()));
  }
  if (LabelTrack) LabelTrack->SetLabel(wxString::FromUTF8(Texto_Idioma("Menu", 42, "Tracks").c_str()));
  Layout();
}

void TFrame_Transparencia::TrackBarTranspMapaChange(TvclObject*) {
  if (!mapa || !TrackBarTranspMapa) return;
  const int maximo = TrackBarTranspMapa->GetMax();
  // A maximum of 0 would make the division below meaningless.
  if (maximo <= 0) return;
  // The inverse of the formula in Init, cut to a whole number: 50 of 100 gives 127.
  mapa->Opacidad = (int)((1.0 - TrackBarTranspMapa->GetValue() / (double)maximo) * 255.0);
  mapa->RecalcTransparente();
  // The multiply mode goes on after the recomputation: it is a mode of drawing, not a level.
  if (CheckBoxMult && CheckBoxMult->GetValue()) mapa->Opacidad = kTransparenciaMultiplica;
  Repinta();
}

void TFrame_Transparencia::TrackBarTranspTrackChange(TvclObject*) {
  if (!TrackBarTranspTrack) return;
  Config.tracks.TrackTransparency2 = std::min(TrackBarTranspTrack->GetValue(), kMaxTransparenciaTrack);
  Repinta();
}

void TFrame_Transparencia::PaintBoxGraduadoPaint(TvclObject*) {
  if (!PaintBoxGraduado || !PaintBoxGraduado->Canvas.dc) return;
  IDC& dc = *PaintBoxGraduado->Canvas.dc;
  const int ancho = PaintBoxGraduado->Width(), alto = PaintBoxGraduado->Height();
  // One horizontal line per pixel row, black at the top. With a height of 256, row 128 gets grey
  // 127 and the last row 254, so pure white is not reached. A height of 0 skips the loop and with
  // it the division.
  for (int i = 0; i < alto; i++) {
    const uint32_t g = (uint32_t)(255 * i / alto) & 0xFF;
    dc.SetPen(TColorIG(g | (g << 8) | (g << 16)), 1, 0);
    dc.MoveTo(0, i);
    dc.LineTo(ancho, i);
  }
}

void TFrame_Transparencia::Repinta() {
  // Without a viewer the new values are kept and nothing is repainted.
  if (visor) Escritorio_Visor(visor)->InvalidateAll(&InvTodo);
}

void Enlaza_Frame_Transparencia() {
  Enlaza_Crea_Frame_Transparencia([](wxWindow* padre) -> TFrame_Transparencia_Base* {
    return new TFrame_Transparencia(padre);
  });
}
