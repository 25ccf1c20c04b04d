#include "forms/wx/Unit_Form_Proyectar_Waypoint.h"

#include <cmath>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/geodesica.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/vista/idc_gps.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
TForm_Proyectar_Waypoint* proyectar_instancia = nullptr;

// The text before "|" (the short form follows it).
DString Texto_Largo(const char* seccion, int n, const char* defecto) {
  DString t = Texto_Idioma(seccion, n, defecto);
  std::string s = t.c_str();
  const size_t barra = s.find('|');
  if (barra != std::string::npos) s.resize(barra);
  return DString(s.c_str());
}

// An empty box reads as 0.
bool Numero_o_Vacio(TEdit* e, double& x) {
  x = 0;
  if (!e) return true;
  DString t = e->Text;
  std::string s = t.c_str();
  if (s.find_first_not_of(" \t") == std::string::npos) return true;
  return Numero_Edit(e, x);
}
}  // namespace

TForm_Proyectar_Waypoint::TForm_Proyectar_Waypoint() : TForm(nullptr) { Create_wx(); }

TForm_Proyectar_Waypoint::~TForm_Proyectar_Waypoint() {
  if (proyectar_instancia == this) proyectar_instancia = nullptr;
}

void TForm_Proyectar_Waypoint::DeclareControls() {
  EditRumbo = Control<TEdit>("EditRumbo");
  EditDistancia = Control<TEdit>("EditDistancia");
  EditNombre = Control<TEdit>("EditNombre");
  LabelUnitDist = Control<TLabel>("LabelUnitDist");
  BotOk = Control<TButton>("BotOk");
  BotCancel = Control<TButton>("BotCancel");
  DECLARA_EVENTO_VCL(TForm_Proyectar_Waypoint, EditDistanciaChange);
  DECLARA_EVENTO_VCL(TForm_Proyectar_Waypoint, BotOkClick);
  DECLARA_EVENTO_VCL(TForm_Proyectar_Waypoint, BotCancelClick);
}

void TForm_Proyectar_Waypoint::Proyecta(const TPuntoCoord& origen, double rumbo, double distancia,
                                        TPuntoCoord& destino) {
  static const TGeodesica wgs84(6378137.0, 1 / 298.257223563);
  double lat = 0, lon = 0;
  wgs84.Directa(origen.Lat(), origen.Lon(), rumbo, distancia, lat, lon);
  destino = origen;
  destino.lat = TPuntoCoord::Codifica(lat);
  destino.lon = TPuntoCoord::Codifica(lon);
}

void TForm_Proyectar_Waypoint::Inicia(TBaliza& w, TBalizas& f, TVisor_Varnoxis* v) {
  plantilla.reset(new TBaliza(nullptr));
  plantilla->Importa_Props(w);
  destino = &f;
  visor = v;
  anyadida = nullptr;
  error = "";
  punto_origen = w.posicion;
  punto_proyectado = w.posicion;
  if (EditRumbo) EditRumbo->Text = "";
  if (EditDistancia) EditDistancia->Text = "";
  if (EditNombre) {
    DString n = w.Nombre();
    n += " 2";
    EditNombre->Text = n;
  }
  SetTitle(wxString::FromUTF8(Texto_Idioma("Balizas", 46, "New waypoint by bearing and distance").c_str()));
  if (BotOk) BotOk->Caption = Texto_Idioma("Windows", 0, "&OK");
  if (BotCancel) BotCancel->Caption = Texto_Idioma("Windows", 1, "&Cancel");
  if (TLabel* l = Control<TLabel>("Label3")) l->Caption = "";
  if (TLabel* l = Control<TLabel>("LabelDistancia")) l->Caption = Texto_Largo("DirizAVE", 7, "Length");
  if (TLabel* l = Control<TLabel>("LabelRumbo")) l->Caption = Texto_Largo("DirizAVE", 103, "Bearing");
  if (TLabel* l = Control<TLabel>("LabelGrados")) l->Caption = Texto_Idioma("DirizAVE", 97, "\xC2\xBA");
  // The distance is typed in the user's short-distance unit.
  if (LabelUnitDist) LabelUnitDist->Caption = Unidades.Nombre_Unidad_Mag(MAG_DISTANCIA_CORTA).c_str();
  Show();
  Raise();
  Repinta();
}

