#pragma once
// File types of the file dialogs (what the user is about to open or save) and the format rows
// behind a dialog's filter: the filter text ("description|*.EXT;*.EXT2|..."), the row of
// each filter entry, the default extension, the initial folder and the entry to preselect.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TStringNomFitx;

// What a file dialog asks for. Values are stored (settings, callers' tables): never renumber.
enum ETipoArchivo : int {
  TA_NINGUNO = -1,
  TA_TRACKS = 0,
  TA_IMPORT_TXT_TRACKS = 1,
  TA_MAPAS = 2,
  TA_BITMAP = 3,
  TA_WAYPOINTS = 4,
  TA_RUTAS = 5,
  TA_TEXTO = 8,
  TA_ICONOS = 9,
  TA_ICONOS_3D = 10,
  TA_HTML = 11,
  TA_PERFILES = 13,
  TA_DEMS = 14,
  TA_DEM_3DR = 15,
  TA_DEMS2 = 16,
  TA_DIBUJOS_VECTORIALES = 21,
  TA_DEM_ESCRIBIR = 22,
  TA_DEM_IMPORTAR = 23,
  TA_MAPAS_VECTORIALES = 24,
  TA_IMP = 25,
  TA_IMAGEN_CALIBRAR = 27,
  TA_MAPA_IMPORTAR = 28,
  TA_MAPA_IMP_3DR = 29,
  TA_EXPORTAR_IMAGEN = 30,
  TA_EXPORTAR_IMAGEN_GRANDE = 31,
  TA_CARPETA_MAPAS_CONVERTIR = 32,
  TA_EXPORTAR_RASTER = 33,
  TA_CSV = 34,
  TA_POLAR = 35,
  TA_LIBRO_VUELOS = 36,
  TA_OLC = 37,
  TA_ZIP = 39,
  TA_SONIDO_ALARMA = 40,
  TA_EJECUTABLE = 41,
  TA_DESCARGA_COMPRIMIDA = 42,
  TA_CUALQUIERA = 43,  // File Open: every kind the program reads
  TA_PULSO = 44,
  TA_TODOS = 45,
  TA_TODOS2 = 46,
  TA_VIDEO = 47,
  TA_SONIDO = 48,
  TA_IMPORT_TXT_WAYPOINTS = 50,
  TA_SCRIPT = 51,
  TA_FOTO = 52,
  TA_DBF = 53,
  TA_COLORES = 54,
  TA_CAPAS = 55,
  TA_RUTAS_Y_TRACKS = 56,
  TA_ESQUEMA_TXT = 57,
  TA_ADJUNTO = 58,
  TA_EXPORTAR_PERFIL = 59,
  TA_CREATOR = 60,
};

// One concrete format of a dialog row. -1 marks the all-supported-files row; the rows a
// plug-in adds carry ST_PLUGIN.
enum ESubtipoArchivo : int {
  ST_TODOS_SOPORTADOS = -1,
  ST_TRK = 0,
  ST_IGC = 1,
  ST_IGZ = 2,
  ST_PLT = 3,
  ST_CSV_TRACK = 4,
  ST_CMP = 5,
  ST_TXT_TRACK = 6,
  ST_APRS = 7,
  ST_NMEA = 8,
  ST_TXT_FORMATO_TRACK = 9,
  ST_GPX_TRACK = 10,
  ST_LOG_MAGELLAN = 11,
  ST_KMZ_TRACK = 12,
  ST_BTRK = 13,
  ST_TCX = 14,
  ST_BORDER = 15,
  ST_JSON = 16,
  ST_BMP = 100,
  ST_JPG = 101,
  ST_ECW = 103,
  ST_TIF = 104,
  ST_RMAP_IMAGEN = 105,
  ST_SID = 106,
  ST_RAS = 107,
  ST_GIF = 110,
  ST_JP2 = 112,
  ST_ICO = 190,
  ST_MPV = 200,
  ST_MPVF = 201,
  ST_IMP = 202,
  ST_MAP_OZI = 203,
  ST_DBX = 205,
  ST_ECW_MAPA = 206,
  ST_TFW = 209,
  ST_JGW = 210,
  ST_RMAP = 211,
  ST_OPENAIR = 212,
  ST_SID_MAPA = 214,
  ST_JP2_MAPA = 217,
  ST_IMG_GARMIN = 218,
  ST_HMAP = 219,
  ST_GML = 220,
  ST_MP = 221,
  ST_DGN = 303,
  ST_E00 = 304,
  ST_SHP = 305,
  ST_DWG = 306,
  ST_DXF = 307,
  ST_HDR = 500,
  ST_3DR = 501,
  ST_CDEM = 502,
  ST_DAT_RIMINI = 503,
  ST_TXT_DEM = 504,
  ST_TODOS_TRACKS = 600,
  ST_TODOS_MAPAS = 602,
  ST_TODOS_DEMS = 604,
  ST_WPT = 700,
  ST_TXT_WPT = 702,
  ST_TXT_FORMATO_WPT = 704,
  ST_GPX_WPT = 705,
  ST_KMZ_WPT = 706,
  ST_UPT = 707,
  ST_GS = 708,
  ST_LOC = 709,
  ST_BWPT = 710,
  ST_RTE = 800,
  ST_OLC = 801,
  ST_TXT_RTE = 802,
  ST_GPX_RTE = 803,
  ST_RTE_MAGELLAN = 804,
  ST_3DI = 900,
  ST_3DS = 901,
  ST_WRL = 902,
  ST_TODOS_ARCHIVOS = 1000,
  ST_CSV = 1001,
  ST_QVS = 1100,
  ST_CJT = 1200,
  ST_GPX_PERFIL = 1201,
  ST_KMZ_PERFIL = 1202,
  ST_FOTO_JPG = 1300,
  ST_DBF = 1400,
  ST_HIPCOLRS = 1500,
  ST_CLAY = 1600,
  ST_CLAYB = 1601,
  ST_SCHEMA_TXT = 1700,
  ST_ADJ_IMAGEN = 1800,
  ST_ADJ_SONIDO = 1801,
  ST_ADJ_VIDEO = 1802,
  ST_ADJ_TEXTO = 1803,
  ST_PLUGIN = 20000,
};

