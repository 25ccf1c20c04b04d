/*
 * Builds what a file dialog needs for each file type: the filter string, the default extension,
 * the starting folder and a list of rows tying each format to its extensions and folder.
 * Obten_Strings_Tipo switches on the type and mostly picks rows from the static format table by
 * subtype number, adding plug-in formats or hand-written filter text where a type needs them. Rows
 * and filter text grow together, in the same order, and the entry covering all formats goes in
 * last because it is computed from the rows already present. The starting folder comes from the
 * per-type folders and the main folder kept in this file's globals, which Set_Dir_Usuario,
 * Ini_Nom_Archivos and Fin_Nom_Archivos write, and from the configuration.
 */
#include "MotorVarno/documento/datos_dlg_archivos.h"

#include <cstring>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/balizas/balizas_formatos_tabla.h"
#include "MotorVarno/balizas/ruta_formatos_tabla.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/tracks/volgps_formatos_tabla.h"

namespace {

// Length of Usuario, which is indexed directly by the file type. Both places that index it check
// this bound first, so a type numbered 64 or above simply has no folder of its own.
const int NumTiposArchivo = 64;
// Folder chosen by the user for each type; an empty string means no choice has been made.
DString Usuario[NumTiposArchivo];
// Last resort for the starting folder, used when neither the user, the type nor the configuration
// gives one.
DString maindir;

// The folder a row or a type starts in.
enum ECarpeta : char {
  C_NINGUNA = 0,
  C_TRACKS,    // "Vuelos"
  C_MAPAS,     // "Maps2"
  C_WPTS,      // "Balizas"
  C_RUTAS,     // "Rutas"
  C_PERFILES,  // "Perfiles"
  C_SCRIPTS,   // the program's "scripts" folder
};

// One row of the format table: its description is the language text (seccion, numero), first
// letter raised when cap, followed by texto; or texto alone when seccion is 0.
struct TFilaTabla {
  // Key of the row. It must be unique, because the lookup stops at the first match and a second
  // row with the same number would never be reached.
  int subtipo;
  char seccion;
  int numero;
  bool cap;
  const char* texto;
  // The first extension need not be the only one the label mentions: row 107 shows only *.RAS in
  // its label but matches both RAS and RS.
  const char* extensiones;  // joined by ","; nullptr: the track table's all-tracks entry
  ECarpeta carpeta;
};

// The order here has no effect on a dialog; entries appear in the order in which the code below
// asks for their numbers.
const TFilaTabla Tabla[] = {
    {0, 'I', 0, true, " (*.TRK)", kExtTrack_TRK, C_NINGUNA},
    {1, 'I', 0, true, " (*.IGC)", kExtTrack_IGC, C_NINGUNA},
    {2, 'I', 0, true, " (*.IGZ)", kExtTrack_IGZ, C_NINGUNA},
    {3, 'I', 85, false, "", kExtTrack_PLT, C_NINGUNA},
    {4, 0, 0, false, "CSV File (*.CSV)", kExtTrack_CSV, C_NINGUNA},
    {5, 'I', 92, false, "", kExtTrack_CMP, C_NINGUNA},
    {6, 'E', 83, false, "", kExtTrack_TXT, C_NINGUNA},
    {7, 0, 0, false, "APRS logs (*.APRS)", kExtTrack_APRS, C_NINGUNA},
    {8, 0, 0, false, "NMEA logs (*.NMEA)", kExtTrack_NMEA, C_NINGUNA},
    {9, 0, 0, false, "Text Format Tracks (*.txt)", kExtTrack_TXT, C_NINGUNA},
    {10, 'E', 178, false, "", kExtTrack_GPX, C_NINGUNA},
    {11, 0, 0, false, "Magellan Tracklogs (*.log)", kExtTrack_LOG, C_NINGUNA},
    {12, 0, 0, false, "Google Earth Track Files (*.kmz)", kExtTrack_KML, C_TRACKS},
    {13, 'I', 0, true, " (*.BTRK)", kExtTrack_BTRK, C_NINGUNA},
    {14, 'I', 0, true, " (*.TCX)", kExtTrack_TCX, C_NINGUNA},
    {15, 'I', 0, true, " (*.BORDER)", kExtTrack_BORDER, C_NINGUNA},
    {16, 'I', 0, true, " (*.JSON)", kExtTrack_JSON, C_NINGUNA},
    {100, 'K', 3, false, " (*.BMP)", "BMP", C_NINGUNA},
    {101, 'K', 3, false, " (*.JPG)", "JPG", C_NINGUNA},
    {103, 'K', 3, false, " (*.ECW)", "ECW", C_NINGUNA},
    {104, 'K', 3, false, " (*.TIF)", "TIF", C_NINGUNA},
    {105, 0, 0, false, "Varnoxis RASTER image(*.RMAP)", "RMAP", C_NINGUNA},
    {106, 'K', 3, false, " (*.SID)", "SID", C_NINGUNA},
    {107, 'K', 3, false, " (*.RAS)", "RAS,RS", C_NINGUNA},
    {110, 'K', 3, false, " (*.GIF)", "GIF", C_NINGUNA},
    {112, 'K', 3, false, "jpeg2000 (*.JP2)", "JP2", C_NINGUNA},
    {190, 'I', 28, false, "", "ICO", C_NINGUNA},
    {200, 'K', 29, false, "", "MPV", C_NINGUNA},
    {201, 0, 0, false, "Varnoxis Fast Vector Maps (*.MPVF,*.VMAP)", "MPVF,VMAP", C_NINGUNA},
    {202, 'K', 2, false, " (*.IMP)", "IMP", C_NINGUNA},
    {203, 0, 0, false, "Ozi-Exporer Maps (*.map)", "MAP", C_NINGUNA},
    {205, 0, 0, false, "Mapdekode (MapSource) Vector Maps (*.DBX)", "DBX", C_NINGUNA},
    {206, 'K', 28, false, "", "ECW", C_NINGUNA},
    {209, 'K', 2, false, " (*.TFW)", "TFW", C_NINGUNA},
    {210, 'K', 2, false, " (*.JGW)", "JGW", C_NINGUNA},
    {211, 0, 0, false, "Varnoxis RASTER maps (*.RMAP,*.RTMAP)", "RMAP,RTMAP", C_NINGUNA},
    {212, 0, 0, false, "OpenAir maps (*.txt)", "TXT", C_NINGUNA},
    {214, 'K', 2, false, " MrSID (*.SID)", "SID", C_NINGUNA},
    {217, 'K', 2, false, " jpeg2000 (*.JP2)", "JP2", C_NINGUNA},
    {218, 0, 0, false, "Garmin IMG Maps (*.IMG)", "IMG", C_NINGUNA},
    {219, 0, 0, false, "Varnoxis Veltaro (*.HMAP)", "HMAP", C_NINGUNA},
    {220, 0, 0, false, "GML Vector Maps (*.GML)", "GML", C_NINGUNA},
    {221, 0, 0, false, "MP Vector Maps (*.MP)", "MP", C_NINGUNA},
    {303, 'K', 85, false, " (*.DGN)", kExtTrack_DGN, C_NINGUNA},
    {304, 'K', 71, false, "(*.E00)", kExtTrack_E00, C_NINGUNA},
    {305, 'K', 71, false, "(*.SHP)", kExtTrack_SHP, C_NINGUNA},
    {306, 'K', 70, false, " (*.DWG)", kExtTrack_DWG, C_NINGUNA},
    {307, 'K', 70, false, " (*.DXF)", kExtTrack_DXF, C_NINGUNA},
    {500, 'N', 85, false, " (*.hdr)", "HDR", C_NINGUNA},
    {501, 'E', 46, false, "(*.3DR)", "3DR", C_NINGUNA},
    {502, 0, 0, false, "Varnoxis DEM (*.cdem)", "CDEM", C_MAPAS},
    {503, 0, 0, false, "RIMINI DEM Format (*.dat)", "DAT", C_NINGUNA},
    {504, 'N', 134, false, "", "TXT", C_NINGUNA},
    {ST_TODOS_TRACKS, 'I', 0, false, "", nullptr, C_TRACKS},  // its extensions in the label, from the table
    {602, 'K', 2, false, " (*.imp,*.map,*.mpvf,*.vmap)", "IMP,MAP,MPV,RMAP,RTMAP,MPVF,VMAP", C_MAPAS},
    {604, 'N', 85, false, " (*.hdr,*.cdem)", "HDR,CDEM", C_MAPAS},
    {700, 'L', 0, false, "", kExtWpt_WPT, C_WPTS},
    {702, 'E', 83, false, "", "TXT", C_NINGUNA},
    {704, 0, 0, false, "Text Format Waypoints (*.txt)", kExtWpt_TXT, C_NINGUNA},
    {705, 'E', 178, false, "", kExtWpt_GPX, C_WPTS},
    {706, 0, 0, false, "Google Earth Waypoint Files (*.kmz)", kExtWpt_KML, C_WPTS},
    {707, 0, 0, false, "Magellan POI file (*.upt)", kExtWpt_UPT, C_WPTS},
    {708, 0, 0, false, "Magellan Geocache file (*.GS)", kExtWpt_GS, C_WPTS},
    {709, 0, 0, false, "Geocaching Waypoints (*.LOC)", kExtWpt_LOC, C_NINGUNA},
    {710, 0, 0, false, "Waypoints BWPT (*.BWPT)", kExtWpt_BWPT, C_WPTS},
    {800, 'J', 0, false, "", kExtRuta_RTE, C_RUTAS},
    {801, 'I', 165, false, "", kExtRuta_OLC, C_NINGUNA},
    {802, 'E', 83, false, "", kExtRuta_TXT, C_NINGUNA},
    {803, 'E', 178, false, "", kExtRuta_GPX, C_NINGUNA},
    {804, 0, 0, false, "Magellan Routes  RTE (*.RTE)", kExtRuta_RTE_MAGELLAN, C_RUTAS},
    {900, 0, 0, false, "3D Icon (*.3Di)", "3DI", C_NINGUNA},
    {901, 0, 0, false, "3D Studio Icon (*.3DS)", "3DS", C_NINGUNA},
    {902, 0, 0, false, "3D WRL (*.WRL)", "WRL", C_NINGUNA},
    {1000, 0, 0, false, "All files (*.*)", "*", C_NINGUNA},
    {1001, 0, 0, false, "CSV File", "CSV,CVS", C_NINGUNA},
    {1100, 0, 0, false, "Varnoxis Script file (*.qvs)", "QVS", C_SCRIPTS},
    {1200, 'E', 0, false, "", "cjt", C_PERFILES},
    {1201, 'E', 178, false, "", "GPX", C_PERFILES},
    {1202, 0, 0, false, "Google Earth Files (*.kmz)", "KMZ,KML", C_PERFILES},
    {1300, 'W', 27, false, " (*.JPG)", "JPG", C_NINGUNA},
    {1400, 0, 0, false, "DBF Database Table", "DBF", C_NINGUNA},
    {1500, 0, 0, false, "Varnoxis Hypsometric colors (*.hipcolrs)", "hipcolrs", C_NINGUNA},
    {1600, 0, 0, false, "Varnoxis Layer definition (*.clay)", "CLAY", C_NINGUNA},
    {1601, 0, 0, false, "Varnoxis Layer definition (*.clayb)", "CLAYB", C_NINGUNA},
    {1700, 0, 0, false, "Varnoxis Schema for Text files (*.schema_txt)", "SCHEMA_TXT", C_NINGUNA},
    {1800, 'H', 277, false, " (*.JPG,*.PNG,*.BMP)", "JPG,PNG,BMP", C_NINGUNA},
    {1801, 'H', 278, false, " (*.WAV,*.WMA,*.MP3,*.OGG)", "WAV,WMA,MP3,OGG", C_NINGUNA},
    {1802, 'X', 0, false, " (*.AVI,*.3GP,*.MPEG,*.MPG,*.MOV,*.MP4,*.OGV)", "AVI,3GP,MPEG,MPG,MOV,MP4,OGV",
     C_NINGUNA},
    {1803, 'G', 274, false, " (*.TXT)", "TXT", C_NINGUNA},
};

// Linear search by subtype. It returns null for an unknown number, including those that
// Anyade_Formato_Propio makes up, and callers must test for that.
const TFilaTabla* Fila(int subtipo) {
  for (const TFilaTabla& f : Tabla)
    if (f.subtipo == subtipo) return &f;
  return nullptr;
}

// Text n of the dictionary's section by its letter; empty without a dictionary.
DString Texto(char seccion, int n) {
  // Without a dictionary, labels lose their translated part but the dialogs still work, since the
  // fixed text and the patterns do not come from here.
  if (!PtrIdiomaDef) return DString("");
  TIdiomaDefGPS& d = *PtrIdiomaDef;
  TIdiomaSeccion* s = nullptr;
  switch (seccion) {
    case 'E': s = &d.Gps; break;
    case 'G': s = &d.Opciones; break;
    case 'H': s = &d.Menu; break;
    case 'I': s = &d.Vuelos; break;
    case 'J': s = &d.Rutas; break;
    case 'K': s = &d.Mapas; break;
    case 'L': s = &d.Balizas; break;
    case 'N': s = &d.Relieves; break;
    case 'W': s = &d.Fotos; break;
    case 'X': s = &d.Video; break;
    // An unknown letter leaves here, so s is never null when it is dereferenced below.
    default: return DString("");
  }
  return DString((*s)[n]);
}

DString Carpeta_Programa(const char* sub) {
  DString c = TStringNomFitx::Ret_Path_Exe();
  // Adds the slash only when the path has text and does not already end in one. With an empty
  // program path the result is just sub, a relative path.
  if (c.strlen() && c[c.strlen() - 1] != '/') c << "/";
  c << sub;
  return c;
}

// The stored text of a row's folder setting.
DString Carpeta_Fila(ECarpeta c) {
  switch (c) {
    case C_TRACKS: return Config.GetDirVuelos(true);
    case C_MAPAS: return Config.GetDirMapas(true);
    case C_WPTS: return Config.GetDirWpts(true);
    case C_RUTAS: return Config.GetDirRutas(true);
    case C_PERFILES: return Config.GetDirPerfiles(true);
    case C_SCRIPTS: return Carpeta_Programa("scripts");
    default: return DString("");
  }
}

// Counts characters, not bytes, by skipping the continuation bytes of the form 10xxxxxx: "ñ" takes
// two bytes and counts as one. The pointer must not be null.
int Caracteres_UTF8(const char* s) {
  int n = 0;
  for (; *s; s++)
    if ((*s & 0xC0) != 0x80) n++;
  return n;
}

// Formats the loaded plug-ins declare join the dialogs here, as rows of subtype ST_PLUGIN.
enum EListaPlugIn { PI_TRACKS, PI_WPTS, PI_DEMS, PI_MAPAS, PI_VECT_IMPORT, PI_RASTERS };

// Adapter through which the plug-in list looks at and extends a dialog's rows. It holds only a
// reference to the list, so it must not outlive it; Anyade_PlugIn creates one on the stack for
// each call.
class TTablaFilas : public TTablaFormatosPlugIn {
 public:
  explicit TTablaFilas(TVecDatosSubtipo& v) : v(v) {}
  bool Tiene_Extension(const char* ext) const override {
    // Wraps the bare extension in a dummy file name so that the test goes through
    // Busca_Por_Extension and follows the same matching rules as a real file. It sees only the
    // rows added so far, which is why table rows are added before plug-in ones.
    DString n("aaa.");
    n << ext;
    return v.Busca_Por_Extension(TStringNomFitx(n.c_str())) >= 0;
  }
  void Anyade_Fila(const char* ext, const char* carpeta) override {
    // Adds the row only. No filter text is written here; the filter string is handed to the
    // plug-in list separately in Anyade_PlugIn.
    v.AnyadeE(ext, ST_PLUGIN);
    // AnyadeE appends at the end, so the last row is the one just created. A null folder is stored
    // as empty.
    v[v.Numero() - 1].carpeta = carpeta ? carpeta : "";
  }

