/*
 * Keeps a catalogue of the map files, elevation grids, track-like files and countries found in the
 * configured folders, so that searches by point, name or scale need not load them. A build reads
 * the saved index into a private set of lists, walks the folders to refresh it, drops what was not
 * met again and swaps the result in under the write lock. Searches hold the shared lock, so code
 * that may start a build must do so before it takes that lock. Both sorted lists depend on
 * insertion and lookup using the same order. The index is a plain sequence of fields, which its
 * writer and its reader must keep in the same order.
 */
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/mapas/mapas_dll.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/lector_acotado.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/programa/gestion_RAM.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"

// Shared by all catalogues of the program: one build runs at a time. Crea_Indice claims it through
// GuardaConstruccion and returns false at once when another build holds it.
std::atomic<bool> TIndiceMapas::construyendo{false};

namespace {

// The program's common log unless a caller binds its own.
void Log_Comun(const char* texto) { RegistraComun(texto); }
// Enlaza_Log_Indice replaces a null argument with Log_Comun, so unbinding a log brings the common
// one back.
void (*log_indice)(const char* texto) = Log_Comun;

// Puts the local time in front of the text, then hands the whole line to whichever log is bound.
void Log(const DString& texto) {
  if (!log_indice) return;
  TTempsLocal t;
  t.Set_Ahora();
  DString l;
  l << t << " " << texto;
  log_indice(l.c_str());
}

const int kTipoEntrada = 21;
// The limit itself still counts as unchanged: 60 seconds of difference keeps the entry, 61 makes
// the scan read the file again. The date of "borders.dat" is judged with the same margin.
const double kMargenFecha = 60;  // seconds a file date may move and keep its entry



// The date is reset first, so a failed query leaves a null date and not an old value of the
// caller's. Escribe_Indice ignores the result and relies on this.
bool Fecha_Fichero(const TStringNomFitx& f, TTempsUTC& t) {
  t = TTempsUTC();
  return f.Obten_Fecha(t);
}

// Within the margin; a missing date on either side never matches.
bool Misma_Fecha(const TTemps& a, const TTemps& b) {
  // Without both dates nothing shows that the file is unchanged, so the scan takes the costly way
  // and reads it again.
  if (a.Es_NULL() || b.Es_NULL()) return false;
  return std::fabs(a - b) <= kMargenFecha;
}

// Looked up beside the program. Its date is stored in the index, and a change of that date makes
// Lee_Indice refuse the whole index.
TStringNomFitx Borders() {
  TStringNomFitx b("borders.dat");
  b.Set_Path_Exe();
  return b;
}

// Works on a copy and changes only the ASCII letters a to z. Accented letters keep their bytes, so
// names that differ in the case of such a letter stay different. A null pointer gives an empty
// text.
DString Mayusculas(const char* s) {
  DString r(s ? s : "");
  for (int i = 0; i < r.strlen(); i++) {
    char& c = r.Get_str()[i];
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  }
  return r;
}

bool Igual_Sin_Caja(const char* a, const char* b) { return Mayusculas(a) == Mayusculas(b).c_str(); }

// Byte order of the file name without folder, then of the full path.
int Compara_Nombres(const TStringNomFitx& a, const TStringNomFitx& b) {
  // Files of the same name in different folders end up side by side, and the full path settles
  // their order. "/z/alps.map" therefore comes before "/a/zurich.map".
  int c = std::strcmp(a.nom_fitx_ext().c_str(), b.nom_fitx_ext().c_str());
  return c != 0 ? c : std::strcmp(a.c_str(), b.c_str());
}
int Compara_Mapas(const TMapa& a, const TMapa& b) { return Compara_Nombres(a.nombre, b.nombre); }

void Texto_Monitor_Mapas(TMonitorProc* m, const DString& t) {
  if (m) m->str_paso = t;
}

// Outside the kept extent of a catalogue entry (a loaded map has none).
bool Fuera(const TMapa& m, const TPuntoCoord& p) {
  // A cheap test made before the exact Punto_Interior. The cast needs EsSoloParaIndice to be true
  // for TChartIndex objects alone.
  return m.EsSoloParaIndice() && static_cast<const TChartIndex&>(m).Fuera_De_Caja(p);
}

// A null monitor means that nobody can stop the work, so it counts as not cancelled.
bool Cancelado(TMonitorProc* m) { return m && m->HayStop(); }

// The folder's identity on disk; false when it cannot be examined.
bool Id_Carpeta(const TStringNomFitx& c, uint64_t& id) {
  struct stat st;
  // stat follows symbolic links, so a link and its target give the same identity. That is how
  // Entra_Carpeta recognises a loop.
  if (stat(c.c_str(), &st) != 0) return false;
  // The device number sits above the inode, so inode 7 on device 2 and inode 7 on device 3 give
  // different values.
  id = ((uint64_t)st.st_dev << 40) ^ (uint64_t)st.st_ino;
  return true;
}

// Enters a folder once per walk: a symbolic-link loop ends, linked folders still count.
bool Entra_Carpeta(const TStringNomFitx& c, Vector<uint64_t>& ids) {
  uint64_t id = 0;
  // A folder that cannot be examined is refused like one already visited; the walk goes on without
  // it.
  if (!Id_Carpeta(c, id)) return false;
  for (int i = 0; i < ids.Numero(); i++)
    if (ids[i] == id) return false;
  ids.Anyade(id);
  return true;
}

// A symbolic link to a folder: the file walker never counts links as folders.
bool Carpeta_Enlazada(const TStringNomFitx& f) {
  // stat looks through the link at its target, so a link to a folder answers true and a link to a
  // file false. A plain folder also answers true, which Escribe_Indice uses for maps catalogued
  // under their folder.
  struct stat st;
  return stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TStringNomFitx Hija(const TStringNomFitx& carpeta, const char* nombre) {
  TStringNomFitx r(carpeta);
  // Adds the slash only where it is missing: "/maps" and "/maps/" both give "/maps/alps.map". With
  // an empty folder the result is the bare name.
  if (r.strlen() && r[r.strlen() - 1] != '/') r << "/";
  r << nombre;
  return r;
}

// Walks the tree below carpeta, each folder once (a link loop ends, linked folders still
// count); hidden folders and those saltar() refuses are left out; hacer(F) takes each file.
template <class Saltar, class Hacer>
void Recorre_Arbol(const TStringNomFitx& carpeta, TMonitorProc* monitor, Vector<uint64_t>& ids,
                   bool& cancelado, const Saltar& saltar, const Hacer& hacer) {
  // An empty folder text, or one that begins with the digit 0, is not walked. The test runs again
  // on each recursive call, so a stop request also prevents entering the next subfolder.
  if (cancelado || carpeta.strlen() == 0 || carpeta[0] == '0' || Cancelado(monitor)) return;
  // ids is shared by the whole recursion. With one list per level, a link back to a parent folder
  // would be entered again and again.
  if (!Entra_Carpeta(carpeta, ids)) return;
  TIteradorFitx it(Hija(carpeta, "*.*"));
  while (!cancelado && it.Siguiente()) {
    TStringNomFitx F(it);
    DString corto = F.nom_fitx_ext();
    if (corto == "." || corto == "..") continue;
    // The link test comes second because it costs a stat call; it is made only for what the
    // iterator does not report as a folder.
    if (it.Es_Carpeta() || Carpeta_Enlazada(F)) {
      // Only folders are left out for a leading dot. A hidden file still reaches hacer.
      if (corto[0] == '.' || saltar(F)) continue;
      Recorre_Arbol(F, monitor, ids, cancelado, saltar, hacer);
      // cancelado is passed by reference through all levels, so setting it here also ends the
      // loops of the enclosing folders. hacer may set it for the same effect.
      if (Cancelado(monitor)) cancelado = true;
      continue;
    }
    hacer(F);
  }
}


}  // namespace

namespace {

// Developer fields of the catalogue, registered on first use.
TEnumCampo Campo_NumPaises() {
  // The static local registers the field once, on the first call, and not while the program's
  // global objects are still being built.
  static const TEnumCampo c = RegistraCampo("MapIndex::NumPaises", "Number of Countries", (TEnumTipoMagnitudes)28, -1);
  return c;
}

TEnumCampo Campo_ScanNextTime() {
  static const TEnumCampo c = RegistraCampo("MapIndex::ScanNextTime", "Scan Next Time", (TEnumTipoMagnitudes)28, -1);
  return c;
}

}  // namespace

void Enlaza_Log_Indice(void (*log)(const char* texto)) { log_indice = log ? log : Log_Comun; }

// ------------------------------------------------------------------ entries

TChartIndex::TChartIndex(TElementoGPS* padre) : TMapa(padre) {
  tipo = kTipoEntrada;
  // The entry only stands for a file on disk, so it starts out not visible.
  flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
}

void TChartIndex::Hint_Elemento(DString& texto, long long, TPuntoCoord*, long long) {
  texto = nombre.nom_fitx_ext();
}

namespace {
// Climbs to the topmost parent and asks it to load the file that the entry names. The entry itself
// stays in the catalogue; it is not turned into the loaded map.
bool Carga_Desde_Raiz(TElementoGPS& e) {
  TElementoGPS* raiz = &e;
  while (raiz->Padre()) raiz = raiz->Padre();
  // LoadElement gets a copy of the name, so whatever it does to its argument leaves the entry's
  // own name, and with it the sorted order, as it was.
  TStringNomFitx f = e.nombre;
  // An entry without a parent is its own root. The test stops it from sending the request to
  // itself, and Load then returns false.
  bool ok = raiz != &e && raiz->LoadElement(f);
  // Cleared whether or not the load worked, so that the entry does not show as a second element
  // beside the loaded map.
  e.flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  return ok;
}
}  // namespace

bool TChartIndex::Load() { return Carga_Desde_Raiz(*this); }

// Derives the coarse box that Fuera tests. It must run again whenever the corners move, hence the
// calls from Inserta_Mapa and Cambia_Datums_Todo.
void TChartIndex::Calcula_Caja() {
  // Cleared first, so that each early return below leaves the entry without a box and not with an
  // outdated one.
  con_caja = false;
  TRectCoord r;
  if (!Incre_Extremos(r) || !r.lleno) return;
  const TPuntoCoord sw = r.ExtremoSW(), ne = r.ExtremoNE();
  // Corners in reverse order, as a rectangle across the 180 degree meridian can give, cannot be
  // tested as a simple range, so no box is kept.
  if (!sw.Rellenado() || !ne.Rellenado() || sw.lon > ne.lon || sw.lat > ne.lat) return;
  // A margin of about 20 m keeps rounding of the corners from losing an edge point.
  const int64_t m = 1000;
  // The order is west, south, east, north. The sum is made in 64 bits and then clamped: a west
  // edge at INT32_MIN + 400 would fall below the range after the margin, so it becomes INT32_MIN
  // and does not wrap to the far east.
  caja[0] = (int32_t)std::max<int64_t>(INT32_MIN, (int64_t)sw.lon - m);
  caja[1] = (int32_t)std::max<int64_t>(INT32_MIN, (int64_t)sw.lat - m);
  caja[2] = (int32_t)std::min<int64_t>(INT32_MAX, (int64_t)ne.lon + m);
  caja[3] = (int32_t)std::min<int64_t>(INT32_MAX - 1, (int64_t)ne.lat + m);
  con_caja = true;
}

namespace {
// The context menu of a map or DEM entry.
bool Menu_Entrada(TElementoGPS& e, TVectorComandas& menu, int flags) {
  // Bit 0x80 means no menu at all, and bit 2 selects the full menu. Without either, the short menu
  // with the named open command is built. Map and DEM entries share this function because
  // TDemIndex does not derive from TMapa.
  if (flags & 0x80) return false;
  if (flags & 2) {
    // Making the map active on the device: only for a catalogue of a device's storage.
    TElementoGPS* catalogo = e.Padre();
    // Looks two levels up, from entry to catalogue to its owner. Each pointer is tested before
    // use, since an entry or a catalogue may stand alone.
    if (catalogo && catalogo->Padre() && catalogo->Padre()->Tipo() == TIPO_OBJ_DISPOSITIVO)
      menu.Anyade_Comanda(Command_Popup_Mapas_Activate);
    for (int c :
         {Command_Popup_Mapas_Marco_Abrir, Command_Popup_Vistas_Ver_Propiedades, Command_Vistas_Zoom_To_it,
          Command_Popup_Archivo_FileExplorer, Command_Popup_Archivo_Eliminar_Disk})
      menu.Anyade_Comanda(c);
    Anyade_Command_Popup_SendTo(menu, e, e.Tipo());
    return true;
  }
  // Without a language table the English word is used, which gives for example: Open: "alps.map".
  DString texto(PtrIdiomaDef ? PtrIdiomaDef->Mapas[104].c_str() : "Open");
  texto << ": \"" << e.nombre.nom_fitx_ext() << "\"";
  menu.Anyade_Comanda(Command_Popup_Mapas_Marco_Abrir, texto.c_str());
  menu.Anyade_Comanda(Command_Mapas_Contornos_Mapas);
  menu.Anyade_Comanda(Command_Mapas_Recuadros_Mapas);
  return true;
}
}  // namespace

bool TChartIndex::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  return Menu_Entrada(*this, menu, (int)flags);
}

