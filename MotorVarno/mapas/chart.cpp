/*
 * Covers the life of a calibrated map and its place in the element tree: construction and
 * emptying, kind bits, file lookup, children, hit tests, memory figures and corners. Child listing
 * and hit tests go to the layers in SubMapas first; a map without layers answers from
 * MapaVectorial, its picture or its recorded size. Files read as maps are entered through
 * TLecturaSubmapa, whose per-thread record refuses inclusion loops and excessive nesting. Layer
 * lists, vector data, pictures and the tile list belong to the map, so code that takes a child out
 * or replaces a pointer has to respect that ownership.
 */
#include "MotorVarno/mapas/chart.h"

// ---- map object: includes (begin)
#include <dirent.h>
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/mapas/tiles_mapa.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
// ---- (end)

TPuntosUnion::TPuntosUnion() : VectorP<TPuntoUnion>(2, 8, true) {
  // The list owns both points. Their defaults (x and y at -1, activo at 1) make Correcto() false,
  // and VacioTodo() also stays false until activo is cleared.
  Anyade(*new TPuntoUnion);
  Anyade(*new TPuntoUnion);
}

TChartBase::TChartBase(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_MAPA, padre), ZonaUtil(nullptr) {}

TChartBase::~TChartBase() {
  // ---- map object: ~TChartBase (begin)
  delete SubMapas;
  // For a TMapa the derived destructor has already run and nulled these same three pointers, so
  // the deletes here then do nothing. They do the work for any other class built on this base,
  // which is why both destructors must keep nulling what they delete.
  SubMapas = nullptr;
  delete ProjectionToView;
  ProjectionToView = nullptr;
  delete BitmapData;
  BitmapData = nullptr;
  // ---- (end)
}

TMapa::TMapa(TElementoGPS* padre) : TChartBase(padre) {
  // The base starts Datum at -1; a TMapa starts at 0 instead.
  Datum = 0;
  // ---- map object: TMapa() (begin)
  BitmapWidth = BitmapHeight = -1;
  ZonaUtil.tipo_linea = 6;
  Modo_Transf = 0;
  Offset = vector2D(0, 0);
  // ---- (end)
}

TMapa::~TMapa() {
  // ---- map object: ~TMapa (begin)
  if (Dib2 != Dib) delete Dib2;
  // Dib2 may be the same object as Dib, so it is compared and dealt with while Dib still holds its
  // address. Deleting Dib first would leave no valid way to tell a shared picture from a second
  // one.
  Dib2 = nullptr;
  delete ManagerTiles;
  ManagerTiles = nullptr;
  delete Dib;
  Dib = nullptr;
  Proyeccion.Vacia();
  delete MapaVectorial;
  MapaVectorial = nullptr;
  delete SubMapas;
  SubMapas = nullptr;
  delete ContextMenu;
  ContextMenu = nullptr;
  // Properties is declared as void*, and deleting through that type would not run a destructor;
  // the cast must name the type that was really allocated.
  delete static_cast<TCamposXML*>(Properties);
  Properties = nullptr;
  delete ProjectionToView;
  ProjectionToView = nullptr;
  delete BitmapData;
  BitmapData = nullptr;
  // ---- (end)
}

// ---- map object: code (begin)
namespace {

// A text of the maps section of the language file, or the given wording without one.
bool Empieza_Sin_Caja(const char* s, const char* prefijo) {
  return s && strncasecmp(s, prefijo, std::strlen(prefijo)) == 0;
}

// Process-wide and read without a lock, which suits a pointer set once at start-up. Nothing here
// deletes it, so the maker has to outlive its use.
TFabricaElementosGPS* fabrica_capas = nullptr;

// The files being read as maps by this thread, and how deep the reading has nested.
struct TEstadoLecturaSubmapas {
  // Used as a stack: the last name belongs to the innermost reading that has a file. profundidad
  // can be larger than its size, because nested records without a file add to the depth alone.
  std::vector<std::string> ficheros;
  int profundidad = 0;
};
// Kept per thread so that two threads reading the same map at once do not take each other for a
// map that includes itself.
thread_local TEstadoLecturaSubmapas estado_lectura;

// One name per file: symbolic links, "." and ".." are resolved for files on disk.
std::string Clave_Fichero(const TStringNomFitx& f) {
  char real[4096];
  // realpath fails for a file that is not there; the name is then used as written, so two
  // spellings of a missing file count as different files.
  if (realpath(f.c_str(), real)) return std::string(real);
  return std::string(f.c_str());
}

}  // namespace