 private:
  TVecDatosSubtipo& v;
};

// solo_marcados: only the formats the plug-ins also write.
void Anyade_PlugIn(TVecDatosSubtipo& v, DString& filtro, EListaPlugIn lista, bool solo_marcados) {
  TTablaFilas t(v);
  // The DEM, map and vector import lists have no writers-only variant, so solo_marcados has no
  // effect for them.
  switch (lista) {
    case PI_TRACKS: ListaMapasPlugIn.GetListaFormatosTrack(t, filtro, solo_marcados); break;
    case PI_WPTS: ListaMapasPlugIn.GetListaFormatosWpts(t, filtro, solo_marcados); break;
    case PI_DEMS: ListaMapasPlugIn.GetListaFormatosDEM(t, filtro); break;
    case PI_MAPAS: ListaMapasPlugIn.GetListaFormatosMapas(t, filtro); break;
    case PI_VECT_IMPORT: ListaMapasPlugIn.GetListaFormatosMapasVectImport(t, filtro); break;
    case PI_RASTERS: ListaMapasPlugIn.GetListaFormatosRaster(t, filtro, solo_marcados); break;
  }
}

void AnyadeF(TVecDatosSubtipo& v, DString& filtro, std::initializer_list<int> subtipos) {
  // The order of the numbers is the order of the entries in the dialog. A number with no row in
  // the table is skipped without notice by the method called here.
  for (int s : subtipos) v.AnyadeF((ESubtipoArchivo)s, filtro);
}

// A literal entry (or entries) of the filter, without rows.
void Literal(DString& filtro, const DString& texto) {
  // texto must already hold complete "label|patterns" pairs, with "|" between pairs when there are
  // several; only the separator from earlier entries is added here. As no row is created, a type
  // built purely from literals leaves the list empty, so searches in it return -1.
  if (filtro.strlen()) filtro << "|";
  filtro << texto;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TVecDatosSubtipo

void TVecDatosSubtipo::AnyadeF(ESubtipoArchivo subtipo, DString& filtro) {
  // An unknown subtype adds neither a row nor filter text, which keeps the two in step.
  const TFilaTabla* t = Fila(subtipo);
  if (!t) return;
  DString desc;
  if (t->seccion) {
    desc = Texto(t->seccion, t->numero);
    // Done before the fixed text is appended, so only the translated part is affected: a text
    // "tracks" followed by " (*.TRK)" gives "Tracks (*.TRK)".
    if (t->cap) desc.Primera_Letra_Mayusculas();
  }
  desc << t->texto;
  if (!t->extensiones) {
    // The all-tracks entry names the table's extensions, so that the label cannot drift.
    DString lista(Extensiones_Todos_Tracks());
    // Lower case is for the label only; the row and the patterns below take the extensions again
    // from the source. "TRK,IGC" would show as "(*.trk,*.igc)".
    lista.A_Minusculas();
    Vector<DString> partes(4, 8);
    lista.Separa_En_Palabras(",", partes);
    desc << " (";
    for (int i = 0; i < partes.Numero(); i++) desc << (i ? ",*." : "*.") << partes[i];
    desc << ")";
  }
  TDatosSubtipo& fila = Anyade();
  fila.subtipo = subtipo;
  // Fixed when the row is built, so a later change in the configuration does not reach rows that
  // already exist.
  fila.carpeta = Carpeta_Fila(t->carpeta);
  DString exts(t->extensiones ? t->extensiones : Extensiones_Todos_Tracks());
  exts.Separa_En_Palabras(",", fila.extensiones);
  // Entries are joined as "label|patterns|label|patterns", with no "|" at either end. Patterns
  // within an entry are split by ";", so "RAS,RS" becomes "*.RAS;*.RS".
  if (filtro.strlen()) filtro << "|";
  filtro << desc << "|";
  for (int i = 0; i < fila.extensiones.Numero(); i++) {
    if (i) filtro << ";";
    filtro << "*." << fila.extensiones[i];
  }
}

void TVecDatosSubtipo::AnyadeE(const char* ext, ESubtipoArchivo subtipo) {
  TDatosSubtipo& fila = Anyade();
  fila.subtipo = subtipo;
  // A null extension is stored as an empty one, which Busca_Por_Extension never matches.
  fila.extensiones.Anyade(DString(ext ? ext : ""));
}

// Puts one entry covering all present rows at the front of the filter, with a matching row at
// index 0. Call it once, after every row has been added: later rows would be missing from its
// patterns, and a second call would turn its own empty extension into a stray "*.". For the icon
// type, rows ICO and BMP give "Icon (*.ico,*.bmp)|*.ICO;*.BMP|" in front of the rest.
void TVecDatosSubtipo::AnyadeTodosAlPrincipio(const char* titulo, DString& filtro, const char* carpeta) {
  // With no row or a single one, a combined entry would add nothing, so filter and list stay as
  // they are.
  if (Numero() < 2) return;
  DString l1, l2;
  for (int i = 0; i < Numero(); i++) {
    const TDatosSubtipo& f = (*this)[i];
    for (int j = 0; j < f.extensiones.Numero(); j++) {
      // The label list is separated by "," and the pattern list by ";". Extensions are not
      // deduplicated, so one shared by two rows appears twice.
      if (l1.strlen()) {
        l1 << ",";
        l2 << ";";
      }
      l1 << "*." << f.extensiones[j];
      l2 << "*." << f.extensiones[j];
    }
  }
  l1.A_Minusculas();
  DString desc(titulo ? titulo : "");
  desc << " (" << l1 << ")";
  // A label over 40 characters is replaced whole by a dictionary text; the patterns keep every
  // extension. For TA_CUALQUIERA, "Varnoxis Files (" is 16 characters and the first five
  // extensions of row 602 bring it to 48, so that type always takes this path.
  if (Caracteres_UTF8(desc.c_str()) > 40) desc = Texto('E', 299);
  DString nuevo = desc;
  nuevo << "|" << l2 << "|" << filtro;
  filtro = nuevo;
  TDatosSubtipo* todos = new TDatosSubtipo;
  // The empty extension keeps this row out of Busca_Por_Extension, so a file is matched to its
  // specific format and not to the combined entry.
  todos->extensiones.Anyade(DString(""));
  todos->carpeta = carpeta ? carpeta : "";
  todos->subtipo = ST_TODOS_SOPORTADOS;
  // Inserted at index 0 to line up with the entry just put at the front of the filter. Every other
  // row moves up by one, so indexes obtained before this call are no longer valid.
  VectorP<TDatosSubtipo>::Anyade(*todos, 0);
}

// Returns the index of the first row with the subtype, or -1. Plug-in rows all share ST_PLUGIN, so
// a search for that value finds only the first of them.
int TVecDatosSubtipo::Busca(ESubtipoArchivo subtipo) const {
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].subtipo == subtipo) return i;
  return -1;
}

