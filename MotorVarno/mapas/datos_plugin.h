#pragma once
// The records that cross the boundary of format plug-ins ("VarnoPlugIn_*.so"). They are an
// in-memory interface shared with code built elsewhere, so this header is the contract: plain
// structs of fixed-width integers, doubles and pointers in their natural x86-64 layout (no
// packing; every offset below is checked at compile time). The older 32-bit records had 4-byte
// pointers and packed fields; they cannot hold 64-bit pointers, so a plug-in for this program is
// built against this header and answers 4 from VarnoPlugIn_Version.
//
// Every record starts with a 32-bit size that the side creating it fills with sizeof, so the
// other side can tell record versions apart. Texts are zero-terminated and belong to the side
// that filled them; they stay valid only during the call that carries them. Positions are WGS 84
// degrees, times seconds since 1970 (UTC). Boolean results are read from the low byte.
#include <cstddef>
#include <cstdint>

extern "C" {

// A text result the plug-in sets by calling Set(this record, text); the host copies the text.
struct TStringPlugIn {
  void (*Set)(TStringPlugIn* s, const char* texto);  // +0
  void* destino;                                     // +8, the host's
};

// The progress monitor lent to long entries: call vtbl->Start(this, steps) and so on.
struct TMonitorProcessPlugIn_KK;
struct TMonitorProcessPlugInVtbl {
  void (*Start)(TMonitorProcessPlugIn_KK* m, int32_t pasos);
  bool (*Incre)(TMonitorProcessPlugIn_KK* m, int32_t pasos);  // false: the user cancelled
  void (*SetInfo)(TMonitorProcessPlugIn_KK* m, const char* texto);
  bool (*Stop)(TMonitorProcessPlugIn_KK* m);  // true: cancelled
};
struct TMonitorProcessPlugIn_KK {
  const TMonitorProcessPlugInVtbl* vtbl;  // +0
};

struct TDataLoaderPlugIn;
struct TDataHeaderPlugIn;
struct TDataPointPlugIn;
typedef bool (*TCallbackPointPlugIn)(const TDataLoaderPlugIn& loader, const TDataHeaderPlugIn& cabecera,
                                      const TDataPointPlugIn& punto);

// The sink of a read: the plug-in calls punto_callback once per record it delivers.
struct TDataLoaderPlugIn {
  int32_t size = sizeof(TDataLoaderPlugIn);      // +0
  void* contexto = nullptr;                      // +8, the host's object being filled
  TCallbackPointPlugIn punto_callback = nullptr;  // +16
  int32_t reservado1 = 0;                        // +24
  int32_t tipo_datos = 0;                        // +28: 1 tracks, 2 waypoints, 3 routes, 0 file reads
  int32_t reservado2 = 0;                        // +32
};

// Sent with every point: which track or route it belongs to.
struct TDataHeaderPlugIn {
  int32_t size = sizeof(TDataHeaderPlugIn);  // +0
  int32_t reservado0 = 0;                    // +4
  int32_t num_puntos = -1;                   // +8: points that follow, -1 unknown
  int32_t reservado1[3] = {0, 0, 0};         // +12
  const char* nombre = nullptr;              // +24
  const char* comentario = nullptr;          // +32
  const char* reservado2 = nullptr;          // +40
  const char* lugar = nullptr;               // +48, the take-off site
  int32_t numero = 0;                        // +56, a device's own track number
  int32_t duracion = 0;                      // +60, seconds, in a device's track list
  int32_t reservado3[2] = {0, 0};            // +64
};

// One point of a track, waypoint or route.
struct TDataPointPlugIn {
  int32_t size = sizeof(TDataPointPlugIn);  // +0
  const char* texto = nullptr;              // +8: a text line instead of a point (device downloads)
  double lon = 0;                           // +16
  double lat = 0;                           // +24
  double altura = -9999;                    // +32, GPS altitude (waypoints: altitude), metres
  double altura_baro = -9999;               // +40, barometric altitude, metres
  double tiempo = 0;                        // +48, 0 for waypoints
  const char* nombre = nullptr;             // +56
  const char* descripcion = nullptr;        // +64
  const char* simbolo = nullptr;            // +72
  float radio = 0;                          // +80, a waypoint's radius, metres
  const char* fecha = nullptr;              // +88, a device track's start as text
};

// One open vector map, for reading or for writing.
struct TVectorMapPlugIn {
  int32_t size = sizeof(TVectorMapPlugIn);  // +0
  const char* carpeta_programa = nullptr;   // +8, set by the host
  int32_t lectura = 0;                      // +16: 1 read, 0 created for writing
  int32_t escritura1 = 0;                   // +20: 1 when created for writing
  int32_t escritura2 = 0;                   // +24: 1 when created for writing
  int32_t acceso_aleatorio = 0;             // +28, set by the plug-in
  int32_t indice_plugin = -1;               // +32, set by the host after opening
  int32_t reservado1 = 0;                   // +36
  int32_t tipo_capas = 0;                   // +40, set by the plug-in: 2 Garmin layer types
  int32_t reservado2 = 0;                   // +44
  void* datos_plugin = nullptr;             // +48, the plug-in's own, never read by the host
};

// One vertex in the map's projected coordinates.
struct TVectorPointPlugIn {
  int32_t size = sizeof(TVectorPointPlugIn);  // +0
  double x = 0, y = 0, z = 0;                 // +8, +16, +24
  double aux = -1.0;                          // +32, -1 none
  uint32_t aux_bytes = 0;                     // +40
};

// The attributes of a layer or an entity. Fields the writer leaves alone keep these defaults.
struct TLineAttributesPlugIn {
  int32_t size = sizeof(TLineAttributesPlugIn);  // +0
  const char* icono = nullptr;                   // +8
  int32_t id = 0;                                // +16, entity id in the plug-in's map
  int32_t color1 = -1;                           // +20
  int32_t color2 = -1;                           // +24
  int32_t tipo = 0;                              // +28, entity type: 0 line, 1 polygon, 3 point
  int32_t capa = 0;                              // +32, layer type id (entities: the layer)
  const char* nombre = nullptr;                  // +40
  float ancho = 1.0f;                            // +48, pixels
  const void* fuente = nullptr;                  // +56, label font
  int32_t reserva_puntos = -1;                   // +64
  float zoom_prox = 0;                           // +68
  float zoom_dist = 0;                           // +72
  float transparencia = -1.0f;                   // +76, 0..1
  int32_t estilo16 = -1;                         // +80
  int32_t estilo8 = -1;                          // +84
  int32_t capa_padre = -1;                       // +88, parent layer + 1 for a sub-layer
  float ancho_metros = -1.0f;                    // +92
  int32_t visible = 1;                           // +96, low bit
  int32_t tipo_aux = 0;                          // +100
  int32_t byte_extra = 0;                        // +104
  float limite1 = -9999.0f;                      // +108
  float limite2 = -9999.0f;                      // +112
  int32_t reservado[3] = {-1, -1, 0};            // +116
  // Routing part.
  int32_t ruta_byte = 0;                         // +128
  uint8_t ruta_presente = 0;                     // +132
  uint8_t ruta_byte2 = 0;                        // +133
  int32_t ruta_ints[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // +136
  double ruta_extremos[2] = {-1, -1};            // +176
  int32_t ruta_numeros[4] = {-1, -1, -1, -1};    // +192
  uint8_t final = 0;                             // +208
};

}  // extern "C"

static_assert(offsetof(TDataLoaderPlugIn, punto_callback) == 16 && sizeof(TDataLoaderPlugIn) == 40, "layout");
static_assert(offsetof(TDataHeaderPlugIn, nombre) == 24 && offsetof(TDataHeaderPlugIn, lugar) == 48 &&
                  sizeof(TDataHeaderPlugIn) == 72, "layout");
static_assert(offsetof(TDataPointPlugIn, lon) == 16 && offsetof(TDataPointPlugIn, nombre) == 56 &&
                  offsetof(TDataPointPlugIn, radio) == 80 && sizeof(TDataPointPlugIn) == 96, "layout");
static_assert(offsetof(TVectorMapPlugIn, indice_plugin) == 32 && sizeof(TVectorMapPlugIn) == 56, "layout");
static_assert(offsetof(TVectorPointPlugIn, x) == 8 && sizeof(TVectorPointPlugIn) == 48, "layout");
static_assert(offsetof(TLineAttributesPlugIn, nombre) == 40 && offsetof(TLineAttributesPlugIn, limite2) == 112 &&
                  offsetof(TLineAttributesPlugIn, ruta_ints) == 136 && sizeof(TLineAttributesPlugIn) == 216,
              "layout");