// Defined here rather than in the class because destroying the owning list of TMapa needs the
// complete type, which the header declares further down.
TVecSubMapas::~TVecSubMapas() = default;

TLecturaSubmapa::TLecturaSubmapa(const TStringNomFitx* fichero, DString& error) {
  TEstadoLecturaSubmapas& e = estado_lectura;
  // Depths 0 to 15 pass, so sixteen readings can be open at once and the seventeenth is refused. A
  // refusal returns with ok false and the thread's state unchanged, and the destructor relies on
  // that.
  if (e.profundidad >= Profundidad_Maxima) {
    error = "Error reading submap: ";
    if (fichero) error << fichero->c_str() << " ";
    error << "(nested more than " << Profundidad_Maxima << " levels)";
    return;
  }
  if (fichero) {
    std::string clave = Clave_Fichero(*fichero);
    // Holds just the files still being read. A layer file whose reading has ended is gone from the
    // list, so one map may use the same file for two layers in turn.
    for (const std::string& f : e.ficheros)
      if (f == clave) {
        error = "Error reading submap: ";
        error << fichero->c_str() << " (the map includes itself)";
        return;
      }
    e.ficheros.push_back(clave);
    // Tells the destructor that there is a name to remove as well as a level to leave.
    con_fichero = true;
  }
  e.profundidad++;
  ok = true;
}

// Removes the last name without comparing it, so these objects must be destroyed in reverse order
// of creation and on the thread that made them. Local variables in nested calls do so naturally.
TLecturaSubmapa::~TLecturaSubmapa() {
  if (!ok) return;
  TEstadoLecturaSubmapas& e = estado_lectura;
  e.profundidad--;
  if (con_fichero && !e.ficheros.empty()) e.ficheros.pop_back();
}

int TLecturaSubmapa::Profundidad() { return estado_lectura.profundidad; }

void Enlaza_Fabrica_Capas_Mapa(TFabricaElementosGPS* fabrica) { fabrica_capas = fabrica; }
TFabricaElementosGPS* Fabrica_Capas_Mapa() { return fabrica_capas; }

namespace {
// The bound maker, or the root of the map's element tree when that root is one.
TFabricaElementosGPS* Fabrica_De(TElementoGPS& e) {
  if (fabrica_capas) return fabrica_capas;
  return dynamic_cast<TFabricaElementosGPS*>(e.GetMain());
}
}  // namespace

TElementoGPS* Crea_Capa_Mapa(int tipo, TElementoGPS& padre) {
  TFabricaElementosGPS* f = Fabrica_De(padre);
  return f ? f->CreaElementoGPS(tipo, &padre) : nullptr;
}

bool Busca_Archivo_Sin_Caja(const TStringNomFitx& nombre, TStringNomFitx& encontrado) {
  if (nombre.strlen() == 0) return false;
  if (TFitxUtils::Verifica_Existencia_Archivo(nombre.c_str())) {
    encontrado = nombre;
    return true;
  }
  DString base = nombre.nom_fitx_ext();
  DString carpeta = nombre.npath();
  // Tells a bare name, looked for in the current directory, from a name whose folder part is empty
  // because it sits in the root: "a.map" scans ".", "/a.map" scans "/".
  bool con_carpeta = std::strchr(nombre.c_str(), '/') != nullptr;
  DIR* d = opendir(con_carpeta ? (carpeta.strlen() ? carpeta.c_str() : "/") : ".");
  if (!d) return false;
  bool hallado = false;
  while (dirent* de = readdir(d)) {
    // Case is ignored for the last component alone; the folder must already be spelled as on disk.
    // When several entries differ just in case, the first one readdir returns wins, and that order
    // is not sorted.
    if (strcasecmp(de->d_name, base.c_str()) != 0) continue;
    TStringNomFitx c;
    if (con_carpeta) {
      c = carpeta;
      c << "/";
    }
    c << de->d_name;
    // An entry that fails this check is passed over and the scan goes on. The loop is left by
    // break, not return, so that the directory is closed.
    if (TFitxUtils::Verifica_Existencia_Archivo(c.c_str())) {
      encontrado = c;
      hallado = true;
      break;
    }
  }
  closedir(d);
  return hallado;
}

