// A Quelby handheld found on a mounted volume: its identification, its data and map folders
// on its own storage and on its memory card, and where each kind of element is copied to.
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "Protocolos_GPS/storage_elements.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// Text files of a handheld read whole are small; anything larger is not one of them.
const std::streamoff kMaxTextoDispositivo = 1 << 20;

// A field's registered name, its title and the magnitude it is registered with; the folder fields
// use a different magnitude from the plain texts.
struct TCampoQuelby {
  const char* nombre;
  const char* titulo;
  int magnitud;
};
// The order must match the array of values in Retorna_Val_Campo_Global2, and the device IP must
// stay last because Obten_Campos_Props treats the last entry as optional.
const TCampoQuelby kCampos_Quelby[] = {
    {"QuelbySE::SoftVer", "Software Version", 0},   {"QuelbySE::DeviceId", "Device ID", 0},
    {"QuelbySE::DirExe", "Quelby Exe folder", 28},  {"QuelbySE::DirData", "Quelby Data folder", 28},
    {"QuelbySE::DirMaps", "Quelby Maps folder", 28}, {"QuelbySE::DeviceIP", "Device IP", 0},
};
const int kNumCampos_Quelby = sizeof kCampos_Quelby / sizeof kCampos_Quelby[0];

// Registers the table on the first call and answers from the stored numbers afterwards. The index
// is not checked against the table's size.
TEnumCampo Campo_Quelby(int i) {
  static TEnumCampo campos[kNumCampos_Quelby];
  static bool hechos = [] {
    for (int k = 0; k < kNumCampos_Quelby; k++)
      campos[k] = RegistraCampo(kCampos_Quelby[k].nombre, kCampos_Quelby[k].titulo, (TEnumTipoMagnitudes)kCampos_Quelby[k].magnitud, -1);
    return true;
  }();
  (void)hechos;
  return campos[i];
}

bool Es_Carpeta(const char* c) { return TFitxUtils::Verifica_Existencia_Carpeta(c); }

// Answers empty for a file that cannot be opened, has no content or exceeds the limit; one of
// exactly 1048576 bytes is still read. Callers cannot tell these cases apart.
std::string Lee_Texto(const char* fichero) {
  std::ifstream f(fichero, std::ios::binary);
  if (!f) return "";
  f.seekg(0, std::ios::end);
  const std::streamoff n = f.tellg();
  if (n <= 0 || n > kMaxTextoDispositivo) return "";
  f.seekg(0);
  std::string s((size_t)n, '\0');
  f.read(&s[0], n);
  return s;
}

// A key of a section of a settings file, read without touching the file.
DString Lee_Clave_Ini(const char* fichero, const char* seccion, const char* clave) {
  // Collects the lines of the wanted section and gives just those to the dictionary, so a key of
  // the same name in another section does not interfere. A section that appears twice contributes
  // both parts.
  std::istringstream in(Lee_Texto(fichero));
  std::string linea, lineas;
  bool dentro = false;
  while (std::getline(in, linea)) {
    // Lines ending in CR LF keep the CR after getline; it would otherwise become part of the
    // value.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const size_t a = linea.find_first_not_of(" \t");
    if (a != std::string::npos && linea[a] == '[') {
      // For "[Data]" a is 0 and b is 5, so the four letters between are compared, ignoring case. A
      // header without its closing bracket ends the current section.
      const size_t b = linea.find(']', a);
      dentro = b != std::string::npos && strcasecmp(linea.substr(a + 1, b - a - 1).c_str(), seccion) == 0;
      continue;
    }
    if (dentro) lineas += linea + "\n";
  }
  TDiccionarioQRB d;
  d.Lee_Lineas(DString(lineas.c_str()), "\n");
  d.Saca_EspaciosTabs_AntesDespues();
  return d[clave];
}

// The folder through its links when it is one and lies inside the volume (any folder when
// the volume is not known); empty otherwise.
DString Carpeta_Segura(const char* carpeta, const char* volumen) {
  // realpath follows links and ".." and fails on a path that does not exist, so the checks below
  // see the real location and a missing folder gives an empty text.
  char resuelta[PATH_MAX];
  if (!carpeta || !*carpeta || !realpath(carpeta, resuelta) || !Es_Carpeta(resuelta)) return DString("");
  if (volumen && *volumen) {
    char raiz[PATH_MAX];
    if (!realpath(volumen, raiz)) return DString("");
    // The prefix must end at a path boundary. With the volume "/media/q", "/media/q/data" passes
    // because a slash follows the eight matching characters, while "/media/qb" has a "b" there and
    // is refused.
    const size_t n = std::strlen(raiz);
    if (std::strncmp(resuelta, raiz, n) != 0 || (resuelta[n] != '/' && resuelta[n] != 0)) return DString("");
  }
  return DString(resuelta);
}

