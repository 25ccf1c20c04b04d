// A GPS plug-in for the tests that replays a short recording instead of talking to a device:
// it declares the protocol "Replay|replay" and never touches the host's port. Built in three
// forms:
//  - VarnoPlugIn_Replay: every capability, alternating yes and no, so that each flag shows
//    in its own query; speeds "4800,9600";
//  - VarnoPlugIn_ReplayOtherSize (PLUGIN_TAMANO_AJENO): answers the capability record of the
//    older 32-bit interface (29 bytes), which the host must refuse;
//  - VarnoPlugIn_ReplayNoCaps (PLUGIN_SIN_CAPACIDADES): no capability entry at all.
// Real-time queries of one connection answer in turn: "not yet" (2), an RMC sentence (1), an
// empty sentence (1), then a failure (0) with "replay: end of recording". A connection on port
// 99 is refused, as is every erasure, each with an error text of its own.
#include <cstdint>
#include <cstring>

#include "MotorVarno/mapas/datos_plugin.h"

namespace {

void Error(TStringPlugIn* e, const char* t) {
  if (e && e->Set) e->Set(e, t);
}

struct TEstado {
  int consultas = 0;
};

int conexiones_abiertas = 0;

}  // namespace

extern "C" {

int VarnoPlugIn_Version() { return 4; }

bool VarnoPlugIn_Init(void** datos) {
  static int propio;
  *datos = &propio;
  return true;
}

void VarnoPlugIn_Close() {}

const char* VarnoPlugIn_GetTipoArchivos() { return "10|Replay|replay"; }

#ifndef PLUGIN_SIN_CAPACIDADES
void VarnoPlugIn_GPS_GetProtocolData(const char* protocolo, TGPSProtocolDataPlugIn* r) {
  if (!r || !protocolo || std::strcmp(protocolo, "replay") != 0) return;
#ifdef PLUGIN_TAMANO_AJENO
  // The older layout: the flags at the same places, 4-byte pointers after them.
  uint8_t* b = reinterpret_cast<uint8_t*>(r);
  r->size = 29;
  for (int i = 4; i <= 15; i++) b[i] = 1;
#else
  if (r->size != (int32_t)sizeof *r) {
    r->size = (int32_t)sizeof *r;  // a record we do not know: say which one we fill
    return;
  }
  r->puerto_serie = 0;
  r->preguntar_version = 1;
  r->bajar_track = 1;
  r->bajar_rutas = 0;
  r->bajar_balizas = 1;
  r->enviar_track = 0;
  r->enviar_rutas = 1;
  r->enviar_balizas = 0;
  r->borrar_track = 1;
  r->borrar_rutas = 0;
  r->borrar_balizas = 1;
  r->tiempo_real = 1;
  static char velocidades[] = "4800,9600";
  static char nota[] = "Replayed fixes";
  r->velocidades = velocidades;
  r->velocidad_defecto = 9600;
  r->nota = nota;
  r->fin_linea = 0;
#endif
}
#endif

bool VarnoPlugIn_GPS_Open(const char* protocolo, TGPSPlugIn* g, TStringPlugIn* error) {
  if (!protocolo || std::strcmp(protocolo, "replay") != 0 || !g || g->size != (int32_t)sizeof *g || g->datos ||
      !g->puerto || g->baudios != 9600 || !g->Envia || !g->Recibe) {
    Error(error, "replay: bad connection record");
    return false;
  }
  if (g->num_puerto == 99) {
    Error(error, "replay: no recording on this port");
    return false;
  }
  g->datos = new TEstado;
  conexiones_abiertas++;
  return true;
}

// Connections opened and not closed yet: tests check that every one is closed.
int Replay_Conexiones_Abiertas() { return conexiones_abiertas; }

void VarnoPlugIn_GPS_Close(TGPSPlugIn* g) {
  if (g->datos) conexiones_abiertas--;
  delete static_cast<TEstado*>(g->datos);
  g->datos = nullptr;
}

bool VarnoPlugIn_GPS_GetVersion(TGPSPlugIn*, TStringPlugIn* version, TStringPlugIn*) {
  version->Set(version, "version=Replay 1.0\r\nSN=42\r\nuser=Tester");
  return true;
}

int32_t VarnoPlugIn_GPS_GetRealTimeData(TGPSPlugIn* g, TStringPlugIn* texto, TDataLoaderPlugIn* l,
                                        TStringPlugIn* error) {
  TEstado* e = static_cast<TEstado*>(g->datos);
  if (!e || !l || l->size != (int32_t)sizeof *l || l->tipo_datos != 1 || !l->punto_callback) {
    Error(error, "replay: bad loader");
    return 0;
  }
  switch (e->consultas++) {
    case 0: return 2;
    case 1:
      texto->Set(texto, "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A");
      return 1;
    case 2: return 1;
    default: Error(error, "replay: end of recording"); return 0;
  }
}

// Tracks: item 0 two points of the recording, item 1 the same flight as IGC text lines.
bool VarnoPlugIn_GPS_Download_Data(TGPSPlugIn*, int32_t item, TDataLoaderPlugIn* l, TMonitorProcessPlugIn_KK*,
                                   TStringPlugIn* error) {
  if (!l || l->tipo_datos != 1 || !l->punto_callback) {
    Error(error, "replay: only tracks are recorded");
    return false;
  }
  TDataHeaderPlugIn h;
  if (item == 1) {
    const char* lineas[] = {"AXXXREPLAY\r\n", "HFDTEDATE:311219,01\r\n", "B1200000412345N00212345EA0100001200\r\n",
                            "B1200100412355N00212355EA0110001210\r\n"};
    for (const char* t : lineas) {
      TDataPointPlugIn p;
      p.texto = t;
      l->punto_callback(l, &h, &p);
    }
    return true;
  }
  for (int i = 0; i < 2; i++) {
    TDataPointPlugIn p;
    p.lon = 11.5 + i * 0.001;
    p.lat = 48.1;
    p.altura = 500 + i;
    p.tiempo = 1000000000 + i * 10;
    l->punto_callback(l, &h, &p);
  }
  return true;
}

bool VarnoPlugIn_GPS_Delete_Data(TGPSPlugIn*, int32_t item, TDataLoaderPlugIn* l, TStringPlugIn* error) {
  const char* textos[] = {"replay: bad erasure", "replay: the recording cannot be erased",
                          "replay: no waypoints to erase", "replay: no routes to erase"};
  const int tipo = l && item == -1 && l->tipo_datos >= 1 && l->tipo_datos <= 3 ? l->tipo_datos : 0;
  Error(error, textos[tipo]);
  return false;
}

}  // extern "C"
