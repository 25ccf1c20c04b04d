#include "forms/wx/Unit_Frame_Coordenadas.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

wxString Numero_Coordenadas(double v, int decimales) {
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", decimales, v);
  return t;
}

bool Lee_Numero_Coordenadas(TEdit* e, double& v) {
  if (!e) return false;
  const std::string s = e->GetValue().utf8_str().data();
  const char* p = s.c_str();
  while (*p == ' ') p++;
  if (!*p) return false;
  char* fin = nullptr;
  v = std::strtod(p, &fin);
  while (fin && *fin == ' ') fin++;
  return fin && !*fin && std::isfinite(v);
}

bool Lee_Zona(TEdit* e, TZona& z) {
  if (!e) return false;
  const std::string s = e->GetValue().utf8_str().data();
  const char* p = s.c_str();
  while (*p == ' ') p++;
  char* fin = nullptr;
  const long n = std::strtol(p, &fin, 10);
  if (fin == p || n < 1 || n > 60) return false;
  while (*fin == ' ') fin++;
  char letra = *fin ? (char)std::toupper((unsigned char)*fin) : 'T';
  if (*fin && fin[1]) return false;
  if (letra < 'C' || letra > 'X' || letra == 'I' || letra == 'O') return false;
  z.numero = (int8_t)n;
  z.letra = letra;
  return true;
}

}  // namespace

TFrame_Coordenadas::TFrame_Coordenadas(TControl* padre) : TFrame(padre) { scale = 0; }

void TFrame_Coordenadas::DeclareControls() {
  ComboBoxSistema = Control<TComboBox>("ComboBoxSistema");
  EditZona = Control<TEdit>("EditZona");
  EditX = Control<TEdit>("EditX");
  EditY = Control<TEdit>("EditY");
  LabelX = Control<TLabel>("LabelX");
  LabelY = Control<TLabel>("LabelY");
  DECLARA_EVENTO_VCL(TFrame_Coordenadas, ComboBoxSistemaChange);
}

void TFrame_Coordenadas::Activa(const TPuntoCoordE& c, EProyeccion s, bool, int d, EModoFrameCoords m, TZona* z,
                                char, char) {
  punto = c;
  datum = d;
  modo = m;
  sistema = s == PROY_UTM || s == PROY_DEFAULT ? PROY_UTM : PROY_LATLON;
  zona_defecto = z ? *z : TZona();
  tipo_plano = m == 3 ? c.tipo : -1;
  Muestra();
}

void TFrame_Coordenadas::Muestra() {
  if (ComboBoxSistema) {
    ComboBoxSistema->Vacia_Lista();
    ComboBoxSistema->Anyade_Texto("UTM");
    ComboBoxSistema->Anyade_Texto("Lon/Lat");
    if (tipo_plano >= 0) ComboBoxSistema->Anyade_Texto("X/Y");
    ComboBoxSistema->Selecciona(tipo_plano >= 0 ? 2 : sistema == PROY_UTM ? 0 : 1);
  }
  wxString x, y, z;
  if (tipo_plano >= 0) {
    x = Numero_Coordenadas(punto.x(), 2);
    y = Numero_Coordenadas(punto.y(), 2);
  } else if (punto.Rellenado()) {
    if (sistema == PROY_UTM) {
      TPuntoUTM u;
      if (punto.A_UTM(u, datum)) {
        x = Numero_Coordenadas(u.x, 2);
        y = Numero_Coordenadas(u.y, 2);
        z = wxString::FromUTF8(u.zona.Str().c_str());
      }
    } else {
      TPuntoGrados g;
      if (punto.A_Grados(g, datum)) {
        x = Numero_Coordenadas(g.x, 7);
        y = Numero_Coordenadas(g.y, 7);
      }
    }
  }
  if (z.empty() && sistema == PROY_UTM && zona_defecto.numero > 0) z = wxString::FromUTF8(zona_defecto.Str().c_str());
  if (EditX) EditX->ChangeValue(x);
  if (EditY) EditY->ChangeValue(y);
  if (EditZona) {
    EditZona->ChangeValue(z);
    EditZona->Enable(tipo_plano < 0 && sistema == PROY_UTM);
  }
}

bool TFrame_Coordenadas::LeeE(TPuntoCoordE& c, bool mensajes) {
  double x = 0, y = 0;
  const char* error = nullptr;
  TPuntoCoordE leido = c;
  if (!Lee_Numero_Coordenadas(EditX, x) || !Lee_Numero_Coordenadas(EditY, y)) {
    error = "The coordinates are not numbers";
  } else if (tipo_plano >= 0 && GetSistemaActual() == (EProyeccion)tipo_plano) {
    leido.tipo = tipo_plano;
    leido.Set_xy(vector2D(x, y));
  } else if (GetSistemaActual() == PROY_UTM) {
    TZona z;
    if (!Lee_Zona(EditZona, z)) {
      error = "Wrong UTM zone";
    } else if (x < 0 || x > 1000000 || y < -10000000 || y > 10000000) {
      error = "UTM coordinates out of range";
    } else {
      TPuntoUTM u;
      u.x = x;
      u.y = y;
      u.zona = z;
      u.altura = c.altura;
      leido = u;
    }
  } else if (std::fabs(x) > 180 || std::fabs(y) > 90) {
    error = "Position out of range";
  } else {
    leido.tipo = 1;
    leido.Set_xy(vector2D(x, y));
  }
  if (error) {
    if (mensajes) Application_MessageBox(error, Texto_Idioma("DirizAVE", 1).c_str(), 16);
    return false;
  }
  c = leido;
  return true;
}

bool TFrame_Coordenadas::Lee(TPuntoCoord& p, bool mensajes) {
  TPuntoCoordE e(p);
  if (!LeeE(e, mensajes)) return false;
  const auto aux = p.dato_aux;
  p = e.coord(-1);
  p.dato_aux = aux;
  return true;
}

EProyeccion TFrame_Coordenadas::GetSistemaActual() const {
  const int i = ComboBoxSistema ? ComboBoxSistema->Indice_Seleccionado() : -1;
  if (i == 2 && tipo_plano >= 0) return (EProyeccion)tipo_plano;
  return i == 0 ? PROY_UTM : PROY_LATLON;
}

void TFrame_Coordenadas::ComboBoxSistemaChange(TvclObject*) {
  // Typed text is kept; a plane position is replaced by the system chosen.
  const EProyeccion s = GetSistemaActual();
  if (tipo_plano >= 0 && s != (EProyeccion)tipo_plano) {
    tipo_plano = -1;
    punto.Vacia();
    sistema = s;
    Muestra();
    return;
  }
  sistema = s;
  if (EditZona) EditZona->Enable(s == PROY_UTM);
}