// Removes the slashes at the end but leaves a lone "/" as it is; null gives an empty text.
DString Sin_Barra(const char* c) {
  DString r(c ? c : "");
  while (r.strlen() > 1 && r.c_str()[r.strlen() - 1] == '/') r = r.SubString(0, (int)r.strlen() - 1);
  return r;
}

// The trailing slash goes first, so that "/media/q/Quelby/" gives the folder above Quelby and not
// Quelby itself.
DString Padre_De(const char* carpeta) { return TStringNomFitx(Sin_Barra(carpeta).c_str()).npath(); }

// Puts one slash between the parts whether or not the first ends in one: "/media/q/" and "data"
// give "/media/q/data".
DString Junta(const char* a, const char* b) {
  DString r = Sin_Barra(a);
  r << "/" << b;
  return r;
}

// Appends the folder to a list separated by ",", once.
bool Anyade_Lista(DString& lista, const char* carpeta) {
  // Entries are compared as exact text, so the same folder with and without a final slash counts
  // as two; Anyade_Mapas evens that out before calling. False tells the caller it was already
  // listed.
  Vector<DString> v;
  lista.Separa_En_Palabras_SinEspacios(",;", v);
  for (int i = 0; i < v.Numero(); i++)
    if (v[i] == carpeta) return false;
  if (lista.strlen()) lista << ",";
  lista << carpeta;
  return true;
}

bool Es_Tipo_Mapa_Quelby(int tipo) {
  return tipo == TIPO_OBJ_RELIEVE || tipo == TIPO_OBJ_MAPA || tipo == TIPO_OBJ_ENTRADA_CATALOGO ||
         tipo == TIPO_OBJ_TESELA;
}

// Relies on the order of the enumeration: a kind placed between TIPO_OBJ_TRACK and
// TIPO_OBJ_BALIZAS counts as data and would be copied to the data folders.
bool Es_Tipo_Datos(int tipo) {
  return (tipo >= TIPO_OBJ_TRACK && tipo <= TIPO_OBJ_BALIZAS) || tipo == TIPO_OBJ_CONJUNTO;
}

}  // namespace

// ------------------------------------------------------------------------------ construction

TStorageElementQuelby_Pocket::TStorageElementQuelby_Pocket(TElementoGPS* padre) : TStorageElementBase(padre) {
  // The node owns this index and deletes it in its destructor; InitFolders fills in its folders
  // later.
  catalogo = new TIndiceMapas(this);
}

