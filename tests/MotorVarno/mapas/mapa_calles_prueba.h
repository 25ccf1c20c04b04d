#pragma once
// A street grid compiled into a fast vector map as the program compiles an editable map: the
// lines on a routable layer, the network built by the vector maps' network compiler, the
// file's extent the streets' with a border of 50 m, as a map factory run gives its maps.
// Opened again as a map the map set can route on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/routing/red_mapa_memoria.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"

namespace mapa_calles_prueba {

const double kLat0 = 41.0, kLon0 = 2.0;
const double kGradoLat = 1.0 / 111319.49;
const double kGradoLon = kGradoLat / std::cos(kLat0 * M_PI / 180);

// The point x, y metres east and north of the grid's south-west corner.
inline TPuntoCoord En(double x, double y) {
  TPuntoCoord p;
  p = TPuntoGrados(kLon0 + x * kGradoLon, kLat0 + y * kGradoLat);
  return p;
}

// nx west-east and ny south-north streets paso metres apart, each with a vertex at every
// crossing; a network cell holds at most max_nodos crossings. False with a text in error.
inline bool Compila_Calles(const std::string& fichero, int nx, int ny, double paso, int max_nodos, DString& error) {
  Carga_Tabla_Datums();
  Enlaza_Fabrica_RedCreator(TRedCreator::Nuevo);
  TProyeccion utm;
  if (!utm.Set_Proyeccion("NUTM31")) return false;
  TMapa mapa(nullptr);
  mapa.nombre = TStringNomFitx((fichero + ".mpv").c_str());
  mapa.ProjectionToView = new TProyeccion(utm);
  TMapaVectorial* v = mapa.GetMapaVectorialEd();
  if (!v) return false;
  v->cjto.capas.Anyade_Capa(1, "roads").apta_routing = true;
  auto Linea = [&](bool este, int k) {
    TPolilineaCoords* l = new TPolilineaCoords(&v->cjto);
    const int n = este ? nx : ny;
    for (int i = 0; i < n; i++) l->Anyade_Punto(este ? En(i * paso, k * paso) : En(k * paso, i * paso));
    l->capa_id = 1;
    v->cjto.Anyade(l);
  };
  for (int k = 0; k < ny; k++) Linea(true, k);
  for (int k = 0; k < nx; k++) Linea(false, k);
  v->cjto.Crea_Rects(nullptr);
  TRedMapaMemoria* memoria = new TRedMapaMemoria();
  TRedCreator c;
  DString avisos;
  if (!c.Crea_InformacionRed(*v, *memoria, nullptr, nullptr, error, -1, 0.5, avisos, true, true, max_nodos, true)) {
    delete memoria;
    return false;
  }
  TRedesMapa& redes = v->Act_RedesMapa();
  delete redes.redes[0];
  redes.redes[0] = memoria;
  TParamsCreateVect params;
  params.Anyade(0, 1000000, 1, 1, 12);
  params.version_red = 59;
  params.codec_red = 8;
  TRectCoord zona(En(-50, -50), En((nx - 1) * paso + 50, (ny - 1) * paso + 50));
  const bool ok = mapa.Crea_Vectorial_Fast(TStringNomFitx(fichero.c_str()), params, error, nullptr, &zona);
  Enlaza_Fabrica_RedCreator(nullptr);
  return ok;
}

// The compiled map, opened; null with a text in error.
inline TMapa* Abre(const std::string& fichero, DString& error) {
  std::unique_ptr<TMapa> m(new TMapa(nullptr));
  if (!m->Lee(TStringNomFitx(fichero.c_str()), error, nullptr)) return nullptr;
  return m.release();
}

}  // namespace mapa_calles_prueba
