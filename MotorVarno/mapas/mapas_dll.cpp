// The list of format plug-ins: the loading of the plug-in folder's libraries with their entry
// tables and declared file types, and the look-ups by extension.
#include "MotorVarno/mapas/mapas_dll.h"

#include <strings.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/mapas/mapas_dll_priv.h"
#include "pda/Linux/Linux_PlugIns.h"

TListaMapasPlugIn ListaMapasPlugIn;

// Init1 must go first: it empties the list and loads the two image libraries. Init2 then adds the
// rest of the folder, skipping names already present, and appends its messages to whatever Init1
// left in error.
void InitPlugIns(DString& error, TMonitorProc* monitor) {
  ListaMapasPlugIn.Init1(error);
  ListaMapasPlugIn.Init2(error, monitor);
}

namespace {

// Tipos returns this by reference for a type out of range, so it has to outlive the call.
const std::vector<TTipotFitxPlugIn> kSinTipos;

// Filter for declared types. Init_DLL uses a kept type directly as an index into tipos, so a case
// added here must also fit that array.
bool Es_Tipo_Guardado(int tipo) {
  switch (tipo) {
    case PLUGIN_RASTER: case PLUGIN_MAPA: case PLUGIN_DEMF: case PLUGIN_VECT_IMPORT: case PLUGIN_TRACK:
    case PLUGIN_WPTS: case PLUGIN_GPS: case PLUGIN_VECT_FAST: case PLUGIN_DEMP:
      return true;
    default:
      return false;
  }
}

// The cast down is unchecked: s must be the base of a TStringPlugInPriv, whose constructor
// installs this function. A null text is stored as an empty one.
void Pon_Texto(TStringPlugIn* s, const char* texto) {
  if (!s) return;
  static_cast<TStringPlugInPriv*>(s)->texto = texto ? texto : "";
}

// Gives back the host monitor behind the plug-in's view of it. The object must be a
// TMonitorProcessPlugInPriv, and null comes back both for no object and for one built without a
// monitor.
TMonitorProc* Host_Dll(TMonitorProcessPlugIn_KK* m) { return m ? static_cast<TMonitorProcessPlugInPriv*>(m)->monitor2 : nullptr; }

// The entries are matched by position, so their order must follow the fields of the table type.
// Without a host monitor the increment answers true and the stop query false, which lets the
// plug-in carry on; the text entry ignores what it is sent.
const TMonitorProcessPlugInVtbl kMonitorVtbl = {
    [](TMonitorProcessPlugIn_KK* m, int32_t n) {
      if (TMonitorProc* h = Host_Dll(m)) h->Start(n);
    },
    [](TMonitorProcessPlugIn_KK* m, int32_t n) -> bool {
      TMonitorProc* h = Host_Dll(m);
      return h ? h->Incre(n) : true;
    },
    [](TMonitorProcessPlugIn_KK*, const char*) {},
    [](TMonitorProcessPlugIn_KK* m) -> bool {
      TMonitorProc* h = Host_Dll(m);
      return h && h->HayStop();
    },
};

// The kept types of a VarnoPlugIn_GetTipoArchivos text; pieces after the last whole triple
// are ignored.
std::vector<TTipotFitxPlugIn> Tipos_Declarados(const char* texto) {
  std::vector<TTipotFitxPlugIn> r;
  Vector<DString> piezas;
  const int n = DString(texto).Separa_En_Palabras("|", piezas);
  // Only whole triples of code, description and extension are taken: 7 pieces give two triples,
  // and the seventh is dropped.
  for (int i = 0; i + 2 < n; i += 3) {
    TTipotFitxPlugIn t;
    const int codigo = piezas[i].atoi();
    // The code packs type and write support together: 1003 gives type 3 with writing, while 3 and
    // 2003 both give type 3 without it.
    t.tipo = codigo % 1000;
    t.escritura = codigo >= 1000 && codigo <= 1999;
    t.descripcion = piezas[i + 1];
    t.extension = piezas[i + 2];
    if (Es_Tipo_Guardado(t.tipo)) r.push_back(t);
  }
  return r;
}

// The record of the plug-ins' declared types: a line per library, "name<TAB>size<TAB>seconds
// <TAB>nanoseconds<TAB>types" of its modification time.
TStringNomFitx Fichero_Registro() {
  TStringNomFitx f("plugins.cache");
  f.Set_Path_AppData();
  return f;
}

// Builds the start of a record line up to and including its fourth tab, so a library replaced by
// one of another size or modification time no longer finds its line. An empty key means the file
// could not be examined.
std::string Clave_Registro(const std::string& ruta) {
  struct stat st;
  if (stat(ruta.c_str(), &st) != 0) return std::string();
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path serves as the
  // name.
  const std::string nombre = ruta.substr(ruta.rfind('/') + 1);
  return nombre + "\t" + std::to_string((long long)st.st_size) + "\t" + std::to_string((long long)st.st_mtim.tv_sec) +
         "\t" + std::to_string((long long)st.st_mtim.tv_nsec) + "\t";
}

template <class T>
void Busca(void* lib, const char* nombre, T& destino) {
  // The cast trusts the type of destino: nothing checks that the library's function really has
  // that signature. Callers test for null to learn that a symbol is absent.
  destino = reinterpret_cast<T>(Linux_SimboloPlugIn(lib, nombre));
}

}  // namespace