// The order matters: the methods called here work from the folder of fichero_dispositivo, and the
// product, system and unit type read from RegInfo.ini decide the name and the folder layout below.
TStorageElementQuelby_Pocket::TStorageElementQuelby_Pocket(TElementoGPS* padre, const TStringNomFitx& fichero)
    : TStorageElementQuelby_Pocket(padre) {
  fichero_dispositivo = fichero;
  carpeta_programa = fichero.npath();
  Read_Device_Id_From_GPS_INI();
  Manage_Update_Xml();

  nombre = "Quelby";
  DString exe;
  TStringNomFitx encontrado;
  // The executable found gives the name without its extension. For the two Brenlo programs, a
  // program named in update.xml replaces it.
  if (Busca_Exe("Quelby*.exe", exe, encontrado)) {
    nombre = exe.c_str();
    if (exe == "QuelbyOskavi") nombre = "Quelby_Oskavi";
    if ((exe == "Quelby_Brenlo" || exe == "Quelby_BrenloPlus") && hay_update_xml && programa_update.strlen())
      nombre = programa_update.c_str();
  } else if (Producto_Base() == "Pellam") {
    if (Busca_Exe("PellamNavigator.exe", exe, encontrado)) nombre = "Quelby_Pellam";
  } else if (Producto_Base() == "Torvik") {
    if (Busca_Exe("VarnoQuelby.exe", exe, encontrado)) nombre = "Quelby_Torvik";
  }

  // On Android the programme folder is itself the root of the data, and the fixed name replaces
  // whatever the search for executables gave.
  if (os.Strcmpi("Android") == 0) {
    InitFolders(carpeta_programa.c_str(), "", "", false);
    nombre = "Quelby_Android";
    return;
  }
  // Each product keeps its data elsewhere. With the programme in /media/q/Quelby, a Brenlo gives
  // /media/q/QuelbyData, a Pellam /media/q/Quelby/QuelbyData and an Oskavi /media/q.
  const DString p = Producto_Base();
  DString f = carpeta_programa;
  if (p == "Morvel") {
    f = Junta(carpeta_programa.c_str(), "QuelbyData");
    // A Morvel may have QuelbyData inside the programme folder or beside it; the inner one is
    // preferred.
    if (!Es_Carpeta(f.c_str())) f = Junta(Padre_De(carpeta_programa.c_str()).c_str(), "QuelbyData");
  } else if (p == "Oskavi") {
    f = Padre_De(carpeta_programa.c_str());
  } else if (p == "Brenlo" || p == "BrenloPlus" || p == "Zupel") {
    f = Junta(Padre_De(carpeta_programa.c_str()).c_str(), "QuelbyData");
  } else if (p == "Pellam") {
    f = Junta(carpeta_programa.c_str(), "QuelbyData");
  } else if (p == "Torvik") {
    const DString padre_f = Padre_De(carpeta_programa.c_str());
    // Without a Mapas folder beside it, a Torvik's programme folder itself stays as the root.
    if (Es_Carpeta(Junta(padre_f.c_str(), "Mapas").c_str())) f = padre_f;
  } else {
    // The lists of folders stay empty, so GetPathDestino finds no destination for such a device.
    return;  // no folder layout
  }
  // A device with a unit type goes on even when f does not exist, because InitFolders may then
  // take the folders from the settings file instead of from f.
  if (Es_Carpeta(f.c_str()) || tipo_unidad.strlen()) InitFolders(f.c_str(), "", "", false);
}

TStorageElementQuelby_Pocket::~TStorageElementQuelby_Pocket() {
  delete catalogo;
  catalogo = nullptr;
}

// The product up to its first space, so "Morvel 2" is handled as "Morvel"; without a space it is
// the whole text.
DString TStorageElementQuelby_Pocket::Producto_Base() const {
  const char* s = producto.c_str();
  const char* b = std::strchr(s, ' ');
  return b ? producto.SubString(0, (int)(b - s)) : producto;
}

// If the file cannot be read, the outputs keep their values. If it is read but names no product,
// the answer is also false, yet the other outputs have been filled. IsBrenloType uses this for
// cards too, hence the separate outputs.
bool TStorageElementQuelby_Pocket::Read_Device_Id_From_RegInfo_ini(const TStringNomFitx& fichero, DString& devid,
                                                                   DString& version, DString& os, DString& producto,
                                                                   DString& tipo_unidad, DString& unidad) {
  TDiccionarioQRB d;
  if (!Lee_Diccionario(fichero, d)) return false;
  devid = d["devid"];
  version = d["version"];
  os = d["os"];
  producto = d["product"];
  tipo_unidad = d["unittype"];
  // The volume is kept only when the file gives a unit type; Get_Device_Path needs both and does
  // nothing without them.
  unidad = tipo_unidad.strlen() ? fichero.Obten_Unidad() : DString("");
  if (!producto.strlen()) {
    DString linea("Old Version to Update Automaticly. Version=");
    linea << version.c_str();
    RegistraComun(linea.c_str(), true);
    return false;
  }
  return true;
}