// Returns the first row having the name's extension, ignoring case, or -1 when there is none or
// the name has no extension. When rows share an extension, the one added first wins, so the order
// of the row lists also decides how a file is classified.
int TVecDatosSubtipo::Busca_Por_Extension(const TStringNomFitx& nombre) const {
  DString ext = nombre.extension();
  if (ext.strlen() == 0) return -1;
  for (int i = 0; i < Numero(); i++) {
    const TDatosSubtipo& f = (*this)[i];
    for (int j = 0; j < f.extensiones.Numero(); j++)
      if (f.extensiones[j].strlen() && ext.Strcmpi(f.extensiones[j].c_str()) == 0) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Row sets shared by several types

namespace {
// A track format without a row of the table above: an entry of its name and extensions.
void Anyade_Formato_Propio(TVecDatosSubtipo& v, DString& filtro, const TFormatoTrack& f, int indice) {
  TDatosSubtipo& fila = v.Anyade();
  // The subtype is a base plus the format's position in the track table, so subtracting
  // kSubtipoFormatoTrack gives the format back. It has no row in Tabla and must not be passed to
  // AnyadeF.
  fila.subtipo = (ESubtipoArchivo)(kSubtipoFormatoTrack + indice);
  DString exts(f.extensiones);
  exts.Separa_En_Palabras(",", fila.extensiones);
  // Both lists are built in one pass: extensions "A,B" give "name (*.A,*.B)|*.A;*.B".
  DString patron, lista;
  for (int j = 0; j < fila.extensiones.Numero(); j++) {
    if (j) {
      patron << ";";
      lista << ",";
    }
    patron << "*." << fila.extensiones[j];
    lista << "*." << fila.extensiones[j];
  }
  if (filtro.strlen()) filtro << "|";
  filtro << f.nombre << " (" << lista << ")|" << patron;
}
}  // namespace

// The rows in the order of the track format table, each where its dialog flags offer it.
void Anyade_Filtros_Track(TVecDatosSubtipo& v, DString& filtro, bool guardando, bool todos) {
  // Mask of the dialog flags wanted. Developer formats are added only when saving, and a format is
  // offered if it shares at least one bit with the mask.
  const int pedido = guardando ? (kDlgTrack_Guardar | (Modo_Desarrollador() ? kDlgTrack_Desarrollo : 0)) : kDlgTrack_Abrir;
  int n = 0;
  const TFormatoTrack* formatos = Formatos_Track(n);
  for (int i = 0; i < n; i++) {
    const TFormatoTrack& f = formatos[i];
    if (!(f.dialogo & pedido)) continue;
    // Checked before the test for a row number, because this marker asks for an entry built from
    // the format itself. Any other negative value means the format gets no entry even though its
    // flags match.
    if (f.fila_dialogo == kFilaPropiaTrack)
      Anyade_Formato_Propio(v, filtro, f, i);
    else if (f.fila_dialogo >= 0)
      v.AnyadeF((ESubtipoArchivo)f.fila_dialogo, filtro);
  }
  if (guardando) return;
  Anyade_PlugIn(v, filtro, PI_TRACKS, false);
  if (todos) v.AnyadeTodosAlPrincipio(Texto('I', 0).c_str(), filtro, nullptr);
}

// The route rows in the order of the route format table; solas: the routes' own dialog.
void Anyade_Filtros_Ruta(TVecDatosSubtipo& v, DString& filtro, bool guardando, bool solas) {
  int pedido = kDlgRuta_Guardar | (solas ? kDlgRuta_GuardarSolas : 0);
  // Opening replaces the mask altogether, so solas matters only when saving.
  if (!guardando) pedido = kDlgRuta_Abrir | (Modo_Uso_Aire() ? kDlgRuta_AbrirAire : 0);
  int n = 0;
  const TFormatoRuta* formatos = Formatos_Ruta(n);
  for (int i = 0; i < n; i++)
    if (formatos[i].dialogo & pedido) v.AnyadeF((ESubtipoArchivo)formatos[i].fila_dialogo, filtro);
}

// Elevation rows shared by the map and DEM dialogs. The text format is offered only for saving;
// the RIMINI format and the plug-in readers only for opening. It adds no combined entry, leaving
// that to the caller, who may still have rows to add.
void Anyade_Filtros_Dem(TVecDatosSubtipo& v, DString& filtro, bool guardando) {
  AnyadeF(v, filtro, {502, 500, 501});
  if (guardando) {
    v.AnyadeF(ST_TXT_DEM, filtro);
  } else {
    v.AnyadeF(ST_DAT_RIMINI, filtro);
    Anyade_PlugIn(v, filtro, PI_DEMS, false);
  }
}

// ---------------------------------------------------------------------------------------------
// The file-type table

bool Obten_Strings_Tipo(ETipoArchivo tipo, DString& filtro, DString& ext_defecto, DString& carpeta, DString&,
                        DString&, bool guardando, const TStringNomFitx& actual, TVecDatosSubtipo& v,
                        int& indice_filtro) {
  // The text outputs are cleared here but v is not: rows are appended to whatever it holds, so the
  // caller should pass an empty list or the combined entry will include old rows.
  filtro = "";
  ext_defecto = "";
  carpeta = "";
  indice_filtro = 0;
  const bool abriendo = !guardando;
  const bool desarrollo = Modo_Desarrollador();
  // The initial folder when the user has chosen none for the type.
  ECarpeta lista = C_NINGUNA;
  DString fija;  // a stored folder or a program folder, taken as it stands

  switch (tipo) {
    case TA_TRACKS:
      Anyade_Filtros_Track(v, filtro, guardando, true);
      // Keeps the extension of the current file, so a name ending in .igc defaults to that; TRK is
      // used only when the name has none.
      ext_defecto = actual.extension();
      if (ext_defecto.strlen() == 0) ext_defecto = "TRK";
      lista = C_TRACKS;
      break;
    case TA_IMPORT_TXT_TRACKS: AnyadeF(v, filtro, {9, 1001, 1000}); break;
    case TA_MAPAS:
      AnyadeF(v, filtro, {202, 211});
      if (abriendo) {
        // Only the kinds a reader serves (MP vector maps read whole; no reader for DBX, GML
        // or OpenAir maps).
        AnyadeF(v, filtro, {200, 201, 219, 206, 217, 203, 221, 214});
        if (desarrollo) AnyadeF(v, filtro, {218});
        // Plug-in formats come after the built-in ones, so a built-in row wins when both know the
        // extension.
        Anyade_PlugIn(v, filtro, PI_MAPAS, false);
        Anyade_PlugIn(v, filtro, PI_VECT_IMPORT, false);
      } else {
        AnyadeF(v, filtro, {219, 206, 203, 217, 209, 210, 100});
        Anyade_PlugIn(v, filtro, PI_RASTERS, true);
      }
      Anyade_Filtros_Dem(v, filtro, guardando);
      if (abriendo) {
        // Placed after the elevation rows, so the combined map entry covers those as well.
        v.AnyadeTodosAlPrincipio(Texto('K', 2).c_str(), filtro, nullptr);
        ext_defecto = "IMP";
      }
      lista = C_MAPAS;
      break;
    case TA_BITMAP:
      Literal(filtro, Texto('K', 3) + "(*.BMP)|*.bmp");
      ext_defecto = "BMP";
      break;
    case TA_WAYPOINTS:
      AnyadeF(v, filtro, {700, 705, 710, 707});
      if (abriendo)
        AnyadeF(v, filtro, {702, 709, 706});
      else
        AnyadeF(v, filtro, {305, 306, 307, 4});
      // Passing guardando here limits the plug-ins to those that can write when saving, and takes
      // them all when opening.
      Anyade_PlugIn(v, filtro, PI_WPTS, guardando);
      if (abriendo) v.AnyadeTodosAlPrincipio("Waypoints", filtro, nullptr);
      ext_defecto = "WPT";
      lista = C_WPTS;
      break;
    case TA_RUTAS:
      Anyade_Filtros_Ruta(v, filtro, guardando, true);
      ext_defecto = "RTE";
      lista = C_RUTAS;
      break;
    case TA_TEXTO:
      Literal(filtro, Texto('G', 33) + "|*.txt");
      ext_defecto = "TXT";
      break;
    case TA_ICONOS:
      AnyadeF(v, filtro, {190, 100});
      v.AnyadeTodosAlPrincipio("Icon", filtro, nullptr);
      fija = Carpeta_Programa("symbols/IconsPlay");
      break;
    case TA_ICONOS_3D:
      AnyadeF(v, filtro, {900, 901});
      v.AnyadeTodosAlPrincipio("3D Icons", filtro, nullptr);
      fija = Carpeta_Programa("symbols/3D");
      break;
    case TA_HTML:
      Literal(filtro, Texto('E', 15) + "|*.html");
      ext_defecto = "HTML";
      break;
    case TA_PERFILES:
      AnyadeF(v, filtro, {1200, 1201, 1202});
      if (abriendo) v.AnyadeTodosAlPrincipio(Texto('H', 27).c_str(), filtro, nullptr);
      ext_defecto = "CJT";
      lista = C_PERFILES;
      break;
    case TA_DEMS:
      Anyade_Filtros_Dem(v, filtro, guardando);
      if (abriendo) v.AnyadeTodosAlPrincipio(Texto('N', 85).c_str(), filtro, nullptr);
      ext_defecto = "CDEM";
      lista = C_MAPAS;
      break;
    case TA_DEM_3DR:
      v.AnyadeF(ST_3DR, filtro);
      lista = C_MAPAS;
      break;
    case TA_DEMS2:
      // Unlike TA_DEMS, this type leaves out 3DR and lists HDR before CDEM.
      AnyadeF(v, filtro, {500, 502});
      if (guardando) {
        v.AnyadeF(ST_TXT_DEM, filtro);
      } else {
        v.AnyadeF(ST_DAT_RIMINI, filtro);
        Anyade_PlugIn(v, filtro, PI_DEMS, false);
        v.AnyadeTodosAlPrincipio(Texto('N', 85).c_str(), filtro, nullptr);
      }
      ext_defecto = "CDEM";
      lista = C_MAPAS;
      break;
    case TA_DIBUJOS_VECTORIALES:
      Literal(filtro, "Vector Pictures, (*.DXF, *.DWG, *.E00)|*.DXF;*.DWG;*.SHP");
      ext_defecto = "DXF";
      break;
    case TA_DEM_ESCRIBIR:
      AnyadeF(v, filtro, {500, 502});
      if (abriendo) v.AnyadeTodosAlPrincipio("DEM files!!", filtro, nullptr);
      lista = C_MAPAS;
      break;
    case TA_DEM_IMPORTAR: {
      // The whole filter is written by hand and no rows are made, so for this type the list says
      // nothing about the chosen format.
      DString t = Texto('N', 101);
      t << "(*.txt ;*.dtm; *.fil; *.agr; *.asc)|*.fil;*.txt;*.dtm;*.agr;*.asc";
      t << "|" << Texto('K', 70) << " (*.dwg,*.dxf)|*.dwg;*.dxf";
      t << "|" << Texto('K', 85) << " (*.DGN)|*.dgn";
      t << "|" << Texto('K', 29) << "|*.mpv";
      if (desarrollo) t << "| HDR dems (*.HDR)|*.hdr";
      Literal(filtro, t);
      ext_defecto = "txt";
      lista = C_MAPAS;
      break;
    }
    case TA_MAPAS_VECTORIALES:
      v.AnyadeF(ST_MPV, filtro);
      if (abriendo) {
        v.AnyadeF(ST_IMP, filtro);
      } else {
        AnyadeF(v, filtro, {201, 202, 303, 305, 306, 307});
        if (desarrollo) AnyadeF(v, filtro, {221, 304, 205});
      }
      ext_defecto = "MPV";
      lista = C_MAPAS;
      break;
    case TA_IMP:
      Literal(filtro, Texto('K', 2) + "(*.IMP)|*.imp");
      ext_defecto = "IMP";
      lista = C_MAPAS;
      break;
    case TA_IMAGEN_CALIBRAR:
      AnyadeF(v, filtro, {100, 103, 112, 104, 105, 106, 107, 110});
      Anyade_PlugIn(v, filtro, PI_RASTERS, false);
      v.AnyadeTodosAlPrincipio(Texto('K', 3).c_str(), filtro, nullptr);
      ext_defecto = "JPG";
      lista = C_MAPAS;
      break;
    case TA_MAPA_IMPORTAR: {
      DString t = Texto('K', 69);
      t << "(*.SID,*.ECW,*.BMP,*.JPG,*.TIF,*.INF,*.PNG;*.gif)"
        << "|*.SID;*.ECW;*.BMP;*.JPG;*.TIF;*.INF;*.PNG;*.gif;*.ras;*.rs";
      t << "|" << Texto('K', 70) << " (*.dwg,*.dxf)|*.dwg;*.dxf";
      Literal(filtro, t);
      Anyade_PlugIn(v, filtro, PI_RASTERS, false);
      Anyade_PlugIn(v, filtro, PI_VECT_IMPORT, false);
      lista = C_MAPAS;
      break;
    }
    case TA_MAPA_IMP_3DR:
      AnyadeF(v, filtro, {202, 200, 501});
      ext_defecto = "MPV";
      lista = C_MAPAS;
      break;
    case TA_EXPORTAR_IMAGEN:
      // Only formats the plug-ins can write are asked for, even when opening. If they add no rows,
      // GIF is the single row and the combined entry is left out.
      Anyade_PlugIn(v, filtro, PI_RASTERS, true);
      if (abriendo) {
        v.AnyadeF(ST_GIF, filtro);
        v.AnyadeTodosAlPrincipio(Texto('K', 3).c_str(), filtro, nullptr);
      }
      break;
    case TA_EXPORTAR_IMAGEN_GRANDE:
      AnyadeF(v, filtro, {103, 112, 211});
      Anyade_PlugIn(v, filtro, PI_RASTERS, true);
      lista = C_MAPAS;
      break;
    case TA_CARPETA_MAPAS_CONVERTIR:
      if (abriendo) {
        AnyadeF(v, filtro, {202, 211, 206, 217, 203, 214});
        Anyade_PlugIn(v, filtro, PI_MAPAS, false);
        v.AnyadeTodosAlPrincipio(Texto('K', 2).c_str(), filtro, nullptr);
        ext_defecto = "IMP";
      }
      // Set outside the test: when saving, the filter and default extension stay empty but the map
      // folder is still proposed.
      lista = C_MAPAS;
      break;
    case TA_EXPORTAR_RASTER: v.AnyadeF(ST_RMAP, filtro); break;
    case TA_CSV: v.AnyadeF(ST_CSV, filtro); break;
    case TA_POLAR:
      Literal(filtro, "Polar (*.POL)|*.POL");
      ext_defecto = "POL";
      fija = Carpeta_Programa("polars");
      break;
    case TA_LIBRO_VUELOS: {
      DString t = Texto('I', 164);
      t << " (*.FLB o *.MDB)|*.FBK;*.MDB";
      if (desarrollo) t << "|GPX Logbook|*.gpx";
      Literal(filtro, t);
      ext_defecto = "MDB";
      break;
    }
    case TA_OLC:
      Literal(filtro, Texto('I', 165) + "|*.OLC");
      ext_defecto = "OLC";
      break;
    case TA_ZIP:
      Literal(filtro, "ZIP Compressed file (*.ZIP)|*.ZIP");
      ext_defecto = "ZIP";
      break;
    case TA_SONIDO_ALARMA:
      // An alarm only plays its file: nothing runnable is offered.
      Literal(filtro, Texto('E', 125) + "|*.WAV");
      ext_defecto = "WAV";
      break;
    case TA_EJECUTABLE:
      Literal(filtro, "Executable files (*.EXE)|*.EXE");
      ext_defecto = "EXE";
      break;
    case TA_DESCARGA_COMPRIMIDA:
      Literal(filtro, "ZIP Compressed file (*.ZIP,*.TAR.GZ)|*.ZIP;*.TAR.GZ");
      ext_defecto = "ZIP";
      break;
    case TA_CUALQUIERA: {
      AnyadeF(v, filtro, {602, 1200, 1201, 1202});
      Anyade_PlugIn(v, filtro, PI_MAPAS, false);
      AnyadeF(v, filtro, {ST_TODOS_TRACKS, ST_WPT, ST_LOC, ST_RTE, ST_TODOS_DEMS, ST_QVS, ST_ADJ_IMAGEN, ST_ADJ_SONIDO,
                          ST_ADJ_VIDEO, ST_ADJ_TEXTO});
      // The combined row carries two folders joined by ";", maps first and then flights. This is
      // the row's own folder; the dialog's starting folder is still settled at the end of the
      // function.
      DString carpetas = Config.GetDirMapas(true);
      carpetas << ";" << Config.GetDirVuelos(true);
      v.AnyadeTodosAlPrincipio("Varnoxis Files", filtro, carpetas.c_str());
      // This is the one type that restores a remembered filter entry; the others leave the index
      // at 0.
      indice_filtro = Config.windows.Last_Open_Format;
      break;
    }
    case TA_PULSO:
      Literal(filtro, "Polar Precision Performance (*.HRM)|*.hrm|CATEYE Pulse File (*.CSV)|*.csv");
      break;
    case TA_TODOS:
    case TA_TODOS2: Literal(filtro, "All files (*.*)|*.*"); break;
    case TA_VIDEO: Literal(filtro, Texto('E', 129) + "|*.AVI"); break;
    case TA_SONIDO:
      Literal(filtro, Texto('H', 278) + " (*.WAV;*.WMA;*.MP3)|*.WAV;*.WMA;*.MP3");
      fija = Config.GetDirVuelos(true);
      break;
    case TA_IMPORT_TXT_WAYPOINTS: AnyadeF(v, filtro, {704, 1001, 1000}); break;
    case TA_SCRIPT:
      v.AnyadeF(ST_QVS, filtro);
      fija = Carpeta_Programa("scripts");
      break;
    case TA_FOTO:
      v.AnyadeF(ST_JPG, filtro);
      ext_defecto = "PHOTO";
      fija = Config.GetDirFotos(false);
      break;
    case TA_DBF: v.AnyadeF(ST_DBF, filtro); break;
    case TA_COLORES: v.AnyadeF(ST_HIPCOLRS, filtro); break;
    case TA_CAPAS:
      v.AnyadeF(ST_CLAY, filtro);
      if (desarrollo) v.AnyadeF(ST_CLAYB, filtro);
      ext_defecto = "CLAY";
      break;
    case TA_RUTAS_Y_TRACKS:
      // Both helpers are told not to treat the dialog as their own, so no route-only formats are
      // offered when saving and no track-only combined entry is made. The one added below covers
      // both sets, also when saving. Routes go first, so an extension used by both is found as a
      // route.
      Anyade_Filtros_Ruta(v, filtro, guardando, false);
      Anyade_Filtros_Track(v, filtro, guardando, false);
      v.AnyadeTodosAlPrincipio("Routes & Tracks", filtro, nullptr);
      ext_defecto = "RTE";
      lista = C_RUTAS;
      break;
    case TA_ESQUEMA_TXT:
      v.AnyadeF(ST_SCHEMA_TXT, filtro);
      ext_defecto = "SCHEMA_TXT";
      break;
    case TA_ADJUNTO: AnyadeF(v, filtro, {1800, 1801, 1802, 1803, 1000}); break;
    case TA_EXPORTAR_PERFIL:
      AnyadeF(v, filtro, {1201, 1202});
      if (abriendo) v.AnyadeTodosAlPrincipio(Texto('H', 27).c_str(), filtro, nullptr);
      ext_defecto = "GPX";
      lista = C_PERFILES;
      break;
    case TA_CREATOR: {
      // Further script extensions shown in developer mode, in lower case in the label and raised
      // to upper case for the patterns.
      static const char* const extra[] = {"ta_creator",   "ta_creatorb", "ta_creatore",  "nq_creator",
                                          "nq_creatorb",  "cnig_creator", "map_conversor"};
      DString t = Texto('H', 415);
      t << " (*.creator,*.creatorb,*.creatorx";
      if (desarrollo)
        for (const char* e : extra) t << ",*." << e;
      t << ")|*.CREATOR;*.CREATORB;*.CREATORX";
      if (desarrollo)
        for (const char* e : extra) {
          DString m(e);
          m.A_Mayusculas();
          t << ";*." << m;
        }
      Literal(filtro, t);
      fija = Carpeta_Programa("MapFactoryScripts");
      break;
    }
    // An unknown type returns with the texts empty and the index at 0; not even the main folder is
    // filled in.
    default: return false;
  }

  // Order of preference: the user's folder for this type, then the fixed folder, then the
  // configured one, then the main folder. The range test must come before the array is indexed.
  if (tipo >= 0 && tipo < NumTiposArchivo && Usuario[tipo].strlen()) {
    carpeta = Usuario[tipo];
  } else if (fija.strlen()) {
    carpeta = fija;
  } else {
    switch (lista) {
      case C_TRACKS: carpeta = Config.GetDirVuelos(false); break;
      case C_MAPAS: carpeta = Config.GetDirMapas(false); break;
      case C_WPTS: carpeta = Config.GetDirWpts(false); break;
      case C_RUTAS: carpeta = Config.GetDirRutas(false); break;
      case C_PERFILES: carpeta = Config.GetDirPerfiles(false); break;
      default: break;
    }
  }
  // Reached with an empty folder when the type names none or its setting is blank. The result can
  // still be empty if Ini_Nom_Archivos has not set the main folder.
  if (carpeta.strlen() == 0) carpeta = maindir;
  return true;
}

void Set_Dir_Usuario(ETipoArchivo tipo, const char* carpeta) {
  // A type out of range is ignored without any sign to the caller.
  if (tipo < 0 || tipo >= NumTiposArchivo) return;
  // A null or empty folder withdraws the user's choice, and the type goes back to its default
  // folder.
  Usuario[tipo] = carpeta ? carpeta : "";
}

// Sets the fallback folder only; folders the user has already chosen are kept. Null clears it.
void Ini_Nom_Archivos(const char* carpeta) { maindir = carpeta ? carpeta : ""; }

void Fin_Nom_Archivos() {
  // Clears every user folder along with the main one, so later dialogs start only from fixed or
  // configured folders until these are set again.
  for (DString& d : Usuario) d = "";
  maindir = "";
}
