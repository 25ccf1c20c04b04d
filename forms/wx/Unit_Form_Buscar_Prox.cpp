#include "forms/wx/Unit_Form_Buscar_Prox.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/FileThumbPaintVarno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "forms/wx/Unit_Frame_PreVisualizacion.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
const int kTipoIndiceMapas = 21;  // catalogue maps: their rectangle is not handed back
}  // namespace

TForm_Buscar_Prox::TForm_Buscar_Prox() : TForm(nullptr) {
  Create_wx();
  if (!PanelPreview) return;
  preview = new TFrame_PreVisualizacion(PanelPreview, false);
  preview->SetSize(PanelPreview->GetClientSize());
  PanelPreview->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    preview->SetSize(PanelPreview->GetClientSize());
    e.Skip();
  });
  preview->Setup(false);
}

TForm_Buscar_Prox::~TForm_Buscar_Prox() {
  // The frame goes with the dialog's windows; its painter must not outlive it in use.
  if (preview) preview->pintor = nullptr;
}

void TForm_Buscar_Prox::DeclareControls() {
  ListViewObjs = Control<TListView>("ListViewObjs");
  EditSearchName = Control<TEdit>("EditSearchName");
  BotBuscarInternet = Control<TButton>("BotBuscarInternet");
  PanelPreview = Control<TPanel>("PanelPreview");
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, FormActivate);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, BotScanClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, BotOkClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, BotBuscarInternetClick);
  DECLARA_EVENTO_VCL(TForm_Buscar_Prox, ListViewObjsChange);
}

bool TForm_Buscar_Prox::Ejecuta2(TVisor_Varnoxis& v, const TPuntoCoord& p, Vector<TStringNomFitx>& ficheros,
                                 bool& internet, float r, const char* nombre, TRectCoord& rect) {
  visor = &v;
  posicion = p;
  radio = r;
  en_todo = nombre != nullptr;
  internet_pedido = false;
  // A painter of this viewer before the dialog first shows.
  if (preview && !pintor) {
    pintor = std::make_unique<TFileThumbPaintVarno>(&v);
    preview->pintor = pintor.get();
  }
  SetTitle(wxString::FromUTF8(Texto_Idioma("DirizAVE", 182, "Search").c_str()));
  if (EditSearchName) EditSearchName->Text = nombre ? nombre : "";
  Actu_Lista();
  ModalResult = 0;
  const int resultado = ShowModal();
  internet = internet_pedido;
  return resultado == 1 && GetSelected(ficheros, rect);
}

void TForm_Buscar_Prox::Actu_Lista() {
  resultados.Vacia(true);
  DString nombre = EditSearchName ? DString(EditSearchName->Text) : DString("");
  nombre.A_Mayusculas();
  const float r = en_todo || nombre.strlen() > 0 ? -1.0f : (float)(int)radio;
  if (visor && visor->datos) visor->datos->Indice().Busca_Lista_Objetos_En(posicion, nombre.c_str(), resultados, r);
  if (!ListViewObjs) return;
  ListViewObjs->DeleteAllItems();
  delete ListViewObjs->Items;
  ListViewObjs->Items = new TListView::TwxvclItemsList(ListViewObjs);
  for (int i = 0; i < resultados.Numero(); i++) {
    if (!resultados.Existe(i)) continue;
    const TItemElemRectRet& e = resultados[i];
    TListItem* it = ListViewObjs->Items->Add();
    it->Caption = e.nombre.nom_fitx_ext();
    it->SubItems.Add(e.nombre.npath());
    DString escala("");
    if (e.escala > 1e-6) escala << (int)(1.0 / e.escala + 0.5);
    it->SubItems.Add(escala);
  }
  if (ListViewObjs->GetItemCount() > 0) ListViewObjs->Select(0);
}

bool TForm_Buscar_Prox::GetSelected(Vector<TStringNomFitx>& ficheros, TRectCoord& rect) {
  if (!ListViewObjs) return false;
  const long fila = ListViewObjs->GetFirstSelected();
  // Rows keep the results' order: the list is filled in it and never sorted here.
  int n = -1;
  for (int i = 0; i < resultados.Numero(); i++)
    if (resultados.Existe(i) && ++n == fila) {
      const TItemElemRectRet& e = resultados[i];
      ficheros.Anyade(e.nombre);
      if (e.tipo != kTipoIndiceMapas && e.extremos.lleno) rect.Incrementa(e.extremos);
      return true;
    }
  return false;
}

void TForm_Buscar_Prox::Actu_Preview() {
  if (!preview || !ListViewObjs) return;
  const long fila = ListViewObjs->GetFirstSelected();
  int n = -1;
  for (int i = 0; i < resultados.Numero(); i++)
    if (resultados.Existe(i) && ++n == fila) {
      preview->ShowFile(resultados[i].nombre, resultados[i].extremos);
      return;
    }
}

void TForm_Buscar_Prox::FormActivate(TvclObject*) {
  if (ListViewObjs) ListViewObjs->SetFocus();
}

void TForm_Buscar_Prox::BotOkClick(TvclObject*) {
  ModalResult = 1;
  EndModal(1);
}

void TForm_Buscar_Prox::BotBuscarInternetClick(TvclObject*) {
  internet_pedido = true;
  ModalResult = 2;
  EndModal(2);
}