bool TDemIndex::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  return Menu_Entrada(*this, menu, (int)flags);
}

TDemIndex::TDemIndex(TElementoGPS* padre) : TElementoGPS(kTipoEntrada, padre) {}

void TDemIndex::Hint_Elemento(DString& texto, long long, TPuntoCoord*, long long) { texto = nombre.nom_fitx_ext(); }
void TDemIndex::Nom__Elemento(DString& texto) { texto = nombre.nom_fitx_ext(); }
bool TDemIndex::Load() { return Carga_Desde_Raiz(*this); }

bool TDemIndex::Punto_Pertenece(const TPuntoCoord& p) const {
  // A grid whose extent could not be worked out contains no point.
  if (!Extremos.lleno) return false;
  // The copy is normalised, not the stored rectangle: the method is const and runs while several
  // readers may hold the shared lock.
  TRectCoord r(Extremos);
  r.Normalizate();
  return r.Punto_Interior(p);
}

bool TDemIndex::Guarda_Cabecera_Binario(TFicheroQRB& f) const {
  // The order is the one Lee_Cabecera_Binario reads. A new field goes at the end together with a
  // higher VersionCabecera, as was done for Extra1 and Extra2; otherwise older records would be
  // read out of step.
  f << VersionCabecera << Columnas << Filas << CeldaX << CeldaY << X1 << Y1 << X2 << Y2;
  f << Proyeccion.c_str() << Datum.c_str() << Extra1 << Extra2;
  return true;
}

// Reads one header and refuses it as a whole if anything is out of range. Lee_Indice then gives up
// the entire index, because after a bad record the position in the file can no longer be relied
// on.
bool TDemIndex::Lee_Cabecera_Binario(TFicheroQRB& f, DString& error) {
  TLectorAcotado l{f};
  int32_t version = 0;
  l(version);
  if (!l.ok || version < 1 || version > VersionCabecera) return false;
  l(Columnas);
  l(Filas);
  l(CeldaX);
  l(CeldaY);
  l(X1);
  l(Y1);
  l(X2);
  l(Y2);
  l.Texto(Proyeccion);
  l.Texto(Datum);
  // A version 1 record ends before this field. Reading it regardless would consume the first bytes
  // of the file date that follows the header.
  if (version >= 2) l(Extra1);
  if (version >= 3) l(Extra2);
  if (!l.ok) return false;
  // Written as !(x > 0) so that a cell size that is not a number is refused too; x <= 0 would let
  // it pass.
  if (Columnas <= 0 || Filas <= 0 || Columnas > 1000000 || Filas > 1000000 || !(CeldaX > 0) || !(CeldaY > 0))
    return false;
  TProyeccion p;
  DString t(Proyeccion);
  // An empty projection is valid and stands for a grid in degrees. A text that is present but
  // unreadable makes the record fail.
  if (t.strlen() && !p.Lee_IMP(t, error)) return false;
  if (Datums.Obten_Datum_Str(Datum.c_str()) < 0) return false;
  // The extent is not part of the record; it is worked out again from the corners that were just
  // read.
  Calcula_Extremos();
  return true;
}

// Fills Extremos and CeldaMedia, the two values that the DEM searches use. It needs the corners,
// cell sizes, projection and datum to be set already.
bool TDemIndex::Calcula_Extremos() {
  if (!std::isfinite(X1) || !std::isfinite(Y1) || !std::isfinite(X2) || !std::isfinite(Y2)) return false;
  TProyeccion proy;
  DString t(Proyeccion), e;
  int datum = Datums.Obten_Datum_Str(Datum.c_str());
  // Without a usable projection the corners must be plausible degrees. A grid with X1 = 500000 is
  // in some other unit, and the range test below refuses it.
  if (t.strlen() == 0 || !proy.Lee_IMP(t, e) || proy.Es_NULL()) {
    // Grids in degrees: the extent from the corners, the cell from degrees to metres.
    if (std::fabs(X1) > 360 || std::fabs(X2) > 360 || std::fabs(Y1) > 90 || std::fabs(Y2) > 90) return false;
    // min and max are needed because the corners may come in either order: LeeSinAlturas puts the
    // top edge in Y1 and the bottom edge in Y2.
    Extremos.Importa_LatLon84(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
    // Degrees of longitude shrink with the cosine of the latitude. At 60 degrees, a cell of 0.01
    // by 0.01 measures 556.6 m by 1113.2 m, so CeldaMedia becomes 834.9.
    const double lat = (Y1 + Y2) / 2 * M_PI / 180;
    const double m = 111320.0;
    CeldaMedia = (float)((CeldaX * m * std::cos(lat) + CeldaY * m) / 2);
    return true;
  }
  // An unknown datum falls back to the first one of the table, so the conversion below gets a
  // valid index.
  if (datum < 0) datum = 0;
  // Projected grids: corners and edge midpoints (a curved projection bulges between corners).
  Extremos.Vacia();
  // i and j stand for the start, middle and end of each side. The product is a double before it is
  // divided, so i = 1 gives one half: X1 = 0 and X2 = 300 are sampled at 0, 150 and 300.
  for (int i = 0; i <= 2; i++)
    for (int j = 0; j <= 2; j++) {
      TPuntoCoord p;
      // A point outside the reach of the projection is skipped. The call fails only if none of the
      // nine can be converted.
      if (!proy.Proyeccion_a_Coords(vector2D(X1 + (X2 - X1) * i / 2, Y1 + (Y2 - Y1) * j / 2), p, datum)) continue;
      // The first converted point starts the rectangle. Growing from an unfilled one would leave
      // the result depending on what an empty rectangle holds.
      if (!Extremos.lleno) Extremos = TRectCoord(p, p);
      else Extremos.Incrementa(p, 0, false);
    }
  CeldaMedia = (float)((CeldaX + CeldaY) / 2);
  return Extremos.lleno;
}

// Reads the header of formats other than HDR. While it is null those files are refused with an
// error. An implementation must fill the corners, cell sizes, projection and datum, because
// Calcula_Extremos runs right after it.
bool (*TDemIndex::LeeCabeceraExterna)(const TStringNomFitx&, TDemIndex&, DString&) = nullptr;

// Reads just enough of a grid to catalogue it: its size, position and projection, without the
// heights. The fields of an HDR file are stored only after the whole header has passed its checks.
bool TDemIndex::LeeSinAlturas(const TStringNomFitx& fichero, DString& error) {
  if (!fichero.es_extension("HDR")) {
    if (!LeeCabeceraExterna) {
      error = "Error reading DEM header";
      return false;
    }
    if (!LeeCabeceraExterna(fichero, *this, error)) return false;
    nombre = fichero;
    return Calcula_Extremos();
  }
  std::FILE* f = std::fopen(fichero.c_str(), "r");
  if (!f) {
    error = "Error opening DEM header";
    return false;
  }
  double ulx = 0, uly = 0, dx = 0, dy = 0;
  int columnas = 0, filas = 0;
  char linea[256];
  // Bounded to 200 reads of at most 255 characters, so a large file that merely has the extension
  // cannot hold up the scan.
  for (int i = 0; i < 200 && std::fgets(linea, sizeof linea, f); i++) {
    char clave[40] = {0};
    double v = 0;
    // The width 39 leaves room for the final zero in clave. A line whose value is not a number,
    // such as "BYTEORDER M", yields one item and is skipped.
    if (std::sscanf(linea, "%39s %lf", clave, &v) != 2) continue;
    DString k = Mayusculas(clave);
    if (k == "NCOLS") columnas = (int)v;
    else if (k == "NROWS") filas = (int)v;
    else if (k == "ULXMAP") ulx = v;
    else if (k == "ULYMAP") uly = v;
    else if (k == "XDIM") dx = v;
    else if (k == "YDIM") dy = v;
  }
  std::fclose(f);
  // A size or cell key that was missing is still zero here, so this test also catches an
  // incomplete header.
  if (columnas <= 0 || filas <= 0 || columnas > 1000000 || filas > 1000000 || !(dx > 0) || !(dy > 0)) {
    error = "Error reading DEM header";
    return false;
  }
  nombre = fichero;
  Columnas = columnas;
  Filas = filas;
  CeldaX = dx;
  CeldaY = dy;
  // The header gives the centre of the top left cell, while the corners are outer edges. With ulx
  // = 10, dx = 2 and 100 columns, X1 is 9 and X2 is 209; with uly = 50, dy = 2 and 20 rows, Y1 is
  // 51 and Y2 is 11.
  X1 = ulx - dx / 2;
  Y1 = uly + dy / 2;
  X2 = X1 + dx * columnas;
  Y2 = Y1 - dy * filas;
  // The default is a grid in degrees on the first datum of the table, which holds unless the
  // ".prj" below says otherwise.
  Proyeccion = "";
  Datum = Datums[0].nombre;
  // A ".prj" beside the header gives the grid's projection and datum.
  TStringNomFitx prj(fichero), hallado;
  prj.Cambia_Ext("prj");
  if (Busca_Archivo_Sin_Caja(prj, hallado)) {
    TProyeccion proy;
    DString e;
    int datum = -1;
    // A projection of plain latitude and longitude is not stored: an empty Proyeccion is what
    // sends Calcula_Extremos to its branch for degrees.
    if (proy.Lee_PRJ(hallado, e, datum) && !proy.Es_NULL() && proy.Get_Proyeccion() != PROY_LATLON) {
      proy.Guarda_IMP(Proyeccion);
      if (Datums.Existe(datum)) Datum = Datums[datum].nombre;
    }
  }
  return Calcula_Extremos();
}

// ------------------------------------------------------------------ lists

void TListasIndice::Vacia() {
  mapas.Vacia(true);
  dems.Vacia(true);
  objetos.Vacia(true);
  paises.Vacia(true);
}

// Exchanges all four lists together. Done under the write lock, it means that no reader meets the
// maps of one build with the countries of another.
void TListasIndice::Swap(TListasIndice& o) {
  mapas.Swap(o.mapas);
  dems.Swap(o.dems);
  objetos.Swap(o.objetos);
  paises.Swap(o.paises);
}

TIndiceMapas::TIndiceMapas(TElementoGPS* padre) : TElementoGPS(255, padre) {}

TIndiceMapas::~TIndiceMapas() = default;

void TIndiceMapas::Vacia() {
  auto w = Lock_Escritura();
  L.Vacia();
  // Set to true until the next build has looked at the maps, so an emptied catalogue does not
  // claim that there are none.
  HayMapasOnRoad = true;
  Escaneado = false;
}

void TIndiceMapas::Cambia_Datums_Todo(int desde, int hasta) {
  auto w = Lock_Escritura();
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    ListaMapas[i].Cambia_Datums_Todo(desde, hasta);
    // The box was made from the old corners. Left as it was, Fuera could reject points that now
    // lie inside the map.
    if (ListaMapas[i].EsSoloParaIndice()) static_cast<TChartIndex&>(ListaMapas[i]).Calcula_Caja();
  }
  for (int i = 0; i < ListaDems.Numero(); i++) ListaDems[i].Cambia_Datums_Todo(desde, hasta);
}