bool TStorageElementQuelby_Pocket::Lee_Diccionario(const TStringNomFitx& fichero, TDiccionarioQRB& d) {
  // The kind and size are checked before the dictionary opens the file, so a folder, a pipe or a
  // very large file is not read.
  struct stat st;
  if (stat(fichero.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxTextoDispositivo) return false;
  DString error;
  if (!d.LeeFitx(fichero, error)) return false;
  d.Saca_EspaciosTabs_AntesDespues();
  return true;
}

void TStorageElementQuelby_Pocket::Read_Device_Id_From_GPS_INI() {
  TStringNomFitx reginfo(Junta(fichero_dispositivo.npath().c_str(), "RegInfo.ini").c_str());
  Read_Device_Id_From_RegInfo_ini(reginfo, device_id, version, os, producto, tipo_unidad, unidad);
  // Without a product the menu does not offer the update command.
  if (!producto.strlen()) ofrece_actualizacion = false;
}

// Looks one folder above the programme. The file's presence is recorded even when it names neither
// program.
void TStorageElementQuelby_Pocket::Manage_Update_Xml() {
  const DString f = Junta(Padre_De(fichero_dispositivo.npath().c_str()).c_str(), "update.xml");
  if (!TFitxUtils::Verifica_Existencia_Archivo(f.c_str())) return;
  hay_update_xml = true;
  const std::string texto = Lee_Texto(f.c_str());
  // A plain text search, not an XML reading. The ".exe" keeps the first name from matching inside
  // "Quelby_BrenloPlus.exe"; if both names appear, Quelby_Brenlo wins.
  if (texto.find("Quelby_Brenlo.exe") != std::string::npos)
    programa_update = "Quelby_Brenlo";
  else if (texto.find("Quelby_BrenloPlus.exe") != std::string::npos)
    programa_update = "Quelby_BrenloPlus";
}

bool TStorageElementQuelby_Pocket::Busca_Exe(const char* patron, DString& nombre_sin_ext, TStringNomFitx& fichero) {
  // When nothing matches, the caller is left with the folder joined to the pattern itself, not a
  // real file.
  fichero = Junta(fichero_dispositivo.npath().c_str(), patron).c_str();
  std::vector<std::string> nombres;
  // A folder that cannot be opened counts as having no matches. Upper and lower case are treated
  // alike, as names on such volumes may come in either.
  if (DIR* d = opendir(fichero_dispositivo.npath().c_str())) {
    while (dirent* e = readdir(d))
      if (fnmatch(patron, e->d_name, FNM_CASEFOLD) == 0) nombres.push_back(e->d_name);
    closedir(d);
  }
  if (nombres.empty()) return false;
  // readdir gives names in no fixed order; sorting makes the choice repeatable. "Quelby.exe" comes
  // before "QuelbyOskavi.exe" because the dot sorts before the letters.
  std::sort(nombres.begin(), nombres.end());
  fichero = Junta(fichero_dispositivo.npath().c_str(), nombres[0].c_str()).c_str();
  nombre_sin_ext = fichero.nom_fitx_sinext();
  return true;
}

void TStorageElementQuelby_Pocket::LeePaths_GPS_INI(Vector<DString>& mapas, Vector<DString>& datos) {
  const DString carpeta = fichero_dispositivo.npath();
  const DString ini = Junta(carpeta.c_str(), "gps.ini"), def = Junta(carpeta.c_str(), "gps.default");
  DString d = Lee_Clave_Ini(ini.c_str(), "Directorios", "Data");
  DString m = Lee_Clave_Ini(ini.c_str(), "Directorios", "Maps2");
  // The fallback works key by key: if gps.ini has Data but no Maps2, Data comes from gps.ini and
  // Maps2 from gps.default.
  if (!d.strlen()) d = Lee_Clave_Ini(def.c_str(), "Directorios", "Data");
  if (!m.strlen()) m = Lee_Clave_Ini(def.c_str(), "Directorios", "Maps2");
  d.Separa_En_Palabras_SinEspacios(",;", datos);
  m.Separa_En_Palabras_SinEspacios(",;", mapas);
}

// Turns the handheld's own paths into paths on the mounted card. With the unit type "SD Card", the
// entry "\SD Card\Quelby\Data" leaves "Quelby\Data", which is then placed on the card's volume.
void TStorageElementQuelby_Pocket::Get_Device_Path(const Vector<DString>& lista, Vector<DString>& salida) {
  if (!tipo_unidad.strlen() || !unidad.strlen()) return;
  for (int i = 0; i < lista.Numero(); i++) {
    const char* e = lista[i].c_str();
    const char* t = std::strstr(e, tipo_unidad.c_str());
    // An entry that does not mention the unit type is not on the card and is skipped.
    if (!t) continue;
    const char* resto = t + tipo_unidad.strlen();
    // Steps over the separator after the unit type; an entry that ends there names the card's root
    // and must not be read past its end.
    if (*resto) resto++;
    TStringNomFitx f(resto);
    f.Arregla_dir_carac();
    f.Set_Path_Volume(unidad.c_str());
    // The handheld's settings may name any folder: only one inside the card is used.
    const DString segura = Carpeta_Segura(f.c_str(), unidad.c_str());
    if (segura.strlen()) salida.Anyade(segura);
  }
}

// A new data folder also joins the folder text of the track, waypoint and route managers. One
// already listed stops at the first line, so a repeated call adds nothing.
void TStorageElementQuelby_Pocket::Anyade_Datos(const char* carpeta) {
  if (!Anyade_Lista(carpeta_datos, carpeta)) return;
  for (TManagerFilesMainSE* g : {&tracks, &ficheros_balizas, &rutas}) {
    DString n(g->nombre.c_str());
    Anyade_Lista(n, carpeta);
    g->nombre = n.c_str();
  }
}

void TStorageElementQuelby_Pocket::Anyade_Mapas(const char* carpeta) {
  // Slashes are evened out to exactly one at the end, so that the duplicate check in Anyade_Lista
  // recognises the same folder written both ways. Data folders are kept as given.
  DString c = Sin_Barra(carpeta);
  c << "/";
  Anyade_Lista(carpeta_mapas, c.c_str());
}

// Adds folders to the lists and does not clear them, so calls for the device and for its card
// build on each other. With a unit type the folders come from the settings file, otherwise from
// ruta and the product's layout.
void TStorageElementQuelby_Pocket::InitFolders(const char* ruta, const char* tipo, const char* vol, bool de_tarjeta) {
  // The card's unit type and volume must be in place before Get_Device_Path runs below.
  if (de_tarjeta) {
    tipo_unidad = tipo ? tipo : "";
    unidad = vol ? vol : "";
  }
  TStringNomFitx camino(ruta ? ruta : "");
  camino.Arregla_dir_carac();
  const DString path = Sin_Barra(camino.c_str());
  // On these two systems the unit type is ignored and the folders are taken from the given path.
  const bool sin_tipo = os.Strcmpi("Symbian") == 0 || os.Strcmpi("Android") == 0;
  const DString efectivo = sin_tipo ? DString("") : tipo_unidad;
  if (!path.strlen()) {
    Pon_Mensaje(Texto_Idioma("Menu", 234, "The device has no data folders").c_str());
    return;
  }
  const DString p = Producto_Base();
  const bool android = os.Strcmpi("Android") == 0;
  if (!efectivo.strlen()) {
    // The handheld's own storage.
    const DString volumen = fichero_dispositivo.Obten_Unidad();
    // Products not named below keep their data in the root folder itself.
    DString d = path;
    if (p == "Morvel" || p == "Brenlo" || p == "BrenloPlus" || p == "Pellam" || p == "Zupel" || android)
      d = Junta(path.c_str(), "data");
    else if (p == "Oskavi")
      d = Junta(path.c_str(), "mon_contenu");
    const DString d_segura = Carpeta_Segura(d.c_str(), volumen.c_str());
    // A Torvik receives maps only, here and on a card. For the others a data folder must already
    // exist, since Carpeta_Segura answers empty for a missing one.
    if (p != "Torvik" && d_segura.strlen()) Anyade_Datos(d_segura.c_str());
    // The root is checked by itself first because the maps folder may not exist yet, and then its
    // own path cannot be resolved.
    const DString m_segura = Carpeta_Segura(path.c_str(), volumen.c_str());
    if (m_segura.strlen()) {
      const char* sub = p == "Oskavi" ? "cartes" : p == "Torvik" ? "Mapas" : "maps";
      const DString m = Junta(m_segura.c_str(), sub);
      const DString m_sub = Carpeta_Segura(m.c_str(), volumen.c_str());
      // A maps folder that does not exist yet is made by the first map copied there; one
      // that leads off the volume is not used.
      if (m_sub.strlen())
        Anyade_Mapas(m_sub.c_str());
      else if (!TFitxUtils::Verifica_Existencia_Archivo(m.c_str()))
        Anyade_Mapas(m.c_str());
    }
  } else {
    // A memory card: the folders the handheld's settings name on it.
    Vector<DString> mapas, datos, dd, mm;
    LeePaths_GPS_INI(mapas, datos);
    // Settings entries outside the card or missing from it are dropped here, so these lists may
    // come out empty and add nothing.
    Get_Device_Path(datos, dd);
    Get_Device_Path(mapas, mm);
    if (p != "Torvik")
      for (int i = 0; i < dd.Numero(); i++) Anyade_Datos(dd[i].c_str());
    for (int i = 0; i < mm.Numero(); i++) Anyade_Mapas(mm[i].c_str());
  }
  // Done after the folders are added, so the index gets the full list, including those of earlier
  // calls.
  if (catalogo) {
    catalogo->Carpetas = carpeta_mapas;
    catalogo->nombre = carpeta_mapas.c_str();
    catalogo->device_id = device_id;
  }
  carpeta_programa = fichero_dispositivo.npath();
  // A path on the programme's volume becomes the main folder; one on another volume joins the card
  // list. SelectDriveDevice later offers the two as device and card.
  if (TStringNomFitx(path.c_str()).Obten_Unidad() == fichero_dispositivo.Obten_Unidad())
    carpeta_principal = path;
  else
    Anyade_Lista(carpetas_tarjeta, path.c_str());
}

// Reads RegInfo.ini of the cards until one carries the wanted product, and also requires the
// running program to match. The product starts empty for each card, so an unreadable file does not
// count as a match.
bool TStorageElementQuelby_Pocket::IsBrenloType(const Vector<TStringNomFitx>& tarjetas, const char* producto_buscado,
                                                const char* programa) {
  bool encontrada = false;
  for (int i = 0; i < tarjetas.Numero() && !encontrada; i++) {
    DString devid, ver, so, prod, tipo, vol;
    Read_Device_Id_From_RegInfo_ini(tarjetas[i], devid, ver, so, prod, tipo, vol);
    encontrada = prod == producto_buscado;
  }
  return Programa_Es(programa) && encontrada;
}

// The given cards are consulted only when the device is neither a Morvel nor a Zupel.
bool TStorageElementQuelby_Pocket::Requires_SD_extra(const Vector<TStringNomFitx>& tarjetas) {
  if (IsMorvel() || IsZupel()) return true;
  return IsBrenlo(tarjetas) || IsBrenloPlus(tarjetas);
}

// ------------------------------------------------------------------------------ element

void TStorageElementQuelby_Pocket::Nom__Elemento(DString& texto) {
  texto = nombre.c_str();
  texto << ": " << device_id.c_str();
}

void TStorageElementQuelby_Pocket::Obten_Campos_Props(TCampos& campos) {
  for (int i = 0; i < kNumCampos_Quelby - 1; i++) campos.Anyade(Campo_Quelby(i));
  // The IP is listed only when the device has one.
  if (direccion.strlen()) campos.Anyade(Campo_Quelby(kNumCampos_Quelby - 1));
}

bool TStorageElementQuelby_Pocket::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  // Same order as kCampos_Quelby, as the index found there picks the value here. Fields outside
  // the table go to the base class.
  const DString* valores[kNumCampos_Quelby] = {&version, &device_id, &carpeta_programa, &carpeta_datos, &carpeta_mapas,
                                        &direccion};
  for (int i = 0; i < kNumCampos_Quelby; i++) {
    if (campo != Campo_Quelby(i)) continue;
    v = TValCampo(0, valores[i]->c_str());
    return true;
  }
  return TStorageElementBase::Retorna_Val_Campo_Global2(campo, v, p);
}

