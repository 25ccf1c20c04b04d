#include "forms/wx/Unit_Frame_Lista_Propiedades.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/script/pagina_web_tabla.h"
#include "MotorVarno/tracks/volgps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StringGrid.h"

namespace {
DString Valor(TVolGPS& t, TEnumCampo campo) {
  TValCampo v;
  t.Retorna_Val_Campo_Global1(campo, v, false, true);
  return v.texto;
}
}  // namespace

TFrame_Lista_Propiedades::TFrame_Lista_Propiedades(TControl* parent) : TFrame(nullptr) {
  scale = 0;
  Create_WX(parent ? parent->window : nullptr);
}

void TFrame_Lista_Propiedades::DeclareControls() {
  StringGridProps = Control<TStringGrid>("StringGridProps");
  DECLARA_EVENTO_VCL(TFrame_Lista_Propiedades, FrameResize);
}

void TFrame_Lista_Propiedades::Set_Datos(VectorP<TVolGPS>& t, TCampos& c, int) {
  tracks = &t;
  campos = &c;
}

void TFrame_Lista_Propiedades::Activa() {
  TStringGrid* g = StringGridProps;
  if (!g) return;
  const int n = tracks ? tracks->Numero() : 0;
  const int m = campos ? campos->Numero() : 0;
  offset = n > 1 ? 1 : 0;
  // The texts of an earlier layout go first: the fixed counts move every address.
  if (g->TablaCreada()) {
    g->ClearGrid();
    for (int c = 0; c < g->GetNumberCols(); c++) g->SetColLabelValue(c, wxEmptyString);
    for (int r = 0; r < g->GetNumberRows(); r++) g->SetRowLabelValue(r, wxEmptyString);
  }
  g->SetFixedCols(n > 0 ? 1 : 0);
  g->SetFixedRows(offset);
  // This grid counts its toolkit table, without the fixed column and row: n + 1 columns and
  // offset + m rows in all.
  g->ColCount = n + 1 - g->FixedCols();
  g->RowCount = offset + m - g->FixedRows();
  g->ColWidths[0] = 200;
  g->SetDefaultRowHeight(18);
  g->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  if (offset)
    for (int t = 1; t <= n; t++) g->Cells[t][0] = t;
  for (int i = 0; i < m; i++) Actu_Propiedad(i);
  Ajusta_Tamanyo_Tabla();
}

void TFrame_Lista_Propiedades::Actu_Propiedad(int i) {
  TStringGrid* g = StringGridProps;
  if (!g || !tracks || !campos || !campos->Existe(i)) return;
  const TEnumCampo campo = (*campos)[i].campo;
  for (int t = 0; t < tracks->Numero(); t++) {
    if (!tracks->Existe(t)) continue;
    DString nombre;
    Nombre_Campo(campo, nombre, 0);
    g->Cells[0][i + offset] = nombre;
    g->Cells[t + 1][i + offset] = Valor((*tracks)[t], campo);
  }
}

void TFrame_Lista_Propiedades::Ajusta_Tamanyo_Tabla() {
  TStringGrid* g = StringGridProps;
  if (!g || !tracks || tracks->Numero() != 1) return;
  const int ancho = g->GetClientSize().x - (int)g->ColWidths[0];
  if (ancho > 0) g->ColWidths[1] = ancho;
}

void TFrame_Lista_Propiedades::FrameResize(TvclObject*) { Ajusta_Tamanyo_Tabla(); }

bool TFrame_Lista_Propiedades::Guarda_WEB(TStringNomFitx& fichero, bool flag) {
  const int n = tracks ? tracks->Numero() : 0;
  TPaginaWEBTabla pagina("Properties", fichero, flag);
  pagina.Anyade_Header("", 100);
  for (int t = 1; t <= n; t++) {
    DString numero;
    numero << t;
    pagina.Anyade_Header(numero.c_str(), 100);
  }
  for (int i = 0; campos && i < campos->Numero(); i++) {
    if (!campos->Existe(i)) continue;
    const TEnumCampo campo = (*campos)[i].campo;
    DString nombre, fila;
    Nombre_Campo(campo, nombre, 0);
    fila << TPaginaWEBTabla::Escapa_HTML(nombre.c_str());
    for (int t = 0; t < n; t++) {
      fila << "\t";
      if (tracks->Existe(t)) fila << TPaginaWEBTabla::Escapa_HTML(Valor((*tracks)[t], campo).c_str());
    }
    pagina.Anyade_Linea_Tabla(fila);
  }
  DString error;
  if (pagina.Guarda(error)) return true;
  Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16);
  return false;
}
