/* A format plug-in written in C with nothing of the program but its interface header, built
 * on its own. Every entry reads the records the host filled by byte offset (offsetof over the
 * header's records, never through the C++ side) and answers false with "mismatch: <field>"
 * in its error text at the first field that is not what the host must fill. On success each
 * entry gives back a little so the test sees the call went through.
 * Types: calibrated map data (.cmp), track (.ctk), DEM (.cdm), GPS protocol CPROTO. */
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "MotorVarno/mapas/datos_plugin.h"

/* The field f of the record p of type T, read as tipo (a single type name) at its offset. */
#define AT(p, T, f, tipo) (*(tipo const*)((const char*)(p) + offsetof(T, f)))

typedef void (*TSet)(TStringPlugIn*, const char*);
typedef void* (*TReserva)(int32_t);

static char fallo[160];

static void Pon(TStringPlugIn* s, const char* t) {
  TSet set = AT(s, TStringPlugIn, Set, TSet);
  set(s, t);
}

/* A text result the host lends: its setter must be there. */
static int String_Ok(const TStringPlugIn* s, const char* que) {
  if (!s || !AT(s, TStringPlugIn, Set, void*) || !AT(s, TStringPlugIn, destino, void*)) {
    strcpy(fallo, "mismatch: ");
    strncat(fallo, que, 100);
    return 0;
  }
  return 1;
}

static int Falla(TStringPlugIn* error, const char* que) {
  if (que) {
    strcpy(fallo, "mismatch: ");
    strncat(fallo, que, 100);
  }
  if (error && AT(error, TStringPlugIn, Set, void*)) Pon(error, fallo);
  return 0;
}

static int Monitor_Ok(const TMonitorProcessPlugIn_KK* m) {
  const TMonitorProcessPlugInVtbl* v;
  if (!m) return 0;
  v = AT(m, TMonitorProcessPlugIn_KK, vtbl, const TMonitorProcessPlugInVtbl*);
  return v && v->Start && v->Incre && v->SetInfo && v->Stop;
}

static int Loader_Ok(const TDataLoaderPlugIn* l, TStringPlugIn* error, int32_t tipo) {
  if (!l) return Falla(error, "loader");
  if (AT(l, TDataLoaderPlugIn, size, int32_t) != (int32_t)sizeof(TDataLoaderPlugIn)) return Falla(error, "loader.size");
  if (!AT(l, TDataLoaderPlugIn, punto_callback, void*)) return Falla(error, "loader.punto_callback");
  if (AT(l, TDataLoaderPlugIn, tipo_datos, int32_t) != tipo) return Falla(error, "loader.tipo_datos");
  if (AT(l, TDataLoaderPlugIn, reservado1, int32_t) != 0 || AT(l, TDataLoaderPlugIn, reservado2, int32_t) != 0)
    return Falla(error, "loader.reservado");
  return 1;
}

int32_t VarnoPlugIn_Version(void) { return VARNO_PLUGIN_VERSION; }
const char* VarnoPlugIn_VersionStr(void) { return "c 1"; }

bool VarnoPlugIn_Init(void** datos) {
  static int propio;
  if (!datos || *datos) return false; /* the host hands a pointer holding null */
  *datos = &propio;
  return true;
}

const char* VarnoPlugIn_GetTipoArchivos(void) {
  return "2|C map|cmp|8|C track|ctk|3|C DEM|cdm|10|C protocol|CPROTO";
}

/* One point, named after the file, through the loader's callback. */
bool VarnoPlugIn_Read_Data(const char* fichero, TDataLoaderPlugIn* l, TStringPlugIn* error) {
  TDataHeaderPlugIn h;
  TDataPointPlugIn p;
  TCallbackPointPlugIn cb;
  if (!String_Ok(error, "error")) return Falla(NULL, NULL);
  if (!fichero || !*fichero) return Falla(error, "fichero");
  if (!Loader_Ok(l, error, 0)) return 0;
  memset(&h, 0, sizeof h);
  memset(&p, 0, sizeof p);
  h.size = sizeof h;
  h.num_puntos = 1;
  h.nombre = "c";
  p.size = sizeof p;
  p.lon = 2.5;
  p.lat = 41.25;
  p.altura = 100;
  p.tiempo = 1000000000;
  p.nombre = fichero;
  cb = AT(l, TDataLoaderPlugIn, punto_callback, TCallbackPointPlugIn);
  cb(l, &h, &p);
  return 1;
}