TStringPlugInPriv::TStringPlugInPriv() {
  Set = Pon_Texto;
  // Points into this same object, so it must stay alive and in place while a plug-in may write its
  // text.
  destino = &texto;
}

TMonitorProcessPlugInPriv::TMonitorProcessPlugInPriv(TMonitorProc* m) : monitor1(m), monitor2(m) {
  vtbl = &kMonitorVtbl;
}

// ---------------------------------------------------------------- one library

const std::vector<TTipotFitxPlugIn>& TFormatMapaPlugIn::Tipos(int tipo) const {
  // The bound comes from the array itself, so any integer may be asked for.
  if (tipo < 0 || tipo >= (int)(sizeof tipos / sizeof *tipos)) return kSinTipos;
  return tipos[tipo];
}

bool TFormatMapaPlugIn::Declara(int tipo, const TStringNomFitx& fichero) const {
  for (const TTipotFitxPlugIn& t : Tipos(tipo))
    if (fichero.es_extension(t.extension.c_str())) return true;
  return false;
}

// Converts a copy of the name to the code page the library reported in Init_DLL; the caller's name
// is unchanged.
DString TFormatMapaPlugIn::Nombre_Codepage(const TStringNomFitx& fichero) const {
  DString n(fichero.c_str());
  n.ChangeCodepage(codepage);
  return n;
}