bool TForm_Proyectar_Waypoint::Lee_Edits() {
  double rumbo = 0, distancia = 0;
  if (!Numero_o_Vacio(EditRumbo, rumbo) || !Numero_o_Vacio(EditDistancia, distancia)) return false;
  distancia = Unidades.Convierte_a_Metrico(distancia, MAG_DISTANCIA_CORTA, -1);
  if (!(distancia >= 0) || distancia > 1e7) return false;
  if (!punto_origen.Rellenado()) return false;
  Proyecta(punto_origen, rumbo, distancia, punto_proyectado);
  return true;
}

void TForm_Proyectar_Waypoint::Repinta() {
  if (visor) Escritorio_Visor(visor)->Invalidate();
}

void TForm_Proyectar_Waypoint::Pinta_Proy() {
  if (!IsShown() || !visor || !Escritorio_Visor(visor)->vista || !punto_origen.Rellenado()) return;
  IDC_Varnoxis& v = *Escritorio_Visor(visor)->vista;
  TPointIG a, b;
  if (!v.cvar(punto_origen, a) || !v.cvar(punto_proyectado, b)) return;
  v.SetBrush(TColorIG(0u));
  v.SetPen(TColorIG(0u), 2, 0);
  v.Flecha(a, b, 10, 20, true, 0, -1, 0.25f);
}

void TForm_Proyectar_Waypoint::EditDistanciaChange(TvclObject*) {
  Lee_Edits();
  Repinta();
}

void TForm_Proyectar_Waypoint::BotOkClick(TvclObject*) {
  error = "";
  anyadida = nullptr;
  if (!Lee_Edits()) {
    // A box that does not read would project somewhere the user did not ask: correct it first.
    error = "Wrong bearing or distance";
    double x = 0;
    TEdit* mal = !Numero_o_Vacio(EditRumbo, x) ? EditRumbo : EditDistancia;
    if (mal) mal->SetFocus();
    return;
  }
  // The file may have been closed while the dialog stood open.
  const bool vivo = destino && plantilla && (!visor || Escritorio_Visor(visor)->Verifica_Objeto(destino));
  if (vivo) {
    TBaliza* nueva = new TBaliza(destino);
    nueva->Importa_Props(*plantilla);
    nueva->posicion = punto_proyectado;
    DString nombre = EditNombre ? DString(EditNombre->Text) : DString();
    if (nombre.strlen())
      nueva->SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
    else
      destino->Set_Nombre_porDefecto(*nueva, nullptr);
    destino->Anyade(*nueva, -1, true);
    anyadida = nueva;
    if (visor && Escritorio_Visor(visor)->datos) {
      Escritorio_Visor(visor)->datos->Undo().Empila(*nueva, UNDO_ELEM_ANYADIDO, false);
      Escritorio_Visor(visor)->Modificado_Objetos(false, nullptr);
    }
  } else {
    error = "The waypoint file is no longer open";
  }
  Hide();
  Repinta();
}

void TForm_Proyectar_Waypoint::BotCancelClick(TvclObject*) {
  Hide();
  Repinta();
}

TForm_Proyectar_Waypoint& Form_Proyectar_Waypoint() {
  if (!proyectar_instancia) proyectar_instancia = new TForm_Proyectar_Waypoint;
  return *proyectar_instancia;
}

void Pinta_Proyeccion_Visor(TVisor_Varnoxis& v) {
  if (proyectar_instancia && proyectar_instancia->Visor() == &v) proyectar_instancia->Pinta_Proy();
}
