// The Online Contest command in the viewer: the claim of the selected flight, its route added
// to the route list (so the map shows it), the claim file written and the claim shown.
#include "ModulosComunes/config/textos_lengua.h"

#include <cstring>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/datos_olc.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// The command's own menu text, without its accelerator mark and dots, as the window's title.
DString Titulo_OLC() {
  std::string s = Titulo_Comanda(Command_Vuelos_Online_Contest, "Online Contest").c_str();
  for (size_t p = s.find("..."); p != std::string::npos; p = s.find("...")) s.erase(p, 3);
  return DString(s.c_str());
}

// The search of the claim as a slow process: on a worker thread behind the progress window,
// over a flight and a route that nothing else touches meanwhile.
bool Busca_Claim(void* datos, DString&, TMonitorProc* monitor) {
  TDatosOLC& olc = *static_cast<TDatosOLC*>(datos);
  TMonitorProc propio;
  TMonitorProc& m = monitor ? *monitor : propio;
  olc.Calcula_Mejor_Ruta(0, m);
  return !m.HayStop();
}

void Claim_De(TVisor_Varnoxis_Comun& visor, TVolGPS& vol, const char* param) {
  TDatos_Varnoxis& datos = *visor.datos;
  const DString titulo = Titulo_OLC();
  TRuta* ruta = new TRuta(&datos.rutas);
  TDatosOLC olc;
  olc.Init(vol, *ruta);
  TProcesosLentos proceso;
  proceso.funcion = Busca_Claim;
  proceso.datos = &olc;
  proceso.titulo = titulo.c_str();
  proceso.texto = titulo.c_str();
  proceso.usar_thread = true;
  if (!proceso.Ejecuta()) {
    // Cancelled: nothing of a half-searched claim is kept.
    delete ruta;
    return;
  }
  if (ruta->Numero() < 2) {
    delete ruta;
    DString aviso = olc.Descripcion;
    if (!aviso.strlen()) aviso = Texto_Idioma("OLC", 46, "The flight has too few points for a contest route.");
    datos.MessageBoxGPS(aviso.c_str(), titulo.c_str(), 48, 0, nullptr);
    return;
  }
  // The route joins the route list, where the map draws it; the claim keeps pointing at it.
  ruta->TeModifique();
  datos.rutas.Anyade(*ruta);
  visor.Modificado_Objetos(false, &datos.rutas);
  visor.Invalidate(&InvTodo);

  TStringNomFitx fichero;
  if (param && *param && std::strncmp(param, "/force=", 7) != 0) {
    fichero = TStringNomFitx(param);
  } else {
    fichero = vol.nombre;
    fichero.Cambia_Ext("OLC");
    if (!Get_Nombre_Archivo(TA_OLC, fichero, GNA_GUARDAR, titulo.c_str())) fichero = TStringNomFitx();
  }
  DString texto;
  texto << olc.Nom_Tipo_Ruta() << "\r\n\r\n";
  DString descripcion;
  olc.Obten_String_Descripcion_Ruta(descripcion);
  texto << descripcion;
  int flags = 64;
  if (fichero.strlen()) {
    DString error;
    texto << "\r\n";
    if (olc.Guarda_OLC(fichero, error)) {
      DString hecho;
      hecho.Dsprintf_Verificado("s", "The claim was written to %s.",
                                Texto_Idioma("OLC", 45, "The claim was written to %s.").c_str(), fichero.c_str());
      texto << hecho;
    } else {
      texto << error;
      flags = 16;
    }
  }
  datos.MessageBoxGPS(texto.c_str(), titulo.c_str(), flags, 0, nullptr);
}

}  // namespace

namespace {

// The claim file is param when one is given, else the file dialog's answer (the flight's name
// with the extension OLC first).
bool Cmd_Vuelos_Online_Contest(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TVisor_Varnoxis_Comun& visor = v;
  if (!visor.datos) return true;
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  TVolGPS* vol = e ? dynamic_cast<TVolGPS*>(e) : nullptr;
  // With one flight loaded and nothing else chosen, that flight is meant.
  if (!vol && visor.datos->vuelos.Numero() == 1) vol = visor.datos->vuelos.Vuelo(0);
  if (!vol) {
    visor.datos->MessageBoxGPS(
        Texto_Idioma("OLC", 47, "Select a flight first: the claim is computed for the selected flight.").c_str(),
        Titulo_OLC().c_str(), 48, 0, nullptr);
    return true;
  }
  Claim_De(visor, *vol, x.param);
  return true;
}

}  // namespace

TTablaComandas Comandas_OLC() {
  static const TRegistroComanda filas[] = {
      {Command_Vuelos_Online_Contest, Cmd_Vuelos_Online_Contest, kCaminoPlano},
  };
  return Tabla_Comandas(filas, "OLC");
}