bool TIndiceMapas::TieneHijos() const {
  auto r = Lock_Lectura();
  // A folder catalogue that has not been scanned answers yes without looking. The scan is put off
  // until ObtenHijos_Adv really needs the entries.
  return ListaMapas.Numero() > 0 || ListaDems.Numero() > 0 || (Carpetas.strlen() > 0 && !Escaneado);
}

int TIndiceMapas::ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams*) {
  // The scan has to finish before the shared lock is taken below: Crea_Indice takes the write lock
  // and would wait for this very thread.
  if (Carpetas.strlen() > 0 && !Escaneado) {
    TMonitorProc m;
    Crea_Indice(&m, true);
  }
  auto r = Lock_Lectura();
  // Vector maps, then the other local maps, then remote maps, then DEMs; by name in each.
  VectorP<TElementoGPS> grupo(0, 50, false);
  int n = 0;
  for (int g = 0; g < 4; g++) {
    grupo.Vacia(false);
    if (g < 3) {
      for (int i = 0; i < ListaMapas.Numero(); i++) {
        TMapa& m = ListaMapas[i];
        // Being remote outweighs being a vector map: a remote entry with a VectorMap goes to group
        // 2, not to group 0.
        int gm = m.Remote ? 2 : (m.VectorMap.strlen() ? 0 : 1);
        if (gm == g) grupo.Anyade(m);
      }
    } else {
      for (int i = 0; i < ListaDems.Numero(); i++) grupo.Anyade(ListaDems[i]);
    }
    grupo.QuickSortF(
        0, grupo.Numero() - 1,
        [](TElementoGPS& a, TElementoGPS& b, void*) { return std::strcmp(a.nombre.c_str(), b.nombre.c_str()); },
        nullptr);
    for (int i = 0; i < grupo.Numero(); i++, n++) hijos.Anyade(grupo[i]);
  }
  return n;
}

bool TIndiceMapas::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 9;
  fichero = "";
  return true;
}

// Compares addresses and never looks into e, so the answer is about this very object and not about
// an entry with the same name.
bool TIndiceMapas::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaMapas.Numero(); i++)
    if (&ListaMapas[i] == &e) return true;
  for (int i = 0; i < ListaDems.Numero(); i++)
    if (&ListaDems[i] == &e) return true;
  return false;
}

bool TIndiceMapas::Saca_Hijo(TElementoGPS& hijo) {
  auto w = Lock_Escritura();
  for (int i = 0; i < ListaMapas.Numero(); i++)
    if (&ListaMapas[i] == &hijo) {
      // The entry is detached without being deleted, so from here on it belongs to the caller. The
      // index file is not rewritten by this call.
      ListaMapas.Elimina_sinDesp_sinDelete(i);
      ListaMapas.Compacta();
      return true;
    }
  for (int i = 0; i < ListaDems.Numero(); i++)
    if (&ListaDems[i] == &hijo) {
      ListaDems.Elimina_sinDesp_sinDelete(i);
      ListaDems.Compacta();
      return true;
    }
  return false;
}

bool TIndiceMapas::Aceptas_Drag(TElementoGPS& e, bool flag) {
  return flag && Carpetas.strlen() > 0 && (e.Tipo() == 6 || e.Tipo() == 8);
}

bool TIndiceMapas::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (Carpetas.strlen() == 0 || !Padre()) return false;
  Escaneado = false;  // the next listing scans again
  // The parent does the actual insertion. The new file enters this catalogue only when the folders
  // are scanned again.
  return Padre()->Inserta_Hijo(hijo, pos, error);
}

bool TIndiceMapas::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  for (int c :
       {Command_Popup_Vistas_Ver_Propiedades, Command_Mapas_ScanIndexMap, Command_Popup_Archivo_FileExplorer})
    menu.Anyade_Comanda(c);
  return true;
}

bool TIndiceMapas::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch ((int)campo) {
    case CAMPOMAP_memoria_lista:
    case CAMPOELEM_memoria: {
      // No lock is taken in this case, because Memoria_Total_Lista_Mapas takes the shared lock
      // itself.
      int64_t m = Memoria_Total_Lista_Mapas();
      DString t;
      char b[32];
      std::snprintf(b, sizeof b, "%llu", (unsigned long long)m);
      t = b;
      v = TValCampo((double)m, t.c_str());
      return true;
    }
    case CAMPOELEM_numero_entidades: {
      auto r = Lock_Lectura();
      int n = ListaMapas.Numero() + ListaDems.Numero();
      DString t;
      t << n;
      v = TValCampo(n, t.c_str());
      return true;
    }
    default:
      break;
  }
  // The numbers of these fields are handed out by RegistraCampo at run time, so they cannot be
  // case labels in the switch above.
  if (campo == Campo_NumPaises()) {
    auto r = Lock_Lectura();
    int n = ListaPaises.Numero();
    DString t;
    t << n;
    v = TValCampo(n, t.c_str());
    return true;
  }
  if (campo == Campo_ScanNextTime()) {
    const int n = Config.mapa.Scan_forMaps_NextTime.Get() ? 1 : 0;
    v = TValCampo(n, n ? "1" : "0");
    return true;
  }
  return false;
}

void TIndiceMapas::Obten_Campos_Props(TCampos& campos) {
  campos.Anyade(CAMPOELEM_numero_entidades);
  if (!Modo_Desarrollador()) return;
  campos.Anyade(Campo_NumPaises());
  campos.Anyade(Campo_ScanNextTime());
}

// ------------------------------------------------------------------ sorted places