bool TStorageElementQuelby_Pocket::GetIcon(int& icono, TStringNomFitx& fichero) {
  const DString p = Producto_Base();
  // The system is tested before the product, so an Android device shows its own icon whatever its
  // product. Brenlo and BrenloPlus are compared with the whole product text, the others with its
  // first word.
  if (os.Strcmpi("Symbian") == 0)
    icono = 39;
  else if (os.Strcmpi("Android") == 0)
    icono = 49;
  else if (producto == "Brenlo")
    icono = 34;
  else if (producto == "BrenloPlus")
    icono = 46;
  else if (p == "Oskavi")
    icono = 41;
  else if (p == "Zupel")
    icono = 48;
  else if (p == "Torvik")
    icono = 47;
  else
    icono = 42;
  fichero = "";
  return true;
}

bool TStorageElementQuelby_Pocket::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  if (ofrece_actualizacion) menu.Anyade_Comanda(Command_Popup_Archivo_Update_Quelby);
  menu.Anyade_Comanda(Command_Popup_Archivo_Repair_Quelby);
  menu.Anyade_Comanda(Command_Popup_Archivo_Create_Status_Report_Quelby);
  menu.Anyade_Comanda(Command_Popup_Archivo_FileExplorer);
  return true;
}

// ------------------------------------------------------------------------------ destinations

