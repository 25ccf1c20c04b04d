// How the map follows the live position and the mobiles of the fleet: recentring, track-up,
// automatic zoom, the pixel where the followed mobile sits, selecting, removing and
// navigating to mobiles; and the 3D shading and night-vision switches.
#include "MotorVarno/visor/visor_movingmap.h"

#include <cmath>
#include <cstdlib>

#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

// The other bits keep their value: with 5 stored, setting 2 gives 7 and clearing 4 gives 1.
void SetBitConfig(TintConfigRtng& ajuste, int bits, bool on) {
  const int v = ajuste.GetValor();
  ajuste = on ? (v | bits) : (v & ~bits);
}

// A mixed group is cleared first, so two swaps need not restore it: 5 with bits 3 becomes 4, and
// the next swap makes it 7.
void SwapBitConfig(TintConfigRtng& ajuste, int bits) {
  const int v = ajuste.GetValor();
  ajuste = (v & bits) ? (v & ~bits) : (v | bits);
}

namespace {

const double kPi_Movingmap = 3.14159265358979323846;

// The heading brought to -pi .. pi.
double Giro_Normal(double r) { return std::remainder(r, 2 * kPi_Movingmap); }

// Gives a position only from a fix that has one and is filled in; otherwise c keeps its earlier
// value, so callers must test the result before using it.
bool Ultima_Posicion(const TDatosMovilMovingMap& m, TPuntoCoord& c) {
  TDatosGPSActual fix;
  if (!m.Ultimo(fix) || !fix.tiene_posicion || !fix.posicion.Rellenado()) return false;
  c = fix.posicion;
  return true;
}

}  // namespace

// Turns centring on with mode 2 only if it was off; any other mode is kept. Clearing motivosPausa
// matters beyond this method, since SetPixelPosMobile reads zero there as the moving map being in
// control of the view.
void TVisor_Varnoxis::Click_Command_MovingMap_CenterGPS_Recenter() {
  if (Config.tiempo_real.CenterMode_MovingMap.Get() == 0) {
    Config.tiempo_real.CenterMode_MovingMap = 2;
    Actu_Checks_Global();
  }
  if (vista) {
    vista->AnimPixel = false;
    vista->motivosPausa = 0;
  }
  if (Config.vistas.Smooth_Camera_Pannings.Get()) {
    Verifica_Camara_Exclava();
    if (elemento_camara == &transicionador)
      // A glide under way: its target is followed at once.
      Set_Elemento_Camara_Exclava(transicionador.elemento_destino, false, -1);
    else if (elemento_camara)
      Set_Elemento_Camara_Exclava(elemento_camara, true, -1);
  }
  Invalidate(&InvTodo);
  Actu_Checks_Global();
}

// The follow step hands the camera back to the moving map through the recentre command.
void TVisor_Varnoxis::Recentra_Camara_MovingMap() { Click_Command_MovingMap_CenterGPS_Recenter(); }

// A map turned by hand counts as turned even with track-up off, so the first press brings it back
// and only the next one enables track-up. Headings are compared after reduction to -pi .. pi, so a
// full turn counts as none; the tolerance is 0.01 radians.
void TVisor_Varnoxis::Click_Command_MovingMap_GirarMapa() {
  const bool girada = vista && std::fabs(Giro_Normal(vista->rumbo)) > 0.01;
  const bool arriba = !(Config.tiempo_real.TrackUp_MovingMap.GetValor() != 0 || girada);
  Config.tiempo_real.TrackUp_MovingMap = arriba ? 1 : 0;
  if (!arriba) SetRumboVistaAnim(0.01f);
  Actu_Checks_Global();
}

void TVisor_Varnoxis::Click_Command_MovingMap_Autozoom() {
  Config.tiempo_real.Autozoom_MovingMap = Config.tiempo_real.Autozoom_MovingMap.GetValor() ? 0 : 1;
}

// Both pixels are stored even without a view or while the moving map is in control, so the
// positions are not lost when the view is left alone.
void TVisor_Varnoxis::SetPixelPosMobile(TPointIG& normal, TPointIG& rumbo) {
  pos_pixel_movil = normal;
  pos_pixel_movil_rumbo = rumbo;
  if (!vista) return;
  // The moving map places the view itself while it controls it.
  if (datos && datos->flota.EsActivo() && vista->motivosPausa == 0) return;
  const bool en_rumbo =
      Config.tiempo_real.CenterMode_MovingMap.Get() == 2 && Config.tiempo_real.TrackUp_MovingMap.GetValor() != 0 && !ModoChoosePosMap();
  // The eye distance and then the eye are recalculated after the centre pixel has been set.
  vista->SetCenterPixel(en_rumbo ? rumbo : normal);
  vista->Calcula_Dist_Ojo();
  vista->Calcula_Ojo();
}