// Opens the library, checks its version, starts it, reads its declared types and fills the entry
// table, in that order. On false the object may be left half set up, with the library open, and is
// only fit to be destroyed.
bool TFormatMapaPlugIn::Init_DLL(const char* ruta, DString& error) {
  nombre = ruta;
  // The file name with its extension is the key by which the list finds a plug-in and detects
  // duplicates.
  nombre_corto = TStringNomFitx(ruta).nom_fitx_ext();
  std::string e;
  libreria = Linux_AbrePlugIn(ruta, e);
  if (!libreria) {
    error = e.c_str();
    return false;
  }
  int (*version_fn)() = nullptr;
  Busca(libreria, "VarnoPlugIn_Version", version_fn);
  if (!version_fn) {
    error = "Error: Function VarnoPlugIn_Version not found.";
    return false;
  }
  // The match is exact: 3 and 5 are both refused, and this happens before any other function of
  // the library is called.
  if (version_fn() != 4) {
    error = "Error: This PlugIn is compatible with an older version of Varnoxis.";
    return false;
  }
  int (*codepage_fn)() = nullptr;
  const char* (*version_str_fn)() = nullptr;
  int (*version_priv_fn)() = nullptr;
  void (*temporal_fn)(const char*) = nullptr;
  Busca(libreria, "VarnoPlugIn_GetCodepage", codepage_fn);
  Busca(libreria, "VarnoPlugIn_VersionStr", version_str_fn);
  Busca(libreria, "VarnoPlugIn_VersionPriv", version_priv_fn);
  Busca(libreria, "VarnoPlugIn_SetTempFolder", temporal_fn);
  // These four functions are optional; a missing one leaves the corresponding member as it was.
  if (codepage_fn) codepage = codepage_fn();
  if (version_str_fn) {
    const char* v = version_str_fn();
    version = v ? v : "";
  }
  if (version_priv_fn) version_priv = version_priv_fn();
  // The temporary folder is handed over before Init, so the library already has it while starting.
  if (temporal_fn) temporal_fn(Config.directorios.Temporal.Get().c_str());

  Busca(libreria, "VarnoPlugIn_Init", f.Init);
  // Looked up before Init is called, so that Cierra can still call Close when a later step here
  // fails.
  Busca(libreria, "VarnoPlugIn_Close", f.Close);
  if (!f.Init) {
    error = "Error: Function Ptr_VarnoPlugIn_Init not found.";
    return false;
  }
  if (!f.Init(&datos_plugin)) {
    error = "Error Initializing.";
    return false;
  }
  const char* (*tipos_fn)() = nullptr;
  Busca(libreria, "VarnoPlugIn_GetTipoArchivos", tipos_fn);
  if (!tipos_fn) {
    error = "Error: Function Ptr_VarnoPlugIn_GetTipoArchivos not found.";
    return false;
  }
  const char* texto = tipos_fn();
  if (!texto) {
    error = "Error in function Ptr_VarnoPlugIn_GetTipoArchivos.";
    return false;
  }
  // The raw text is kept because Guarda_Registro_Resto writes it to the record, from which the
  // types are parsed again at a later start.
  tipos_texto = texto;
  for (const TTipotFitxPlugIn& t : Tipos_Declarados(texto)) tipos[t.tipo].push_back(t);

  Busca(libreria, "VarnoPlugIn_Abre_Raster", f.Abre_Raster);
  Busca(libreria, "VarnoPlugIn_Abre_Zona", f.Abre_Zona);
  Busca(libreria, "VarnoPlugIn_Cierra_Raster", f.Cierra_Raster);
  Busca(libreria, "VarnoPlugIn_GetLocalizacion", f.GetLocalizacion);
  Busca(libreria, "VarnoPlugIn_GetCoordsLocalizacion", f.GetCoordsLocalizacion);
  // Declaring a raster type makes these three functions compulsory. The two location functions
  // stay optional.
  if (!tipos[PLUGIN_RASTER].empty() && (!f.Abre_Raster || !f.Abre_Zona || !f.Cierra_Raster)) {
    error = "Error: Raster functions not found.";
    return false;
  }
  // From here on a missing function is no error: its entry stays null, and the user of the entry
  // must test it, as SetMainCallBack does.
  Busca(libreria, "VarnoPlugIn_Lee_Calibracion", f.Lee_Calibracion);
  Busca(libreria, "VarnoPlugIn_Lee_DEM", f.Lee_DEM);
  Busca(libreria, "VarnoPlugIn_Read_Track", f.Read_Track);
  Busca(libreria, "VarnoPlugIn_Read_Track2", f.Read_Track2);
  Busca(libreria, "VarnoPlugIn_Read_Wpts", f.Read_Wpts);
  Busca(libreria, "VarnoPlugIn_Read_Wpts2", f.Read_Wpts2);
  Busca(libreria, "VarnoPlugIn_Read_Data", f.Read_Data);
  Busca(libreria, "VarnoPlugIn_Read_Vector_Map3", f.Read_Vector_Map3);
  Busca(libreria, "VarnoPlugIn_Open_Vector_Map", f.Open_Vector_Map);
  Busca(libreria, "VarnoPlugIn_Add_Layer", f.Add_Layer);
  Busca(libreria, "VarnoPlugIn_Add_Poliline_Vector_Map", f.Add_Poliline_Vector_Map);
  Busca(libreria, "VarnoPlugIn_Delete_Poliline_Vector_Map", f.Delete_Poliline_Vector_Map);
  Busca(libreria, "VarnoPlugIn_Close_Vector_Map", f.Close_Vector_Map);
  Busca(libreria, "VarnoPlugIn_Open_F_Vector_Map", f.Open_F_Vector_Map);
  Busca(libreria, "VarnoPlugIn_ReadCell_F_Vector_Map", f.ReadCell_F_Vector_Map);
  Busca(libreria, "VarnoPlugIn_Close_F_Vector_Map", f.Close_F_Vector_Map);
  Busca(libreria, "VarnoPlugIn_Download_Map", f.Download_Map);
  Busca(libreria, "VarnoPlugIn_Save_Raster_Create", f.Save_Raster_Create);
  Busca(libreria, "VarnoPlugIn_Save_Raster_AddLines", f.Save_Raster_AddLines);
  Busca(libreria, "VarnoPlugIn_Save_Raster_Close", f.Save_Raster_Close);
  Busca(libreria, "VarnoPlugIn_GetJoystickState", f.GetJoystickState);
  Busca(libreria, "VarnoPlugIn_GPS_GetProtocolData", f.GPS_GetProtocolData);
  Busca(libreria, "VarnoPlugIn_GPS_Open", f.GPS_Open);
  Busca(libreria, "VarnoPlugIn_GPS_Close", f.GPS_Close);
  Busca(libreria, "VarnoPlugIn_GPS_GetVersion", f.GPS_GetVersion);
  Busca(libreria, "VarnoPlugIn_GPS_GetTrackList", f.GPS_GetTrackList);
  Busca(libreria, "VarnoPlugIn_GPS_Download_Data", f.GPS_Download_Data);
  Busca(libreria, "VarnoPlugIn_GPS_Save_Data_Open", f.GPS_Save_Data_Open);
  Busca(libreria, "VarnoPlugIn_GPS_Save_Data_NewPoint", f.GPS_Save_Data_NewPoint);
  Busca(libreria, "VarnoPlugIn_GPS_Save_Data_Close", f.GPS_Save_Data_Close);
  Busca(libreria, "VarnoPlugIn_GPS_Delete_Data", f.GPS_Delete_Data);
  Busca(libreria, "VarnoPlugIn_GPS_GetRealTimeData", f.GPS_GetRealTimeData);
  Busca(libreria, "VarnoPlugIn_Set_CallbackMainVarno", f.Set_CallbackMainVarno);
  return true;
}

