// The viewer's 3D commands: the 3D button with its tilt animation, road mode, terrain loading
// from the map catalogue, 3D drawing options and the animated turn of the view.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// About 54 degrees. At the tilt speed of 0.1 per 100 ms the animation takes some 950 ms.
constexpr float kInclinacion3D = 0.95f;  // radians, where the tilt into 3D stops

// A null and an empty parameter both count as no parameter, which makes the commands below cycle
// or do nothing.
bool Con_Texto(const char* p) { return p && *p; }

}  // namespace

// ------------------------------------------------------------------------------ 3D button

int TVisor_Varnoxis_Comun::Get3DMode() {
  if (!vista) return 0;
  // While the view tilts back to flat, modo3D still holds the old mode so that the frames are
  // drawn in 3D. The answer is already 0, so the caller sees where the view is going.
  return vel_inclinacion < -0.0001f ? 0 : vista->modo3D;
}

// Without a parameter the button cycles 0, 1, 2 and back to 0, bent by the setting Mode3Dbutton; a
// parameter names the mode wanted. Changes between flat and tilted are only started here:
// EvTimer_Inclinacion_Giro moves the angle and finishes the job.
void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Vista_3D(const char* param) {
  if (!vista) return;
  Anula_ZoomPan();
  int actual = vista->modo3D;
  int siguiente = actual + 1 > 2 ? 0 : actual + 1;
  int m = Config.vista3d.Mode3Dbutton.Get();
  // Terrain is looked for (and maybe loaded) once per press.
  int posible = -1;
  auto Posible = [&]() {
    if (posible < 0) posible = IsReal3DPosible() ? 1 : 0;
    return posible == 1;
  };
  // With setting 4 the test stops before Posible(), so no terrain is loaded for a mode that the
  // cycle will not enter.
  if (siguiente == 2 && (m == 4 || !Posible())) siguiente = 0;
  // Setting 3 is settled here as 2 when the charts hold rasters that are not terrain, else as 1.
  if (m == 3) m = datos && datos->charts.HayRastersNoDems() ? 2 : 1;
  // Setting 2 skips the plain 3D view: from 0 the cycle would give 1, and the target becomes 2.
  int objetivo = siguiente == 1 && m == 2 ? 2 : siguiente;
  if (Con_Texto(param)) {
    double v = Datof(param, false);
    // A negative value is ignored and leaves the target of the cycle.
    if (v >= 0) objetivo = (int)v;
  }
  if (objetivo == actual) return;

  if (objetivo == 2) {
    if (Posible() && vista->Proyeccion()) {
      // An eye under the ground would look at the terrain from inside.
      float suelo = datos ? datos->Altura_Suelo(vista->GetCoordEye(), true, -9999) : -9999;
      if (suelo > vista->ojo.z) {
        float d = suelo - (float)vista->ojo.z;
        vista->ojo.z += d;
        // Eye and centre rise by the same amount, which keeps the direction of view: ground at 800
        // and an eye at 650 lift both by 150.
        vista->centroVista.z += d;
      }
      RegistraComun("---> Entering the 3D view\n", true);
      vista->modo3D = 2;
      Config.vistas.Preferred_3Dmode = 2;
      vista->Calcula_Ojo();
      Invalidate(&InvTodo);
      Actu_Checks_Global();
      vista->Actualiza_Scrolls();
      // A view that is already tilted needs no animation. A flat one goes on to the tilt below.
      if (vista->anguloX > 0.1f) return;
    } else {
      // Never the terrain view without terrain: the plain 3D view instead, with the elements'
      // own heights (the button of mode 1 cycles back to 2D).
      objetivo = m == 1 ? (Con_Texto(param) ? 1 : 0) : 1;
      if (objetivo == actual && std::fabs(vel_inclinacion) <= 0.0001f) return;
    }
  }

  // A tilt under way decides where the press goes: back the way it came.
  if (std::fabs(vel_inclinacion) > 0.0001f) actual = vel_inclinacion > 0 ? 0 : 1;
  bool entrar;
  // With setting 1 the tilt depends on where the view comes from, and going from terrain to plain
  // 3D is a direct switch without animation. The other settings look only at whether the target is
  // 3D.
  if (m == 1) {
    if (objetivo == actual) return;
    if (actual == 2 && objetivo == 1) {
      TVisorVarnoxisFormat_Cache::Cierra_OpenGL();
      vista->Cancela_Vista_3D(false);
      Actu_Checks_Global();
      return;
    }
    entrar = actual == 0;
  } else {
    entrar = objetivo != 0;
  }

  if (entrar) {
    // The tilt starts from flat, and the mode is set before the timer runs so that the frames of
    // the animation are already drawn in 3D.
    vista->anguloX = 0;
    vista->modo3D = objetivo;
    Config.vistas.Preferred_3Dmode = objetivo;
    vel_inclinacion = 0.1f;
    if (StartTimerPlay(true)) {
      Invalidate(&InvTodo);
      Actu_Checks_Global();
    }
  } else {
    // modo3D is left alone here; the timer step clears the 3D view once the angle is back at 0.
    vel_inclinacion = -0.1f;
    if (StartTimerPlay(true)) {
      Invalidate(&InvTodo);
      Actu_Checks_Global();
    } else {
      // No timer means no animation, so the end state is set at once.
      vel_inclinacion = 0;
      vista->Cancela_Vista_3D(true);
      Actu_Checks_Global();
    }
  }
}