DString Nombre_Base_Extranjero(const char* nombre) {
  if (!nombre) return DString("");
  const char* base = nombre;
  // Ends just after the last separator of either kind: "C:\maps\x.jpg" gives "x.jpg", and a name
  // that ends in a separator gives an empty text.
  for (const char* p = nombre; *p; p++)
    if (*p == '/' || *p == '\\') base = p + 1;
  // A bare drive ("C:x.jpg") keeps only the name as well.
  if (base == nombre && std::strlen(nombre) > 2 && nombre[1] == ':') base = nombre + 2;
  return DString(base);
}

bool TChartBase::operator<(const TChartBase& o) const {
  DString a = nombre.nom_fitx_ext(), b = o.nombre.nom_fitx_ext();
  int c = std::strcmp(a.c_str(), b.c_str());
  if (c != 0) return c < 0;
  // Breaks ties between equal file names in different folders, so "/a/x.imp" and "/b/x.imp" keep a
  // definite order instead of counting as equivalent.
  return std::strcmp(nombre.c_str(), o.nombre.c_str()) < 0;
}

// Type, the picture size, Proyeccion and ZonaUtil are not reset here either, so whoever reuses the
// map has to set them again.
void TMapa::Nuevo() {
  nombre = "";
  Bitmap = "";
  VectorMap = "";
  if (Dib2 != Dib) delete Dib2;
  Dib2 = nullptr;
  delete ManagerTiles;
  ManagerTiles = nullptr;
  delete Dib;
  Dib = nullptr;
  Punto_Seleccionado = -1;
  delete MapaVectorial;
  MapaVectorial = nullptr;
  delete SubMapas;
  SubMapas = nullptr;
  Offset = vector2D(0, 0);
  Remote = 0;
  TeGuarde();
}

// ---- kinds

void TMapa::CalcTipoMapa() {
  // This kind replaces the whole value; the cases below add bits to what Type already holds.
  if (Bitmap.es_extension("NV2")) {
    Type = 0x400;
    return;
  }
  // Bits are added and not cleared, so a bit from an earlier call stays after its cause is gone.
  // Starting from 0, a map with vector data and a picture gets 0x002 | 0x004 | 0x008 = 0x00E, and
  // Remote makes it 0x04E.
  if (!(Type & 0x001)) Type |= 0x002;
  if (VectorMap.strlen() > 0 || MapaVectorial) Type |= 0x004;
  if (Bitmap.strlen() > 0 || Dib) Type |= 0x008;
  if (Remote) Type |= 0x040;
  CalcTipoMapaRouting();
}

void TMapa::CalcTipoMapaRouting() {
  // Needs the vector object itself: a map that merely names a VectorMap does not get the routing
  // bit until the data exists and this is called again.
  if (!MapaVectorial || !MapaVectorial->HayInfoRed()) return;
  if (!(Type & 0x001)) Type |= 0x200;
}

bool TMapa::Es_Raster() const {
  // Looks at the map's own picture and at those of its direct layers; layers nested deeper are not
  // searched.
  if (Dib) return true;
  if (SubMapas)
    for (int i = 0; i < SubMapas->mapas.Numero(); i++)
      if (SubMapas->mapas.Existe(i) && SubMapas->mapas[i].Dib) return true;
  return false;
}

bool TMapa::DibPaginable() const {
  if (!Dib) return false;
  // A dynamic picture qualifies whatever its size; any other must use more than 8000000.
  if (Dib->EsDinamico()) return true;
  return Dib->MemoriaUsada() > 8000000;
}

bool TMapa::TieneTilesPublic() const {
  return Dib && Dib->pVisorGrandesBitmaps && Dib->pVisorGrandesBitmaps->TieneTilesPublic();
}