// Looks the function up by name at each call; it must take one pointer and return bool. False
// means either that it does not exist or that the call did not succeed, and the error text is
// dropped.
bool TFormatMapaPlugIn::Invoca(const char* funcion, void* datos) {
  bool (*fn)(void*) = nullptr;
  Busca(libreria, funcion, fn);
  if (!fn) return false;
  DString error;
  return Llama_PlugIn(funcion, error, [&] { return fn(datos); });
}

void TFormatMapaPlugIn::Cierra() {
  // Makes a repeated call harmless, as when the list closes a plug-in that is destroyed later.
  if (!libreria) return;
  if (f.Close) {
    // An exception from Close is swallowed so that the library is still unloaded.
    try {
      f.Close();
    } catch (...) {
    }
  }
  Linux_CierraPlugIn(libreria);
  libreria = nullptr;
  // The old entries point into the unloaded library and must not remain callable.
  f = TEntradas();
}

// ---------------------------------------------------------------- the list

int TListaMapasPlugIn::Registra_DLL(const char* ruta, DString& error) {
  // The library is opened and started before the lock is taken, so slow plug-in code does not hold
  // up look-ups. The index returned is the position at the end of the list, or -1 on failure.
  auto p = std::make_shared<TFormatMapaPlugIn>();
  if (!p->Init_DLL(ruta, error)) return -1;  // the destructor closes what was opened
  std::lock_guard<std::mutex> l(cerrojo);
  plugins.push_back(p);
  return (int)plugins.size() - 1;
}

