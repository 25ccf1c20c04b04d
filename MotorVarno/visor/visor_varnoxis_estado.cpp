// The texts the main window shows outside the map: the status bar's first pane, the field
// line under the pointer, the height-exaggeration slider and the window title.
#include <cmath>
#include <cstring>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

const TComandasVarnoxis kBarraEscalaZ = 1315;
const TComandasVarnoxis kVisorCampos = 223;
const TEnumEstadoWinMapa kEstadoCalibracion_Estado = 1;
// Serves both as the starting text of a field and as the test for "no value": Obten_String_Campos
// drops a field whose text is still this one.
const char* const kSinValor = "////";

// The proportion is stored as a float and compared as a double, hence the tolerance: 1.5004 counts
// as 1.5, 1.502 does not.
bool Cerca(double a, double b) { return std::fabs(a - b) < 0.001; }

}  // namespace

void TVisor_Varnoxis::SetStatusBar1(TColorIG color, const DString& texto) { SetStatusBar1(color, texto.c_str()); }

void TVisor_Varnoxis::Calcula_Datos_Ptr_Status(const TPointIG& p) {
  pixel_status = p;
  // Off the ground (above the horizon in 3D) the previous coordinate stays.
  TPuntoCoord c;
  if (GetCoordsPantallaSuperf(p, c)) coord_status = c;
  if (!datos) return;
  // The fleet is treated differently from coord_status: off the ground it gets an empty coordinate
  // and a pixel far outside the window, so its pointer fields do not keep answering for the last
  // place.
  if (GetCoordsPantallaSuperf(p, c))
    datos->flota.Set_Punt_Mouse(c, p);
  else
    datos->flota.Set_Punt_Mouse(TPuntoCoord(), TPointIG(-100000, -100000));
}

void TVisor_Varnoxis::Obten_String_Campos(DString& texto, const TCampos& campos, int etiqueta, DString separador) {
  // The fleet's pointer fields answer for this place.
  if (datos) datos->flota.Set_Punt_Mouse(coord_status, punto_raton);
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    const TEnumCampo campo = const_cast<TCampos&>(campos)[i].campo;
    DString rotulo;
    // 2 asks for the abbreviation, 1 for the full name; any other value leaves the label empty.
    if (etiqueta == 2)
      Abreviacion_Campo(campo, rotulo);
    else if (etiqueta == 1)
      Nombre_Campo(campo, rotulo, 0);
    TValCampo v;
    // Each owner asked starts from the placeholder: one that declines may have written into it.
    auto pregunta = [&v](auto&& f) {
      v = TValCampo();
      v.texto = kSinValor;
      return f();
    };
    // The order matters, as the first to answer wins: the fleet, then the fields common to the
    // program, then the point marked on the highlighted object.
    bool ok = datos && pregunta([&] { return datos->flota.Retorna_Val_Campo_Global1(campo, v, false, true); });
    if (!ok) ok = pregunta([&] { return TElementoGPS::Retorna_Val_Campo_Global1(campo, v, false, true); });
    if (!ok && objeto_senyalado && indice_senyalado >= 0) {
      TParamsRetValCampo params;
      ok = pregunta(
          [&] { return objeto_senyalado->Retorna_Val_Campo_Punto(campo, (int)indice_senyalado, v, params); });
    }
    // An owner may accept a field and still leave the placeholder, which counts as no answer. With
    // label "Alt", value "1200" and separator "; " the line gains "Alt 1200; ", so the separator
    // also follows the last field.
    if (!ok || std::strcmp(v.texto.c_str(), kSinValor) == 0) continue;
    texto << rotulo.c_str() << " " << v.texto.c_str() << separador.c_str();
  }
}

// ------------------------------------------------------------------------------ height slider

void TVisor_Varnoxis::GetStrPropZ(DString& texto) {
  const double v = Config.vista3d.Z_Proportion.Get();
  // 1.5 is the one fraction with a text of its own, since the whole-number format would show it as
  // 1.
  if (Cerca(v, 1.5))
    texto = "1.5";
  else
    texto.Dsprintf("%d", (int)v);
  texto << "x";
}