// One step of the tilt and of the turn, which can run together. Speeds are per 100 ms and are
// scaled by the elapsed time, so the pace does not depend on how often the timer fires. True asks
// for another step.
bool TVisor_Varnoxis_Comun::EvTimer_Inclinacion_Giro(int ms) {
  if (!vista) return false;
  const bool inclina = std::fabs(vel_inclinacion) > 0.0001f, gira = std::fabs(vel_giro) > 0.0001f;
  if (!inclina && !gira) return false;
  vista->anguloX += vel_inclinacion * ms / 100;
  const float nuevo = vista->rumbo + vel_giro * ms / 100;
  vista->SetRumboVista(nuevo);
  // A long step can go past the limit, so the angle is set to it exactly: 0.90 plus 0.1 is brought
  // back to 0.95.
  if (vel_inclinacion > 0.01f && vista->anguloX > kInclinacion3D) {
    vista->anguloX = kInclinacion3D;
    vel_inclinacion = 0;
    Actu_Checks_Global();
    vista->Actualiza_Scrolls();
  } else if (vel_inclinacion < -0.01f && vista->anguloX < 0) {
    vista->anguloX = 0;
    vel_inclinacion = 0;
    // The 3D view is taken down only now, after the last tilted frame; doing it when the button
    // was pressed would cut the animation short.
    TVisorVarnoxisFormat_Cache::Cierra_OpenGL();
    vista->Cancela_Vista_3D(true);
    Actu_Checks_Global();
  }
  if (gira) {
    // The heading just computed is compared with the target, and the sign of the difference tells
    // whether this step reached or passed it. The view then lands on the exact heading.
    const float d = Diferencia_Rumbos(nuevo, rumbo_objetivo);
    if ((vel_giro > 0 && d >= 0) || (vel_giro < 0 && d <= 0)) {
      vista->SetRumboVista(rumbo_objetivo);
      vel_giro = 0;
      if (!Config.tiempo_real.TrackUp_MovingMap.GetValor()) Actu_Checks_Global();
    }
  }
  // Done after both angles have their final value for this step, because the eye depends on them.
  vista->Calcula_Ojo();
  // Read again from the fields, since the branches above may have stopped either movement.
  return std::fabs(vel_inclinacion) > 0.0001f || std::fabs(vel_giro) > 0.0001f;
}

void TVisor_Varnoxis_Comun::SetRumboVistaAnim(float rumbo) {
  if (!vista) return;
  const float d = Diferencia_Rumbos(vista->rumbo, rumbo);
  vel_giro = d < 0 ? 0.05f : -0.05f;
  // The target is written relative to the present heading, so that it lies on the side the turn
  // goes to. From 1.0 with a difference of -0.3 it is 1.3, reached at +0.05 per 100 ms in about
  // 600 ms. A zero difference ends at the first step.
  rumbo_objetivo = vista->rumbo - d;
  StartTimerPlay(true);
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_OffRoad_OnRoad() {
  // Read before and after the switch, because the preferred 3D mode can depend on the road mode.
  // The view is only touched when the value differs.
  const int antes = Config.vistas.Preferred_3Dmode.GetValor();
  Config.tiempo_real.XX_OffRoadOnRoadMode = Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 0 ? 1 : 0;
  const int ahora = Config.vistas.Preferred_3Dmode.GetValor();
  if (ahora != antes) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%d", ahora);
    // Passing the mode as text asks for that very mode; an empty parameter would cycle instead.
    Click_Command_MovingMap_Vista_3D(texto);
  }
  Actu_Checks_Global();
}

// ------------------------------------------------------------------------------ terrain

bool TVisor_Varnoxis_Comun::IsReal3DPosible() {
  if (!datos || !vista) return false;
  // Terrain already loaded is enough. Otherwise this is more than a question: it may open a
  // terrain file for the centre of the view, provided the scale is at least 0.01.
  if (datos->HayElementos3DReal()) return true;
  TPuntoCoord c;
  float s = 0;
  if (vista->Get_Centro_y_Escala(c, s) && c.Rellenado() && s >= 0.01f) return Carga_Mejor_DEM_Aqui(c);
  return false;
}

