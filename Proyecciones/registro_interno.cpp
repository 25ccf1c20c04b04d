// The built-in projection families, registered in one place: a new family adds one line.
#include "Proyecciones/proy_latlon.h"
#include "Proyecciones/proy_mercator.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "Proyecciones/proyeccion_virtual.h"

TProyeccionVirtual* Crea_Proyeccion_Interna(int tipo) {
  switch (tipo) {
    case PROY_UTM: return new TProyeccionUTM(0, true);
    case PROY_LATLON: return new TProyeccionLatLon();
    case PROY_MERCATOR: return new TProyeccionMercator();
    case PROY_TRANSVERSAL_MERCATOR: return new TProyeccionTransversalMercator();
    case PROY_LATLON_GRADOS: return new TProyeccionLatLonGrados();
    case PROY_DEFAULT: return new TProyeccionDefault();
    case PROY_EQUIRECTANGULAR: return new TProyeccionEquirectangular();
    case PROY_MERCATOR_ELIPTICA: return new TProyeccionMercatorElliptical();
  }
  return nullptr;
}