int TMapa::ModoChartRemoto() const {
  if (Dib && Dib->pVisorGrandesBitmaps) {
    // An open picture reader decides first, and its 0 falls through to Remote. The address in
    // Bitmap is examined just when there is no such reader.
    int m = Dib->pVisorGrandesBitmaps->ModoChartRemoto();
    if (m != 0) return m;
  } else if (Empieza_Sin_Caja(Bitmap.c_str(), "http://")) {
    return 3;
  }
  return Remote ? 2 : 0;
}

bool TMapa::VectorialEditable() const {
  return MapaVectorial && Bitmap.strlen() == 0 && nombre.strlen() > 0 && MapaVectorial->VectorialEditable();
}

bool TMapa::Es_Vacio() const {
  if (MapaVacio) return true;
  // An allocated SubMapas counts as content even with both lists empty, so it should be created
  // only when a layer is about to go in.
  if (SubMapas) return false;
  // The comparison uses the wording of the current language, so a name given under another
  // language is not recognised as untitled.
  DString sin_titulo = Texto_Diccionario("Mapas", 143, "Untitled map");
  if (std::strcmp(nombre.c_str(), sin_titulo.c_str()) == 0) return true;
  return nombre.strlen() == 0 && Bitmap.strlen() == 0;
}

// ---- names and files

void TMapa::Nom__Elemento(DString& texto) {
  if (Name.strlen() > 0) {
    texto = Name;
    return;
  }
  texto = nombre.nom_fitx_ext();
  // The main file of a layered map has the same name in each folder, so the folder names it:
  // "Tour.hmap/mainfile.imp" is shown as "Tour.hmap".
  if (SubMapas && strcasecmp(texto.c_str(), "mainfile.imp") == 0) {
    TStringNomFitx carpeta(nombre.npath());
    if (carpeta.es_extension("hmap")) texto = carpeta.nom_fitx_ext();
  }
}

bool TMapa::NombreElemNatural() const {
  static const char* const desnudos[] = {"DGN", "DXF", "DWG", "SHP", "MP", "JPG", "PNG", "BMP"};
  for (const char* e : desnudos)
    if (nombre.es_extension(e)) return false;
  return true;
}

TStringNomFitx TMapa::Get_Nom_Guardar_Como() const {
  // With vector data, a format other than MPV or IMP is offered as MPV: "roads.shp" becomes
  // "roads.mpv". Without vector data the name stays.
  if (!MapaVectorial || nombre.es_extension("MPV") || nombre.es_extension("IMP")) return nombre;
  TStringNomFitx r(nombre);
  r.Cambia_Ext("mpv");
  return r;
}

DString TMapa::StrForComparations() const { return nombre.nom_fitx_ext(); }

TStringNomFitx TMapa::Pon_Path_Archivo_Mapa(const TStringNomFitx& f) const {
  if (f.strlen() == 0) return f;
  TStringNomFitx carpeta = nombre.Obten_Carpeta();
  const char* s = f.c_str();
  // Names written on other systems: a drive letter, or a folder part with "\".
  bool extranjero = (std::strlen(s) > 1 && s[1] == ':' && s[0] != '/') || s[0] == '\\';
  TStringNomFitx hallado;
  if (!extranjero && f.Path_Absoluto()) {
    // A native absolute name that does not exist goes on to the last lines, where foreign names go
    // directly: only its base name is looked for in the map's folder.
    if (TFitxUtils::Verifica_Existencia_Archivo(s)) return f;
  } else if (!extranjero) {
    TStringNomFitx relativo(f);
    relativo.Set_dir_carac_linux();
    TStringNomFitx c(carpeta);
    c << relativo.c_str();
    // For a map in "/maps", "img/a.png" is tried as "/maps/img/a.png" and then as "/maps/a.png".
    // If neither exists the first path is still returned, so a result is no proof that the file is
    // there and callers must check.
    if (Busca_Archivo_Sin_Caja(c, hallado)) return hallado;
    TStringNomFitx base(carpeta);
    base << Nombre_Base_Extranjero(s).c_str();
    if (Busca_Archivo_Sin_Caja(base, hallado)) return hallado;
    return c;
  }
  TStringNomFitx c(carpeta);
  c << Nombre_Base_Extranjero(s).c_str();
  if (Busca_Archivo_Sin_Caja(c, hallado)) return hallado;
  return c;
}