int TIndiceMapas::Posicion_Mapa(const TListasIndice& l, const TStringNomFitx& f, bool& igual) {
  // Binary search for the first entry that does not sort before f, in the order of
  // Compara_Nombres. With a.map, c.map and d.map in one folder and f = b.map, lo and hi go from
  // 0,3 to 0,1 to 1,1; the result is 1, where b.map would belong.
  int lo = 0, hi = l.mapas.Numero();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (Compara_Nombres(l.mapas[mid].nombre, f) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  // The place is found by bytes, but the name is compared without regard to case. igual set to
  // false therefore does not prove that the file is absent; BuscaChartNom goes on to look further.
  igual = lo < l.mapas.Numero() && Igual_Sin_Caja(l.mapas[lo].nombre.c_str(), f.c_str());
  return lo;
}

// Grids are sorted by full path alone, unlike maps, which go by file name first. This must match
// the comparison in Inserta_DEM.
int TIndiceMapas::Posicion_DEM(const TListasIndice& l, const TStringNomFitx& f, bool& igual) {
  int lo = 0, hi = l.dems.Numero();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (std::strcmp(l.dems[mid].nombre.c_str(), f.c_str()) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  igual = lo < l.dems.Numero() && Igual_Sin_Caja(l.dems[lo].nombre.c_str(), f.c_str());
  return lo;
}

// The list takes over m. Its name, calibration and corners must be final by now: the place, the
// useful area and the box are all derived from them here.
void TIndiceMapas::Inserta_Mapa(TListasIndice& l, TMapa& m) {
  // The useful area is made now, so that readers under the shared lock never build it.
  if (m.ZonaUtil.Numero_Vertices() < 3) m.CreaPoligonoZonaUtil();
  if (m.EsSoloParaIndice()) static_cast<TChartIndex&>(m).Calcula_Caja();
  int lo = 0, hi = l.mapas.Numero();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    // With <= a new entry goes behind its equals, while Posicion_Mapa, with <, lands on the first
    // of them.
    if (Compara_Mapas(l.mapas[mid], m) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  l.mapas.Anyade(m, lo);
}

void TIndiceMapas::Inserta_DEM(TListasIndice& l, TDemIndex& d) {
  int lo = 0, hi = l.dems.Numero();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (std::strcmp(l.dems[mid].nombre.c_str(), d.nombre.c_str()) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  l.dems.Anyade(d, lo);
}

// Tries the sorted place first. Only a miss costs a full pass over the list, which is the usual
// case for a new file during a scan.
TMapa* TIndiceMapas::BuscaChartNom(TListasIndice& l, const TStringNomFitx& f) {
  bool igual = false;
  int p = Posicion_Mapa(l, f, igual);
  if (igual) return &l.mapas[p];
  // The sorted place is by bytes; a name differing in case sorts elsewhere.
  for (int i = 0; i < l.mapas.Numero(); i++)
    if (Igual_Sin_Caja(l.mapas[i].nombre.c_str(), f.c_str())) return &l.mapas[i];
  return nullptr;
}

// Finds the map that uses the picture f. Bitmap may hold a full path or a bare name, so both are
// tried: "alps.tif" matches "/maps/alps.tif". The scan uses this to keep a picture from being
// listed as a map of its own.
TMapa* TIndiceMapas::BuscaChartBmp(TListasIndice& l, const TStringNomFitx& f) {
  DString base = f.nom_fitx_ext();
  for (int i = 0; i < l.mapas.Numero(); i++) {
    const TStringNomFitx& b = l.mapas[i].Bitmap;
    if (!b.strlen()) continue;
    if (Igual_Sin_Caja(b.c_str(), f.c_str()) || Igual_Sin_Caja(b.c_str(), base.c_str())) return &l.mapas[i];
  }
  return nullptr;
}

TDemIndex* TIndiceMapas::BuscaDEMNom(TListasIndice& l, const TStringNomFitx& f) {
  bool igual = false;
  int p = Posicion_DEM(l, f, igual);
  return igual ? &l.dems[p] : nullptr;
}

TIndexElemRect* TIndiceMapas::BuscarObjetoNom(TListasIndice& l, const TStringNomFitx& f) {
  for (int i = 0; i < l.objetos.Numero(); i++)
    if (Igual_Sin_Caja(l.objetos[i].nombre.c_str(), f.c_str())) return &l.objetos[i];
  return nullptr;
}

// The versions without a list argument take the shared lock and search the live lists; those with
// one take no lock, so a build can use them on its private lists. The lock ends on return, so the
// pointer holds only while nothing removes or replaces the entry.
TMapa* TIndiceMapas::BuscaChartNom(const TStringNomFitx& f) {
  auto r = Lock_Lectura();
  return BuscaChartNom(L, f);
}
TMapa* TIndiceMapas::BuscaChartBmp(const TStringNomFitx& f) {
  auto r = Lock_Lectura();
  return BuscaChartBmp(L, f);
}
TDemIndex* TIndiceMapas::BuscaDEMNom(const TStringNomFitx& f) {
  auto r = Lock_Lectura();
  return BuscaDEMNom(L, f);
}
TIndexElemRect* TIndiceMapas::BuscarObjetoNom(const TStringNomFitx& f) {
  auto r = Lock_Lectura();
  return BuscarObjetoNom(L, f);
}

// ------------------------------------------------------------------ the index file

DString TIndiceMapas::Codigo_Idioma() { return DString(PtrIdiomaDef ? PtrIdiomaDef->NomCurtIdioma2(-1) : "en"); }

// Writes version, language, counts, maps, the date of "borders.dat", countries, grids and other
// files, in exactly the order Lee_Indice reads them. Any change of layout needs a new
// VersionFichero. The caller must hold the write lock, since dates are also stored in the entries.
bool TIndiceMapas::Escribe_Indice(TFicheroQRB& f, TListasIndice& l) {
  f << VersionFichero;
  f << Codigo_Idioma().c_str();
  f << (int32_t)(l.mapas.Numero() + l.dems.Numero()) << (int32_t)l.mapas.Numero();
  for (int i = 0; i < l.mapas.Numero(); i++) {
    TMapa& m = l.mapas[i];
    // The name is encoded on a copy; the entry keeps the readable one, on which its place in the
    // list depends. Lee_Indice decodes it again.
    TStringNomFitx n(m.nombre);
    n.CodificaNomFitx();
    f << n.c_str();
    DString e;
    if (!m.Guarda_IMP_Binario(f, e)) return false;
    TTempsUTC t;
    // A map catalogued under its folder is dated by its "mainfile.imp".
    Fecha_Fichero(Carpeta_Enlazada(m.nombre) ? Hija(m.nombre, "mainfile.imp") : m.nombre, t);
    // The entry gets the same date as the file, so the next scan compares alike whether or not the
    // index was reloaded in between.
    m.FechaFitx = t;
    f << (const TTemps&)t;
  }
  // A missing "borders.dat" gives the null date on both sides.
  TTempsUTC b;
  Fecha_Fichero(Borders(), b);
  f << (const TTemps&)b;
  // Cut to the limit that Lee_Indice accepts. One country more and the next start would refuse the
  // index and delete it.
  int32_t np = std::min(l.paises.Numero(), MaxPaises);
  f << np;
  for (int i = 0; i < np; i++) {
    TPaisIndice& p = l.paises[i];
    f << p.Nombre.c_str() << p.mapa.c_str() << p.IdRed1 << p.IdRed2 << p.NombreLista.c_str();
  }
  f << (int32_t)l.dems.Numero();
  for (int i = 0; i < l.dems.Numero(); i++) {
    TDemIndex& d = l.dems[i];
    TStringNomFitx n(d.nombre);
    n.CodificaNomFitx();
    f << n.c_str();
    d.Guarda_Cabecera_Binario(f);
    TTempsUTC t;
    Fecha_Fichero(d.nombre, t);
    f << (const TTemps&)t;
  }
  Log("Guarda_Fichero_Indice-6");
  f << (int32_t)l.objetos.Numero();
  for (int i = 0; i < l.objetos.Numero(); i++) {
    TIndexElemRect& o = l.objetos[i];
    double w = 0, s = 0, e = 0, n = 0;
    // A missing extent is written as four zeros, which Lee_Indice turns back into an unfilled
    // rectangle.
    if (o.extremos.lleno) o.extremos.Exporta_LatLon84(w, s, e, n);
    f << o.nombre.c_str() << o.tipo << w << s << e << n;
    TTempsUTC t;
    Fecha_Fichero(o.nombre, t);
    o.FechaFitx = t;
    f << (const TTemps&)t;
  }
  return true;
}

// The caller must already hold the write lock; this method does not take it, because its callers
// do so for their own changes. IndiceAlDia drops at the start and rises only at the very end, so
// each early return leaves it false.
void TIndiceMapas::Guarda_Sin_Lock() {
  IndiceAlDia = false;
  if (!NomFitxIndice.strlen()) return;
  TFicheroQRB f;
  DString err;
  try {
    if (!f.Abre(NomFitxIndice, mfEscritura | mfBinario | mfTemporal, &err)) return;
    f.SeparadorSalida = 0;
    if (!Escribe_Indice(f, L)) {
      // A record that cannot be written: no index file, so the next start rebuilds it.
      f.Cierra();
      TFitxUtils::Delete_File(NomFitxIndice.c_str());
      return;
    }
    // Buffered data may reach the disk only when the file is closed, so a failure here also means
    // that the index was not saved.
    if (!f.Cierra(&err)) return;
  } catch (...) {
    return;
  }
  IndiceAlDia = true;
}

void TIndiceMapas::Guarda_Fichero_Indice() {
  auto w = Lock_Escritura();
  Guarda_Sin_Lock();
}

// Fills l from a saved index. A false result can leave l with the entries read before the fault;
// Crea_Indice empties them before it scans. Each new object belongs to this method until it is
// inserted, so the failing paths delete it.
bool TIndiceMapas::Lee_Indice(TFicheroQRB& f, TListasIndice& l, DString& error) {
  l.mapas.Vacia(true);
  l.dems.Vacia(true);
  l.objetos.Vacia(true);
  TLectorAcotado r{f};
  int32_t version = 0;
  r(version);
  // Only the exact version is accepted, unlike the DEM header, which still reads its older forms.
  if (!r.ok || version != VersionFichero) return false;
  DString idioma;
  r.Texto(idioma);
  // An index written under another language is refused as a whole, even if no file has changed.
  if (!r.ok || idioma != Codigo_Idioma().c_str()) return false;
  int32_t total = 0, nm = 0;
  r(total);
  r(nm);
  // A map record (name, the oldest calibration record, date) takes at least 58 bytes: a
  // count the file cannot hold is refused before anything is allocated.
  if (!r.ok || nm < 0 || (int64_t)nm * 58 > Bytes_Quedan(f)) {
    // With nm = 1000 the records need at least 58000 bytes, so a file with 40000 left fails here.
    // The product is made in 64 bits, since a large count times 58 would overflow an int.
    error << " fails, nmaps";
    return false;
  }
  for (int i = 0; i < nm; i++) {
    TChartIndex* m = new TChartIndex(this);
    TStringNomFitx n;
    r.Texto(n);
    n.DescodificaNomFitx();
    m->nombre = n;
    DString e;
    bool ok = r.ok;
    // A damaged record may make the reader throw. Catching it here lets the common path below
    // delete m and report its name.
    try {
      ok = ok && m->Lee_IMP_Binario(f, e);
    } catch (...) {
      ok = false;
    }
    TTempsUTC t;
    if (ok) r.Fecha(t);
    if (!ok || !r.ok) {
      error << " [ fails reading map bin: " << n << " ]";
      delete m;
      return false;
    }
    DString e2;
    // A calibration needs at least two points. This has to come before Inserta_Mapa, which works
    // out the useful area and the box from the result.
    if (m->Puntos.Numero() >= 2 && m->Calcula_Proyecciones_Calibracion(e2)) m->Crea_Matriz();
    m->FechaFitx = t;
    // Not yet met on disk. The walk sets the mark to 1, and Elimina_Huerfanos removes the entries
    // that still have 0.
    m->Encontrado = 0;
    Inserta_Mapa(l, *m);
  }
  TTempsUTC guardada, actual;
  r.Fecha(guardada);
  if (!r.ok) {
    error << " fails in fechaBorders";
    return false;
  }
  Fecha_Fichero(Borders(), actual);
  // Both null when the file is missing: that is no change.
  if (!(guardada.Es_NULL() && actual.Es_NULL()) && std::fabs(guardada - actual) > kMargenFecha) {
    error << " fails in fechaBorders";
    return false;
  }
  uint32_t np = 0;
  r(np);
  if (!r.ok) return false;
  // The count is read as unsigned, so a negative one appears as a huge number and fails the same
  // test. The callers search for this error text to decide whether to delete the file, so it must
  // stay the same in all places.
  if (np > (uint32_t)MaxPaises) {
    error << " fails, npaises=" << (int)np;
    return false;
  }
  // Emptied only now, so a failure further up leaves the countries that l already had.
  l.paises.Vacia(true);
  for (uint32_t i = 0; i < np; i++) {
    TPaisIndice* p = new TPaisIndice;
    r.Texto(p->Nombre);
    r.Texto(p->mapa);
    r(p->IdRed1);
    r(p->IdRed2);
    r.Texto(p->NombreLista);
    if (!r.ok) {
      delete p;
      return false;
    }
    l.paises.Anyade(*p);
  }
  int32_t nd = 0;
  r(nd);
  // The same guard as for the maps, with 80 bytes as the least size of a grid record: 10 grids
  // need at least 800 bytes.
  if (!r.ok || nd < 0 || (int64_t)nd * 80 > Bytes_Quedan(f)) return false;
  for (int i = 0; i < nd; i++) {
    TDemIndex* d = new TDemIndex(this);
    TStringNomFitx n;
    r.Texto(n);
    n.DescodificaNomFitx();
    d->nombre = n;
    DString e;
    bool ok = r.ok;
    try {
      ok = ok && d->Lee_Cabecera_Binario(f, e);
    } catch (...) {
      ok = false;
    }
    TTempsUTC t;
    if (ok) r.Fecha(t);
    if (!ok || !r.ok) {
      error << " fails reading dem bin: " << n;
      delete d;
      return false;
    }
    d->Encontrado = 0;
    Inserta_DEM(l, *d);
  }
  int32_t no = 0;
  r(no);
  // A file record takes at least 64 bytes.
  if (!r.ok || no < 0 || (int64_t)no * 64 > Bytes_Quedan(f)) return false;
  for (int i = 0; i < no; i++) {
    TIndexElemRect* o = new TIndexElemRect;
    double w = 0, s = 0, e = 0, n = 0;
    r.Texto(o->nombre);
    r(o->tipo);
    r(w);
    r(s);
    r(e);
    r(n);
    r.Fecha(o->FechaFitx);
    if (!r.ok) {
      delete o;
      return false;
    }
    if (w != 0 || s != 0 || e != 0 || n != 0) o->extremos.Importa_LatLon84(w, s, e, n);
    o->Encontrado = false;
    l.objetos.Anyade(*o);
  }
  return true;
}

bool TIndiceMapas::Abre_Fichero_Indice(DString& error) {
  // The file is read into private lists without a lock, so searches go on undisturbed; the lock is
  // taken only for the exchange.
  TListasIndice nuevas;
  bool ok = false;
  {
    TFicheroQRB f;
    DString e;
    try {
      if (!f.Abre(NomFitxIndice, mfLectura | mfBinario, &e)) {
        error = "Error opening index file";
      } else {
        ok = Lee_Indice(f, nuevas, error);
        if (!ok && error.strstr(" fails, npaises=") >= 0) {
          // Closed before it is deleted. Only an index with an impossible number of countries is
          // removed; other failures leave the file in place.
          f.Cierra();
          TFitxUtils::Delete_File(NomFitxIndice.c_str());
        }
      }
    } catch (...) {
      error = "Error opening index file";
      ok = false;
    }
  }
  auto w = Lock_Escritura();
  // The countries stay unless the file gave its own.
  if (nuevas.paises.Numero() == 0) nuevas.paises.Swap(L.paises);
  // The former entries are now in nuevas, which was declared before w and so is destroyed after
  // the lock is released. Freeing them does not keep readers waiting.
  L.Swap(nuevas);
  return ok;
}

// ------------------------------------------------------------------ building

bool TIndiceMapas::Extension_Mapa_Soportada(const TStringNomFitx& f) {
  static const char* const ext[] = {"IMP", "MAP", "TIF",  "ECW",  "MPV",  "MPR",
                                    "KAP", "DBX", "RMAP", "MPVF", "HMAP", "VMAP"};
  for (const char* e : ext)
    if (f.es_extension(e)) return true;
  return false;
}

// Independent of Extension_Mapa_Soportada: Charts_Carpeta makes both tests on each file, so one
// file can give a map entry and a grid entry.
bool TIndiceMapas::EsFitxRelieve(const TStringNomFitx& f) {
  return f.es_extension("HDR") || f.es_extension("CDEM") || ListaMapasPlugIn.EsFicheroDEMf(f) ||
         ListaMapasPlugIn.EsFicheroDEMp(f);
}

namespace {
// Releases the one-build guard however the build ends.
struct GuardaConstruccion {
  std::atomic<bool>& flag;
  bool ok;
  // The exchange succeeds for the one caller that finds the flag false and turns it to true, with
  // no gap between test and change.
  explicit GuardaConstruccion(std::atomic<bool>& f) : flag(f) {
    bool no = false;
    ok = flag.compare_exchange_strong(no, true);
  }
  ~GuardaConstruccion() {
    // Only the build that claimed the flag frees it. A refused one would otherwise open the door
    // while the first is still running.
    if (ok) flag = false;
  }
};

// Splits at commas and semicolons, trims each piece and drops the empty ones: "/maps; /more
// maps,,/x" gives "/maps", "/more maps" and "/x".
void Separa_Carpetas(const char* texto, Vector<DString>& salida) {
  DString t(texto ? texto : "");
  DString actual;
  // Runs one position past the end, where c is 0 and acts as a separator. Without that step the
  // last folder would be lost.
  for (int i = 0; i <= t.strlen(); i++) {
    char c = i < t.strlen() ? t[i] : 0;
    if (c == ',' || c == ';' || c == 0) {
      actual.Saca_Espacios_AntesDespues();
      if (actual.strlen()) salida.Anyade(actual);
      actual = "";
    } else {
      char s[2] = {c, 0};
      actual << s;
    }
  }
}
}  // namespace

// Returns false only when another build is under way. True does not say that the saved index was
// read or that the scan ran to its end. With Carpetas set, just those folders are scanned and no
// index file is used; otherwise the saved index is read and the configured map folders are scanned
// if due.
bool TIndiceMapas::Crea_Indice(TMonitorProc* monitor, bool forzar) {
  GuardaConstruccion guarda(construyendo);
  if (!guarda.ok) return false;
  TListasIndice nuevas;
  if (Carpetas.strlen() > 0) {
    {
      auto w = Lock_Escritura();
      // The present entries are taken out to be reused, so unchanged maps are not read again.
      // Until the swap below, readers of this catalogue find empty lists.
      nuevas.Swap(L);
    }
    nuevas.paises.Vacia(true);
    // Clears the marks of the previous scan; a map deleted since then would otherwise still count
    // as found.
    for (int i = 0; i < nuevas.mapas.Numero(); i++) nuevas.mapas[i].Encontrado = 0;
    Vector<DString> carpetas;
    Separa_Carpetas(Carpetas.c_str(), carpetas);
    bool cambiado = false;
    ScanFiles(nuevas, monitor, carpetas, false, cambiado);
    auto w = Lock_Escritura();
    L.Swap(nuevas);
    Escaneado = true;
    return true;
  }
  Config.directorios.Maps2.Init(false);
  nombre = Config.directorios.Maps2.Numero() > 0 ? TStringNomFitx(Config.directorios.Maps2[0]) : TStringNomFitx("");
  NomFitxIndice = "indexmap.dat";
  NomFitxIndice.Set_Path_AppData();

  DString error;
  bool leido = false;
  {
    TFicheroQRB f;
    DString e;
    try {
      if (!f.Abre(NomFitxIndice, mfLectura | mfBinario, &e))
        error = "Error opening index file";
      else
        leido = Lee_Indice(f, nuevas, error);
      if (!leido && error.strstr(" fails, npaises=") >= 0) {
        f.Cierra();
        TFitxUtils::Delete_File(NomFitxIndice.c_str());
      }
    } catch (...) {
      error = "Error opening index file";
      leido = false;
    }
  }
  DString entrada(NomFitxIndice);
  entrada << " ";
  // A first run has no index yet: that is the usual case, not a failure worth an error line.
  const bool primera = !leido && !TFitxUtils::Verifica_Existencia_Archivo(NomFitxIndice.c_str());
  if (leido)
    entrada << " ok";
  else if (primera)
    entrada << " not there yet: a new one is built";
  else
    entrada << " FAILS: " << error;
  Log(entrada);
  if (monitor) {
    monitor->pos = 0;
    // The number of entries already known serves as an estimate of the work. New files are counted
    // in pos but not here, so pos can pass npasos.
    monitor->npasos = nuevas.mapas.Numero() + nuevas.dems.Numero() + nuevas.objetos.Numero();
  }
  const double intervalo = Config.mapa.Scan_forMaps_Interval.ReadValT().segs;
  bool escanear;
  // Without a readable index a scan is made at once, unless the interval is 22895000 seconds or
  // more. In that case the decision falls to the last branch, as it does with a good index.
  if (!leido && !forzar && intervalo < 22895000)
    escanear = true;
  else if (forzar)
    escanear = true;
  else {
    TTempsLocal ahora;
    ahora.Set_Ahora();
    TTemps ultima = Config.mapa.LastTime_Scan_forMaps.ReadValT();
    // With an interval of 86400 seconds, a last scan 90000 seconds ago gives a new one, while 3600
    // seconds ago gives none unless one was requested for the next time. An interval below 1 scans
    // on each build.
    escanear = intervalo < 1 || (intervalo > 0 && (ahora - ultima) > intervalo) || Config.mapa.Scan_forMaps_NextTime.Get();
  }
  bool escribir = false, cancelado = false;
  if (escanear) {
    bool cambiado = false;
    bool otros = Config.general.Scan_Trks_Wpts_Rtes.Get();
    // A read that failed halfway can leave some entries behind. The scan starts from nothing and
    // not from such a remainder.
    if (!leido) nuevas.Vacia();
    Vector<DString> carpetas;
    for (int i = 0; i < Config.directorios.Maps2.Numero(); i++) carpetas.Anyade(Config.directorios.Maps2[i]);
    ScanFiles(nuevas, monitor, carpetas, otros, cambiado);
    cancelado = Cancelado(monitor);
    // A cancelled scan is not recorded: the request, the time of the last scan and the index file
    // stay as they were, so a later build does not take the work as done.
    if (!cancelado) {
      escribir = cambiado;
      Config.mapa.Scan_forMaps_NextTime = false;
      TTempsLocal ahora;
      ahora.Set_Ahora();
      Config.mapa.LastTime_Scan_forMaps = ahora;
    }
  }
  auto w = Lock_Escritura();
  L.Swap(nuevas);
  // Must come before the save, because Guarda_Sin_Lock sets the flag by its own outcome. Without a
  // save, the file matches only if it was read.
  IndiceAlDia = leido;
  if (escribir) {
    Texto_Monitor_Mapas(monitor, "Saving Index map file");
    // The write lock is already held here, hence the version that does not take it.
    Guarda_Sin_Lock();
  }
  HayMapasOnRoad = false;
  for (int i = 0; i < ListaMapas.Numero(); i++)
    if (ListaMapas[i].Type & 1) HayMapasOnRoad = true;
  return true;
}

// The walks mark what they find, and only then are the unmarked entries removed. In the reverse
// order, entries just read from the index would all be lost, since they start unmarked.
void TIndiceMapas::ScanFiles(TListasIndice& l, TMonitorProc* monitor, const Vector<DString>& carpetas, bool otros,
                             bool& cambiado) {
  // A folder text of a single character, such as "/", is not walked, which keeps a scan from
  // covering the whole disk.
  for (int i = 0; i < carpetas.Numero(); i++)
    if (carpetas[i].strlen() > 1) Lee_Todos_Charts2(l, TStringNomFitx(carpetas[i]), cambiado, monitor);
  if (otros) {
    Vector<DString> c;
    TConfigDirs* dirs[3] = {&Config.directorios.Vuelos, &Config.directorios.Balizas, &Config.directorios.Rutas};
    for (TConfigDirs* d : dirs) {
      d->Init(false);
      for (int i = 0; i < d->Numero(); i++) c.Anyade((*d)[i]);
    }
    // The three settings may name the same folder. Sorting brings equal texts together, so the
    // loop below needs to compare only neighbours to walk each once.
    c.QuickSortF(0, c.Numero() - 1, [](DString& a, DString& b, void*) { return std::strcmp(a.c_str(), b.c_str()); },
                 nullptr);
    for (int i = 0; i < c.Numero(); i++) {
      if (i > 0 && c[i] == c[i - 1].c_str()) continue;
      Lee_Todos_Objs2(l, TStringNomFitx(c[i]), cambiado, monitor);
    }
  }
  Texto_Monitor_Mapas(monitor, "End Scan Files 1");
  Elimina_Huerfanos(l, cambiado);
  Texto_Monitor_Mapas(monitor, "End Scan Files 2");
  Revisa_Bits_Per_Pixel(l, cambiado);
  Texto_Monitor_Mapas(monitor, "End Scan Files 3");
}

void TIndiceMapas::Lee_Todos_Charts2(TListasIndice& l, const TStringNomFitx& carpeta, bool& cambiado,
                                     TMonitorProc* monitor) {
  // The list of visited folders begins anew for each configured folder. If two of them overlap,
  // the second walk meets files that are already catalogued and only marks them again.
  Vector<uint64_t> ids;
  bool cancelado = false;
  Charts_Carpeta(l, carpeta, cambiado, monitor, ids, cancelado);
}

// For each file, decides whether its entry can stay, must be replaced or is new, then does the
// same for a grid. It works on lists that no reader sees, so it takes no lock while it reads the
// files.
void TIndiceMapas::Charts_Carpeta(TListasIndice& l, const TStringNomFitx& carpeta, bool& cambiado,
                                  TMonitorProc* monitor, Vector<uint64_t>& ids, bool& cancelado) {
  auto saltar = [](const TStringNomFitx& F) {
    DString may = Mayusculas(F.c_str());
    // F is a full path in capitals, so a folder is skipped if "_RTMAP" stands anywhere in it after
    // the first character, in any mix of case.
    return std::strstr(may.c_str() + 1, "_RTMAP") != nullptr;
  };
  Recorre_Arbol(carpeta, monitor, ids, cancelado, saltar, [&](const TStringNomFitx& F) {
    bool valido = false;
    TStringNomFitx relieve;
    if (Extension_Mapa_Soportada(F)) {
      TTempsUTC fecha;
      bool con_fecha = Fecha_Fichero(F, fecha);
      // A "mainfile.imp" is catalogued under its folder: look it up there, or it would be
      // read again and its entry replaced on every scan.
      const bool principal = F.nom_fitx_ext() == "mainfile.imp";
      TMapa* E = BuscaChartNom(l, principal ? TStringNomFitx(F.npath()) : F);
      bool nueva = true;
      // The quick way through a repeated scan: name and date agree, so the entry is only marked
      // and the map file is not opened.
      if (E && con_fecha && Misma_Fecha(fecha, E->FechaFitx)) {
        E->Encontrado = 1;
        valido = true;
        nueva = false;
      } else if (E) {
        // The file has changed or has no date. The old entry goes first; left in the list, it
        // would make the name check below reject the new one.
        l.mapas.EliminaP(E);
        l.mapas.Compacta();
        cambiado = true;
      } else if (BuscaChartBmp(l, F)) {
        nueva = false;  // the picture of a catalogued map
      }
      if (nueva) {
        TChartIndex* N = new TChartIndex(this);
        // Without header reading the file is listed by its name alone, so it counts as valid
        // without being opened.
        if (LeerCabeceras) {
          DString e;
          try {
            valido = N->LeeEx(F, e, nullptr, true, "/nocache");
          } catch (...) {
            valido = false;
          }
        } else {
          N->nombre = F;
          valido = true;
        }
        // Checked again after reading, because the entry is filed under N->nombre, which need not
        // be F.
        if (valido && BuscaChartNom(l, N->nombre)) valido = false;
        TStringNomFitx I;
        if (valido && N->Obten_Path_Dib(I)) {
          TMapa* B = BuscaChartBmp(l, I);
          if (B) {
            // Say alps.tif was catalogued on its own and now alps.imp turns up, which uses it as
            // its picture. The entry has the picture's extension and the new file is an "imp", so
            // the calibrated map takes its place. In any other clash the entry already present
            // stays.
            if (B->nombre.es_extension(I.extension().c_str()) && F.es_extension("imp")) {
              l.mapas.EliminaP(B);
              l.mapas.Compacta();
            } else {
              valido = false;
            }
          }
        }
        if (valido) {
          if (N->MapaVectorial) {
            // The countries are copied out first, since the vector data is deleted on the next
            // line; the catalogue keeps only the description of a map.
            Anyade_Paises(l, *N->MapaVectorial, N->nombre);
            delete N->MapaVectorial;
            N->MapaVectorial = nullptr;
          }
          N->Delete_Dib();
          // Renamed before the insertion, because the sorted place depends on the name. The date
          // stored below is still that of "mainfile.imp", which is what the next scan compares.
          if (N->nombre.nom_fitx_ext() == "mainfile.imp") N->nombre = N->nombre.npath();
          N->Encontrado = 1;
          N->FechaFitx = fecha;
          Inserta_Mapa(l, *N);
          cambiado = true;
          // A map made of several parts may include an elevation grid. Its name is kept for the
          // block below, which then catalogues that grid instead of testing F. With more than one,
          // the last is taken.
          if (N->SubMapas)
            for (int i = 0; i < N->SubMapas->mapas.Numero(); i++)
              if (N->SubMapas->mapas.Existe(i) && EsFitxRelieve(N->SubMapas->mapas[i].nombre))
                relieve = N->SubMapas->mapas[i].nombre;
        } else {
          delete N;
        }
      }
    }
    if (relieve.strlen() || EsFitxRelieve(F)) {
      TStringNomFitx R = relieve.strlen() ? relieve : F;
      TDemIndex* D = BuscaDEMNom(l, R);
      if (D) {
        D->Encontrado = 1;
        valido = true;
      } else {
        TDemIndex* N = new TDemIndex(this);
        DString e;
        if (LeerCabeceras) {
          valido = N->LeeSinAlturas(R, e);
        } else {
          N->nombre = R;
          valido = true;
        }
        if (valido) {
          N->Encontrado = 1;
          Inserta_DEM(l, *N);
          cambiado = true;
        } else {
          delete N;
        }
      }
    }
    if (monitor) {
      DString t;
      t << (int)monitor->pos << "/" << (int)monitor->npasos << " " << F.nom_fitx_ext();
      Texto_Monitor_Mapas(monitor, t);
      if (Cancelado(monitor)) {
        cancelado = true;
      } else if (valido) {
        // Only files that gave or kept an entry move the count forward, in line with npasos, which
        // counts entries.
        monitor->pos++;
      }
    }
  });
}

void TIndiceMapas::Lee_Todos_Objs2(TListasIndice& l, const TStringNomFitx& carpeta, bool& cambiado,
                                   TMonitorProc* monitor) {
  Vector<uint64_t> ids;
  bool cancelado = false;
  Objs_Carpeta(l, carpeta, cambiado, monitor, ids, cancelado);
}

// Catalogues track-like files by their extent. Unlike a map header, such a file has to be read in
// full to learn it, which makes the date check below worth most here.
void TIndiceMapas::Objs_Carpeta(TListasIndice& l, const TStringNomFitx& carpeta, bool& cambiado,
                                TMonitorProc* monitor, Vector<uint64_t>& ids, bool& cancelado) {
  auto saltar = [](const TStringNomFitx&) { return false; };
  Recorre_Arbol(carpeta, monitor, ids, cancelado, saltar, [&](const TStringNomFitx& F) {
    int tipo = Servicio_TipoExtension(F);
    // The other file types leave at once, before any date is asked for.
    if (tipo != 0 && tipo != 1 && tipo != 3) return;
    TTempsUTC fecha;
    bool con_fecha = Fecha_Fichero(F, fecha);
    TIndexElemRect* E = BuscarObjetoNom(l, F);
    if (E && con_fecha && Misma_Fecha(fecha, E->FechaFitx)) {
      E->Encontrado = true;
    } else {
      if (E) {
        l.objetos.EliminaP(E);
        l.objetos.Compacta();
        cambiado = true;
      }
      // A throwaway layer reads the file only to learn its extent; it is deleted before anything
      // is stored.
      TElementoGPS* e = Crea_Capa_Mapa(tipo, *this);
      TRectCoord r;
      bool con_extension = false;
      if (e) {
        DString err;
        // The reader gets a monitor of its own, so its progress does not overwrite the counters of
        // the scan.
        TMonitorProc propio;
        try {
          TStringNomFitx nom(F);
          if (e->Lee(nom, err, &propio)) con_extension = e->Incre_Extremos(r) && r.lleno;
        } catch (...) {
          con_extension = false;
        }
        delete e;
      }
      // A file that cannot be read or covers no area gets no entry. It is therefore tried again on
      // the next scan.
      if (!con_extension) return;
      TIndexElemRect* o = new TIndexElemRect;
      o->nombre = F;
      o->tipo = tipo;
      o->extremos = r;
      o->FechaFitx = fecha;
      o->Encontrado = true;
      l.objetos.Anyade(*o);
      cambiado = true;
    }
    if (monitor) {
      DString t;
      t << "  " << (int)monitor->pos << "/" << (int)monitor->npasos << " " << F.nom_fitx_ext();
      Texto_Monitor_Mapas(monitor, t);
      if (Cancelado(monitor))
        cancelado = true;
      else
        monitor->pos++;
    }
  });
}

void TIndiceMapas::Elimina_Huerfanos(TListasIndice& l, bool& cambiado) {
  // The loops run backwards, so removing an entry does not shift those still to be visited.
  for (int i = l.mapas.Numero() - 1; i >= 0; i--)
    if (!l.mapas[i].Encontrado) {
      l.mapas.Elimina(i);
      cambiado = true;
    }
  for (int i = l.dems.Numero() - 1; i >= 0; i--)
    if (!l.dems[i].Encontrado) {
      l.dems.Elimina(i);
      cambiado = true;
    }
  for (int i = l.objetos.Numero() - 1; i >= 0; i--)
    if (!l.objetos[i].Encontrado) {
      l.objetos.Elimina(i);
      cambiado = true;
    }
  for (int i = l.paises.Numero() - 1; i >= 0; i--) {
    TMapa* m = nullptr;
    // Matched by file name without folder, so a country survives when its map moves. If
    // "/a/alps.map" is gone but "/b/alps.map" is catalogued, the country now points to the latter.
    // Without such a map the country is dropped.
    DString base = l.paises[i].mapa.nom_fitx_ext();
    for (int j = 0; j < l.mapas.Numero() && !m; j++)
      if (Igual_Sin_Caja(l.mapas[j].nombre.nom_fitx_ext().c_str(), base.c_str())) m = &l.mapas[j];
    if (!m)
      l.paises.Elimina(i);
    else
      l.paises[i].mapa = m->nombre;
  }
}

// Zero means that the depth is not known yet. Only a value actually found marks the catalogue as
// changed; pictures that still give zero are tried again on the next scan.
void TIndiceMapas::Revisa_Bits_Per_Pixel(TListasIndice& l, bool& cambiado) {
  for (int i = 0; i < l.mapas.Numero(); i++) {
    TMapa& m = l.mapas[i];
    if (m.Bitmap.strlen() == 0 || m.BitsPerPixel != 0) continue;
    m.Verifica_Bits_Per_Pixel();
    if (m.BitsPerPixel != 0) cambiado = true;
  }
}

// ------------------------------------------------------------------ single entries

bool TIndiceMapas::Anyade_Chart_Lista_Marcos(const TStringNomFitx& F, bool mantener) {
  if (F.strlen() == 0) return false;
  if (EsFitxRelieve(F)) return Anyade_Chart_Lista_DEMs(F);
  TChartIndex* N = new TChartIndex(this);
  DString e;
  bool leido = false;
  try {
    // The file is read before the lock is taken, so a slow disk does not hold up the searches.
    leido = N->LeeEx(F, e, nullptr, true, "");
  } catch (...) {
    leido = false;
  }
  if (!leido && !mantener) {
    delete N;
    return false;
  }
  if (N->MapaVectorial) {
    delete N->MapaVectorial;
    N->MapaVectorial = nullptr;
  }
  N->Delete_Dib();
  // Set again after reading: the entry must carry the name it was asked for, also when the read
  // failed or left another one.
  N->nombre = F;
  N->Encontrado = 0;
  auto w = Lock_Escritura();
  for (int i = ListaMapas.Numero() - 1; i >= 0; i--)
    if (Igual_Sin_Caja(ListaMapas[i].nombre.c_str(), F.c_str())) {
      if (mantener) {
        delete N;
        return false;
      }
      ListaMapas.Elimina(i);
      break;
    }
  Config.directorios.Maps2.Init(false);
  // A file inside a scanned folder also asks for a full scan at the next start. A folder text of
  // one character does not count, just as in ScanFiles.
  for (int i = 0; i < Config.directorios.Maps2.Numero(); i++) {
    int n = 0;
    TStringNomFitx c(Config.directorios.Maps2[i]);
    if (c.strlen() > 1 && c.Es_Archivo_Hijo(F.c_str(), n)) Config.mapa.Scan_forMaps_NextTime = true;
  }
  Inserta_Mapa(L, *N);
  // Saved only if the file on disk matched the catalogue before. Otherwise the new entry lives in
  // memory until a later build writes the index.
  if (IndiceAlDia) Guarda_Sin_Lock();
  return true;
}

// The grid header is read before the lock is taken, and an unreadable file leaves the list
// untouched. An entry of the same name is replaced, not doubled.
bool TIndiceMapas::Anyade_Chart_Lista_DEMs(const TStringNomFitx& F) {
  TDemIndex* N = new TDemIndex(this);
  DString e;
  if (!N->LeeSinAlturas(F, e)) {
    delete N;
    return false;
  }
  auto w = Lock_Escritura();
  for (int i = ListaDems.Numero() - 1; i >= 0; i--)
    if (Igual_Sin_Caja(ListaDems[i].nombre.c_str(), F.c_str())) {
      ListaDems.Elimina(i);
      break;
    }
  Inserta_DEM(L, *N);
  return true;
}

// Removes the entry only; the map file itself stays on disk. The name is compared over the whole
// list without regard to case.
bool TIndiceMapas::Elimina_Chart(const TStringNomFitx& F) {
  auto w = Lock_Escritura();
  for (int i = ListaMapas.Numero() - 1; i >= 0; i--)
    if (Igual_Sin_Caja(ListaMapas[i].nombre.c_str(), F.c_str())) {
      ListaMapas.Elimina(i);
      if (IndiceAlDia) Guarda_Sin_Lock();
      return true;
    }
  return false;
}

bool TIndiceMapas::Ignorar_Mapa_en_MovingMap(const TStringNomFitx& F) {
  auto w = Lock_Escritura();
  for (int i = 0; i < ListaMapas.Numero(); i++)
    if (Igual_Sin_Caja(ListaMapas[i].nombre.c_str(), F.c_str())) {
      // Kept in the entry, where Busca_Mejor_Mapa_En respects it if saltaExcluidos is set. The
      // write lock is needed because readers look at the same field.
      ListaMapas[i].Ignorar_en_MovingMap = 1;
      return true;
    }
  return false;
}

void TIndiceMapas::Anyade_Paises(TListasIndice& l, const Vector<DString>& nombres, const Vector<DString>& nombres2,
                                  int id1, int id2, const TStringNomFitx& mapa) {
  // A map that already has countries gets no more, so reading it twice does not double them.
  for (int i = 0; i < l.paises.Numero(); i++)
    if (Igual_Sin_Caja(l.paises[i].mapa.c_str(), mapa.c_str())) return;
  // Stops at MaxPaises, the most that the index file can carry. Where nombres2 is shorter than
  // nombres, an empty text is passed and Anyade_Pais uses the main name.
  for (int i = 0; i < nombres.Numero() && l.paises.Numero() < MaxPaises; i++)
    Anyade_Pais(l, nombres[i], mapa, id1, id2, nombres2.Existe(i) ? nombres2[i] : DString(""));
}

void TIndiceMapas::Anyade_Paises(TListasIndice& l, const TMapaVectorialBase& v, const TStringNomFitx& mapa) {
  Vector<DString> nombres(v.paises.size() + 1, 10), nombres2(v.paises2.size() + 1, 10);
  for (const DString& n : v.paises) {
    DString t(n);
    // 65001 is the code page number of UTF-8. The conversion works on a copy, as the vector map is
    // const here.
    t.ChangeCodepage(65001);
    nombres.Anyade(t);
  }
  for (const DString& n : v.paises2) {
    DString t(n);
    t.ChangeCodepage(65001);
    nombres2.Anyade(t);
  }
  Anyade_Paises(l, nombres, nombres2, v.id_red_int1, v.id_red_int2, mapa);
}

void TIndiceMapas::Anyade_Pais(TListasIndice& l, const DString& nombre_pais, const TStringNomFitx& mapa, int id1,
                               int id2, const DString& nombreLista) {
  TPaisIndice* p = new TPaisIndice;
  p->Nombre = nombre_pais;
  p->mapa = mapa;
  p->IdRed1 = id1;
  p->IdRed2 = id2;
  p->NombreLista = nombreLista.strlen() ? nombreLista : nombre_pais;
  l.paises.Anyade(*p);
}

// ------------------------------------------------------------------ searches

int TIndiceMapas::Busca_Mejor_Mapa_En(const TPuntoCoord& p, bool saltaExcluidos, float x, int modo, unsigned mascara) {
  const bool remotos = Config.mapa.AutoLoad_RemoteMaps.Get();
  auto r = Lock_Lectura();
  float mejor = 0;
  int res = -1;
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    TMapa& m = ListaMapas[i];
    // Mode 5 ignores the position and considers the whole catalogue. In the others the box rejects
    // most maps before the exact test of the outline.
    if (modo != 5 && (Fuera(m, p) || !m.Punto_Interior(p, 0))) continue;
    if (mascara != 0 && ((unsigned)m.Type & mascara) == 0) continue;
    if (saltaExcluidos && m.Ignorar_en_MovingMap) continue;
    if (m.Remote && !remotos) continue;
    // Maps that would not fit in memory are passed over. The estimate is cut to INT32_MAX before
    // the cast, since 3000000000 bytes would turn negative as an int.
    if (!GestorRAM.HayMemoriaTotal((int)std::min<int64_t>(m.Memoria_Estimada(), INT32_MAX))) continue;
    const float s = (float)m.Escala_pixM(&p);
    switch (modo) {
      case 1:
      case 5:
        // Modes 1 and 5 take the largest scale value. As mejor starts at 0, a map with a scale of
        // 0 is never chosen.
        if (s > mejor) {
          mejor = s;
          res = i;
        }
        break;
      case 2: {
        // Mode 2 takes the scale nearest to x. With x = 2, scales of 1.5 and 2.25 differ by 0.5
        // and 0.25, so the second wins.
        float d = std::fabs(x - s);
        if (res < 0 || mejor > d) {
          mejor = d;
          res = i;
        }
        break;
      }
      case 3: {
        // Mode 3 takes the next scale above x. The small margin excludes the present one: with x =
        // 2, a scale of 2 gives -0.0001 and is refused, while 2.5 gives about 0.5.
        float d = s - x - 0.0001f;
        if (d > 0 && (res < 0 || mejor > d)) {
          mejor = d;
          res = i;
        }
        break;
      }
      case 4: {
        // Mode 4 takes the next scale below x, with a wider margin. With x = 2, a scale of 1.95
        // gives about -0.01 and is refused, while 1.5 gives about 0.44.
        float d = x - s - 0.06001f;
        if (d > 0 && (res < 0 || mejor > d)) {
          mejor = d;
          res = i;
        }
        break;
      }
      default:
        break;
    }
  }
  return res;
}

int TIndiceMapas::Busca_Mejor_Mapa_En(const TPuntoCoord& p1, const TPuntoCoord& p2, bool saltaExcluidos) {
  const bool remotos = Config.mapa.AutoLoad_RemoteMaps.Get();
  auto r = Lock_Lectura();
  double mejor = 0;
  int res = -1;
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    TMapa& m = ListaMapas[i];
    // Both points must lie in the same map. The two box tests come first because they cost far
    // less than the outline tests.
    if (Fuera(m, p2) || Fuera(m, p1) || !m.Punto_Interior(p2, 0) || !m.Punto_Interior(p1, 0)) continue;
    if (saltaExcluidos && m.Ignorar_en_MovingMap) continue;
    if (m.Remote && !remotos) continue;
    if (!GestorRAM.HayMemoriaTotal((int)std::min<int64_t>(m.Memoria_Estimada(), INT32_MAX))) continue;
    double s = m.Escala_pixM(nullptr);
    if (s > mejor) {
      mejor = s;
      res = i;
    }
  }
  return res;
}

int TIndiceMapas::Busca_Mejor_DEM(const TPuntoCoord& p) {
  auto r = Lock_Lectura();
  // Also the limit for the first grid: the quotient must be below 0.9, so a mean cell of 4500 or
  // more is never chosen.
  double mejor = 5000;
  int64_t memoria = 0;
  int res = -1;
  for (int i = 0; i < ListaDems.Numero(); i++) {
    TDemIndex& d = ListaDems[i];
    if (!d.Punto_Pertenece(p)) continue;
    double c = d.CeldaMedia;
    double q = c / mejor;
    // A clearly finer grid wins; among similar ones the smaller in memory does. Against a cell of
    // 30, one of 25 gives 0.83 and wins, one of 32 gives 1.07 and wins only with less memory, and
    // one of 40 is out.
    if (q < 0.9 || (q < 1.1 && d.Tamanyo_Memoria() < memoria)) {
      mejor = c;
      memoria = d.Tamanyo_Memoria();
      res = i;
    }
  }
  return res;
}

int TIndiceMapas::Busca_Mejor_DEM(const TRectCoord& rc) {
  TPuntoCoord c;
  // Only the centre of the rectangle decides, so the grid found need not cover all of it.
  if (!rc.PuntoCentral(c)) return -1;
  return Busca_Mejor_DEM(c);
}

// Adds the matching maps by falling scale; a map goes behind those of equal scale. salida receives
// the catalogue's own entries, not copies. The filter looks for a part of the file name in any
// case.
void TIndiceMapas::Busca_Lista_Mapas_En(const TPuntoCoord& p, VectorP<TMapa>& salida, bool remotos,
                                        const char* filtro, bool todos, unsigned mascara) {
  DString f = Mayusculas(filtro);
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    TMapa& m = ListaMapas[i];
    if (!todos && (Fuera(m, p) || !m.Punto_Interior(p, 0))) continue;
    if (m.Remote && !remotos) continue;
    if (f.strlen() && Mayusculas(m.nombre.nom_fitx_ext().c_str()).strstr(f.c_str()) < 0) continue;
    if (((unsigned)m.Type & mascara) == 0) continue;
    double s = m.Escala_pixM(&p);
    int pos = salida.Numero();
    for (int j = 0; j < salida.Numero(); j++)
      if (salida[j].Escala_pixM(&p) < s) {
        pos = j;
        break;
      }
    salida.Anyade(m, pos);
  }
}

void TIndiceMapas::Busca_Ficheros_Mapas_En(const TPuntoCoord& p, unsigned mascara, Vector<TStringNomFitx>& ficheros) {
  // Runs in parallel with ficheros, so that scales need not be computed twice. Both share the same
  // positions, so ficheros must come in empty.
  Vector<double> escalas;
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    TMapa& m = ListaMapas[i];
    if (m.Remote || ((unsigned)m.Type & mascara) == 0 || Fuera(m, p) || !m.Punto_Interior(p, 0)) continue;
    const double s = m.Escala_pixM(&p);
    int pos = ficheros.Numero();
    for (int j = 0; j < escalas.Numero(); j++)
      if (escalas[j] < s) {
        pos = j;
        break;
      }
    // The names are copied, so the caller's list stays valid whatever happens to the catalogue
    // afterwards.
    ficheros.Anyade(m.nombre, pos);
    escalas.Anyade(s, pos);
  }
}

