#include "forms/wx/Unit_Form_Lista_Datums.h"

#include <algorithm>
#include <cstdlib>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "forms/wx/wx_vcl_StringGrid.h"

namespace {
// Developer mode: the shipped datums may change too, and saving writes the shipped file.
bool Desarrollo_Datums() { return Ajuste_Int("General", "Modo_Proto", 0) != 0; }
}  // namespace

TForm_Lista_Datums::TForm_Lista_Datums() : TForm(nullptr) { Create_wx(); }

void TForm_Lista_Datums::DeclareControls() {
  Panel1 = Control<TPanel>("Panel1");
  StringGridDatums = Control<TStringGrid>("StringGridDatums");
  BotEliminar = Control<TButton>("BotEliminar");
  BotAnyadir = Control<TButton>("BotAnyadir");
  BotSalir = Control<TButton>("BotSalir");
  DECLARA_EVENTO_VCL(TForm_Lista_Datums, FormActivate);
  DECLARA_EVENTO_VCL(TForm_Lista_Datums, FormCreate);
  DECLARA_EVENTO_VCL(TForm_Lista_Datums, StringGridDatumsSetEditText);
  DECLARA_EVENTO_VCL(TForm_Lista_Datums, BotAnyadirClick);
  DECLARA_EVENTO_VCL(TForm_Lista_Datums, BotEliminarClick);
  DECLARA_EVENTO_VCL(TForm_Lista_Datums, FormCloseQuery);
  if (StringGridDatums) StringGridDatums->Options << TStringGrid::TOptionsMng::goEditing;
  editable = true;
}

void TForm_Lista_Datums::Actu_ListBox() {
  if (!StringGridDatums) return;
  TStringGrid& g = *StringGridDatums;
  g.RowCount = Datums.Numero() + 1;
  for (int i = 0; i < Datums.Numero(); i++) {
    if (!Datums.Existe(i)) continue;
    const TDatum& d = Datums[i];
    DString t;
    g.Cells[0][i + 1] = d.nombre;
    t.Dsprintf("%.11g", d.a);
    g.Cells[1][i + 1] = t;
    t.Dsprintf("%f", d.inv_f);
    g.Cells[2][i + 1] = t;
    t.Dsprintf("%lg", d.dx);
    g.Cells[3][i + 1] = t;
    t.Dsprintf("%lg", d.dy);
    g.Cells[4][i + 1] = t;
    t.Dsprintf("%lg", d.dz);
    g.Cells[5][i + 1] = t;
    g.Cells[6][i + 1] = d.num_top;
    g.Cells[7][i + 1] = d.alias;
    g.Cells[8][i + 1] = d.nombre_ecw;
  }
}

void TForm_Lista_Datums::FormActivate(TvclObject*) {
  modificado = false;
  Caption = Texto_Idioma("Opciones", 38, "List of datums");
  if (BotAnyadir) BotAnyadir->Caption = Texto_Idioma("Opciones", 39, "&Add");
  if (BotEliminar) BotEliminar->Caption = Texto_Idioma("Opciones", 41, "&Delete");
  if (BotSalir) BotSalir->Caption = Texto_Idioma("Windows", 4, "&Cerrar");
  Actu_ListBox();
  if (StringGridDatums) {
    const char* cabeceras[] = {"Name", "Radius(a)", "1/f", "Delta X", "Delta Y", "Delta Z",
                               "# in the Orvindal", "Alternative Names", "ECW name"};
    for (int c = 0; c < 9; c++) StringGridDatums->Cells[c][0] = cabeceras[c];
    StringGridDatums->ColWidths[0] = 150;
    StringGridDatums->ColWidths[1] = 70;
    StringGridDatums->ColWidths[2] = 70;
    StringGridDatums->ColWidths[8] = 100;
  }
  if (BotAnyadir) BotAnyadir->Visible = editable;
  if (BotEliminar) BotEliminar->Visible = editable;
  if (BotSalir) ClientWidth = std::max((int)ClientWidth, BotSalir->Left + BotSalir->Width + 6);
}

void TForm_Lista_Datums::StringGridDatumsSetEditText(TvclObject*, int columna, int fila, DString texto) {
  const int n = fila - 1;
  const bool permitido = Desarrollo_Datums() ? n >= 0 && n < Datums.Numero()
                                             : n >= Datums.primer_usuario && n > 0 && n < Datums.Numero();
  if (!permitido || !Datums.Existe(n)) {
    // The stored value goes back into the cell.
    Actu_ListBox();
    return;
  }
  if (texto.strlen() == 0) return;
  TDatum& d = Datums[n];
  const double v = std::atof(texto.c_str());
  switch (columna) {
    case 0: d.nombre = texto; break;
    case 7: d.alias = texto; break;
    case 8: d.nombre_ecw = texto; break;
    case 1:
      if (v < 6000000 || v > 7000000) return;
      d.a = v;
      break;
    case 2:
      if (v < 100 || v > 500) return;
      d.inv_f = v;
      break;
    case 3: d.dx = v; break;
    case 4: d.dy = v; break;
    case 5: d.dz = v; break;
    case 6: d.num_top = (int)v; break;
    default: return;
  }
  d.Calcula();
  modificado = true;
}

void TForm_Lista_Datums::BotAnyadirClick(TvclObject*) {
  Datums.Crea_Nuevo("New Datum");
  Actu_ListBox();
  if (StringGridDatums) {
    // The layer leaves Row to the user: the cursor goes to the new last row directly.
    const int fila = Datums.Numero() - StringGridDatums->FixedRows();
    if (fila >= 0) StringGridDatums->SetGridCursor(fila, 0);
  }
}

void TForm_Lista_Datums::BotEliminarClick(TvclObject*) {
  if (!StringGridDatums) return;
  const int n = (int)StringGridDatums->Row - 1;
  if (n < 0 || n >= Datums.Numero()) return;
  if (n < Datums.primer_usuario && !Desarrollo_Datums()) return;
  Datums.Elimina(n);
  modificado = true;
  Actu_ListBox();
}

void TForm_Lista_Datums::FormCloseQuery(TvclObject*, bool& puede_cerrar) {
  puede_cerrar = true;
  if (!modificado) return;
  switch (Application_MessageBox(Texto_Idioma("Opciones", 40).c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 35)) {
    case 6:
      Datums.Guarda();
      modificado = false;
      break;
    case 7: break;
    default: puede_cerrar = false; break;
  }
}

int Ejecuta_Lista_Datums() {
  auto* f = new TForm_Lista_Datums;
  f->ModalResult = 0;
  const int r = f->ShowModal();
  delete f;
  return r;
}