void TListaMapasPlugIn::Init1(DString& error) {
  Cierra();
  const std::string carpeta = Linux_CarpetaPlugIns();
  for (const char* n : {"VarnoPlugIn_JPG.so", "VarnoPlugIn_PNG.so"}) {
    DString e;
    // Each failure replaces the text of the one before, and the other library is still tried.
    if (Registra_DLL((carpeta + "/" + n).c_str(), e) < 0) error = e;
  }
}

void TListaMapasPlugIn::Completa(DString& error, TMonitorProc* monitor, bool solo_imagenes) {
  const std::string carpeta = Linux_CarpetaPlugIns();
  for (const char* n : {"VarnoPlugIn_JPG.so", "VarnoPlugIn_PNG.so"}) {
    // Asked of the loaded ones only: a deferred rest stays deferred.
    if (Busca_Nombre_Cargado(n) >= 0) continue;
    DString e;
    if (Registra_DLL((carpeta + "/" + n).c_str(), e) < 0) error = e;
  }
  // Init2 looks names up through BuscaPlugInNombre, which first brings in a deferred rest; the
  // walk then adds only what is still absent.
  if (!solo_imagenes) Init2(error, monitor);
}

// Tries to put off loading the remaining libraries by taking their declared types from the record.
// True means the rest is pending and tras_carga will run once it is loaded; false means nothing
// was deferred and the caller has to load the rest itself.
bool TListaMapasPlugIn::Difiere_Resto(void (*tras_carga)(const DString& error)) {
  std::lock_guard<std::recursive_mutex> l(cerrojo_carga);
  // Set even when the answer turns out false, so that Guarda_Registro_Resto may write a record for
  // the next start.
  registro_pedido = true;
  std::map<std::string, std::string> lineas;  // key (name, size, time) -> types
  {
    std::ifstream f(Fichero_Registro().c_str(), std::ios::binary);
    std::string linea;
    size_t leidos = 0;
    // Reading stops once the lines add up to 1 MiB. A library whose line was not reached counts as
    // unknown, and the deferral is refused.
    while (f && std::getline(f, linea) && (leidos += linea.size()) < (1u << 20)) {
      size_t p = 0;
      // Moves p to the fourth tab. In "a.so<TAB>10<TAB>5<TAB>7<TAB>3|x|y" that is position 11, so
      // the key is the first 12 characters and the types follow. A line with fewer tabs is
      // skipped.
      for (int campos = 0; campos < 4 && p != std::string::npos; campos++) p = linea.find('\t', p == 0 ? 0 : p + 1);
      if (p == std::string::npos) continue;
      lineas[linea.substr(0, p + 1)] = linea.substr(p + 1);
    }
  }
  std::vector<TTipoDiferido> tipos_resto;
  for (const std::string& ruta : Linux_ListaPlugIns("VarnoPlugIn_", ".so")) {
    if (Busca_Nombre_Cargado(TStringNomFitx(ruta.c_str()).nom_fitx_ext().c_str()) >= 0) continue;
    const auto i = lineas.find(Clave_Registro(ruta));
    if (i == lineas.end()) return false;  // a new or changed library: nothing known of it
    for (const TTipotFitxPlugIn& t : Tipos_Declarados(i->second.c_str()))
      tipos_resto.push_back({t.tipo, t.escritura, t.extension});
  }
  // Nothing is stored until every library has been recognised, so a false answer leaves the
  // earlier deferred types untouched.
  tipos_diferidos.swap(tipos_resto);
  tras_carga_resto = tras_carga;
  // Must come last: a thread that sees this flag set with an acquire load also sees the types and
  // the callback stored above.
  pendiente.store(true, std::memory_order_release);
  return true;
}

// Tells from the recorded types whether loading the rest could give a plug-in for the file,
// without loading anything. With escritura set, types declared without write support do not count.
bool TListaMapasPlugIn::Resto_Declara(int tipo, const TStringNomFitx& fichero, bool escritura) const {
  if (!Resto_Diferido()) return false;
  for (const TTipoDiferido& t : tipos_diferidos)
    if (t.tipo == tipo && (!escritura || t.escritura) && fichero.es_extension(t.extension.c_str())) return true;
  return false;
}