void TStorageElementQuelby_Pocket::GetPathDestinoByObject(int tipo, DString& carpetas) const {
  // Answers the whole list of folders for the kind, still joined by commas; a kind that is neither
  // map nor data gets an empty text.
  if (Es_Tipo_Mapa_Quelby(tipo))
    carpetas = carpeta_mapas;
  else if (Es_Tipo_Datos(tipo))
    carpetas = carpeta_datos;
  else
    carpetas = "";
}

void TStorageElementQuelby_Pocket::GetPathDestinoMulti3(const DString& carpetas, Vector<DString>& lista) const {
  carpetas.Separa_En_Palabras_SinEspacios(",;", lista);
}

// The first candidate on the given volume wins. With no volume or no match, carpeta is left as it
// was.
bool TStorageElementQuelby_Pocket::GetPathDestinoMulti(DString& carpeta, const Vector<DString>& candidatas,
                                                       const char* vol, bool) {
  if (!vol || !*vol) return false;
  for (int i = 0; i < candidatas.Numero(); i++) {
    if (TStringNomFitx(candidatas[i].c_str()).Obten_Unidad() == vol) {
      carpeta = candidatas[i];
      return true;
    }
  }
  return false;
}

// Depends on unidad_seleccionada, so SelectDriveDevice has to run first.
bool TStorageElementQuelby_Pocket::GetPathDestinoMulti2(DString& carpeta, const DString& carpetas) {
  Vector<DString> lista;
  GetPathDestinoMulti3(carpetas, lista);
  return GetPathDestinoMulti(carpeta, lista, unidad_seleccionada.c_str(), false);
}

