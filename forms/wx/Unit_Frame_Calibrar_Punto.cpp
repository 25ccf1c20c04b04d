#include "forms/wx/Unit_Frame_Calibrar_Punto.h"

#include <cstdio>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "MotorVarno/vista/idc_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Seleccion_Baliza.h"
#include "forms/wx/Unit_Frame_Calibrar_Inferior.h"
#include "forms/wx/Unit_Frame_Coordenadas.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

wxString Un_Decimal(double v) {
  char t[48];
  std::snprintf(t, sizeof t, "%.1f", v);
  return t;
}

// An empty field gives -1: the point is then unplaced on that axis.
bool Lee_Campo(TEdit* e, float& v) {
  const std::string s = e ? std::string(e->GetValue().utf8_str().data()) : std::string();
  if (s.find_first_not_of(' ') == std::string::npos) {
    v = -1;
    return false;
  }
  v = (float)std::strtod(s.c_str(), nullptr);
  return true;
}

}  // namespace

TFrame_Calibrar_Punto::TFrame_Calibrar_Punto(TControl* padre) : TFrame(padre) {
  scale = 0;
  Create_wx(padre);
}

void TFrame_Calibrar_Punto::DeclareControls() {
  EditX = Control<TEdit>("EditX");
  EditY = Control<TEdit>("EditY");
  BotUsarWaypoint = Control<TButton>("BotUsarWaypoint");
  BotVerPunto = Control<TButton>("BotVerPunto");
  BotEliminarPunto = Control<TButton>("BotEliminarPunto");
  LabelCoordBitmap = Control<TLabel>("LabelCoordBitmap");
  PanelCoordenadas = Control<TPanel>("PanelCoordenadas");
  PanelBotones = Control<TPanel>("PanelBotones");
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Punto, BotUsarWaypointClick);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Punto, BotVerPuntoClick);
  DECLARA_EVENTO_VCL(TFrame_Calibrar_Punto, BotEliminarPuntoClick);
  TControl* padre = nullptr;
  int indice = -1;
  BuscaDatosFrame("Frame_Coordenadas", padre, indice);
  if (indice < 0) return;
  Frame_Coordenadas = new TFrame_Coordenadas(padre);
  Frame_Coordenadas->Create_wx(padre);
  Frame_Coordenadas->InitWithData(*this, indice);
}

void TFrame_Calibrar_Punto::Activa(TPuntoUnion* p, TMapa* m, TVisor_Varnoxis* v, TCFrame_Calibrar_Inferior* c,
                                   TDatosCalibraDefecto* d) {
  punto = p;
  mapa = m;
  visor = v;
  panel = c;
  defecto = d;
  Actu_XY();
  Actu_Coords();
  if (BotUsarWaypoint) BotUsarWaypoint->Caption = Texto_Idioma("Mapas", 5);
  if (BotVerPunto) BotVerPunto->Caption = Texto_Idioma("Mapas", 4);
  if (BotEliminarPunto) BotEliminarPunto->Caption = Texto_Idioma("Mapas", 46);
  if (LabelCoordBitmap) LabelCoordBitmap->Caption = Texto_Idioma("Mapas", 177);
}

void TFrame_Calibrar_Punto::Actu_XY() {
  if (!punto || !EditX || !EditY) return;
  if (punto->x > -1.0f) {
    EditX->ChangeValue(Un_Decimal(punto->x));
    EditY->ChangeValue(Un_Decimal(punto->y));
  } else {
    EditX->ChangeValue(wxString());
    EditY->ChangeValue(wxString());
  }
}

bool TFrame_Calibrar_Punto::Lee_XY() {
  if (!punto) return false;
  const bool x = Lee_Campo(EditX, punto->x);
  const bool y = Lee_Campo(EditY, punto->y);
  return x && y;
}

void TFrame_Calibrar_Punto::Actu_Coords() {
  if (!punto || !mapa || !Frame_Coordenadas || !defecto) return;
  TPuntoCoordE copia = punto->coordenadas;
  EModoFrameCoords modo = 1;
  if (!copia.Rellenado() && punto->proyectado.x >= 0) {
    copia.Set_xy(punto->proyectado);
    copia.Set_Tipo_Coords(mapa->Proyeccion.Get_Proyeccion(), false, mapa->Datum);
    modo = 3;
  }
  TZona zona;
  zona.numero = (int8_t)defecto->zona_numero;
  zona.letra = defecto->zona_letra;
  Frame_Coordenadas->Activa(copia, defecto->sistema, false, mapa->Datum, modo, &zona, defecto->hemisferio_lat,
                            defecto->hemisferio_lon);
  mostrado_x = Frame_Coordenadas->EditX ? Frame_Coordenadas->EditX->GetValue() : wxString();
  mostrado_y = Frame_Coordenadas->EditY ? Frame_Coordenadas->EditY->GetValue() : wxString();
}