void TListaMapasPlugIn::Guarda_Registro_Resto() const {
  if (!registro_pedido) return;
  std::ostringstream o;
  // Numero and PlugIn would start a pending load, but when called from Asegura_Resto they pass
  // straight through. Image libraries get a line too, since the whole list is walked.
  for (int i = 0, n = Numero(); i < n; i++) {
    std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(i);
    if (!p) continue;
    const std::string tipos = p->tipos_texto.c_str();
    const std::string clave = Clave_Registro(p->nombre.c_str());
    // A text the line cannot hold is left out: that library is then loaded at every start.
    if (clave.empty() || tipos.find_first_of("\t\r\n") != std::string::npos) continue;
    o << clave << tipos << "\n";
  }
  // Written aside and renamed: a failed write leaves the old record.
  const std::string destino = Fichero_Registro().c_str();
  const std::string temporal = destino + ".tmp";
  {
    std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
    f << o.str();
    // The flush brings out a write error, such as a full disk, while the old record is still in
    // place.
    if (!f.flush()) {
      std::remove(temporal.c_str());
      return;
    }
  }
  if (std::rename(temporal.c_str(), destino.c_str()) != 0) std::remove(temporal.c_str());
}

// Loads the deferred libraries at the first look-up that needs them. The test without a lock keeps
// the usual case cheap; the one under the lock stops a second thread, which waited for the load,
// from doing it again. Must not be called with cerrojo held, because Adopta takes that mutex and
// it is not recursive.
void TListaMapasPlugIn::Asegura_Resto() const {
  if (!pendiente.load(std::memory_order_acquire)) return;
  // Recursive because the load below uses look-ups of this same list, which come back here on the
  // same thread.
  std::lock_guard<std::recursive_mutex> l(cerrojo_carga);
  // The loading thread's own look-ups (the walk, the protocols, the record) pass through.
  if (cargando || !pendiente.load(std::memory_order_acquire)) return;
  cargando = true;
  // Still pending until the protocols joined too: a look-up on another thread waits above
  // for the whole of it. Also when something below throws.
  struct Fin {
    const TListaMapasPlugIn& l;
    ~Fin() {
      l.cargando = false;
      l.pendiente.store(false, std::memory_order_release);
    }
  } fin{*this};
  // Loaded aside and joined whole, as the start-up read did: readers on other threads never
  // see a list being appended to.
  TListaMapasPlugIn aparte;
  DString error;
  Init2_Aparte(aparte, error, nullptr);
  auto* yo = const_cast<TListaMapasPlugIn*>(this);
  // From here the new plug-ins are visible in this list, which the callback and the record below
  // rely on.
  yo->Adopta(aparte);
  // Runs with cerrojo_carga held and cargando set: its own look-ups work, but waiting for another
  // thread that needs this list's rest would block both.
  if (tras_carga_resto) tras_carga_resto(error);
  Guarda_Registro_Resto();
}

void TListaMapasPlugIn::Init2(DString& error, TMonitorProc* monitor) {
  Lee_PlugIns_Dir("VarnoPlugIn_", ".so", error, monitor);
}

// Fills aparte with the libraries of the folder that this list does not have, leaving this list as
// it is until Adopta joins them.
void TListaMapasPlugIn::Init2_Aparte(TListaMapasPlugIn& aparte, DString& error, TMonitorProc* monitor) const {
  Lee_PlugIns_Dir_En(aparte, this, "VarnoPlugIn_", ".so", error, monitor);
}

