#include "forms/wx/Unit_Frame_Proyecciones.h"

#include <cctype>
#include <cstdlib>

#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Importar_Unidades_Offsets.h"
#include "forms/wx/Unit_Frame_Coordenada_Angular.h"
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
  LabelProyeccion = Control<TLabel>("LabelProyeccion");
  LabelDatum = Control<TLabel>("LabelDatum");
  PanelOpcionesProys = Control<TPanel>("PanelOpcionesProys");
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
    DString texto(Config.coordenadas.Default_Projection.c_str()), error;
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
  Actu_Parametros();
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
  const int dsel = ComboBoxDatums ? ComboBoxDatums->Indice_Seleccionado() : -1;
  const int n = ListaProyecciones ? ListaProyecciones->Numero() : 0;
  const int sel = ComboBoxProyecciones ? ComboBoxProyecciones->Indice_Seleccionado() : -1;
  if (sel < 0 || sel >= n) {
    error = "Choose a projection";
  } else if (dsel < 0 || dsel >= Datums.Numero()) {
    error = "Choose a datum";
  } else {
    // A kind chosen without its change reaching the frame: its rows first.
    if (ListaProyecciones->GetEProyeccion(sel) != proyeccion->Get_Proyeccion() && Lee_Combo()) Actu_Parametros();
    Lee_Parametros(error);
  }
  if (error.strlen() > 0) {
    Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16);
    return false;
  }
  datum = dsel;
  DString imp;
  proyeccion->Guarda_IMP(imp);
  Config.coordenadas.Default_Projection = imp.c_str();
  return true;
}

bool TFrame_Proyecciones::Lee_Combo() {
  const int n = ListaProyecciones ? ListaProyecciones->Numero() : 0;
  const int sel = ComboBoxProyecciones ? ComboBoxProyecciones->Indice_Seleccionado() : -1;
  if (!proyeccion || sel < 0 || sel >= n) return false;
  return proyeccion->Set_Proyeccion(ListaProyecciones->GetEProyeccion(sel));
}

TFrame_Proyecciones::~TFrame_Proyecciones() { Borra_Paramentros(); }

void TFrame_Proyecciones::Borra_Paramentros() {
  for (int i = 0; i < parametros.Numero(); i++) {
    TParamProy& q = parametros[i];
    // The controls may have gone with the panel already (the frame being destroyed).
    if (PanelOpcionesProys && PanelOpcionesProys->window) {
      delete static_cast<TControl*>(q.control);
      delete static_cast<TControl*>(q.etiqueta);
    }
    q.control = q.etiqueta = nullptr;
  }
  parametros.Vacia();
  EditZona = nullptr;
  LabelZona = nullptr;
}

void TFrame_Proyecciones::Actu_Parametros() {
  Borra_Paramentros();
  if (!proyeccion || !PanelOpcionesProys) return;
  proyeccion->GetParams(parametros);
  PanelOpcionesProys->Visible = parametros.Numero() > 0;
  int y = 4;
  auto rect = [](TControl* c, int x, int top, int w, int h) {
    c->dfm.Left = x;
    c->dfm.Top = top;
    c->dfm.Width = w;
    c->dfm.Height = h;
  };
  auto etiqueta = [&](TParamProy& q, const char* nombre, int i) {
    auto* l = new TLabel;
    l->dfm.Name.Dsprintf("%s%d", nombre, i);
    l->dfm.Caption = q.nombre;
    rect(l, 2, y + 4, 90, 16);
    l->Parent = PanelOpcionesProys;
    q.etiqueta = static_cast<TControl*>(l);
    return l;
  };
  for (int i = 0; i < parametros.Numero(); i++) {
    TParamProy& q = parametros[i];
    switch (q.tipo) {
      case 1: {
        auto* m = new TFrame_Coordenada_Angular;
        m->Create_wx(PanelOpcionesProys);
        m->SetName(wxString::Format("FrameCoords%d", i));
        m->Left = 2;
        m->Top = y;
        m->Activa(q.es_latitud, q.p_double ? *q.p_double : 0, true, 1, q.nombre.c_str());
        q.control = static_cast<TControl*>(m);
        y += m->GetSize().y + 5;
        break;
      }
      case 2:
      case 3:
      case 5: {
        TLabel* l = etiqueta(q, q.tipo == 2 ? "LabelDouble" : "LabelInt8", i);
        auto* e = new TEdit;
        e->dfm.Name.Dsprintf("%s%d", q.tipo == 2 ? "EditDouble" : "EditInt8", i);
        rect(e, 95, y, 70, 18);
        e->Parent = PanelOpcionesProys;
        DString t;
        if (q.tipo == 2)
          t.Dsprintf("%lf", q.p_double ? *q.p_double : 0.0);
        else
          t.Dsprintf("%d", q.tipo == 3 ? (q.p_int ? (int)*q.p_int : 0) : (q.p_char ? (int)*q.p_char : 0));
        e->ChangeValue(wxString::FromUTF8(t.c_str()));
        q.control = static_cast<TControl*>(e);
        if (q.tipo != 2 && Es_UTM(proyeccion->Get_Proyeccion())) {
          EditZona = e;
          LabelZona = l;
        }
        y += 24;
        break;
      }
      case 4: {
        etiqueta(q, "LabelNS", i);
        auto* c = new TComboBox;
        c->dfm.Name.Dsprintf("ComboBoxNS%d", i);
        rect(c, 95, y, 60, 18);
        c->Parent = PanelOpcionesProys;
        c->Anyade_Texto("N");
        c->Anyade_Texto("S");
        c->Selecciona(q.p_ns && *q.p_ns ? 0 : 1);
        q.control = static_cast<TControl*>(c);
        y += 24;
        break;
      }
      default:
        break;
    }
  }
  PanelOpcionesProys->Height = y + 5;
}