bool VarnoPlugIn_Lee_DEM(const char* fichero, TDemPlugIn* dem, TStringPlugIn* error, TMonitorProcessPlugIn_KK* m,
                         bool con_datos) {
  TReserva reserva;
  int16_t* alturas;
  if (!String_Ok(error, "error")) return Falla(NULL, NULL);
  if (!fichero || !dem) return Falla(error, "dem");
  if (!String_Ok(AT(dem, TDemPlugIn, cabecera, TStringPlugIn*), "dem.cabecera") ||
      !String_Ok(AT(dem, TDemPlugIn, proyeccion, TStringPlugIn*), "dem.proyeccion"))
    return Falla(error, NULL);
  if (AT(dem, TDemPlugIn, datos, void*)) return Falla(error, "dem.datos");
  reserva = AT(dem, TDemPlugIn, Reserva, TReserva);
  if (!reserva) return Falla(error, "dem.Reserva");
  if (!Monitor_Ok(m)) return Falla(error, "monitor");
  Pon(AT(dem, TDemPlugIn, cabecera, TStringPlugIn*), "ncols 2\nnrows 2\n");
  Pon(AT(dem, TDemPlugIn, proyeccion, TStringPlugIn*), "GEOGCS");
  if (con_datos) {
    alturas = (int16_t*)reserva(4 * sizeof(int16_t));
    if (!alturas) return Falla(error, "dem.Reserva answer");
    alturas[0] = 1, alturas[1] = 2, alturas[2] = 3, alturas[3] = 4;
    *(void**)((char*)dem + offsetof(TDemPlugIn, datos)) = alturas;
  }
  return 1;
}

bool VarnoPlugIn_Lee_Calibracion(const char* fichero, TStringPlugIn* cal, TStringPlugIn* error) {
  if (!String_Ok(error, "error")) return Falla(NULL, NULL);
  if (!String_Ok(cal, "calibracion")) return Falla(error, NULL);
  if (!fichero) return Falla(error, "fichero");
  if (strstr(fichero, "mute")) return 0; /* fails without a word */
  Pon(cal, "C calibration");
  return 1;
}

/* The host fills the number of maps from its setting; the rest of the area is the caller's. */
bool VarnoPlugIn_Download_Map(const char* texto1, TGeoRectPlugInData* area, const char* texto2,
                              TStringPlugIn* resultado, TStringPlugIn* error, TMonitorProcessPlugIn_KK* m,
                              TStringPlugIn* resultado2) {
  if (!String_Ok(error, "error")) return Falla(NULL, NULL);
  if (!String_Ok(resultado, "resultado") || !String_Ok(resultado2, "resultado2")) return Falla(error, NULL);
  if (!area || AT(area, TGeoRectPlugInData, num_mapas, int32_t) != 1) return Falla(error, "area.num_mapas");
  if (!Monitor_Ok(m)) return Falla(error, "monitor");
  Pon(resultado, texto1 ? texto1 : "");
  Pon(resultado2, texto2 ? texto2 : "");
  return 1;
}

/* Its error text goes back whatever the answer. */
bool VarnoPlugIn_GetJoystickState(TJoystickPlugIn* j, TStringPlugIn* error) {
  if (!String_Ok(error, "error")) return Falla(NULL, NULL);
  if (!j) return Falla(error, "joystick");
  *(int32_t*)((char*)j + offsetof(TJoystickPlugIn, datos)) = 42;
  Pon(error, "joystick read");
  return 1;
}

bool VarnoPlugIn_GPS_Open(const char* protocolo, TGPSPlugIn* g, TStringPlugIn* error) {
  if (!String_Ok(error, "error")) return Falla(NULL, NULL);
  if (!protocolo || strcmp(protocolo, "CPROTO") != 0) return Falla(error, "protocolo");
  if (!g || AT(g, TGPSPlugIn, size, int32_t) != (int32_t)sizeof(TGPSPlugIn)) return Falla(error, "gps.size");
  if (AT(g, TGPSPlugIn, datos, void*)) return Falla(error, "gps.datos");
  if (!AT(g, TGPSPlugIn, puerto, void*)) return Falla(error, "gps.puerto");
  if (AT(g, TGPSPlugIn, baudios, int32_t) != 9600) return Falla(error, "gps.baudios");
  if (!AT(g, TGPSPlugIn, Envia, void*) || !AT(g, TGPSPlugIn, Recibe, void*)) return Falla(error, "gps.callbacks");
  return 1;
}

void VarnoPlugIn_GPS_Close(TGPSPlugIn* g) { (void)g; }

/* Answers at once through the callback it is given, with its user pointer. */
void VarnoPlugIn_Set_CallbackMainVarno(TCallbackMainVarno f, void* usuario, TStringPlugIn* error) {
  if (!String_Ok(error, "error")) return;
  if (f) f("c", usuario, 7, NULL);
}
