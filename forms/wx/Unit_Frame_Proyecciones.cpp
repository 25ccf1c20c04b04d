#include "forms/wx/Unit_Frame_Proyecciones.h"

#include <cctype>
#include <cstdlib>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Importar_Unidades_Offsets.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

bool Es_UTM(EProyeccion k) { return k == PROY_UTM || k == PROY_DEFAULT; }

// "31", "31T", "31 T", "12.9" (12): the zone as a number truncated toward zero, with an
// optional band letter; false when there is no number or a letter that is no band.
bool Lee_Zona_Proyecciones(const DString& texto, int& numero, char& letra) {
  const char* s = texto.c_str();
  while (*s == ' ') s++;
  char* fin = nullptr;
  const double n = std::strtod(s, &fin);
  if (fin == s || n != n || n < -1e6 || n > 1e6) return false;
  while (*fin == ' ') fin++;
  letra = 0;
  if (*fin) {
    letra = (char)std::toupper((unsigned char)*fin++);
    if (letra < 'C' || letra > 'X' || letra == 'I' || letra == 'O' || *fin) return false;
  }
  numero = (int)n;
  return true;
}

}  // namespace

TFrame_Proyecciones::TFrame_Proyecciones(TControl* padre) : TFrame(padre) { scale = 0; }

void TFrame_Proyecciones::DeclareControls() {
  ComboBoxProyecciones = Control<TComboBox>("ComboBoxProyecciones");
  ComboBoxDatums = Control<TComboBox>("ComboBoxDatums");
  EditZona = Control<TEdit>("EditZona");
  LabelProyeccion = Control<TLabel>("LabelProyeccion");
  LabelDatum = Control<TLabel>("LabelDatum");
  LabelZona = Control<TLabel>("LabelZona");
  PanelDatum = Control<TPanel>("PanelDatum");
  BotUnidades = Control<TButton>("BotUnidades");
  DECLARA_EVENTO_VCL(TFrame_Proyecciones, ComboBoxProyeccionesChange);
  DECLARA_EVENTO_VCL(TFrame_Proyecciones, ComboBoxDatumsChange);
  DECLARA_EVENTO_VCL(TFrame_Proyecciones, BotUnidadesClick);
}

void TFrame_Proyecciones::Init(TProyeccion& p, int datum, bool ofrecer) {
  proyeccion = &p;
  if (BotUnidades) {
    BotUnidades->Caption = Texto_Idioma("Mapas", 90, "Units and offsets");
    BotUnidades->Visible = ofrecer;
  }
  if (p.Es_NULL()) {
    DString texto(Config.Default_Projection.c_str()), error;
    if (texto.strlen() == 0 || !p.Lee_IMP(texto, error)) p.Set_Proyeccion(PROY_DEFAULT);
  }
  if (ComboBoxProyecciones) {
    ComboBoxProyecciones->Vacia_Lista();
    const int n = ListaProyecciones ? ListaProyecciones->Numero() : 0;
    for (int i = 0; i < n; i++) ComboBoxProyecciones->Anyade_Texto(ListaProyecciones->NomProyeccion(i).c_str());
    const int actual = n > 0 ? ListaProyecciones->PosVec_EProyeccion(p.Get_Proyeccion()) : -1;
    ComboBoxProyecciones->Selecciona(actual >= 0 && actual < n ? actual : -1);
  }
  if (ComboBoxDatums) {
    ComboBoxDatums->Vacia_Lista();
    for (int i = 0; i < Datums.Numero(); i++) ComboBoxDatums->Anyade_Texto(Datums[i].nombre.c_str());
    const int d = Datums.Resuelve(datum);
    ComboBoxDatums->Selecciona(d >= 0 && d < Datums.Numero() ? d : -1);
  }
  if (EditZona) {
    const TZona z = p.Get_Zona_UTM();
    EditZona->ChangeValue(Es_UTM(p.Get_Proyeccion()) && z.numero > 0 ? wxString::FromUTF8(z.Str().c_str()) : wxString());
    EditZona->Enable(Es_UTM(p.Get_Proyeccion()));
  }
  Actu_BotonUnits();
}

void TFrame_Proyecciones::Actu_BotonUnits() {
  if (BotUnidades && proyeccion) BotUnidades->Enabled = proyeccion->Get_Proyeccion() != PROY_LATLON;
}

void TFrame_Proyecciones::BotUnidadesClick(TvclObject*) {
  if (!proyeccion) return;
  TForm_Importar_Unidades_Offsets d(this);
  d.Ejecuta(*proyeccion);
}

bool TFrame_Proyecciones::Lee(int& datum) {
  if (!proyeccion) return false;
  DString error("");
  const int n = ListaProyecciones ? ListaProyecciones->Numero() : 0;
  const int sel = ComboBoxProyecciones ? ComboBoxProyecciones->Indice_Seleccionado() : -1;
  const int dsel = ComboBoxDatums ? ComboBoxDatums->Indice_Seleccionado() : -1;
  TZona zona;
  bool con_zona = false;
  if (sel < 0 || sel >= n) {
    error = "Choose a projection";
  } else if (dsel < 0 || dsel >= Datums.Numero()) {
    error = "Choose a datum";
  } else {
    const EProyeccion k = ListaProyecciones->GetEProyeccion(sel);
    const DString texto_zona(EditZona ? EditZona->GetValue().utf8_str().data() : "");
    if (Es_UTM(k) && texto_zona.strlen() > 0) {
      int numero = 0;
      char letra = 0;
      if (!Lee_Zona_Proyecciones(texto_zona, numero, letra) || numero < 1 || numero > 60) {
        error = "Wrong value for ";
        DString nombre(LabelZona ? DString(LabelZona->Caption) : DString("Zone"));
        for (const char* c = nombre.c_str(); *c; c++)
          if (*c != '&') error << *c;
      } else {
        zona.numero = (int8_t)numero;
        zona.letra = letra ? letra : 'T';
        con_zona = true;
      }
    }
  }
  if (error.strlen() > 0) {
    Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16);
    return false;
  }
  const EProyeccion k = ListaProyecciones->GetEProyeccion(sel);
  if (k != proyeccion->Get_Proyeccion()) proyeccion->Set_Proyeccion(k);
  if (con_zona) {
    proyeccion->Set_Zona_UTM(zona);
    Ajuste_Set_Int("Coordenadas", "Default_UTM_Zone", zona.numero);
  }
  datum = dsel;
  DString imp;
  proyeccion->Guarda_IMP(imp);
  Config.Default_Projection = imp.c_str();
  return true;
}

void TFrame_Proyecciones::Set_Vertical(bool vertical) {
  if (!PanelDatum) return;
  PanelDatum->Top = vertical ? 56 : 0;
  PanelDatum->Left = vertical ? 0 : 260;
}

void TFrame_Proyecciones::ComboBoxProyeccionesChange(TvclObject*) {
  const int n = ListaProyecciones ? ListaProyecciones->Numero() : 0;
  const int sel = ComboBoxProyecciones ? ComboBoxProyecciones->Indice_Seleccionado() : -1;
  if (sel < 0 || sel >= n) return;
  const EProyeccion k = ListaProyecciones->GetEProyeccion(sel);
  if (EditZona) EditZona->Enable(Es_UTM(k));
  if (BotUnidades) BotUnidades->Enabled = k != PROY_LATLON;
  const int preferido = (*ListaProyecciones)[sel].datum_preferido;
  if (preferido >= 0 && preferido < Datums.Numero() && ComboBoxDatums) ComboBoxDatums->Selecciona(preferido);
}
