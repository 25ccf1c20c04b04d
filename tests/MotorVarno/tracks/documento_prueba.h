/*
 * Gives tests a document holding one empty waypoint file, with helpers that add tracks and
 * waypoints to it. The proximity links are global and refer to this document, so only one such
 * object should be alive at a time.
 */
#pragma once
// The document's track list and waypoint-file list, bound to the near-tracks table as the
// program binds it.
#include <cmath>
#include <vector>

#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/tracks/tabla_proximidad_wpts_tracks.h"
#include "tracks_prueba.h"

namespace tracks_prueba {

struct DocumentoPrueba {
  TDatos_Varnoxis doc;
  TVecVuelos* vuelos;
  TVecBalizas* balizas;
  TBalizas* fichero;

  DocumentoPrueba() {
    vuelos = &doc.vuelos;
    balizas = &doc.balizas;
    fichero = new TBalizas(balizas);
    fichero->nombre = "/x/cerca.wpt";
    balizas->Anyade_Archivo_Balizas(*fichero);
    Enlaza_Documento_Proximidad();
  }
  // Runs before doc is destroyed, so the global links never point to a dead document.
  ~DocumentoPrueba() { Enlaces_Documento_Proximidad() = TEnlacesDocumentoProximidad(); }

  TVolGPS& Track(const std::vector<Punto>& puntos) {
    TVolGPS* v = volgps_prueba::Crea(nullptr);
    Llena(*v, puntos);
    vuelos->Anyade_Trk(*v);
    return *v;
  }
  // Takes degrees and stores them encoded, as the coordinates of a waypoint are kept.
  TBaliza& Baliza(double lat, double lon, float radio) {
    auto* w = new TBaliza(fichero);
    w->posicion.lat = TPuntoCoord::Codifica(lat);
    w->posicion.lon = TPuntoCoord::Codifica(lon);
    w->radio = radio;
    fichero->Anyade(*w, -1, false);
    return *w;
  }
};

}  // namespace tracks_prueba