// Turns the proportion into a slider position, the reverse of ModificandoBarra: 1.0 is position 0,
// 1.5 is position 1, and from 2 up position and proportion are the same number.
float TVisor_Varnoxis::Valor_Campo_Barra(TComandasVarnoxis comanda, DString& texto) {
  if (comanda != kBarraEscalaZ) return 0;
  const double v = Config.vista3d.Z_Proportion.Get();
  GetStrPropZ(texto);
  if (Cerca(v, 1.5)) return 1;
  if (Cerca(v, 1.0)) return 0;
  return (float)(int)v;
}

void TVisor_Varnoxis::ModificandoBarra(TComandasVarnoxis comanda, float posicion, DString& texto) {
  if (comanda != kBarraEscalaZ) return;
  // The 0.1 makes up for a position that falls just short of a whole step: 0.95 becomes 1.05 and
  // counts as step 1, which is 1.5.
  const int c = (int)(posicion + 0.1f);
  const double nuevo = c == 0 ? 1.0 : c == 1 ? 1.5 : (double)posicion;
  // The text is filled in before the early return, so the caller gets one even when nothing
  // changes. It is written again after the new value is stored.
  GetStrPropZ(texto);
  // An unchanged proportion ends here, which spares a redraw of everything on each small move of
  // the slider.
  if (Cerca(nuevo, Config.vista3d.Z_Proportion.Get())) return;
  Config.vista3d.Z_Proportion = (float)nuevo;
  GetStrPropZ(texto);
  Actu_Checks_Global();
  InvalidateAll();
}

// ------------------------------------------------------------------------------ title and fields

void TVisor_Varnoxis::GetTituloVarno(DString& titulo) {
  titulo = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  if (Modo_Desarrollador()) {
    DString version;
    GetSWVersion(version);
    titulo << " (" << version.c_str() << ")";
  }
  if (!datos) return;
  // The primary map is asked for only when the list holds one; the map parts of the title below
  // are skipped on null.
  TMapa* primario = datos->charts.VecCharts.Numero() > 0 ? datos->charts.Primario() : nullptr;
  if (estado == kEstadoCalibracion_Estado && primario)
    titulo << " " << Texto_Idioma("Mapas", 48, "Calibrating").c_str() << " " << primario->nombre.nom_fitx_ext().c_str();
  if (primario && primario->nombre.strlen() && !primario->Es_Vacio()) {
    DString nombre;
    primario->Nom__Elemento(nombre);
    titulo << " " << Texto_Idioma("Mapas", 10, "Map").c_str() << " " << nombre.c_str();
  }
  // The document in hand: the last track opened, else the waypoint file that takes new
  // waypoints (the first one only when none is active).
  const int n = datos->vuelos.vuelos.Numero();
  TElementoGPS* ultimo = n > 0 ? datos->vuelos.ElemN(n - 1) : nullptr;
  if (ultimo && ultimo->nombre.strlen()) {
    titulo << " " << Texto_Idioma("Menu", 42, "Tracks").c_str() << ": "
           << " " << ultimo->nombre.nom_fitx_ext().c_str();
    // A named track ends the title, so the waypoint file appears only when there is none.
    return;
  }
  // (the file new waypoints go to, found without making one)
  TBalizas* activo = nullptr;
  auto& ficheros = datos->balizas.ficheros;
  // The first visible file wins. If none is visible, the next step takes the first of the list.
  for (int i = 0; i < ficheros.Numero() && !activo; i++)
    if (ficheros.Existe(i) && (ficheros[i].flags & FLAG_ELEM_VISIBLE)) activo = &ficheros[i];
  if (!activo && ficheros.Numero() > 0 && ficheros.Existe(0)) activo = &ficheros[0];
  if (activo && activo->nombre.strlen())
    titulo << " " << Texto_Idioma("Balizas", 59, "Waypoints").c_str() << ": "
           << " " << activo->nombre.nom_fitx_ext().c_str();
}

void TVisor_Varnoxis::Activa_Frame_Campos(bool mostrar, bool flag) {
  // Guards against re-entry, since showing the frame or the list may lead back here. It is static,
  // so all viewers share it, and it must be cleared on the way out or later calls would do
  // nothing.
  static bool dentro = false;
  if (dentro) return;
  dentro = true;
  // The frame is opened only if it is closed, wanted and the interface has bound the hook. The
  // fleet's list is refreshed in either case.
  if (!isFrameOn(kVisorCampos) && mostrar && fn_Muestra_Visor_Campos) fn_Muestra_Visor_Campos(ctx_GUI);
  if (datos) Muestra_Lista(&datos->flota, nullptr, nullptr, 0, flag);
  dentro = false;
}