bool TStorageElementQuelby_Pocket::GetPathDestino(int tipo, TStringNomFitx& carpeta) {
  DString carpetas;
  GetPathDestinoByObject(tipo, carpetas);
  Vector<DString> lista;
  GetPathDestinoMulti3(carpetas, lista);
  if (lista.Numero() == 0) return false;
  // A single folder is used whatever volume is selected. With several, the selected volume
  // decides, and an empty selection makes the call fail.
  if (lista.Numero() == 1) {
    carpeta = lista[0].c_str();
    return true;
  }
  DString c;
  if (!GetPathDestinoMulti(c, lista, unidad_seleccionada.c_str(), false)) return false;
  carpeta = c.c_str();
  return true;
}

bool TStorageElementQuelby_Pocket::GetPathProgram(int tipo, DString& carpeta) {
  if (!Es_Tipo_Mapa_Quelby(tipo) && !Es_Tipo_Datos(tipo)) return false;
  // A single waypoint has no file of its own to place: Inserta_Hijo writes it into the active
  // waypoint file.
  if (tipo == TIPO_OBJ_BALIZA) return false;
  carpeta = fichero_dispositivo.npath();
  if (os.Strcmpi("Android") == 0) carpeta << (Es_Tipo_Mapa_Quelby(tipo) ? "/maps" : "/data");
  return true;
}

// Picks the volume that GetPathDestino uses later. It asks nothing when the kind has just one
// folder, and fails when it has none.
bool TStorageElementQuelby_Pocket::SelectDriveDevice(TElementoGPS* elemento) {
  if (!elemento) return false;
  int tipo = elemento->Tipo();
  // A file manager is judged by the kind of elements its root holds, not by its own kind.
  if (tipo == TIPO_OBJ_GESTOR_FICHEROS) {
    auto* gestor = dynamic_cast<TManagerFiles*>(elemento);
    if (!gestor) return false;
    tipo = gestor->raiz ? gestor->raiz->tipo_elementos : TIPO_OBJ_NINGUNO;
  }
  DString carpetas;
  GetPathDestinoByObject(tipo, carpetas);
  Vector<DString> lista;
  GetPathDestinoMulti3(carpetas, lista);
  if (lista.Numero() == 0) return false;
  if (lista.Numero() == 1) {
    unidad_seleccionada = TStringNomFitx(lista[0].c_str()).Obten_Unidad().c_str();
    return true;
  }
  Vector<DString> tarjetas;
  carpetas_tarjeta.Separa_En_Palabras_SinEspacios(",;", tarjetas);
  const DString principal = TStringNomFitx(carpeta_principal.c_str()).Obten_Unidad();
  // Only the first card folder is considered; with no card the volume is empty.
  const DString tarjeta = tarjetas.Numero() ? TStringNomFitx(tarjetas[0].c_str()).Obten_Unidad() : DString("");
  // Mode 1 takes the device and mode 2 the card; other values ask the user.
  int modo = Config.directorios.selec_dir_multifolder.Get();
  if (Producto_Base() == "Morvel") modo = 2;  // a Morvel's data and maps belong on its card
  if (modo == 1) {
    unidad_seleccionada = principal.c_str();
  } else if (modo == 2) {
    unidad_seleccionada = tarjeta.c_str();
  } else {
    auto* visor = dynamic_cast<TVisor_Escritorio*>(GetMain());
    const int r = visor && visor->fn_MessageBoxEx
                      ? visor->fn_MessageBoxEx(visor->ctx_GUI, Texto_Idioma("Menu", 354, "Copy to which storage?").c_str(),
                                               Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(),
                                               Texto_Idioma("Menu", 355, "Device").c_str(),
                                               Texto_Idioma("Menu", 356, "Memory card").c_str(),
                                               Texto_Idioma("Windows", 1, "&Cancel").c_str(), nullptr)
                      : -1;
    // Cancelling, or having no desktop window to ask with, leaves the volume empty. The call still
    // answers true, and the choice between several folders then fails in GetPathDestino.
    unidad_seleccionada = r == 1 ? principal.c_str() : r == 2 ? tarjeta.c_str() : "";
  }
  return true;
}

