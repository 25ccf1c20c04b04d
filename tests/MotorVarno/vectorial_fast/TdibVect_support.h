#pragma once
// Cells built the way the map writer builds them (float points in map units, names and road
// attributes on the polylines), and their trip through the codec.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"

namespace celdas_test {

// Layer 1 routes, 2 areas, 3 points of interest.
struct Capas {
  TCapasPolilineas capas;
  Capas() {
    capas.Anyade_Capa(1, "roads").apta_routing = true;
    capas.Anyade_Capa(2, "areas");
    capas.Anyade_Capa(3, "pois");
  }
};

struct Poli {
  int capa = 1;
  int tipo = TPolilineaFast::LINEA;
  std::vector<std::pair<float, float>> pts;
  std::string nombre;
  int id = ID_POLI_NINGUNO;
  bool una_via = false, contraria = false, flag = false;
  int speed = 0, carriles = 0, h1 = 0, h2 = 0;
  bool tunel = false;
};

// A cell of 0..1000 x 0..1000 map units.
inline void Llena(TDibVect& c, const std::vector<Poli>& polis) {
  c.rect = TRectIGd(0, 1000, 1000, 0);
  int n = 0;
  for (const Poli& p : polis) n += (int)p.pts.size();
  c.num_punts = n;
  c.puntsf = (vector2Df*)malloc(sizeof(vector2Df) * (n + 1));
  int i = 0;
  for (const Poli& p : polis) {
    TPolilineaFast& f = c.polilineas.Anyade(-1);
    f.SetIdCapa(p.capa);
    f.SetTipo(p.tipo);
    f.SetNumPunts((int)p.pts.size());
    f.nombre = p.nombre.c_str();
    f.SetId(p.id);
    f.SetSentidoUnico(p.una_via);
    f.SetSentidoContrario(p.contraria);
    f.SetFlagRuta(p.flag);
    f.SetSpeed(p.speed);
    f.SetNumCarriles(p.carriles);
    f.SetNiveles(p.h1, p.h2, p.tunel);
    for (auto& q : p.pts) c.puntsf[i++] = {q.first, q.second};
  }
}

// The record Guarda writes; empty when it failed (error says why).
inline std::string Escribe(TDibVect& c, TCapasPolilineas& capas, int E, int F, DString& error,
                           bool omit_lanes = false, bool omit_levels = false, int bits = 12) {
  TFicheroQRBdatos m(mfEscritura | mfBinario, 1000);
  if (!c.Guarda(m, E, nullptr, 0, capas, (short)F, bits, nullptr, error, omit_lanes, omit_levels)) return "";
  int n = m.Len();
  return std::string((const char*)(m.cPtr() - m.PosActual()), n);
}

inline bool Lee(TDibVect& c, TCapasPolilineas& capas, const std::string& bytes, int E, int F, int bits = 12) {
  TFicheroQRBdatos m(mfLectura | mfBinario, bytes.data(), (int)bytes.size());
  try {
    return c.Lee(m, E, nullptr, 0, capas, (short)F, bits);
  } catch (const char*) {
    return false;
  }
}

}  // namespace celdas_test