void TIndiceMapas::Busca_Lista_Objetos_EnK(const TPuntoCoord& p, const char* filtro, VectorP<TIndexElemRect>& salida,
                                           float radio) {
  DString f = Mayusculas(filtro);
  TRectCoord zona(p, p);
  // A radius of zero or less searches at the point itself.
  zona.Expandete(radio > 0 ? radio : 0);
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaObjetos.Numero(); i++) {
    TIndexElemRect& o = ListaObjetos[i];
    // A radius below -0.5, such as -1, lists all files wherever they are. Only then do entries
    // without an extent appear.
    if (!(radio < -0.5f) && !(o.extremos.lleno && o.extremos.Rect_Contacto(zona))) continue;
    if (f.strlen() && Mayusculas(o.nombre.nom_fitx_ext().c_str()).strstr(f.c_str()) < 0) continue;
    salida.Anyade(o);
  }
}

void TIndiceMapas::Busca_Lista_Mapas_En2(const TPuntoCoord& p1, const TPuntoCoord& p2, VectorP<TMapa>& salida) {
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    TMapa& m = ListaMapas[i];
    if (m.Remote || Fuera(m, p1) || Fuera(m, p2) || !m.Punto_Interior(p1, 0) || !m.Punto_Interior(p2, 0)) continue;
    double s = m.Escala_pixM(nullptr);
    int pos = salida.Numero();
    for (int j = 0; j < salida.Numero(); j++)
      if (salida[j].Escala_pixM(nullptr) < s) {
        pos = j;
        break;
      }
    salida.Anyade(m, pos);
  }
}