// The active file lives in the first data folder; without one the name is empty, which
// Inserta_Hijo checks.
TStringNomFitx TStorageElementQuelby_Pocket::Fichero_Balizas_Activo() const {
  Vector<DString> datos;
  carpeta_datos.Separa_En_Palabras_SinEspacios(",;", datos);
  if (datos.Numero() == 0) return TStringNomFitx("");
  return TStringNomFitx(Junta(datos[0].c_str(), "Waypoints.wpt").c_str());
}

// Files are passed to the main window's copy, and true then does not report how the copy went.
// Waypoints, single or selected together, are merged into the active waypoint file.
bool TStorageElementQuelby_Pocket::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (hijo.IsFile()) {
    GetMain()->CopyObjectToDevice(hijo, *this);
    return true;
  }
  // The vector does not own its entries: the waypoints still belong to the caller, and copies are
  // made further down.
  VectorP<TBaliza> tomadas(0, 8, false);
  if (hijo.Tipo() == TIPO_OBJ_BALIZA) {
    if (pos.rechazable) return false;
    tomadas.Anyade(static_cast<TBaliza&>(hijo));
  } else if (hijo.Tipo() == TElementoGPSMultipleProps::TIPO) {
    auto* multiple = dynamic_cast<TElementoGPSMultipleProps*>(&hijo);
    if (!multiple) return false;
    for (int i = 0; i < multiple->seleccionados.Numero(); i++) {
      if (!multiple->seleccionados.Existe(i)) continue;
      auto* w = dynamic_cast<TBaliza*>(&multiple->seleccionados[i]);
      // One element that is not a waypoint refuses the whole selection, before the device's file
      // is opened.
      if (!w) return false;
      tomadas.Anyade(*w);
    }
  } else {
    return true;
  }

  const TStringNomFitx fichero = Fichero_Balizas_Activo();
  if (!fichero.strlen()) return false;
  TBalizas activo(nullptr);
  if (TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str())) {
    // A file that exists but cannot be read stops the operation; going on would replace its
    // waypoints with just the new ones.
    if (!activo.Lee(fichero, error, nullptr)) return false;
  } else {
    activo.nombre = fichero;  // the first waypoint sent makes the file
  }
  for (int i = 0; i < tomadas.Numero(); i++) {
    TBaliza* copia = new TBaliza(tomadas[i]);
    // A waypoint sent again replaces the one of the same name: with "Casa" in the file, sending
    // "Casa" removes the old one and adds the copy.
    const int existente = activo.Busca(copia->Nombre());
    if (existente >= 0) activo.Elimina_SubObjeto(existente);
    TPosInsertaHijo p = pos;
    // The caller's wish to allow a refusal holds for the first waypoint; the rest of the selection
    // follows without it.
    if (i > 0) p.rechazable = false;
    if (!activo.Inserta_Hijo(*copia, p, error)) {
      // The set has not taken the copy when the insertion fails, so it is deleted here. Returning
      // now also leaves the file on the device unchanged.
      delete copia;
      return false;
    }
  }
  // The file is written once, after all the waypoints are in, so a selection is not saved half
  // done by a failed insertion.
  return activo.GravateComo(fichero, error, nullptr, nullptr);
}