namespace {

// Opens the catalogue's DEM number i; one that does not open leaves the list, so that it is
// not tried again. True when it opened.
bool Abre_DEM_Catalogo(TVisor_Varnoxis_Comun& visor, TIndiceMapas& indice, int i) {
  TStringNomFitx fichero;
  {
    // The read lock covers just the copy of the name. It is released before the file is opened,
    // and the write lock below is taken without holding it.
    auto l = indice.Lock_Lectura();
    if (!indice.ListaDems.Existe(i)) return false;
    fichero = indice.ListaDems[i].nombre;
  }
  if (visor.Abre_Archivo_Dlg(fichero.c_str())) return true;
  auto l = indice.Lock_Escritura();
  // The list may have changed while unlocked, so entries are matched by name and not by i. Going
  // backwards keeps a removal from shifting entries still to be visited.
  for (int j = indice.ListaDems.Numero() - 1; j >= 0; j--)
    if (indice.ListaDems.Existe(j) && indice.ListaDems[j].nombre == fichero) indice.ListaDems.Elimina(j);
  return false;
}

}  // namespace

bool TVisor_Varnoxis_Comun::Carga_Mejor_DEM_Aqui(const TPuntoCoord& punto) {
  if (!datos) return false;
  if (datos->relieves.Punto_Cubierto(punto)) return true;
  const int i = datos->Indice().Busca_Mejor_DEM(punto);
  if (i < 0) return false;
  // Opening is not enough: the point itself must now be covered, or the caller would enter a
  // terrain view with no ground there.
  return Abre_DEM_Catalogo(*this, datos->Indice(), i) && datos->relieves.Punto_Cubierto(punto);
}