void TIndiceMapas::Busca_Mapa_ConNombre_Map(const TStringNomFitx& carpeta, VectorP<TMapa>& mapas,
                                            VectorP<TDemIndex>& dems) {
  if (!Escaneado) {
    TMonitorProc m;
    Crea_Indice(&m, true);
    // Crea_Indice sets this flag only for a folder catalogue. Without this line the main one would
    // be rebuilt on each call.
    Escaneado = true;
  }
  // Trailing slashes are cut for the comparison with npath: "/maps//" becomes "/maps", while a
  // lone "/" stays. Only entries directly in that folder match, not those in its subfolders.
  DString c(carpeta);
  while (c.strlen() > 1 && c[c.strlen() - 1] == '/') c.Elimina_Ultimo();
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaMapas.Numero(); i++)
    if (Igual_Sin_Caja(ListaMapas[i].nombre.npath().c_str(), c.c_str())) mapas.Anyade(ListaMapas[i], 0);
  for (int i = 0; i < ListaDems.Numero(); i++)
    if (Igual_Sin_Caja(ListaDems[i].nombre.npath().c_str(), c.c_str())) dems.Anyade(ListaDems[i], 0);
}

bool TIndiceMapas::MapaCabeRam(int i, bool) {
  auto r = Lock_Lectura();
  if (!ListaMapas.Existe(i)) return false;
  return GestorRAM.HayMemoriaTotal((int)std::min<int64_t>(ListaMapas[i].Memoria_Estimada(), INT32_MAX));
}