bool TMapa::Obten_Path_Dib(TStringNomFitx& out) const {
  if (Bitmap.strlen() == 0) return false;
  // These names are passed on untouched; the lookup would take an address for a relative name and
  // put the map's folder before it.
  if (Empieza_Sin_Caja(Bitmap.c_str(), "ecwp://") || Empieza_Sin_Caja(Bitmap.c_str(), "http://") ||
      Bitmap.es_extension("top50"))
    out = Bitmap;
  else
    out = Pon_Path_Archivo_Mapa(Bitmap);
  return true;
}

void TMapa::Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) {
  ficheros.Anyade(nombre);
  // The tile list, once made, answers for the picture's files. Otherwise the picture is added if
  // it exists and is not the map file itself, which is already listed above.
  if (ManagerTiles) {
    ManagerTiles->Lista_Todos_Archivos(ficheros, otros);
  } else if (Bitmap.strlen() > 0 && !(Bitmap == nombre)) {
    TStringNomFitx ruta;
    if (Obten_Path_Dib(ruta) && TFitxUtils::Verifica_Existencia_Archivo(ruta.c_str())) ficheros.Anyade(ruta);
  }
  if (SubMapas) {
    for (int i = 0; i < SubMapas->mapas.Numero(); i++)
      if (SubMapas->mapas.Existe(i)) SubMapas->mapas[i].Lista_Todos_Archivos(ficheros, otros);
    for (int i = 0; i < SubMapas->otros.Numero(); i++)
      if (SubMapas->otros.Existe(i)) SubMapas->otros[i].Lista_Todos_Archivos(ficheros, otros);
  }
}

bool TMapa::GetIcon(int& icono, TStringNomFitx& fichero) {
  fichero = "";
  if (nombre.es_extension("cdem") || nombre.es_extension("hdr")) {
    icono = 1;
  } else if (padre && padre->Tipo() == TIPO_OBJ_DEM) {
    // A map under a TIPO_OBJ_DEM element borrows the icon number of that element's parent, or
    // keeps -1 without one. The file name the parent may give goes into f and is dropped.
    TStringNomFitx f;
    icono = -1;
    if (padre->Padre()) padre->Padre()->GetIcon(icono, f);
  } else if (MapaVectorial || VectorMap.strlen() > 0) {
    icono = 24;
  } else if (ModoChartRemoto() != 0) {
    icono = 13;
  } else {
    icono = 2;
  }
  return false;
}

DString TMapa::GetPathIcons() { return MapaVectorial ? MapaVectorial->GetPathIcons() : DString(""); }

bool TMapa::GetProyeccion(TProyeccion& p) {
  p = Proyeccion;
  return true;
}

// ---- tree of children

bool TMapa::TieneHijos() const {
  // Layers hide the children of the vector data and the tiles. ObtenHijos_Adv makes the same
  // choice, and the two must change together or the tree would announce children it cannot list.
  if (SubMapas) return !SubMapas->Vacio();
  int n = MapaVectorial ? (MapaVectorial->TieneHijos() ? 1 : 0) : 0;
  if (TieneTilesPublic()) n++;
  return n > 0;
}

int TMapa::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (SubMapas) {
    for (int i = 0; i < SubMapas->mapas.Numero(); i++)
      if (SubMapas->mapas.Existe(i)) lista.Anyade(SubMapas->mapas[i]);
    for (int i = 0; i < SubMapas->otros.Numero(); i++)
      if (SubMapas->otros.Existe(i)) lista.Anyade(SubMapas->otros[i]);
    // The count covers the whole list, including whatever the caller had in it before.
    return lista.Numero();
  }
  if (MapaVectorial) MapaVectorial->ObtenHijos_Adv(lista, params);
  if (TieneTilesPublic()) {
    // Made at the first listing and then kept by the map, so asking for the children can change
    // how Lista_Todos_Archivos works afterwards.
    if (!ManagerTiles) ManagerTiles = new TManagerTileList(this);
    lista.Anyade(*ManagerTiles);
  }
  return lista.Numero();
}