// Keeps three things in step: the fleet's selection, the viewer's selected object and the camera
// element. A null mobile clears them all. The previous selection is read before the change, so
// choosing the same mobile again does not recentre the map.
void TVisor_Varnoxis::SetSelectedMovile(TDatosMovilMovingMap* m) {
  if (!datos) return;
  TDatosMovilMovingMap* antes = datos->flota.MovilSeleccionado();
  datos->flota.Cambia_Seleccionado(m);
  SetObjetoSeleccionado(m);
  elemento_camara = m;
  TPuntoCoord c;
  if (m && m != antes && vista && Ultima_Posicion(*m, c)) CentraCoord(c);
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_Popup_MovingMap_SelectMobile(TElementoGPS* e) {
  if (!datos) return;
  if (TDatosMovilMovingMap* m = datos->Busca_MovingMap(e)) SetSelectedMovile(m);
}

void TVisor_Varnoxis::Click_Command_Popup_MovingMap_DeleteMobile(TElementoGPS* e) {
  if (!datos) return;
  TDatosMovilMovingMap* m = datos->Busca_MovingMap(e);
  if (!m) return;
  // Nothing may keep pointing at it once the fleet has deleted it.
  Cancela_Referencias_A(*m);
  datos->flota.Desactivate(m);
  Actu_Checks_Global();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_Popup_MovingMap_Goto_a_El(TElementoGPS* e) {
  if (!datos) return;
  TDatosMovilMovingMap* m = datos->Busca_MovingMap(e);
  if (!m) return;
  datos->flota.Ini_Navegacion(&m->Destino_Seguir(), 0, false);
}

void TVisor_Varnoxis::Click_Command_Vistas3D_Luces() {
  Config.vista3d.Shading = Config.vista3d.Shading.GetValor() ? 0 : 1;
  Actu_Checks_Global();
  Invalidate(&InvTodo);
}

// A null or empty text toggles the setting; otherwise its number is stored, and text that is not a
// number counts as 0. The clock is switched off at the end only if this call switched it on, so an
// outer operation keeps its own.
void TVisor_Varnoxis::Click_Command_Vistas_Vision_Nocturna(const char* valor) {
  const bool ya_ocupado = TRelojTierra::Activa();
  if (valor && *valor)
    Config.windows.Vision_Nocturna = std::atoi(valor);
  else
    Config.windows.Vision_Nocturna = Config.windows.Vision_Nocturna.Get() ? 0 : 1;
  Actu_Nocturno();
  if (datos) datos->rutas.ActuVisNocturna();
  Invalidate(&InvTodo);
  if (!ya_ocupado) TRelojTierra::Desactiva();
}

// Passes the current state as explicit text, because calling without a value would toggle it
// instead of applying it again.
void TVisor_Varnoxis::Click_Command_Vistas_Refresh_Vision_Nocturna() {
  Click_Command_Vistas_Vision_Nocturna(Config.windows.Vision_Nocturna.Get() != 0 ? "1" : "0");
}

// Drops the target of the selected mobile once the document no longer recognises it.
// Baliza_En_Ruta is exempt because it is a member of the mobile itself and lives as long as it
// does.
void TVisor_Varnoxis_Comun::Verifica_Objetos_MovingMap() {
  if (!datos) return;
  TDatosMovilMovingMap* movil = datos->flota.MovilSeleccionado();
  if (!movil) return;
  TBaliza* objetivo = movil->objetivo;
  if (!objetivo || objetivo == &movil->Baliza_En_Ruta) return;
  if (Verifica_Objeto(objetivo)) return;
  {
    TThreadBlockElem escritura(*movil, true, "Verifica_Objetos_MovingMap");
    // Baliza_Destino is compared by address only and cleared together with objetivo under the same
    // write lock, so that neither pointer is left behind.
    if (movil->Baliza_Destino == objetivo) movil->Baliza_Destino = nullptr;
    movil->objetivo = nullptr;
  }
  RegistraComun("movil->BalizaGoto = WRONG!\n", true);
}