void TIndiceMapas::Busca_Lista_Mapas_Rect(const TRectCoord& rc, VectorP<TMapa>& salida) {
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    TMapa& m = ListaMapas[i];
    if (m.Remote) continue;
    TRectCoord e;
    // A map without an extent is left out. Touching the rectangle is enough; the map need not
    // contain it.
    if (m.Incre_Extremos(e) && e.lleno && e.Rect_Contacto(rc)) salida.Anyade(m);
  }
}

void TIndiceMapas::Busca_Lista_Dems_En(const TPuntoCoord& p, VectorP<TDemIndex>& salida, const char* filtro,
                                       bool todos) {
  DString f(filtro ? filtro : "");
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaDems.Numero(); i++) {
    TDemIndex& d = ListaDems[i];
    if (!todos && !d.Punto_Pertenece(p)) continue;
    if (f.strlen() && Mayusculas(d.nombre.nom_fitx_ext().c_str()).strstr(f.c_str()) < 0) continue;
    int pos = salida.Numero();
    for (int j = 0; j < salida.Numero(); j++)
      if (salida[j].Escala() < d.Escala()) {
        pos = j;
        break;
      }
    salida.Anyade(d, pos);
  }
}

void TIndiceMapas::Busca_Lista_Objetos_En(const TPuntoCoord& p, const char* filtro, VectorP<TItemElemRectRet>& salida,
                                          float radio) {
  VectorP<TMapa> mapas(0, 20, false);
  VectorP<TDemIndex> dems(0, 20, false);
  VectorP<TIndexElemRect> objetos(0, 20, false);
  // The three searches each take the shared lock themselves, so this method takes it only after
  // them, to copy the results.
  Busca_Lista_Mapas_En(p, mapas, true, filtro, radio < 0.5f, 0xffff);
  Busca_Lista_Dems_En(p, dems, filtro, false);
  Busca_Lista_Objetos_EnK(p, filtro, objetos, radio);
  auto r = Lock_Lectura();
  for (int i = 0; i < mapas.Numero(); i++) {
    TItemElemRectRet* it = new TItemElemRectRet;
    it->nombre = mapas[i].nombre;
    it->tipo = mapas[i].tipo;
    it->escala = mapas[i].Escala_pixM(&p);
    mapas[i].Incre_Extremos(it->extremos);
    it->remoto = mapas[i].Remote != 0;
    salida.Anyade(*it);
  }
  for (int i = 0; i < dems.Numero(); i++) {
    TItemElemRectRet* it = new TItemElemRectRet;
    it->nombre = dems[i].nombre;
    // Grids are reported with a type of their own, because their stored type is the same as that
    // of map entries.
    it->tipo = 23;
    it->escala = dems[i].Escala();
    it->extremos = dems[i].Extremos;
    salida.Anyade(*it);
  }
  for (int i = 0; i < objetos.Numero(); i++) {
    TItemElemRectRet* it = new TItemElemRectRet;
    it->nombre = objetos[i].nombre;
    it->tipo = objetos[i].tipo;
    // The rectangle is what the caller zooms to.
    it->extremos = objetos[i].extremos;
    it->FechaFitx = objetos[i].FechaFitx;
    salida.Anyade(*it);
  }
}

