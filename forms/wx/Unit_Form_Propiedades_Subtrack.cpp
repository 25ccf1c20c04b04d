#include "forms/wx/Unit_Form_Propiedades_Subtrack.h"

#include <memory>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/wx/Unit_Frame_Lista_Propiedades.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "forms/wx/wx_vcl_StringGrid.h"

namespace {
const TEnumCampo kNombreTrack = 133;
// The number of points, then times, distances, heights and speeds; then the mode's own.
const TEnumCampo kComunes[] = {116, 109, 108, 104, 105, 200, 123, 201, 202, 203, 110, 111,
                               107, 112, 153, 119, 121, 122, 124, 186, 125, 126, 127};
const TEnumCampo kAire[] = {209, 208};
const TEnumCampo kTierra[] = {214, 158, 159, 213, 164};
}  // namespace

void Campos_Propiedades_Subtrack(TCampos& campos, int tracks) {
  campos.Vacia();
  if (tracks > 1) campos.Anyade(kNombreTrack);
  for (TEnumCampo c : kComunes) campos.Anyade(c);
  if (Modo_Uso_Aire())
    for (TEnumCampo c : kAire) campos.Anyade(c);
  else
    for (TEnumCampo c : kTierra) campos.Anyade(c);
}

TForm_Propiedades_Subtrack::TForm_Propiedades_Subtrack() : TForm(nullptr), propios(0, 10, true) {
  Create_wx();
  if (!PanelLista) return;
  lista = new TFrame_Lista_Propiedades(PanelLista);
  lista->SetSize(PanelLista->GetClientSize());
  PanelLista->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    if (lista) lista->SetSize(PanelLista->GetClientSize());
  });
}

TForm_Propiedades_Subtrack::~TForm_Propiedades_Subtrack() = default;

void TForm_Propiedades_Subtrack::DeclareControls() {
  PanelLista = Control<TPanel>("PanelLista");
  LabelVacio = Control<TLabel>("LabelVacio");
  ButtonWeb = Control<TButton>("ButtonWeb");
  DECLARA_EVENTO_VCL(TForm_Propiedades_Subtrack, ButtonWebClick);
}

void TForm_Propiedades_Subtrack::Muestra(VectorP<TVolGPS>& tracks) {
  mostrados = &tracks;
  Campos_Propiedades_Subtrack(campos, tracks.Numero());
  const bool vacio = tracks.Numero() == 0;
  if (LabelVacio) {
    LabelVacio->SetLabel(wxString::FromUTF8(Texto_Idioma("Vuelos", 351, "No track has a marked stretch.").c_str()));
    LabelVacio->Show(vacio);
  }
  if (ButtonWeb) ButtonWeb->Enable(!vacio);
  if (!lista) return;
  lista->Show(!vacio);
  lista->Set_Datos(tracks, campos, 0);
  lista->Activa();
}

DString TForm_Propiedades_Subtrack::Texto() const {
  DString t;
  if (!mostrados || !mostrados->Numero() || !lista || !lista->StringGridProps) {
    if (LabelVacio) t = LabelVacio->GetLabel().utf8_str().data();
    return t;
  }
  TStringGrid* g = lista->StringGridProps;
  if (g->FixedRows()) {
    for (int c = 0; c < g->GetNumberCols(); c++) {
      t += "\t";
      t += g->GetColLabelValue(c).utf8_str().data();
    }
    t += "\n";
  }
  for (int r = 0; r < g->GetNumberRows(); r++) {
    if (g->FixedCols()) t += g->GetRowLabelValue(r).utf8_str().data();
    for (int c = 0; c < g->GetNumberCols(); c++) {
      t += "\t";
      t += g->GetCellValue(r, c).utf8_str().data();
    }
    t += "\n";
  }
  return t;
}

void TForm_Propiedades_Subtrack::ButtonWebClick(TvclObject*) {
  if (!lista || !mostrados || !mostrados->Numero()) return;
  TStringNomFitx fichero;
  if (!Get_Nombre_Archivo(TA_HTML, fichero, GNA_GUARDAR, Texto_Idioma("Menu", 51, "Save as a web page").c_str()))
    return;
  lista->Guarda_WEB(fichero, false);
}

void TForm_Propiedades_Subtrack::Activa(TVisor_Varnoxis& visor) {
  // The grid lets go of the old stretches before they go.
  VectorP<TVolGPS> vacios(0, 1, false);
  Muestra(vacios);
  propios.Vacia();
  TVisor_Escritorio& v = *Escritorio_Visor(&visor);
  TDatos_Varnoxis* datos = v.datos;
  for (int i = 0; datos && !v.intervalo_subtrack.Es_NULL() && i < datos->vuelos.Numero(); i++) {
    TVolGPS* t = datos->vuelos.Vuelo(i);
    if (!t) continue;
    std::unique_ptr<TVolGPS> sub(new TVolGPS(nullptr));
    if (t->Crea_Subvuelo(*sub, v.intervalo_subtrack) && sub->NumeroPuntos() > 0) {
      sub->Recalculate(true, false);
      propios.Anyade(*sub.release());
    }
  }
  Muestra(propios);
  if (!IsShown()) Show();
  Raise();
}

void TForm_Propiedades_Subtrack::Ejecuta(VectorP<TVolGPS>& tracks) {
  Muestra(tracks);
  ModalResult = 0;
  ShowModal();
  // The caller's tracks may go once the window is closed.
  Muestra(propios);
}

TForm_Propiedades_Subtrack& Form_Propiedades_Subtrack() {
  static TForm_Propiedades_Subtrack* f = new TForm_Propiedades_Subtrack;
  return *f;
}

void Activa_Form_Propiedades_Subtrack(TVisor_Varnoxis& visor) { Form_Propiedades_Subtrack().Activa(visor); }

void Ejecuta_Form_Propiedades_Subtrack(VectorP<TVolGPS>& tracks) { Form_Propiedades_Subtrack().Ejecuta(tracks); }
