#pragma once
// A shortest-path request along the roads of the loaded maps, run as one slow process. The
// search itself belongs to the map set above this layer, which the caller hands in; without
// one the request fails with its message.
#include "MotorVarno/routing/red_mapa.h"

struct TDatos_func_BuscaTramoVectorial {
  TDadesCamiCurt* peticion = nullptr;  // not owned
  // The search; false with the reason in the request's error text.
  bool (*busca)(void* ctx, TDadesCamiCurt& d) = nullptr;
  void* ctx = nullptr;
};

// Runs the request (on the worker thread with usar_thread); a failure is shown in a message
// box with the request's error text, which it also keeps. True when a route was found.
bool BuscaTramoVectorial_Thr(TDatos_func_BuscaTramoVectorial& datos, bool usar_thread);