bool TMapa::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (pos.rechazable) return false;
  if (hijo.Tipo() == TIPO_OBJ_FOTOS || hijo.Tipo() == TIPO_OBJ_MAPA) {
    TMapa* m = hijo.Tipo() == TIPO_OBJ_MAPA ? dynamic_cast<TMapa*>(&hijo) : nullptr;
    // Refused before SubMapas is created, since even an empty SubMapas changes the answers of
    // Es_Vacio and ObtenHijos_Adv.
    if (hijo.Tipo() == TIPO_OBJ_MAPA && !m) return false;
    if (!SubMapas) SubMapas = new TVecSubMapas;
    if (m)
      SubMapas->mapas.Anyade(*m);
    else
      SubMapas->otros.Anyade(hijo);
    // On success the list owns the child and the caller must not delete it. Kinds other than
    // photos and maps are offered to the vector data below.
    hijo.Set_Padre(this);
    TeModifique();
    return true;
  }
  return MapaVectorial ? MapaVectorial->Inserta_Hijo(hijo, pos, error) : false;
}

bool TMapa::Saca_Hijo(TElementoGPS& hijo) {
  if ((flags & FLAG_ELEM_SOLO_LECTURA) || !SubMapas) return false;
  for (int i = SubMapas->otros.Numero() - 1; i >= 0; i--)
    if (SubMapas->otros.Existe(i) && &SubMapas->otros[i] == &hijo) {
      // Takes the child out without destroying it, so ownership passes back to the caller. Its
      // parent pointer is not changed here.
      SubMapas->otros.EliminaP_sinDelete(&hijo);
      TeModifique();
      return true;
    }
  for (int i = SubMapas->mapas.Numero() - 1; i >= 0; i--)
    if (SubMapas->mapas.Existe(i) && static_cast<TElementoGPS*>(&SubMapas->mapas[i]) == &hijo) {
      SubMapas->mapas.EliminaP_sinDelete(&SubMapas->mapas[i]);
      TeModifique();
      return true;
    }
  return false;
}

bool TMapa::Desplaza_Orden_hijo(TElementoGPS* hijo, int d) {
  if (!SubMapas) return false;
  VectorP<TMapa>& v = SubMapas->mapas;
  // A shift of 0 is a question rather than a move: whether there are at least two map layers to
  // reorder.
  if (d == 0) return v.Numero() >= 2;
  int i = -1;
  for (int k = 0; k < v.Numero(); k++)
    if (v.Existe(k) && static_cast<TElementoGPS*>(&v[k]) == hijo) i = k;
  if (i < 0) return false;
  int j = i + d;
  if (j < 0 || j >= v.Numero() || !v.Existe(j)) return false;
  TMapa* m = &v[i];
  // The layer is taken out before it goes back in, so j is its final index. With A, B, C and d = 1
  // for A, removal leaves B, C and insertion at 1 gives B, A, C.
  v.EliminaP_sinDelete(m);
  v.Anyade(*m, j);
  return true;
}

TMapa* TMapa::Busca_Mapa(const TElementoGPS* e) const {
  // Searches the direct map layers alone; Busca_Elemento_GPS is the one that descends through the
  // whole tree.
  if (!SubMapas) return nullptr;
  for (int i = 0; i < SubMapas->mapas.Numero(); i++)
    if (SubMapas->mapas.Existe(i) && static_cast<const TElementoGPS*>(&SubMapas->mapas[i]) == e)
      return &SubMapas->mapas[i];
  return nullptr;
}

bool TMapa::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  if (MapaVectorial) {
    if (&e == MapaVectorial || MapaVectorial->Busca_Elemento_GPS(e)) return true;
  }
  if (SubMapas) {
    for (int i = 0; i < SubMapas->mapas.Numero(); i++)
      if (SubMapas->mapas.Existe(i) && SubMapas->mapas[i].Busca_Elemento_GPS(e)) return true;
    for (int i = 0; i < SubMapas->otros.Numero(); i++)
      if (SubMapas->otros.Existe(i) &&
          (&SubMapas->otros[i] == &e || SubMapas->otros[i].Busca_Elemento_GPS(e)))
        return true;
  }
  if (ManagerTiles && (&e == ManagerTiles || ManagerTiles->Busca_Elemento_GPS(e))) return true;
  return false;
}

