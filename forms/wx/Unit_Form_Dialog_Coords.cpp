#include "forms/wx/Unit_Form_Dialog_Coords.h"

#include <cmath>

#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Dialog_Coords::TForm_Dialog_Coords() {
  scale = 0;
  Create_wx();
}

void TForm_Dialog_Coords::DeclareControls() {
  EditPosicion = Control<TEdit>("EditPosicion");
  BotonOK = Control<TButton>("BotonOK");
  BotonCancel = Control<TButton>("BotonCancel");
}

bool TForm_Dialog_Coords::Ejecuta(TPuntoCoord& p, const char* titulo, bool, bool, bool, int, const char*,
                                  DString* error) {
  if (titulo) SetTitle(wxString::FromUTF8(titulo));
  DString texto;
  p.Coord_a_String(texto, false, -1);
  if (EditPosicion) EditPosicion->Text = texto;
  if (ShowModal() != 1 || !EditPosicion) return false;
  DString leido = EditPosicion->Text;
  TPuntoGrados g;
  DString e;
  if (!g.LeeEx(leido.c_str(), e) || std::fabs(g.y) > 90 || std::fabs(g.x) > 180) {
    if (error) *error = e.strlen() ? e : DString("Position out of range");
    return false;
  }
  const float altura = p.altura, aux = p.dato_aux;
  p = g;
  p.altura = altura;
  p.dato_aux = aux;
  return true;
}