bool TFrame_Calibrar_Punto::Lee(bool mensajes) {
  if (!punto) return false;
  const bool xy = Lee_XY();
  TPuntoCoordE copia = punto->coordenadas;
  const bool coords = Frame_Coordenadas && Frame_Coordenadas->LeeE(copia, mensajes);
  if (coords) {
    punto->coordenadas = copia;
    const bool cambiado = (Frame_Coordenadas->EditX && Frame_Coordenadas->EditX->GetValue() != mostrado_x) ||
                          (Frame_Coordenadas->EditY && Frame_Coordenadas->EditY->GetValue() != mostrado_y);
    if (cambiado) coords_usuario = true;
  }
  punto->activo = xy && coords ? 1 : 0;
  if (defecto && Frame_Coordenadas) {
    defecto->sistema = Frame_Coordenadas->GetSistemaActual();
    if ((defecto->sistema == PROY_UTM || defecto->sistema == PROY_DEFAULT) && xy && coords) {
      // The zone typed becomes the one the next points show.
      if (punto->coordenadas.tipo != 0) punto->coordenadas.Set_Tipo_Coords(0, true, mapa ? mapa->Datum : -1);
      defecto->zona_numero = (uint8_t)punto->coordenadas.zona.numero;
      defecto->zona_letra = punto->coordenadas.zona.letra;
    }
  }
  return xy && coords;
}

bool TFrame_Calibrar_Punto::Click_Punto(double x, double y, const TPuntoCoordE* coords) {
  if (!punto || x < 0 || y < 0) return false;
  if (punto->x > -0.5f && punto->y > -0.5f) {
    std::string pregunta(Texto_Idioma("Mapas", 47).c_str());
    const size_t s = pregunta.find("%d");
    const std::string n = std::to_string(Num_Punto_Frame());
    if (s != std::string::npos)
      pregunta.replace(s, 2, n);
    else
      pregunta += " " + n;
    if (Application_MessageBox(pregunta.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 4) != 6) return false;
  }
  punto->x = (float)x;
  punto->y = (float)y;
  Actu_XY();
  // Typed coordinates are never replaced by a pick.
  const bool tecleadas = Frame_Coordenadas &&
                        ((Frame_Coordenadas->EditX && Frame_Coordenadas->EditX->GetValue() != mostrado_x) ||
                         (Frame_Coordenadas->EditY && Frame_Coordenadas->EditY->GetValue() != mostrado_y));
  if (!coords || punto->activo || coords_usuario || tecleadas) return true;
  TPuntoCoordE c = *coords;
  if (mapa) c.Convierte_Datum(-1, mapa->Datum);
  punto->coordenadas = c;
  Actu_Coords();
  if (panel) {
    panel->Lee_Pagina(true);
    panel->Actu_Botones();
  }
  return true;
}

int TFrame_Calibrar_Punto::Num_Punto_Frame() const {
  if (!mapa || !punto) return -1;
  for (int i = 0; i < mapa->Puntos.Numero(); i++)
    if (mapa->Puntos.Existe(i) && &mapa->Puntos[i] == punto) return i + 1;
  return -1;
}

void TFrame_Calibrar_Punto::BotUsarWaypointClick(TvclObject*) {
  if (!punto || !mapa || !visor || !Comun_Visor(visor)->datos) return;
  TBalizas* fichero = Comun_Visor(visor)->datos->balizas.BalizasUserC();
  if (!fichero) return;
  VectorP<TBaliza> elegidas(0, 4, false);
  if (!Form_Seleccion_Baliza().Ejecuta(elegidas, *fichero, false) || elegidas.Numero() == 0) return;
  TPuntoCoordE c(elegidas[0].posicion);
  c.Convierte_Datum(-1, mapa->Datum);
  punto->coordenadas = c;
  coords_usuario = true;
  Actu_Coords();
  if (panel) {
    panel->Lee_Pagina(true);
    panel->Actu_Botones();
  }
}

void TFrame_Calibrar_Punto::BotVerPuntoClick(TvclObject*) {
  if (!mapa || !visor || !Comun_Visor(visor)->vista || !Lee_XY()) return;
  vector2D ventana(0, 0);
  if (!mapa->CVar_BMP_a_WIN(*Comun_Visor(visor)->vista, vector2D(punto->x, punto->y), ventana)) return;
  Comun_Visor(visor)->vista->RepintarBase = true;
  Comun_Visor(visor)->vista->Panning_a_Punt_Central(TPointIG((int)ventana.x, (int)ventana.y));
  Comun_Visor(visor)->Invalidate(&InvTodo);
}

void TFrame_Calibrar_Punto::BotEliminarPuntoClick(TvclObject*) {
  auto* f = panel ? dynamic_cast<TFrame_Calibrar_Inferior*>(panel->Frame()) : nullptr;
  if (f) f->PostExecuteF(EventoVCL(&TFrame_Calibrar_Inferior::EliminaPunto_Diferido));
}

void TFrame_Calibrar_Punto::Set_Vertical(bool vertical) {
  // The first group stays; the other two go below it in a tall panel.
  if (PanelCoordenadas) {
    PanelCoordenadas->Top = vertical ? 120 : 0;
    PanelCoordenadas->Left = vertical ? 0 : 201;
  }
  if (PanelBotones) {
    PanelBotones->Top = vertical ? 240 : 0;
    PanelBotones->Left = vertical ? 0 : 560;
  }
}
