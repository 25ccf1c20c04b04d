// New editable vector maps made from the viewer: over what the screen shows.
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

TMapa* TVisor_Varnoxis::Crea_Mapa_Vectorial(const TStringNomFitx& fichero) {
  if (!datos || fichero.strlen() == 0) return nullptr;
  TRectCoord zona;
  const TRectCoord* extension = nullptr;
  const TProyeccion* proyeccion = nullptr;
  if (vista) {
    const TRectCoordf& r = vista->rectCoordZona;
    if (r.Lleno()) {
      TPuntoCoord sw, ne;
      sw.lon = TPuntoCoord::Codifica(r.extremo_sw.x);
      sw.lat = TPuntoCoord::Codifica(r.extremo_sw.y);
      ne.lon = TPuntoCoord::Codifica(r.extremo_ne.x);
      ne.lat = TPuntoCoord::Codifica(r.extremo_ne.y);
      zona = TRectCoord(sw, ne);
      extension = &zona;
    }
    proyeccion = vista->Proyeccion();
  }
  DString error;
  TCjtoCharts& charts = datos->charts;
  TMapa* mapa = nullptr;
  {
    // Painting reads the map set under its lock: no half-made map in it.
    TThreadBlockElem bloqueo(charts, true, "Crea_Mapa_Vectorial");
    mapa = new TMapa(&charts);
    if (!mapa->Crea_Mapa_Vectorial(fichero, error, extension, proyeccion) ||
        !charts.Anyade_Chart(*mapa, error, nullptr, "")) {
      delete mapa;
      mapa = nullptr;
    }
  }
  if (!mapa) {
    DString linea("Error creating new vector map ");
    linea << fichero.c_str() << ": " << error.c_str();
    RegistraComun(linea.c_str(), false);
    datos->MessageBoxGPS(linea.c_str(), "Varnoxis", 16, 0, nullptr);
    return nullptr;
  }
  // The catalogue's frames show the new map too; the view takes the primary map's projection.
  datos->Indice().Anyade_Chart_Lista_Marcos(fichero, false);
  Modificado_Objetos(true, mapa);
  // A primary map that brings no projection of its own leaves the view's in place.
  TProyeccion antes;
  const bool habia = vista && vista->Proyeccion();
  if (habia) antes = *vista->Proyeccion();
  Set_IDC_Projection();
  if (habia && !vista->Proyeccion()) {
    vista->Set_Proyeccion(antes);
    vista->Calcula_Matrices();
  }
  Modificado_Objetos(false, mapa);
  return mapa;
}