bool TVisor_Varnoxis_Comun::Carga_Mejor_DEM_Aqui(const TRectCoord& rect) {
  if (!datos) return false;
  if (datos->relieves.Rect_Cubierto(rect)) return true;
  const int i = datos->Indice().Busca_Mejor_DEM(rect);
  if (i < 0) return false;
  // Unlike the version for a point, coverage is not tested again, so true can also mean that the
  // file covers part of the rectangle.
  return Abre_DEM_Catalogo(*this, datos->Indice(), i);
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Mapa3D_Buscar_Mejor(const TPuntoCoord& punto) {
  if (!datos) return;
  // Coverage is not asked first, so the best file of the catalogue is opened even where some
  // terrain is already loaded.
  const int i = datos->Indice().Busca_Mejor_DEM(punto);
  if (i >= 0) Abre_DEM_Catalogo(*this, datos->Indice(), i);
}

void TVisor_Varnoxis_Comun::Carga_DEM_Para_Altura_Suelo_Track() {
  if (!datos || datos->vuelos.vuelos.Numero() == 0) return;
  TRectCoord r;
  // The area is that of the first flight alone. The flights are projected again also when the
  // terrain was there before.
  TElementoGPS* primero = datos->vuelos.ElemN(0);
  if (!primero || !primero->Incre_Extremos(r)) return;
  if (Carga_Mejor_DEM_Aqui(r)) datos->Proyecta_Vuelos();
}

void TVisor_Varnoxis_Comun::Click_Command_MovingMap_Recalcula_Corte_DEM() {
  if (!datos) return;
  TDatosGPSActual fix;
  if (!datos->flota.Ultimo(fix)) return;
  // A few kilometres around the last position: the profile ahead needs no more.
  TRectCoord r;
  r.Incrementa(fix.posicion, 0, false);
  r.Expandete(5000);
  // The result is not needed: without terrain the command simply has no effect.
  Carga_Mejor_DEM_Aqui(r);
}

void TVisor_Varnoxis_Comun::Set_ColorVariable(TEnumCampo campo) {
  Config.campos.Campos_Colorear = campo;
  campo_color_variable = campo;
  // Colouring by ground height needs terrain, so it is loaded before the objects are marked as
  // changed and the view is repainted.
  if (campo == CAMPOGPS_altura_suelo || campo == CAMPOGPS_altura_sobre_suelo)
    Carga_DEM_Para_Altura_Suelo_Track();
  Modificado_Objetos(false, nullptr);
  Actu_Checks_Global();
  if (vista) vista->InvalidateAll(&InvTodo);
}

// ------------------------------------------------------------------------------ 3D options

void TVisor_Varnoxis_Comun::Click_Command_Vistas3D_Combo_Tipo_Textura(const char* param) {
  if (Con_Texto(param)) {
    const double modo = Datof(param, false);
    // The limit comes before the cast because converting a double outside the range of int is
    // undefined; a NaN fails the comparison too.
    if (std::fabs(modo) < 1e6) Config.vista3d._3DRenderMode = (int)modo;
  } else {
    const int m = Config.vista3d._3DRenderMode.Get();
    // The cycle runs 0, 2, 3, 4, 5 and back to 0. Mode 1 is reached by parameter only, and goes on
    // to 2.
    Config.vista3d._3DRenderMode = m <= 1 ? 2 : m >= 5 ? 0 : m + 1;
  }
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis_Comun::Click_Command_Vistas3D_Barra_EscalaZ(const char* param) {
  if (!Con_Texto(param)) return;
  Config.vista3d.Z_Proportion = (float)Datof(param, false);
  Invalidate(&InvTodo);
}

// ------------------------------------------------------------------------------ mouse modes

namespace {

// Choosing the mode that is already on turns it off. Entering a mode also ends any editing, so
// that the mouse serves one purpose at a time.
void Modo_Raton(TVisor_Varnoxis_Comun& v, int modo) {
  if (!v.vista) return;
  if (v.vista->modo == modo) {
    v.Anula_ZoomPan();
    return;
  }
  v.vista->modo = modo;
  v.modo_edicion = 0;
  v.Actu_Cursor_Arrow();
  v.Actu_Checks_Global();
}

}  // namespace

void TVisor_Varnoxis_Comun::Click_Command_Vistas_Panning() { Modo_Raton(*this, 2); }
void TVisor_Varnoxis_Comun::Click_Command_Vistas_Giro3D_Mouse() { Modo_Raton(*this, 5); }

const char* TVisor_Varnoxis_Comun::GetCentroZooms() { return nullptr; }

// ------------------------------------------------------------------------------ dispatch

namespace {

bool Cmd_Vistas_Panning(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Reached only as a general command, which keeps its number.
  b.ultima_comanda = c;
  b.Click_Command_Vistas_Panning();
  return true;
}

// Serves two rows of the table below, the button and the GPS menu entry; ultima_comanda records
// which one was used.
bool Cmd_MovingMap_Vista_3D(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Reached only as a general command, which keeps its number.
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Vista_3D(x.param);
  return true;
}

bool Cmd_Vistas_Girar(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Reached only as a general command, which keeps its number.
  b.ultima_comanda = c;
  b.Click_Command_Vistas_Girar();
  return true;
}

bool Cmd_Vistas_Giro3D_Mouse(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Reached only as a general command, which keeps its number.
  b.ultima_comanda = c;
  b.Click_Command_Vistas_Giro3D_Mouse();
  return true;
}

bool Cmd_MovingMap_Recalcula_Corte_DEM(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Reached only as a general command, which keeps its number.
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_Recalcula_Corte_DEM();
  return true;
}

bool Cmd_MovingMap_OffRoad_OnRoad(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Reached only as a general command, which keeps its number.
  b.ultima_comanda = c;
  b.Click_Command_MovingMap_OffRoad_OnRoad();
  return true;
}

bool Cmd_Vistas3D_Combo_Tipo_Textura(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Reached only as a general command, which keeps its number.
  b.ultima_comanda = c;
  b.Click_Command_Vistas3D_Combo_Tipo_Textura(x.param);
  return true;
}

bool Cmd_Vistas3D_Barra_EscalaZ(TVisor_Varnoxis_Comun& b, TComandasVarnoxis c, TContextoComanda& x) {
  // Reached only as a general command, which keeps its number.
  b.ultima_comanda = c;
  b.Click_Command_Vistas3D_Barra_EscalaZ(x.param);
  return true;
}

}  // namespace

TTablaComandas Comandas_3D() {
  // Static, so the rows are built at the first call and still exist after the function returns.
  static const TRegistroComanda filas[] = {
      Comanda_Comun(Command_Vistas_Panning, Cmd_Vistas_Panning, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Vista_3D, Cmd_MovingMap_Vista_3D, kCaminoPlano),
      Comanda_Comun(Command_Vistas_Girar, Cmd_Vistas_Girar, kCaminoPlano),
      Comanda_Comun(Command_Vistas_Giro3D_Mouse, Cmd_Vistas_Giro3D_Mouse, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Recalcula_Corte_DEM, Cmd_MovingMap_Recalcula_Corte_DEM, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_Vista_3D_Menu_GPS, Cmd_MovingMap_Vista_3D, kCaminoPlano),
      Comanda_Comun(Command_MovingMap_OffRoad_OnRoad, Cmd_MovingMap_OffRoad_OnRoad, kCaminoPlano),
      Comanda_Comun(Command_Vistas3D_Combo_Tipo_Textura, Cmd_Vistas3D_Combo_Tipo_Textura, kCaminoPlano),
      Comanda_Comun(Command_Vistas3D_Barra_EscalaZ, Cmd_Vistas3D_Barra_EscalaZ, kCaminoPlano),
  };
  return Tabla_Comandas(filas, "3D");
}