bool TMapa::Aceptas_Drag(TElementoGPS& e, bool flag) {
  int t = e.Tipo();
  if (!flag) {
    if (t == TIPO_OBJ_FOTOS) return true;
    if (t == TIPO_OBJ_MAPA || t == TIPO_OBJ_RELIEVE) return SubMapas && !nombre.es_extension("HMAP");
    return false;
  }
  if (Es_Vacio()) return false;
  if (MapaVectorial) {
    // Depends on the numeric order of the kind constants: a new kind numbered between these two
    // would be accepted without further change.
    if (t >= TIPO_OBJ_TRACK && t <= TIPO_OBJ_BALIZAS) return true;
    return t == TIPO_OBJ_TRAMO_TRACK && !Modo_Uso_Aire();
  }
  return t == TIPO_OBJ_FOTOS;
}

int TMapa::Numero() const { return MapaVectorial ? MapaVectorial->Numero() : 0; }

TElementoGPS* TMapa::ElemN(int n) { return MapaVectorial ? MapaVectorial->ElemN(n) : nullptr; }

// ---- state changes

void TMapa::TeModifique(TeModifiqueParam* param) {
  // Maps over these vector files are not marked as modified, even when Inserta_Hijo or Saca_Hijo
  // changes their layers.
  if (MapaVectorial && (MapaVectorial->nombre.es_extension("mpvf") || MapaVectorial->nombre.es_extension("vmap")))
    return;
  TElementoGPS::TeModifique(param);
}

void TMapa::Visible_Modificado() {
  if (padre) padre->Visible_Modificado();
}

bool TMapa::UnLoad() {
  bool r = DeleteElement(this, 1);
  // Members are touched only after a failed deletion; after a successful one this object may no
  // longer exist.
  if (!r) flags |= FLAG_ELEM_VISIBLE;
  return r;
}

// ---- memory

int64_t TMapa::Memoria_Estimada() const {
  if (Es_Vacio()) return 0;
  // A recorded figure of 0 or more wins over the calculation; -1 means there is none.
  if (MemoryUse >= 0) return MemoryUse;
  if (MapaVectorial) return MapaVectorial->Memoria_Estimada(true);
  TStringNomFitx f = Bitmap.strlen() > 0 ? Bitmap : nombre;
  static const char* const por_zonas[] = {"ECW", "SID", "JP2", "RMAP", "RTMAP", "TIF"};
  for (const char* e : por_zonas)
    if (f.es_extension(e)) return 0;
  int64_t bits = BitsPerPixel == 0 ? 3 : BitsPerPixel;
  // Computed in 64 bits because large pictures exceed 32: 40000 x 40000 at 24 bits is 38400000000
  // bits, or 4800000000 bytes. If just one dimension is still -1 the product is negative and
  // becomes 0.
  int64_t m = bits * (int64_t)BitmapWidth * (int64_t)BitmapHeight;
  return m < 0 ? 0 : m / 8;
}

int64_t TMapa::Memoria_Total_Usada(bool estimar) const {
  int64_t m = sizeof(TMapa);
  m += (int64_t)ZonaUtil_BMP.Numero() * (int64_t)sizeof(vector2D);
  m += (int64_t)Puntos.Numero() * (int64_t)sizeof(TPuntoUnion);
  // The pointer arrays are counted by capacity, the objects above by the number present.
  m += (int64_t)(ZonaUtil_BMP.Maximo() + Puntos.Maximo()) * (int64_t)sizeof(void*);
  m += const_cast<TPolilineaCoords&>(ZonaUtil).MemoriaUsada();
  if (Dib) {
    m += Dib->MemoriaUsada();
    if (Dib2 && Dib2 != Dib) m += Dib2->MemoriaUsada();
  } else if (estimar && !MapaVectorial) {
    // Used while no picture is loaded, and skipped with vector data because its estimate is added
    // below and would count twice.
    m += Memoria_Estimada();
  }
  if (MapaVectorial) m += MapaVectorial->Memoria_Estimada(estimar);
  return m;
}

// ---- corners, extent and scale

