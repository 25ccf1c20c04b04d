#include "forms/wx/Unit_Form_Dialog_Coords.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_coorde.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/routing/geocode.h"
#include "forms/wx/Unit_Frame_Coordenadas.h"
#include "forms/wx/Unit_Frame_GeoCodes.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Dialog_Coords::TForm_Dialog_Coords() {
  scale = 0;
  Create_wx();
}

void TForm_Dialog_Coords::DeclareControls() {
  LabelPunto = Control<TLabel>("LabelPunto");
  LabelPk = Control<TLabel>("LabelPk");
  EditPk = Control<TEdit>("EditPk");
  BotGeoCodeToCoords = Control<TButton>("BotGeoCodeToCoords");
  BotOk = Control<TButton>("BotOk");
  BotCancel = Control<TButton>("BotCancel");
  DECLARA_EVENTO_VCL(TForm_Dialog_Coords, FormActivate);
  DECLARA_EVENTO_VCL(TForm_Dialog_Coords, FormCreate);
  DECLARA_EVENTO_VCL(TForm_Dialog_Coords, BotOkClick);
  DECLARA_EVENTO_VCL(TForm_Dialog_Coords, BotGeoCodeToCoordsClick);
  TControl* padre = nullptr;
  int indice = -1;
  BuscaDatosFrame("Frame_Coordenadas1", padre, indice);
  if (indice < 0) return;
  Frame_Coordenadas1 = new TFrame_Coordenadas(padre);
  Frame_Coordenadas1->Create_wx(padre);
  Frame_Coordenadas1->InitWithData(*this, indice);
}

bool TForm_Dialog_Coords::Ejecuta(TPuntoCoord& p, const char* t, bool, bool, bool sel, int d, const char* titulo_pk,
                                  DString* pk) {
  titulo = t ? t : "";
  punto = &p;
  seleccionar_altura = sel;
  datum = d;
  if (BotGeoCodeToCoords) BotGeoCodeToCoords->Visible = Modo_Desarrollador();
  const bool con_pk = titulo_pk && pk;
  if (LabelPk) {
    LabelPk->Visible = con_pk;
    if (con_pk) LabelPk->Caption = titulo_pk;
  }
  if (EditPk) {
    EditPk->Visible = con_pk;
    if (con_pk) EditPk->Text = *pk;
  }
  ModalResult = 0;
  leido = false;
  bool ok = ShowModal() == 1;
  // An OK that came without the button still reads the frame, silently.
  if (ok && !leido) ok = Frame_Coordenadas1 && Frame_Coordenadas1->Lee(p, false);
  if (ok && con_pk && EditPk) *pk = DString(EditPk->Text);
  punto = nullptr;
  return ok;
}

void TForm_Dialog_Coords::Calcula_Alturas_Con(TRelieves& r) {
  if (Frame_Coordenadas1) Frame_Coordenadas1->Calcula_Alturas_Con(r);
}

void TForm_Dialog_Coords::FormActivate(TvclObject*) {
  if (LabelPunto) LabelPunto->Caption = titulo;
  // Every window has a title: the question the label asks.
  SetTitle(wxString::FromUTF8(titulo.c_str()));
  if (BotOk) BotOk->Caption = Texto_Idioma("Windows", 0, "&OK");
  if (BotCancel) BotCancel->Caption = Texto_Idioma("Windows", 1, "&Cancel");
  if (!Frame_Coordenadas1 || !punto) return;
  // The system the user last worked in.
  const EProyeccion sistema = (EProyeccion)Ajuste_Int("Coordenadas", "Sistema", 1);
  Frame_Coordenadas1->Activa(TPuntoCoordE(*punto), sistema, seleccionar_altura, datum, 0, nullptr, 0, 0);
}

void TForm_Dialog_Coords::BotOkClick(TvclObject*) {
  if (!Frame_Coordenadas1 || !punto) return;
  if (!Frame_Coordenadas1->Lee(*punto, true)) return;
  leido = true;
  ModalResult = 1;
  if (IsModal()) EndModal(1);
}

void TForm_Dialog_Coords::BotGeoCodeToCoordsClick(TvclObject*) {
  if (!punto) return;
  TGeoCode g;
  auto* panel = new TFrame_GeoCodes(nullptr);
  const bool hallada = panel->Ejecuta(datos, g);
  delete panel;
  if (!hallada) return;
  *punto = g.posicion;
  FormActivate(nullptr);
}

bool Ejecuta_TDialogUTM(TPuntoCoord& p, const char* titulo, bool a, bool b, bool sel, int datum, const char* titulo_pk,
                        DString* pk, TDatos_Varnoxis* datos) {
  auto* f = new TForm_Dialog_Coords;
  f->datos = datos;
  const bool r = f->Ejecuta(p, titulo, a, b, sel, datum, titulo_pk, pk);
  f->Destroy();
  return r;
}