// Moves the plug-ins of otra to the end of this list, so indices already given out stay valid. The
// two locks are taken one after the other, never together, so two lists adopting from each other
// cannot deadlock.
void TListaMapasPlugIn::Adopta(TListaMapasPlugIn& otra) {
  if (&otra == this) return;
  std::vector<std::shared_ptr<TFormatMapaPlugIn>> nuevos;
  {
    std::lock_guard<std::mutex> l(otra.cerrojo);
    nuevos.swap(otra.plugins);
  }
  std::vector<std::shared_ptr<TFormatMapaPlugIn>> sobrantes;
  {
    std::lock_guard<std::mutex> l(cerrojo);
    for (auto& p : nuevos) {
      bool ya = false;
      // Names are compared without regard to case, and against those just added as well, so
      // duplicates inside otra are caught too.
      for (const auto& q : plugins)
        if (strcasecmp(q->nombre_corto.c_str(), p->nombre_corto.c_str()) == 0) ya = true;
      if (ya)
        sobrantes.push_back(p);
      else
        plugins.push_back(p);
    }
  }
  // A second copy of a library already in the list is unloaded outside the lock.
  for (auto& p : sobrantes) p->Cierra();
}

int TListaMapasPlugIn::Lee_PlugIns_Dir(const char* prefijo, const char* extension, DString& error,
                                       TMonitorProc* monitor) {
  return Lee_PlugIns_Dir_En(*this, nullptr, prefijo, extension, error, monitor);
}

// Registers in destino the matching libraries found neither there nor in omitir, which may be
// null. A library that fails adds a line to error and the walk goes on. The result counts the
// files listed, including those skipped or failed, not those loaded.
int TListaMapasPlugIn::Lee_PlugIns_Dir_En(TListaMapasPlugIn& destino, const TListaMapasPlugIn* omitir,
                                          const char* prefijo, const char* extension, DString& error,
                                          TMonitorProc* monitor) {
  const std::vector<std::string> lista = Linux_ListaPlugIns(prefijo, extension);
  for (const std::string& ruta : lista) {
    const DString corto = TStringNomFitx(ruta.c_str()).nom_fitx_ext();
    if (destino.BuscaPlugInNombre(corto.c_str()) >= 0) continue;
    if (omitir && omitir->BuscaPlugInNombre(corto.c_str()) >= 0) continue;
    if (monitor) {
      TMonitorProcCritSect bloqueo;  // the progress window reads the text on its own thread
      monitor->str_paso = corto;
    }
    DString e;
    if (destino.Registra_DLL(ruta.c_str(), e) < 0)
      error << "Error reading plugin: " << corto.c_str() << " " << e.c_str() << "\r\n";
  }
  return (int)lista.size();
}

// Loads a deferred rest even when the name is already in the list; Busca_Nombre_Cargado is the
// look-up that never triggers a load.
int TListaMapasPlugIn::BuscaPlugInNombre(const char* nombre) const {
  Asegura_Resto();
  return Busca_Nombre_Cargado(nombre);
}

int TListaMapasPlugIn::Busca_Nombre_Cargado(const char* nombre) const {
  std::lock_guard<std::mutex> l(cerrojo);
  for (size_t i = 0; i < plugins.size(); i++)
    if (strcasecmp(plugins[i]->nombre_corto.c_str(), nombre ? nombre : "") == 0) return (int)i;
  return -1;
}

int TListaMapasPlugIn::Numero() const {
  Asegura_Resto();
  std::lock_guard<std::mutex> l(cerrojo);
  return (int)plugins.size();
}

std::shared_ptr<TFormatMapaPlugIn> TListaMapasPlugIn::PlugIn(int i) const {
  {
    // An index the loaded ones hold is the same with the rest (it comes after them).
    std::lock_guard<std::mutex> l(cerrojo);
    // Returned as a shared pointer, so the object outlives a concurrent Cierra of the list,
    // although its library may by then be closed.
    if (i >= 0 && i < (int)plugins.size()) return plugins[i];
  }
  // Reached with the lock released, since the load needs it to add plug-ins. An index still out of
  // range afterwards gives null.
  Asegura_Resto();
  std::lock_guard<std::mutex> l(cerrojo);
  if (i < 0 || i >= (int)plugins.size()) return nullptr;
  return plugins[i];
}