// One filter entry's row: its extensions (no dot, e.g. "TRK"), its own folder (empty: none)
// and its format.
class TDatosSubtipo {
 public:
  Vector<DString> extensiones{2, 4};
  DString carpeta;
  ESubtipoArchivo subtipo = ST_TODOS_SOPORTADOS;
};

// The rows of one dialog request; row i stands for filter entry i + 1.
class TVecDatosSubtipo : public VectorP<TDatosSubtipo> {
 public:
  TVecDatosSubtipo() : VectorP<TDatosSubtipo>(10, 10, true) {}

  // Appends the row of a known format and its entry to the filter; an unknown value
  // changes nothing.
  void AnyadeF(ESubtipoArchivo subtipo, DString& filtro);
  // A row of one extension and no entry of its own (the filter is not touched).
  void AnyadeE(const char* ext, ESubtipoArchivo subtipo);
  // With two rows or more: an entry listing every extension goes in front, as row 0
  // (one empty extension, subtype -1, the given folder).
  void AnyadeTodosAlPrincipio(const char* titulo, DString& filtro, const char* carpeta);
  // First row of that format; -1 when none.
  int Busca(ESubtipoArchivo subtipo) const;
  // First row one of whose extensions is the file's (case ignored); -1 when none or when
  // the file has no extension.
  int Busca_Por_Extension(const TStringNomFitx& nombre) const;
};

// The track rows for opening or saving; all adds the all-supported entry when opening.
void Anyade_Filtros_Track(TVecDatosSubtipo& filas, DString& filtro, bool guardando, bool todos);
// The route rows for opening or saving; solas: the routes' own dialog, not routes and tracks.
void Anyade_Filtros_Ruta(TVecDatosSubtipo& filas, DString& filtro, bool guardando, bool solas);
// The elevation-model rows.
void Anyade_Filtros_Dem(TVecDatosSubtipo& filas, DString& filtro, bool guardando);

// Fills the rows and the dialog strings of a file type. False for a type it does not know.
// indice_filtro: the 1-based filter entry to preselect, 0 for the dialog's default.
// The two unnamed texts are kept for callers that pass them; nothing is put in them.
bool Obten_Strings_Tipo(ETipoArchivo tipo, DString& filtro, DString& ext_defecto, DString& carpeta,
                        DString& reservado1, DString& reservado2, bool guardando,
                        const TStringNomFitx& actual, TVecDatosSubtipo& filas, int& indice_filtro);

// The folder last chosen for a type (the initial folder of its next dialog).
void Set_Dir_Usuario(ETipoArchivo tipo, const char* carpeta);
// The folder used when a type has no other.
void Ini_Nom_Archivos(const char* carpeta);
// Empties the per-type folders and the fallback folder (exit).
void Fin_Nom_Archivos();