// Marks the names in a file list that lead to a map already represented there. If alps.imp uses
// alps.tif as its picture and both are listed, the first stays and the second becomes "*lps.tif".
void TIndiceMapas::FiltraArchivosDlgAbrir(Vector<DString>& nombres) {
  auto r = Lock_Lectura();
  std::vector<bool> vistos((size_t)ListaMapas.Numero(), false);
  for (int i = 0; i < nombres.Numero(); i++) {
    DString base = TStringNomFitx(nombres[i]).nom_fitx_ext();
    // Skipping empty names also guarantees that there is a first character to overwrite with the
    // asterisk.
    if (!base.strlen()) continue;
    for (int j = 0; j < ListaMapas.Numero(); j++) {
      TMapa& m = ListaMapas[j];
      if (!Igual_Sin_Caja(m.nombre.nom_fitx_ext().c_str(), base.c_str()) &&
          !(m.Bitmap.strlen() && Igual_Sin_Caja(m.Bitmap.nom_fitx_ext().c_str(), base.c_str())))
        continue;
      if (vistos[(size_t)j])
        nombres[i].Get_str()[0] = '*';
      else
        vistos[(size_t)j] = true;
      // The first matching entry decides for this name. Going on could mark it a second time
      // through a map of the same name in another folder.
      break;
    }
  }
}

bool TIndiceMapas::Busca_Mapa_ConNombre(TStringNomFitx& f) {
  DString base = f.nom_fitx_ext();
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    TMapa& m = ListaMapas[i];
    if (Igual_Sin_Caja(m.nombre.nom_fitx_ext().c_str(), base.c_str()) ||
        (m.Bitmap.strlen() && Igual_Sin_Caja(m.Bitmap.nom_fitx_ext().c_str(), base.c_str()))) {
      // f is both question and answer: the name of a map or of its picture comes in, and the
      // catalogued path goes out. Without a match it is left unchanged.
      f = m.nombre;
      return true;
    }
  }
  return false;
}

bool TIndiceMapas::BuscaMapaPais(const char* pais, TStringNomFitx& mapa) {
  DString p = Mayusculas(pais);
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaPaises.Numero(); i++)
    if (Mayusculas(ListaPaises[i].Nombre.c_str()) == p.c_str() ||
        Mayusculas(ListaPaises[i].NombreLista.c_str()) == p.c_str()) {
      mapa = ListaPaises[i].mapa;
      return true;
    }
  return false;
}

bool TIndiceMapas::BuscaMapaPais_Ids(int id1, int id2, TStringNomFitx& mapa) {
  auto r = Lock_Lectura();
  // The countries of one map share the same pair of numbers, so the first match is enough to find
  // the map.
  for (int i = 0; i < ListaPaises.Numero(); i++)
    if (ListaPaises[i].IdRed1 == id1 && ListaPaises[i].IdRed2 == id2) {
      mapa = ListaPaises[i].mapa;
      return true;
    }
  return false;
}

void TIndiceMapas::GetCountryList(Vector<DString>& salida) {
  salida.Vacia();
  Vector<DString> nombres;
  {
    auto r = Lock_Lectura();
    // The names are copied under the lock and sorted after its release. A country covered by two
    // maps appears twice in the result.
    for (int i = 0; i < ListaPaises.Numero(); i++) nombres.Anyade(ListaPaises[i].NombreLista);
  }
  nombres.QuickSortF(0, nombres.Numero() - 1,
                     [](DString& a, DString& b, void*) { return std::strcmp(a.c_str(), b.c_str()); }, nullptr);
  for (int i = 0; i < nombres.Numero(); i++) salida.Anyade(nombres[i]);
}

int TIndiceMapas::GetCountryListCount() {
  auto r = Lock_Lectura();
  return ListaPaises.Numero();
}

int64_t TIndiceMapas::Memoria_Total_Lista_Mapas() {
  auto r = Lock_Lectura();
  int64_t total = 0;
  for (int i = 0; i < ListaMapas.Numero(); i++) total += ListaMapas[i].Memoria_Total_Usada(false);
  // A grid entry holds only a header, so its own size stands for it; the heights are not in
  // memory.
  total += (int64_t)ListaDems.Numero() * (int64_t)sizeof(TDemIndex);
  return total;
}

bool TIndiceMapas::Busca_Mismo_Nombre(const TStringNomFitx& fichero, TStringNomFitx& encontrado) {
  DString base = fichero.nom_fitx_ext();
  auto r = Lock_Lectura();
  for (int i = 0; i < ListaMapas.Numero(); i++) {
    const TStringNomFitx& n = ListaMapas[i].nombre;
    // The file name is compared without regard to case but the path exactly, so the file itself is
    // not reported as its own double.
    if (Igual_Sin_Caja(n.nom_fitx_ext().c_str(), base.c_str()) && std::strcmp(n.c_str(), fichero.c_str()) != 0) {
      encontrado = n;
      return true;
    }
  }
  return false;
}

bool TIndiceMapas::Contiene(const TStringNomFitx& fichero) {
  auto r = Lock_Lectura();
  // Uses the version with a list argument, which takes no lock, because this method already holds
  // the shared one.
  return BuscaChartNom(L, fichero) != nullptr;
}

int TIndiceMapas::Numero_Mapas() {
  auto r = Lock_Lectura();
  return ListaMapas.Numero();
}

bool TIndiceMapas::Fichero_Mapa(int i, TStringNomFitx& fichero) {
  auto r = Lock_Lectura();
  // The catalogue may have shrunk since the caller asked Numero_Mapas, so the position is checked
  // again. False means that there is no such map now, and fichero keeps its value.
  if (!ListaMapas.Existe(i)) return false;
  fichero = ListaMapas[i].nombre;
  return true;
}
