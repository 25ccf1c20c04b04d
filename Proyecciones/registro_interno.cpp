// The built-in projection families, registered in one place: a new family adds one line.
#include "Proyecciones/proy_albers.h"
#include "Proyecciones/proy_lambert.h"
#include "Proyecciones/proy_lambert_azimutal.h"
#include "Proyecciones/proy_latlon.h"
#include "Proyecciones/proy_mercator.h"
#include "Proyecciones/proy_mgrs.h"
#include "Proyecciones/proy_polyconic.h"
#include "Proyecciones/proy_rejilla_nacional.h"
#include "Proyecciones/proy_stereographic.h"
#include "Proyecciones/proy_suiza.h"
#include "Proyecciones/proy_transversal_mercator.h"
#include "Proyecciones/proyeccion_virtual.h"

// Turns a projection type code into a newly allocated object of the matching class, handed back
// through the common base pointer. Nothing is cached, so two calls with the same code give two
// separate objects, and each one belongs to the caller. A code without a case gives null.
TProyeccionVirtual* Crea_Proyeccion_Interna(int tipo) {
  switch (tipo) {
    // The only case that passes constructor arguments; the other classes are built with none.
    case PROY_UTM: return new TProyeccionUTM(0, true);
    case PROY_LATLON: return new TProyeccionLatLon();
    case PROY_MERCATOR: return new TProyeccionMercator();
    case PROY_TRANSVERSAL_MERCATOR: return new TProyeccionTransversalMercator();
    case PROY_LATLON_GRADOS: return new TProyeccionLatLonGrados();
    // A type code of its own, not the switch's fallback: an unknown code does not end up here.
    case PROY_DEFAULT: return new TProyeccionDefault();
    case PROY_EQUIRECTANGULAR: return new TProyeccionEquirectangular();
    case PROY_MERCATOR_ELIPTICA: return new TProyeccionMercatorElliptical();
    case PROY_LAMBERT_2SP: return new TProyeccionLambert_2SP();
    case PROY_LAMBERT_1SP: return new TProyeccionLambert_1SP();
    case PROY_LAMBERT_I: return new TProyeccionLambert_I();
    case PROY_LAMBERT_II: return new TProyeccionLambert_II();
    case PROY_LAMBERT_III: return new TProyeccionLambert_III();
    case PROY_LAMBERT_IV: return new TProyeccionLambert_IV();
    case PROY_LAMBERT_II_ETENDU: return new TProyeccionLambert_II_etendu();
    case PROY_LAMBERT_93: return new TProyeccionLambert_93();
    case PROY_ALBERS: return new TProyeccionAlbers();
    case PROY_LAMBERT_AZIMUTAL: return new TProyeccionLambert_AzimuthalEqualArea();
    case PROY_POLYCONIC: return new TProyeccionPolyconic();
    case PROY_STEREOGRAPHIC: return new TProyeccionStereographic();
    case PROY_OBLIQUE_STEREOGRAPHIC: return new TProyeccionObliqueStereographic();
    case PROY_TM_BNG: return new TProyeccion_TM_BNG();
    case PROY_TM_IRISH: return new TProyeccion_TM_Irish();
    case PROY_MGRS: return new TProyeccionMGRS();
    case PROY_SUIZA: return new TProyeccionSuiza();
  }
  // Reached only when no case matched, since every case returns. Plain new throws when memory runs
  // out, so null here means an unlisted code; test for it before using the result.
  return nullptr;
}