bool TFrame_Proyecciones::Lee_Parametros(DString& error) {
  if (!proyeccion) return false;
  auto malo = [&error](const TParamProy& q) {
    error = "Wrong value for ";
    for (const char* c = q.nombre.c_str(); *c; c++)
      if (*c != '&') error << *c;
    return false;
  };
  for (int i = 0; i < parametros.Numero(); i++) {
    TParamProy& q = parametros[i];
    switch (q.tipo) {
      case 1: {
        // An angle that does not read stops here: storing 0 would move the projection's origin.
        auto* m = static_cast<TFrame_Coordenada_Angular*>(static_cast<TControl*>(q.control));
        double v = 0;
        if (!m || !m->Lee(v, false)) return malo(q);
        if (q.p_double) *q.p_double = v;
        break;
      }
      case 2: {
        auto* e = static_cast<TEdit*>(static_cast<TControl*>(q.control));
        if (e && q.p_double) *q.p_double = std::atof(e->GetValue().utf8_str().data());
        break;
      }
      case 3:
      case 5: {
        auto* e = static_cast<TEdit*>(static_cast<TControl*>(q.control));
        int numero = 0;
        char letra = 0;
        if (!e || !Lee_Zona_Proyecciones(DString(e->GetValue().utf8_str().data()), numero, letra)) return malo(q);
        if (q.minimo >= -9998 && q.maximo >= -9998 && (numero < q.minimo || numero > q.maximo)) return malo(q);
        if (q.tipo == 3 && q.p_int) *q.p_int = numero;
        if (q.tipo == 5 && q.p_char) *q.p_char = (char)numero;
        if (Es_UTM(proyeccion->Get_Proyeccion())) {
          Ajuste_Set_Int("Coordenadas", "Default_UTM_Zone", numero);
          if (letra) {
            TZona z = proyeccion->Get_Zona_UTM();
            z.letra = letra;
            proyeccion->Set_Zona_UTM(z);
          }
        }
        break;
      }
      case 4: {
        auto* c = static_cast<TComboBox*>(static_cast<TControl*>(q.control));
        if (c && q.p_ns) *q.p_ns = c->Indice_Seleccionado() == 0;
        break;
      }
      default:
        break;
    }
  }
  if (!proyeccion->Calculos()) {
    error = "Error in the Projection calculations.";
    return false;
  }
  return true;
}

void TFrame_Proyecciones::Set_Vertical(bool vertical) {
  if (PanelDatum) {
    PanelDatum->Top = vertical ? 56 : 0;
    PanelDatum->Left = vertical ? 0 : 260;
  }
  if (PanelOpcionesProys) {
    PanelOpcionesProys->Top = vertical ? 100 : 4;
    PanelOpcionesProys->Left = vertical ? 4 : 250;
  }
}

void TFrame_Proyecciones::ComboBoxProyeccionesChange(TvclObject*) {
  const int n = ListaProyecciones ? ListaProyecciones->Numero() : 0;
  const int sel = ComboBoxProyecciones ? ComboBoxProyecciones->Indice_Seleccionado() : -1;
  if (sel < 0 || sel >= n) return;
  Lee_Combo();
  Actu_Parametros();
  Actu_BotonUnits();
  const int preferido = (*ListaProyecciones)[sel].datum_preferido;
  if (preferido >= 0 && preferido < Datums.Numero() && ComboBoxDatums) ComboBoxDatums->Selecciona(preferido);
}