bool TListaMapasPlugIn::Invoke(const char* plugin, const char* funcion, void* datos) {
  // An unknown name gives index -1, which PlugIn turns into null, so the answer is false.
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(BuscaPlugInNombre(plugin));
  if (!p || !p->Cargado()) return false;
  return p->Invoca(funcion, datos);
}

DString TListaMapasPlugIn::Descripcion() const {
  Asegura_Resto();
  DString d;
  std::lock_guard<std::mutex> l(cerrojo);
  for (const auto& p : plugins) d << p->nombre_corto.c_str() << ",\r\n";
  return d;
}

void TListaMapasPlugIn::Cierra() {
  {
    // Waits for a load running on another thread. Clearing pendiente then keeps later look-ups
    // from bringing the rest back into the emptied list.
    std::lock_guard<std::recursive_mutex> l(cerrojo_carga);
    pendiente.store(false, std::memory_order_release);
    registro_pedido = false;
  }
  std::vector<std::shared_ptr<TFormatMapaPlugIn>> fuera;
  {
    std::lock_guard<std::mutex> l(cerrojo);
    // The list is emptied under the lock but the libraries are closed after it is released, so
    // plug-in code in Close never runs with the lock held.
    fuera.swap(plugins);
    joystick.reset();
  }
  for (auto& p : fuera) p->Cierra();
}

void TListaMapasPlugIn::SetMainCallBack(TCallbackMainVarno callback, void* usuario) {
  // Numero brings in a deferred rest first, so those plug-ins receive the callback too. The calls
  // are made without holding the list's lock.
  for (int i = 0, n = Numero(); i < n; i++) {
    std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(i);
    if (!p || !p->f.Set_CallbackMainVarno) continue;
    TStringPlugInPriv err;  // its text is dropped
    Llama_PlugIn("VarnoPlugIn_Set_CallbackMainVarno", err.texto, [&] {
      p->f.Set_CallbackMainVarno(callback, usuario, &err);
      return true;
    });
  }
}

// Passes a plug-in's command to the callback registered in the global list, with 0 as its first
// argument; without a callback the answer is 0.
int32_t EvOnExecCommand(TDatosDibPlugIn*, int32_t comando, const char* parametro) {
  int (*c)(int, int, const char*) = ListaMapasPlugIn.callback_comando;
  return c ? c(0, comando, parametro) : 0;
}

// ---------------------------------------------------------------- as elements

bool TFormatMapaPlugIn::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 35;
  fichero = "";
  return true;
}

bool TListaMapasPlugIn::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 35;
  fichero = "";
  return true;
}

int TListaMapasPlugIn::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  Asegura_Resto();
  std::lock_guard<std::mutex> l(cerrojo);
  for (const auto& p : plugins) lista.Anyade(*p);
  // Counts whatever lista already held as well as the plug-ins just added.
  return lista.Numero();
}

// Compares addresses only, so no deferred library needs loading: one that is not loaded has no
// element to be asked about.
bool TListaMapasPlugIn::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  std::lock_guard<std::mutex> l(cerrojo);
  for (const auto& p : plugins)
    if (p.get() == &e) return true;
  return false;
}

// Returns the index of the first loaded plug-in that declares the extension for this type, or -1.
int TListaMapasPlugIn::Busca_PlugIn(int tipo, const TStringNomFitx& fichero) const {
  // The deferred rest comes after the loaded ones: a loaded plug-in that declares the file is
  // the answer the whole list would give.
  for (int vuelta = 0; vuelta < 2; vuelta++) {
    if (vuelta == 1) {
      // The recorded types decide whether the load is worth it: a file nobody declares ends here
      // with -1 and the rest stays deferred.
      if (!Resto_Declara(tipo, fichero, false)) break;
      Asegura_Resto();
    }
    // Taken anew in each round, so it is free when Asegura_Resto runs. The second round starts
    // again from index 0.
    std::lock_guard<std::mutex> l(cerrojo);
    for (size_t i = 0; i < plugins.size(); i++)
      if (plugins[i]->Cargado() && plugins[i]->Declara(tipo, fichero)) return (int)i;
  }
  return -1;
}