bool TMapa::Calcula_extremos(TPuntoCoord& c1, TPuntoCoord& c2, TPuntoCoord& c3, TPuntoCoord& c4) {
  const double w = BitmapWidth, h = BitmapHeight;
  // Clockwise from the top left, on the outer edges: the right side is at w, not w - 1.
  const vector2D esquinas[4] = {vector2D(0, 0), vector2D(w, 0), vector2D(w, h), vector2D(0, h)};
  TPuntoCoord* salida[4] = {&c1, &c2, &c3, &c4};
  for (int i = 0; i < 4; i++) {
    if (!bitmap_a_Coord(esquinas[i], *salida[i], -1)) return false;
    // During calibration the corners are left as the fit gives them, without forcing them into the
    // coordinate limits. On a false return the corners before the failing one have already been
    // written.
    if (!Calibrando) {
      salida[i]->Asegura_LimitesY();
      salida[i]->Asegura_LimitesX();
    }
  }
  return true;
}

bool TMapa::Calcula_extremos_centro(TPuntoCoord& c1, TPuntoCoord& c2, TPuntoCoord& c3, TPuntoCoord& c4) {
  const int w = BitmapWidth, h = BitmapHeight;
  // Order is top, right, bottom, left. The halves are integer divisions, so a width of 101 gives
  // column 50. Here just the Y limit is applied.
  const vector2D medios[4] = {vector2D(w / 2, 0), vector2D(w, h / 2), vector2D(w / 2, h), vector2D(0, h / 2)};
  TPuntoCoord* salida[4] = {&c1, &c2, &c3, &c4};
  for (int i = 0; i < 4; i++) {
    if (!bitmap_a_Coord(medios[i], *salida[i], -1)) return false;
    if (!Calibrando) salida[i]->Asegura_LimitesY();
  }
  return true;
}

bool TMapa::LeeTot(const TStringNomFitx& fichero, TMonitorProc* monitor) {
  DString error;
  if (!Lee(fichero, error, monitor)) return false;
  return LeeImagen(true, error, monitor, nullptr);
}

// ---- slots whose behaviour grows with painting, fields, menus and saving: the element's own


void TMapa::Cambia_Datums_Todo(int desde, int hasta) {
  if (MapaVectorial) MapaVectorial->Cambia_Datums_Todo(desde, hasta);
  ZonaUtil.Cambia_Datums_Todo(desde, hasta);
  if (SubMapas)
    for (int i = 0; i < SubMapas->mapas.Numero(); i++)
      if (SubMapas->mapas.Existe(i)) SubMapas->mapas[i].Cambia_Datums_Todo(desde, hasta);
}

bool TMapa::Punto_Interior(const TPuntoCoord& p, float radio) {
  try {
    // When there are map layers they alone decide; the map's own area is not consulted.
    if (SubMapas && SubMapas->mapas.Numero() > 0) {
      for (int i = 0; i < SubMapas->mapas.Numero(); i++)
        if (SubMapas->mapas.Existe(i) && SubMapas->mapas[i].Punto_Interior(p, radio)) return true;
      return false;
    }
    if (MapaVectorial && MapaVectorial->Punto_Interior(p, radio)) return true;
    // A missing useful area is built on demand, so this query can change the map. If there are
    // still fewer than three vertices, the picture's rectangle is tested instead, edges included.
    if (ZonaUtil.Numero_Vertices() < 3) CreaPoligonoZonaUtil();
    if (ZonaUtil.Numero_Vertices() >= 3) return ZonaUtil.Punto_Interior(p);
    vector2D b;
    if (!Coord_a_bitmap(p, b)) return false;
    return b.x >= 0 && b.y >= 0 && b.x <= BitmapWidth && b.y <= BitmapHeight;
  } catch (...) {
    // Any exception on the way counts as the point being outside.
    return false;
  }
}

bool TMapa::Siguientes_Info(DString& texto, bool& anterior, bool& siguiente) {
  return TElementoGPS::Siguientes_Info(texto, anterior, siguiente);
}

// ---- (end)

// ---- map set: code (begin)
int TMapa::Id_Mapa() const { return MapaVectorial ? MapaVectorial->id_mapa : 0; }
// ---- (end)
