// The viewer's hooks into the window layer: bound together at start-up (a few by the main
// window as it is made), and listed for the check that finds any left unbound.
#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/visor/visor_varnoxis.h"

void TEnlacesVisor::Enlaza_Dialogos(const TDialogosVisor& d) {
  ventana_alternativas = d.ventana_alternativas;
  descargador_mapas = d.descargador_mapas;
  convierte_charts = d.convierte_charts;
  pregunta_radios = d.pregunta_radios;
  dialogo_subtrack_activa = d.subtrack_activa;
  dialogo_subtrack_ejecuta = d.subtrack_ejecuta;
  fn_Seleccion_Balizas = d.seleccion_balizas;
  fn_Proyectar_Waypoint = d.proyectar_waypoint;
  fn_Pinta_Proyeccion = d.pinta_proyeccion;
  fn_Alarma_Campo = d.alarma_campo;
}

namespace {
void Sin_Enlazar_Visor(std::vector<std::string>& sin) {
  typedef TVisor_Varnoxis V;
  const struct {
    const char* nombre;
    bool enlazado;
  } enlaces[] = {
      {"ventana_alternativas", V::ventana_alternativas != nullptr},
      {"descargador_mapas", V::descargador_mapas != nullptr},
      {"convierte_charts", V::convierte_charts != nullptr},
      {"pregunta_radios", V::pregunta_radios != nullptr},
      {"subtrack_activa", V::dialogo_subtrack_activa != nullptr},
      {"subtrack_ejecuta", V::dialogo_subtrack_ejecuta != nullptr},
      {"seleccion_balizas", V::fn_Seleccion_Balizas != nullptr},
      {"proyectar_waypoint", V::fn_Proyectar_Waypoint != nullptr},
      {"pinta_proyeccion", V::fn_Pinta_Proyeccion != nullptr},
      {"alarma_campo", V::fn_Alarma_Campo != nullptr},
      {"opciones", V::dialogos_opciones.opciones != nullptr},
      {"editor_comandas", V::dialogos_opciones.editor_comandas != nullptr},
      {"campos", V::dialogos_opciones.campos != nullptr},
      {"datums", V::dialogos_opciones.datums != nullptr},
      {"about", V::dialogos_opciones.about != nullptr},
      {"importar_mapa", V::importacion_mapas.importar_mapa != nullptr},
      {"crear_mapa_radares", V::importacion_mapas.crear_mapa_radares != nullptr},
      {"importar_dem", V::importacion_mapas.importar_dem != nullptr},
      {"dem_3dr", V::importacion_mapas.dem_3dr != nullptr},
  };
  for (const auto& e : enlaces)
    if (!e.enlazado) sin.push_back(e.nombre);
}
[[maybe_unused]] const bool kRegistradoVisor = Registra_Enlaces_Arranque("visor", Sin_Enlazar_Visor);
// Bound by the main window when it is made (its data tree's drag reading, its nearby search),
// so checked once the window is up.
void Sin_Enlazar_Visor_Ventana(std::vector<std::string>& sin) {
  if (!TVisor_Varnoxis::lee_control_drag) sin.push_back("lee_control_drag");
  if (!TVisor_Varnoxis::buscar_proximidad) sin.push_back("buscar_proximidad");
}
[[maybe_unused]] const bool kRegistradoVentana =
    Registra_Enlaces_Arranque("ventana_principal", Sin_Enlazar_Visor_Ventana);
}  // namespace
