/* The records that cross the boundary of format plug-ins ("VarnoPlugIn_*.so").
 *
 * This header is the whole contract between the program and a plug-in built elsewhere, so it
 * is plain C as well as C++: a plug-in includes it and nothing else of ours.
 *
 * The records keep the field order of the older 32-bit interface with `int32_t` integers and
 * 8-byte pointers. The records that interface packed to the byte (raster descriptor, zone
 * request, line attributes) stay packed; the others take the natural x86-64 alignment. Every
 * offset is pinned below, so a change of layout fails to compile.
 *
 * Every record that starts with a size field gets its own sizeof there from the side that
 * creates it, so the other side can tell record versions apart. Texts are zero-terminated and
 * belong to the side that filled them; they stay valid only during the call that carries them.
 * Positions are WGS 84 degrees unless stated; times seconds since 1970 (UTC). Boolean results
 * are read from the low byte. A plug-in answers 4 from VarnoPlugIn_Version (a 32-bit library
 * never gets that far: it fails to load). */
#ifndef VARNO_DATOS_PLUGIN_H
#define VARNO_DATOS_PLUGIN_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

/* C++ gets the defaults the host fills; C sees plain fields. */
#ifdef __cplusplus
#define VARNO_INI(v) = v
#define VARNO_ASSERT(c, m) static_assert(c, m)
extern "C" {
#else
#define VARNO_INI(v)
#define VARNO_ASSERT(c, m) _Static_assert(c, m)
#endif

#define VARNO_PLUGIN_VERSION 4

/* ---------------------------------------------------------------- shared records */

/* A text result the plug-in sets by calling Set(this record, text); the host copies the text. */
typedef struct TStringPlugIn TStringPlugIn;
struct TStringPlugIn {
  void (*Set)(TStringPlugIn* s, const char* texto); /* +0 */
  void* destino;                                     /* +8, the host's */
};

/* The progress monitor lent to long entries: call m->vtbl->Start(m, steps) and so on. */
typedef struct TMonitorProcessPlugIn_KK TMonitorProcessPlugIn_KK;
typedef struct TMonitorProcessPlugInVtbl {
  void (*Start)(TMonitorProcessPlugIn_KK* m, int32_t pasos);
  bool (*Incre)(TMonitorProcessPlugIn_KK* m, int32_t pasos); /* false: the user cancelled */
  void (*SetInfo)(TMonitorProcessPlugIn_KK* m, const char* texto);
  bool (*Stop)(TMonitorProcessPlugIn_KK* m); /* true: cancelled */
} TMonitorProcessPlugInVtbl;
struct TMonitorProcessPlugIn_KK {
  const TMonitorProcessPlugInVtbl* vtbl; /* +0 */
};

/* One HTTP download asked of the host. */
typedef struct TInternetPlugInData {
  int32_t size VARNO_INI((int32_t)sizeof(TInternetPlugInData)); /* +0 */
  int32_t a_fichero VARNO_INI(0);            /* +4: non-zero stores the download in a file */
  const char* url VARNO_INI(nullptr);        /* +8 */
  TMonitorProcessPlugIn_KK* monitor VARNO_INI(nullptr); /* +16: one the host lent in this call */
  const char* fichero VARNO_INI(nullptr);    /* +24, to-file requests */
  char* buffer VARNO_INI(nullptr);           /* +32, text requests */
  int32_t capacidad VARNO_INI(0);            /* +40: bytes of buffer, the terminating zero included */
  char cabecera[100];                        /* +44: HTTP header, to-file requests, on success */
  char respuesta[100];                       /* +144: answer text, to-file requests, on success */
  char error[100];                           /* +244: on failure */
} TInternetPlugInData;

/* The HTTP download service the host lends to a raster plug-in. */
typedef struct TInternetPlugIn TInternetPlugIn;
struct TInternetPlugIn {
  int32_t size;                                              /* +0 */
  bool (*Descarga)(void* datos_host, TInternetPlugInData* r); /* +8 */
  void* datos_host;                                          /* +16 */
};

/* The raster descriptor's geocoding request, valid during VarnoPlugIn_GetLocalizacion. */
typedef struct TGeocodePlugIn {
  int32_t tipo;    /* +0, 10 */
  int32_t reservado; /* +4 */
  double lon;      /* +8 */
  double lat;      /* +16 */
  float radio;     /* +24, 0 */
} TGeocodePlugIn;

#pragma pack(push, 1)
/* One open raster. */
typedef struct TDatosDibPlugIn TDatosDibPlugIn;
struct TDatosDibPlugIn {
  int32_t size;           /* +0 */
  int32_t reservado0;     /* +4 */
  int32_t ancho;          /* +8, set by the plug-in on opening */
  int32_t alto;           /* +12 */
  uint8_t leer_todo;      /* +16: reading the whole picture at once is recommended */
  int32_t indice_plugin;  /* +17, -1 while no plug-in holds the raster */
  int32_t bits;           /* +21, bits per pixel */
  TStringPlugIn* opciones; /* +25: "key=value" lines, valid only while opening */
  TGeocodePlugIn* geocode; /* +33, valid only during VarnoPlugIn_GetLocalizacion */
  TInternetPlugIn* internet; /* +41 */
  void* lista;            /* +49, the host's plug-in list (context of the command callback) */
  int32_t (*Comando)(TDatosDibPlugIn* d, int32_t comando, const char* parametro); /* +57 */
  const char* opciones_apertura; /* +65, the caller's open options, or null */
  void* reservado1;       /* +73, null */
};

/* One zone read. */
typedef struct TDatosZonaPlugIn TDatosZonaPlugIn;
struct TDatosZonaPlugIn {
  int32_t size;                                /* +0 */
  void* dib;                                   /* +4, the host's bitmap */
  bool (*CreaDib)(TDatosZonaPlugIn* z);        /* +12 */
  int32_t ancho;                               /* +20 */
  int32_t alto;                                /* +24, negative for top-down rows */
  int32_t bits;                                /* +28 */
  int32_t formato;                             /* +32, pixel format */
  const uint32_t* paleta;                      /* +36 */
  uint8_t* filas;                              /* +44, from CreaDib */
  float valor;                                 /* +52, -1 until the plug-in sets it */
  int32_t bytes_fila;                          /* +56, from CreaDib */
  char fichero[512];                           /* +60: a zone produced as an image file */
  int32_t reservado;                           /* +572 */
  uint8_t parametro;                           /* +576 */
};
#pragma pack(pop)

/* One raster being written. */
typedef struct TDatosSaveDibPlugIn {
  int32_t size;           /* +0 */
  int32_t indice_plugin;  /* +4 */
  int32_t ancho;          /* +8 */
  int32_t alto;           /* +12 */
  int32_t bits;           /* +16, of the host image */
  int32_t ncolores;       /* +20 */
  const uint32_t* paleta; /* +24 */
  int32_t valor_b;        /* +32: tile values passed in and read back */
  int32_t valor_a;        /* +36 */
  int32_t bits_plugin;    /* +40: the depth the plug-in wants */
  int32_t de_abajo;       /* +44: above 0 rows bottom-up */
  int32_t en_celdas;      /* +48: a flag handed back */
  float real;             /* +52 */
  const char* texto;      /* +56: options of a large-picture save, null for single pictures */
} TDatosSaveDibPlugIn;

/* The rows handed to VarnoPlugIn_Save_Raster_AddLines. */
typedef struct TDatosLineasPlugIn {
  int32_t size;        /* +0 */
  int32_t ancho;       /* +4 */
  int32_t alto;        /* +8, negative: top-down rows */
  int32_t bits;        /* +12 */
  int32_t reservado[2]; /* +16 */
  const uint8_t* filas; /* +24, rows padded to 4 bytes */
} TDatosLineasPlugIn;

/* ---------------------------------------------------------------- data loader */

typedef struct TDataLoaderPlugIn TDataLoaderPlugIn;
typedef struct TDataHeaderPlugIn TDataHeaderPlugIn;
typedef struct TDataPointPlugIn TDataPointPlugIn;
typedef bool (*TCallbackPointPlugIn)(const TDataLoaderPlugIn* loader, const TDataHeaderPlugIn* cabecera,
                                     const TDataPointPlugIn* punto);

/* The sink of a read or a device transfer: the plug-in calls punto_callback per record. */
struct TDataLoaderPlugIn {
  int32_t size VARNO_INI((int32_t)sizeof(TDataLoaderPlugIn)); /* +0 */
  void* contexto VARNO_INI(nullptr);                /* +8, the host's object being filled */
  TCallbackPointPlugIn punto_callback VARNO_INI(nullptr); /* +16 */
  int32_t reservado1 VARNO_INI(0);                  /* +24 */
  int32_t tipo_datos VARNO_INI(0);                  /* +28: 1 tracks, 2 waypoints, 3 routes, 0 file reads */
  int32_t reservado2 VARNO_INI(0);                  /* +32 */
};

/* Sent with every point: which track or route it belongs to. */
struct TDataHeaderPlugIn {
  int32_t size VARNO_INI((int32_t)sizeof(TDataHeaderPlugIn)); /* +0 */
  int32_t reservado0 VARNO_INI(0);          /* +4 */
  int32_t num_puntos VARNO_INI(-1);         /* +8: points that follow, -1 unknown */
  int32_t reservado1[3];                    /* +12 */
  const char* nombre VARNO_INI(nullptr);     /* +24 */
  const char* comentario VARNO_INI(nullptr); /* +32 */
  int32_t reservado2[2];                    /* +40 */
  const char* lugar VARNO_INI(nullptr);      /* +48, the site */
  int32_t reservado3[3];                    /* +56 */
  int32_t numero VARNO_INI(0);              /* +68, a device's own track number */
  int32_t duracion VARNO_INI(0);            /* +72, seconds, in a device's track list */
  int32_t reservado4[2];                    /* +76 */
};

/* One point of a track, waypoint or route. */
struct TDataPointPlugIn {
  int32_t size VARNO_INI((int32_t)sizeof(TDataPointPlugIn)); /* +0 */
  const char* texto VARNO_INI(nullptr);       /* +8: a text line instead of a point (device downloads) */
  double lon VARNO_INI(0);                    /* +16 */
  double lat VARNO_INI(0);                    /* +24 */
  double altura VARNO_INI(-9999);             /* +32, GPS altitude (waypoints: altitude), metres */
  double altura_baro VARNO_INI(-9999);        /* +40, second (barometric) altitude, metres */
  double tiempo VARNO_INI(0);                 /* +48, 0 for waypoints */
  const char* nombre VARNO_INI(nullptr);      /* +56 */
  const char* descripcion VARNO_INI(nullptr); /* +64 */
  const char* simbolo VARNO_INI(nullptr);     /* +72 */
  int32_t radio VARNO_INI(0);                 /* +80, a waypoint's radius */
  const char* fecha VARNO_INI(nullptr);       /* +88, a device track's start as text */
};

/* ---------------------------------------------------------------- data formats and devices */

/* An elevation grid read: the plug-in allocates the heights with Reserva; the host frees them. */
typedef struct TDemPlugIn {
  TStringPlugIn* cabecera;            /* +0, header text in the hdr format */
  TStringPlugIn* proyeccion;          /* +8, projection-file text */
  void* datos;                        /* +16, set by the plug-in */
  void* (*Reserva)(int32_t longitud); /* +24, null when the block cannot be had */
} TDemPlugIn;

/* One GPS connection through a plug-in. The host fills it before VarnoPlugIn_GPS_Open and
 * keeps it until VarnoPlugIn_GPS_Close; datos is the plug-in's to use meanwhile. */
typedef struct TGPSPlugIn TGPSPlugIn;
struct TGPSPlugIn {
  int32_t size;         /* +0 */
  int32_t reservado;    /* +4 */
  void* datos;          /* +8, the plug-in's own, null at start */
  void* puerto;         /* +16, the host's port */
  int32_t num_puerto;   /* +24, as configured */
  int32_t baudios;      /* +28, 9600 */
  int32_t fin_mensaje;  /* +32: end-of-message character, 0 none */
  int32_t reservado2;   /* +36 */
  bool (*Envia)(TGPSPlugIn* g, const char* bytes, int32_t n);                      /* +40 */
  int32_t (*Recibe)(TGPSPlugIn* g, int32_t timeout_ms, char* buffer, int32_t max); /* +48 */
};

/* What a plug-in protocol offers, asked once through VarnoPlugIn_GPS_GetProtocolData. The host
 * sets size and zeroes the rest; the plug-in writes back the size of the record it fills, and
 * the host refuses a protocol answering another size. Flags are 0 or 1; the texts need only
 * last the call. */
typedef struct TGPSProtocolDataPlugIn {
  int32_t size;               /* +0 */
  uint8_t puerto_serie;       /* +4: talks through the serial port */
  uint8_t preguntar_version;  /* +5: can identify the device */
  uint8_t bajar_track;        /* +6 */
  uint8_t bajar_rutas;        /* +7 */
  uint8_t bajar_balizas;      /* +8 */
  uint8_t enviar_track;       /* +9 */
  uint8_t enviar_rutas;       /* +10 */
  uint8_t enviar_balizas;     /* +11 */
  uint8_t borrar_track;       /* +12 */
  uint8_t borrar_rutas;       /* +13 */
  uint8_t borrar_balizas;     /* +14 */
  uint8_t tiempo_real;        /* +15: real-time positions */
  const char* velocidades;    /* +16: bits per second offered, comma-separated; null or "" none */
  int32_t velocidad_defecto;  /* +24, bits per second */
  int32_t reservado;          /* +28 */
  const char* nota;           /* +32: a note for the user, or null */
  uint8_t fin_linea;          /* +40: the byte the receive callback waits for; 0 plain reads */
  uint8_t reservado2[7];      /* +41 */
} TGPSProtocolDataPlugIn;

/* A joystick request; past +4 the fields are the plug-in's. */
typedef struct TJoystickPlugIn {
  int32_t size;       /* +0 */
  int32_t buscar;     /* +4: 1 lets the host look for a joystick plug-in */
  int32_t datos[30];  /* +8 */
} TJoystickPlugIn;

/* A map download request; the host fills num_mapas, the rest is the caller's and the plug-in's. */
typedef struct TGeoRectPlugInData {
  int32_t size;         /* +0 */
  int32_t reservado0;   /* +4 */
  double rect[4];       /* +8 */
  int32_t reservado1[5]; /* +40 */
  int32_t num_mapas;    /* +60 */
  int32_t reservado2[4]; /* +64 */
} TGeoRectPlugInData;

/* ---------------------------------------------------------------- vector maps */

/* One open vector map, read or being written. */
typedef struct TVectorMapPlugIn {
  int32_t size VARNO_INI((int32_t)sizeof(TVectorMapPlugIn)); /* +0 */
  const char* carpeta_programa VARNO_INI(nullptr); /* +8, set by the host */
  int32_t lectura VARNO_INI(0);          /* +16: 1 read, 0 created for writing */
  int32_t escritura1 VARNO_INI(0);       /* +20: 1 when created for writing */
  int32_t escritura2 VARNO_INI(0);       /* +24: 1 when created for writing */
  int32_t acceso_aleatorio VARNO_INI(0); /* +28, by the plug-in: entities written one at a time */
  int32_t indice_plugin VARNO_INI(-1);   /* +32, set by the host after opening */
  int32_t reservado1 VARNO_INI(0);       /* +36 */
  int32_t tipo_capas VARNO_INI(0);       /* +40, by the plug-in: 2 Garmin layer types */
  int32_t reservado2 VARNO_INI(0);       /* +44 */
} TVectorMapPlugIn;

/* One vertex in the map's projected coordinates. */
typedef struct TVectorPointPlugIn {
  int32_t size VARNO_INI((int32_t)sizeof(TVectorPointPlugIn)); /* +0 */
  double x VARNO_INI(0);                  /* +8 */
  double y VARNO_INI(0);                  /* +16 */
  double z VARNO_INI(0);                  /* +24 */
  double aux VARNO_INI(-1.0);             /* +32, -1 none */
  uint32_t aux_bytes VARNO_INI(0);        /* +40, copied into the point's auxiliary float */
} TVectorPointPlugIn;

/* A turn restriction, handed unchanged to the polyline set. */
typedef struct TLineRestrictionsPlugIn {
  int32_t size; /* +0 */
  int32_t a;    /* +4 */
  int32_t b;    /* +8 */
  int32_t c;    /* +12 */
} TLineRestrictionsPlugIn;

/* The label font of an entity. */
typedef struct TFontPlugIn {
  int32_t size;      /* +0 */
  int32_t reservado; /* +4 */
  float tam;         /* +8 */
  float tam2;        /* +12 */
  uint8_t flags;     /* +16 */
} TFontPlugIn;

#pragma pack(push, 1)
/* The attributes of a layer or an entity. The size says which parts the plug-in filled:
 * the limits from VARNO_ATTR_SIZE_LIMITES on, the routing part from VARNO_ATTR_SIZE_RUTA. */
typedef struct TLineAttributesPlugIn {
  int32_t size VARNO_INI((int32_t)sizeof(TLineAttributesPlugIn)); /* +0 */
  const char* icono VARNO_INI(nullptr);      /* +4 */
  int32_t id VARNO_INI(0);                   /* +12, entity id in the plug-in's map */
  int32_t color1 VARNO_INI(-1);              /* +16 */
  int32_t color2 VARNO_INI(-1);              /* +20 */
  int32_t tipo VARNO_INI(0);                 /* +24, entity type code (low 7 bits) */
  int32_t capa VARNO_INI(0);                 /* +28, layer type id (entities: layer id, low 24 bits) */
  const char* nombre VARNO_INI(nullptr);     /* +32 */
  float ancho VARNO_INI(1.0f);               /* +40, pixels */
  const TFontPlugIn* fuente VARNO_INI(nullptr); /* +44, label font */
  int32_t reserva_puntos VARNO_INI(-1);      /* +52 */
  float zoom_prox VARNO_INI(0);              /* +56 */
  float zoom_dist VARNO_INI(0);              /* +60 */
  float transparencia VARNO_INI(-1.0f);      /* +64, 0..1 */
  int32_t estilo16 VARNO_INI(-1);            /* +68 */
  int32_t estilo8 VARNO_INI(-1);             /* +72 */
  int32_t capa_padre VARNO_INI(-1);          /* +76: layers, parent + 1 for a sub-layer; entities, a byte */
  float ancho_metros VARNO_INI(-1.0f);       /* +80 */
  int32_t visible VARNO_INI(1);              /* +84, low bit */
  int32_t tipo_aux VARNO_INI(0);             /* +88, auxiliary-value kind of the points */
  int32_t byte_extra VARNO_INI(0);           /* +92 */
  float limite1 VARNO_INI(-9999.0f);         /* +96 */
  float limite2 VARNO_INI(-9999.0f);         /* +100 */
  int32_t reservado1 VARNO_INI(-1);          /* +104 */
  int32_t reservado2 VARNO_INI(-1);          /* +108 */
  int32_t reservado3 VARNO_INI(0);           /* +112 */
  /* routing part */
  int32_t ruta_byte;                         /* +116 */
  uint8_t ruta_presente VARNO_INI(0);        /* +120 */
  int32_t ruta_byte2;                        /* +121 */
  int32_t ruta_ints[10];                     /* +125: [0] a byte, [1] and [9] low-bit flags */
  double ruta_extremos[2];                   /* +165: a value per end of the road */
  int32_t ruta_numeros[4];                   /* +181: street numbers, 0 and 65535 none */
  uint8_t final VARNO_INI(0);                /* +197 */
  uint8_t reservado4[11];                    /* +198 */
} TLineAttributesPlugIn;
#pragma pack(pop)

#define VARNO_ATTR_SIZE_LIMITES ((int32_t)(offsetof(TLineAttributesPlugIn, limite2) + 4))
#define VARNO_ATTR_SIZE_RUTA ((int32_t)(offsetof(TLineAttributesPlugIn, ruta_ints) + 40))

/* The reader context of a vector map or of one fast-vector cell; the host may append fields. */
typedef struct TReadVectorMapPlugIn TReadVectorMapPlugIn;
struct TReadVectorMapPlugIn {
  int32_t size;                 /* +0 */
  TStringPlugIn* cabecera;      /* +8, header text, or null */
  void* contexto;               /* +16, the host's */
  int32_t (*NuevaCapa)(TReadVectorMapPlugIn* r, TLineAttributesPlugIn* a);    /* +24 */
  int32_t (*NuevaLinea)(TReadVectorMapPlugIn* r, TLineAttributesPlugIn* a);   /* +32: the entity index */
  int32_t (*NuevoPunto)(TReadVectorMapPlugIn* r, int32_t entidad, TVectorPointPlugIn* p, bool ultimo); /* +40 */
  int32_t (*NuevaRestriccion)(TReadVectorMapPlugIn* r, TLineRestrictionsPlugIn* x); /* +48, or null */
  const char* opciones;         /* +56, or null */
  int32_t (*NuevaIsla)(TReadVectorMapPlugIn* r, int32_t entidad); /* +64, or null */
  int32_t reservado;            /* +72 */
  int32_t celda2;               /* +76: fast-vector cell indices, 0 otherwise */
  int32_t celda1;               /* +80 */
};

/* One open fast vector map. */
typedef struct TVectorMapFastPlugIn {
  int32_t size;          /* +0 */
  int32_t reservado;     /* +4 */
  int32_t indice_plugin; /* +8, set by the host after opening */
  const char* quadkey;   /* +16: quadtree key of the map's extent, by the plug-in */
} TVectorMapFastPlugIn;

/* ---------------------------------------------------------------- entry points */

typedef int32_t (*TVarnoPlugIn_Version)(void);
typedef int32_t (*TVarnoPlugIn_GetCodepage)(void);
typedef const char* (*TVarnoPlugIn_VersionStr)(void);
typedef int32_t (*TVarnoPlugIn_VersionPriv)(void);
typedef void (*TVarnoPlugIn_SetTempFolder)(const char* carpeta);
typedef bool (*TVarnoPlugIn_Init)(void** datos);
typedef void (*TVarnoPlugIn_Close)(void);
typedef const char* (*TVarnoPlugIn_GetTipoArchivos)(void);
typedef bool (*TVarnoPlugIn_Abre_Raster)(const char* fichero, TDatosDibPlugIn* d, TStringPlugIn* error);
typedef int32_t (*TVarnoPlugIn_Abre_Zona)(TDatosDibPlugIn* d, int32_t izq, int32_t der, int32_t arr, int32_t aba,
                                         int32_t* ancho, int32_t* alto, TDatosZonaPlugIn* z, TStringPlugIn* error,
                                         TMonitorProcessPlugIn_KK* monitor);
typedef void (*TVarnoPlugIn_Cierra_Raster)(TDatosDibPlugIn* d);
typedef bool (*TVarnoPlugIn_GetLocalizacion)(TDatosDibPlugIn* d, double lon, double lat, int32_t a, int32_t b,
                                             char* buffer, int32_t capacidad, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Lee_Calibracion)(const char* fichero, TStringPlugIn* calibracion, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Lee_DEM)(const char* fichero, TDemPlugIn* dem, TStringPlugIn* error,
                                     TMonitorProcessPlugIn_KK* monitor, bool con_datos);
typedef bool (*TVarnoPlugIn_Read_Track)(const char* fichero, TStringPlugIn* texto, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Read_Loader)(const char* fichero, TDataLoaderPlugIn* loader, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Read_Vector_Map3)(TVectorMapPlugIn* m, TReadVectorMapPlugIn* r, TStringPlugIn* error,
                                              TMonitorProcessPlugIn_KK* monitor);
typedef bool (*TVarnoPlugIn_Open_Vector_Map)(const char* fichero, TVectorMapPlugIn* m, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Add_Layer)(TVectorMapPlugIn* m, TLineAttributesPlugIn* a, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Add_Poliline_Vector_Map)(TVectorMapPlugIn* m, TLineAttributesPlugIn* a, int32_t n,
                                                     TVectorPointPlugIn* puntos, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Delete_Poliline_Vector_Map)(TVectorMapPlugIn* m, int32_t id, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Close_Vector_Map)(TVectorMapPlugIn* m, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Open_F_Vector_Map)(const char* fichero, TVectorMapFastPlugIn* m, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_ReadCell_F_Vector_Map)(TVectorMapFastPlugIn* m, TReadVectorMapPlugIn* r,
                                                   TStringPlugIn* error);
typedef void (*TVarnoPlugIn_Close_F_Vector_Map)(TVectorMapFastPlugIn* m);
typedef bool (*TVarnoPlugIn_Download_Map)(const char* texto1, TGeoRectPlugInData* area, const char* texto2,
                                          TStringPlugIn* resultado, TStringPlugIn* error,
                                          TMonitorProcessPlugIn_KK* monitor, TStringPlugIn* resultado2);
typedef bool (*TVarnoPlugIn_Save_Raster_Create)(const char* fichero, TDatosSaveDibPlugIn* s, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Save_Raster_AddLines)(TDatosSaveDibPlugIn* s, TDatosLineasPlugIn* l,
                                                  TMonitorProcessPlugIn_KK* monitor, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_Save_Raster_Close)(TDatosSaveDibPlugIn* s, bool cancelar,
                                               TMonitorProcessPlugIn_KK* monitor, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_GetJoystickState)(TJoystickPlugIn* j, TStringPlugIn* error);
typedef void (*TVarnoPlugIn_GPS_GetProtocolData)(const char* protocolo, TGPSProtocolDataPlugIn* datos);
typedef bool (*TVarnoPlugIn_GPS_Open)(const char* protocolo, TGPSPlugIn* g, TStringPlugIn* error);
typedef void (*TVarnoPlugIn_GPS_Close)(TGPSPlugIn* g);
typedef bool (*TVarnoPlugIn_GPS_GetVersion)(TGPSPlugIn* g, TStringPlugIn* version, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_GPS_GetTrackList)(TGPSPlugIn* g, TDataLoaderPlugIn* l, TMonitorProcessPlugIn_KK* m,
                                              TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_GPS_Download_Data)(TGPSPlugIn* g, int32_t item, TDataLoaderPlugIn* l,
                                               TMonitorProcessPlugIn_KK* m, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_GPS_Save_Data_Open)(TGPSPlugIn* g, const char* nombre, TDataLoaderPlugIn* l,
                                                TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_GPS_Save_Data_NewPoint)(TGPSPlugIn* g, TDataLoaderPlugIn* l, TDataHeaderPlugIn* h,
                                                    TDataPointPlugIn* p, TStringPlugIn* error);
typedef bool (*TVarnoPlugIn_GPS_Save_Data_Close)(TGPSPlugIn* g, TDataLoaderPlugIn* l);
typedef bool (*TVarnoPlugIn_GPS_Delete_Data)(TGPSPlugIn* g, int32_t item, TDataLoaderPlugIn* l, TStringPlugIn* error);
typedef int32_t (*TVarnoPlugIn_GPS_GetRealTimeData)(TGPSPlugIn* g, TStringPlugIn* texto, TDataLoaderPlugIn* l,
                                                    TStringPlugIn* error);
typedef void (*TCallbackMainVarno)(const char* texto, void* usuario, int32_t valor, void* datos);
typedef void (*TVarnoPlugIn_Set_CallbackMainVarno)(TCallbackMainVarno f, void* usuario, TStringPlugIn* error);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ---------------------------------------------------------------- pinned layout */

#define VARNO_AT(T, f, o) VARNO_ASSERT(offsetof(T, f) == (o), #T "." #f)
#define VARNO_SIZE(T, n) VARNO_ASSERT(sizeof(T) == (n), "sizeof " #T)

VARNO_AT(TStringPlugIn, destino, 8);
VARNO_SIZE(TStringPlugIn, 16);
VARNO_AT(TInternetPlugInData, url, 8);
VARNO_AT(TInternetPlugInData, monitor, 16);
VARNO_AT(TInternetPlugInData, fichero, 24);
VARNO_AT(TInternetPlugInData, buffer, 32);
VARNO_AT(TInternetPlugInData, capacidad, 40);
VARNO_AT(TInternetPlugInData, cabecera, 44);
VARNO_AT(TInternetPlugInData, respuesta, 144);
VARNO_AT(TInternetPlugInData, error, 244);
VARNO_SIZE(TInternetPlugInData, 344);
VARNO_AT(TInternetPlugIn, Descarga, 8);
VARNO_AT(TInternetPlugIn, datos_host, 16);
VARNO_SIZE(TInternetPlugIn, 24);
VARNO_AT(TGeocodePlugIn, lon, 8);
VARNO_AT(TGeocodePlugIn, lat, 16);
VARNO_AT(TGeocodePlugIn, radio, 24);
VARNO_SIZE(TGeocodePlugIn, 32);
VARNO_AT(TDatosDibPlugIn, ancho, 8);
VARNO_AT(TDatosDibPlugIn, alto, 12);
VARNO_AT(TDatosDibPlugIn, leer_todo, 16);
VARNO_AT(TDatosDibPlugIn, indice_plugin, 17);
VARNO_AT(TDatosDibPlugIn, bits, 21);
VARNO_AT(TDatosDibPlugIn, opciones, 25);
VARNO_AT(TDatosDibPlugIn, geocode, 33);
VARNO_AT(TDatosDibPlugIn, internet, 41);
VARNO_AT(TDatosDibPlugIn, lista, 49);
VARNO_AT(TDatosDibPlugIn, Comando, 57);
VARNO_AT(TDatosDibPlugIn, opciones_apertura, 65);
VARNO_AT(TDatosDibPlugIn, reservado1, 73);
VARNO_SIZE(TDatosDibPlugIn, 81);
VARNO_AT(TDatosZonaPlugIn, dib, 4);
VARNO_AT(TDatosZonaPlugIn, CreaDib, 12);
VARNO_AT(TDatosZonaPlugIn, ancho, 20);
VARNO_AT(TDatosZonaPlugIn, alto, 24);
VARNO_AT(TDatosZonaPlugIn, bits, 28);
VARNO_AT(TDatosZonaPlugIn, formato, 32);
VARNO_AT(TDatosZonaPlugIn, paleta, 36);
VARNO_AT(TDatosZonaPlugIn, filas, 44);
VARNO_AT(TDatosZonaPlugIn, valor, 52);
VARNO_AT(TDatosZonaPlugIn, bytes_fila, 56);
VARNO_AT(TDatosZonaPlugIn, fichero, 60);
VARNO_AT(TDatosZonaPlugIn, reservado, 572);
VARNO_AT(TDatosZonaPlugIn, parametro, 576);
VARNO_SIZE(TDatosZonaPlugIn, 577);
VARNO_AT(TDatosSaveDibPlugIn, paleta, 24);
VARNO_AT(TDatosSaveDibPlugIn, valor_b, 32);
VARNO_AT(TDatosSaveDibPlugIn, valor_a, 36);
VARNO_AT(TDatosSaveDibPlugIn, bits_plugin, 40);
VARNO_AT(TDatosSaveDibPlugIn, de_abajo, 44);
VARNO_AT(TDatosSaveDibPlugIn, en_celdas, 48);
VARNO_AT(TDatosSaveDibPlugIn, real, 52);
VARNO_AT(TDatosSaveDibPlugIn, texto, 56);
VARNO_SIZE(TDatosSaveDibPlugIn, 64);
VARNO_AT(TDatosLineasPlugIn, bits, 12);
VARNO_AT(TDatosLineasPlugIn, filas, 24);
VARNO_SIZE(TDatosLineasPlugIn, 32);
VARNO_AT(TDataLoaderPlugIn, contexto, 8);
VARNO_AT(TDataLoaderPlugIn, punto_callback, 16);
VARNO_AT(TDataLoaderPlugIn, tipo_datos, 28);
VARNO_SIZE(TDataLoaderPlugIn, 40);
VARNO_AT(TDataHeaderPlugIn, num_puntos, 8);
VARNO_AT(TDataHeaderPlugIn, nombre, 24);
VARNO_AT(TDataHeaderPlugIn, comentario, 32);
VARNO_AT(TDataHeaderPlugIn, lugar, 48);
VARNO_AT(TDataHeaderPlugIn, numero, 68);
VARNO_AT(TDataHeaderPlugIn, duracion, 72);
VARNO_SIZE(TDataHeaderPlugIn, 88);
VARNO_AT(TDataPointPlugIn, texto, 8);
VARNO_AT(TDataPointPlugIn, lon, 16);
VARNO_AT(TDataPointPlugIn, lat, 24);
VARNO_AT(TDataPointPlugIn, altura, 32);
VARNO_AT(TDataPointPlugIn, altura_baro, 40);
VARNO_AT(TDataPointPlugIn, tiempo, 48);
VARNO_AT(TDataPointPlugIn, nombre, 56);
VARNO_AT(TDataPointPlugIn, descripcion, 64);
VARNO_AT(TDataPointPlugIn, simbolo, 72);
VARNO_AT(TDataPointPlugIn, radio, 80);
VARNO_AT(TDataPointPlugIn, fecha, 88);
VARNO_SIZE(TDataPointPlugIn, 96);
VARNO_AT(TDemPlugIn, proyeccion, 8);
VARNO_AT(TDemPlugIn, datos, 16);
VARNO_AT(TDemPlugIn, Reserva, 24);
VARNO_SIZE(TDemPlugIn, 32);
VARNO_AT(TGPSPlugIn, datos, 8);
VARNO_AT(TGPSPlugIn, puerto, 16);
VARNO_AT(TGPSPlugIn, num_puerto, 24);
VARNO_AT(TGPSPlugIn, baudios, 28);
VARNO_AT(TGPSPlugIn, fin_mensaje, 32);
VARNO_AT(TGPSPlugIn, Envia, 40);
VARNO_AT(TGPSPlugIn, Recibe, 48);
VARNO_SIZE(TGPSPlugIn, 56);
VARNO_AT(TGPSProtocolDataPlugIn, puerto_serie, 4);
VARNO_AT(TGPSProtocolDataPlugIn, preguntar_version, 5);
VARNO_AT(TGPSProtocolDataPlugIn, bajar_track, 6);
VARNO_AT(TGPSProtocolDataPlugIn, bajar_rutas, 7);
VARNO_AT(TGPSProtocolDataPlugIn, bajar_balizas, 8);
VARNO_AT(TGPSProtocolDataPlugIn, enviar_track, 9);
VARNO_AT(TGPSProtocolDataPlugIn, enviar_rutas, 10);
VARNO_AT(TGPSProtocolDataPlugIn, enviar_balizas, 11);
VARNO_AT(TGPSProtocolDataPlugIn, borrar_track, 12);
VARNO_AT(TGPSProtocolDataPlugIn, borrar_rutas, 13);
VARNO_AT(TGPSProtocolDataPlugIn, borrar_balizas, 14);
VARNO_AT(TGPSProtocolDataPlugIn, tiempo_real, 15);
VARNO_AT(TGPSProtocolDataPlugIn, velocidades, 16);
VARNO_AT(TGPSProtocolDataPlugIn, velocidad_defecto, 24);
VARNO_AT(TGPSProtocolDataPlugIn, nota, 32);
VARNO_AT(TGPSProtocolDataPlugIn, fin_linea, 40);
VARNO_SIZE(TGPSProtocolDataPlugIn, 48);
VARNO_AT(TJoystickPlugIn, buscar, 4);
VARNO_SIZE(TJoystickPlugIn, 128);
VARNO_AT(TGeoRectPlugInData, rect, 8);
VARNO_AT(TGeoRectPlugInData, num_mapas, 60);
VARNO_SIZE(TGeoRectPlugInData, 80);
VARNO_AT(TVectorMapPlugIn, carpeta_programa, 8);
VARNO_AT(TVectorMapPlugIn, lectura, 16);
VARNO_AT(TVectorMapPlugIn, acceso_aleatorio, 28);
VARNO_AT(TVectorMapPlugIn, indice_plugin, 32);
VARNO_AT(TVectorMapPlugIn, tipo_capas, 40);
VARNO_SIZE(TVectorMapPlugIn, 48);
VARNO_AT(TVectorPointPlugIn, x, 8);
VARNO_AT(TVectorPointPlugIn, y, 16);
VARNO_AT(TVectorPointPlugIn, z, 24);
VARNO_AT(TVectorPointPlugIn, aux, 32);
VARNO_AT(TVectorPointPlugIn, aux_bytes, 40);
VARNO_SIZE(TVectorPointPlugIn, 48);
VARNO_SIZE(TLineRestrictionsPlugIn, 16);
VARNO_AT(TFontPlugIn, tam, 8);
VARNO_AT(TFontPlugIn, flags, 16);
VARNO_SIZE(TFontPlugIn, 20);
VARNO_AT(TLineAttributesPlugIn, icono, 4);
VARNO_AT(TLineAttributesPlugIn, id, 12);
VARNO_AT(TLineAttributesPlugIn, color1, 16);
VARNO_AT(TLineAttributesPlugIn, color2, 20);
VARNO_AT(TLineAttributesPlugIn, tipo, 24);
VARNO_AT(TLineAttributesPlugIn, capa, 28);
VARNO_AT(TLineAttributesPlugIn, nombre, 32);
VARNO_AT(TLineAttributesPlugIn, ancho, 40);
VARNO_AT(TLineAttributesPlugIn, fuente, 44);
VARNO_AT(TLineAttributesPlugIn, reserva_puntos, 52);
VARNO_AT(TLineAttributesPlugIn, zoom_prox, 56);
VARNO_AT(TLineAttributesPlugIn, zoom_dist, 60);
VARNO_AT(TLineAttributesPlugIn, transparencia, 64);
VARNO_AT(TLineAttributesPlugIn, estilo16, 68);
VARNO_AT(TLineAttributesPlugIn, estilo8, 72);
VARNO_AT(TLineAttributesPlugIn, capa_padre, 76);
VARNO_AT(TLineAttributesPlugIn, ancho_metros, 80);
VARNO_AT(TLineAttributesPlugIn, visible, 84);
VARNO_AT(TLineAttributesPlugIn, tipo_aux, 88);
VARNO_AT(TLineAttributesPlugIn, byte_extra, 92);
VARNO_AT(TLineAttributesPlugIn, limite1, 96);
VARNO_AT(TLineAttributesPlugIn, limite2, 100);
VARNO_AT(TLineAttributesPlugIn, ruta_byte, 116);
VARNO_AT(TLineAttributesPlugIn, ruta_presente, 120);
VARNO_AT(TLineAttributesPlugIn, ruta_byte2, 121);
VARNO_AT(TLineAttributesPlugIn, ruta_ints, 125);
VARNO_AT(TLineAttributesPlugIn, ruta_extremos, 165);
VARNO_AT(TLineAttributesPlugIn, ruta_numeros, 181);
VARNO_AT(TLineAttributesPlugIn, final, 197);
VARNO_SIZE(TLineAttributesPlugIn, 209);
VARNO_AT(TReadVectorMapPlugIn, cabecera, 8);
VARNO_AT(TReadVectorMapPlugIn, contexto, 16);
VARNO_AT(TReadVectorMapPlugIn, NuevaCapa, 24);
VARNO_AT(TReadVectorMapPlugIn, NuevaLinea, 32);
VARNO_AT(TReadVectorMapPlugIn, NuevoPunto, 40);
VARNO_AT(TReadVectorMapPlugIn, NuevaRestriccion, 48);
VARNO_AT(TReadVectorMapPlugIn, opciones, 56);
VARNO_AT(TReadVectorMapPlugIn, NuevaIsla, 64);
VARNO_AT(TReadVectorMapPlugIn, celda2, 76);
VARNO_AT(TReadVectorMapPlugIn, celda1, 80);
VARNO_SIZE(TReadVectorMapPlugIn, 88);
VARNO_AT(TVectorMapFastPlugIn, indice_plugin, 8);
VARNO_AT(TVectorMapFastPlugIn, quadkey, 16);
VARNO_SIZE(TVectorMapFastPlugIn, 24);

#undef VARNO_AT
#undef VARNO_SIZE

#endif /* VARNO_DATOS_PLUGIN_H */
