// The settings object's folders: default data folders, the folder lists, path macros and the
// reset to defaults.
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"

namespace {

// An empty text gives false, and the length test comes first so that s[n - 1] is not read at index
// -1.
bool Acaba_Barra(const DString& s) {
  int n = s.strlen();
  return n > 0 && s[n - 1] == '/';
}

// A folder counts as unset when it is null, empty or begins with a dot. That covers the "."
// marker, but also a relative path such as "./maps", which is then replaced by the default.
bool Sin_Fijar(TstringConfig& s) {
  const char* t = s.c_str();
  return !t || !*t || *t == '.';
}

DString Primera(TConfigDirs& d, bool todo) {
  if (todo) return d.texto.Get();
  d.Init(false);
  return d.Numero() > 0 ? d[0] : DString("");
}

void Trim(TstringConfig& s) { s.Trim(); }

}  // namespace

// Creates a folder together with its missing parents. If "/a/b/c/" cannot be created directly, the
// trailing slash is dropped, the cut at index 4 gives "/a/b", that is created by the same steps,
// and then the full path is tried again.
bool Crea_Carpeta(const char* carpeta) {
  if (!carpeta || !*carpeta) return false;
  if (TFitxUtils::Verifica_Existencia_Carpeta(carpeta)) return true;
  if (TFitxUtils::Crea_Carpeta(carpeta)) return true;
  DString padre(carpeta);
  while (padre.strlen() > 1 && Acaba_Barra(padre)) padre.Elimina_Ultimo();
  int p = padre.strchr_inv('/');
  // Ends the recursion: "maps" has no parent in its text, and the parent of "/maps" is the root,
  // which needs no creating.
  if (p <= 0) return false;
  padre.Get_str()[p] = 0;
  if (!Crea_Carpeta(padre)) return false;
  return TFitxUtils::Crea_Carpeta(carpeta);
}

DString TConfig::GetDirMapas(bool todo) { return Primera(directorios.Maps2, todo); }
DString TConfig::GetDirVuelos(bool todo) { return Primera(directorios.Vuelos, todo); }
DString TConfig::GetDirWpts(bool todo) { return Primera(directorios.Balizas, todo); }
DString TConfig::GetDirRutas(bool todo) { return Primera(directorios.Rutas, todo); }
DString TConfig::GetDirPerfiles(bool todo) { return Primera(directorios.Perfiles, todo); }
DString TConfig::GetDirFotos(bool todo) { return Primera(directorios.Fotos, todo); }
// The argument is ignored. Without a folder for recorded tracks, the first tracks folder serves
// instead.
DString TConfig::GetDirMovingMap(bool) {
  DString t = directorios.Recorded_Tracks3.Get();
  return t.strlen() ? t : GetDirVuelos(false);
}

// Expands a macro only at the very start of the name, and one per call. The closing parenthesis is
// part of each macro, so "$(Varnoxis)" does not match "$(VarnoxisData)".
void TConfig::Sustituye_MacrosVarnoxis(DString& nombre) {
  static const char* const macros[] = {"$(Varnoxis)",      "$(VarnoxisData)",   "$(VarnoxisTracks)",
                                       "$(VarnoxisWpts)",  "$(VarnoxisRoutes)", "$(VarnoxisMaps)"};
  for (int i = 0; i < 6; i++) {
    const char* m = macros[i];
    if (std::strncmp(nombre.c_str(), m, std::strlen(m)) != 0) continue;
    DString carpeta;
    // The case numbers are positions in the table above, with the maps macro as default; reorder
    // both together.
    switch (i) {
      case 0: carpeta = TStringNomFitx::Ret_Path_Exe(); break;
      case 1: carpeta = TStringNomFitx::Ret_Path_AppData(); break;
      case 2: carpeta = GetDirVuelos(false); break;
      case 3: carpeta = GetDirWpts(false); break;
      case 4: carpeta = GetDirRutas(false); break;
      default: carpeta = GetDirMapas(false); break;
    }
    // The name brings its own slash: with "/d/maps/", "$(VarnoxisMaps)/a.map" becomes
    // "/d/maps/a.map". If no folder text remains, the macro is left in the name.
    if (Acaba_Barra(carpeta)) carpeta.Elimina(carpeta.strlen() - 1, 1);
    if (carpeta.strlen() > 0) nombre.Sustituye(m, carpeta);
    return;
  }
}

// Fills in a default only where the setting is unset, so a folder chosen by the user stays. Type 2
// goes under the documents folder, 0 and 3 under the application data folder, and other types take
// the name as the path.
void TConfig::Crea_Carpeta_si_Punto(TstringConfig& ajuste, const char* nombre, int tipo) {
  if (!Sin_Fijar(ajuste)) return;
  DString carpeta;
  if (tipo == 2) {
    // The documents folder is already the program's own ("Documents/Varnoxis").
    DString docs, etiqueta;
    TStringNomFitx::GetMyDocsPath(docs, etiqueta);
    carpeta << docs << "/" << nombre << "/";
  } else if (tipo == 0 || tipo == 3) {
    carpeta << TStringNomFitx::Ret_Path_AppData();
    if (!Acaba_Barra(carpeta)) carpeta << "/";
    carpeta << nombre << "/";
  } else {
    carpeta = nombre;
  }
  // Names may come with backslashes: "symbols\\sky" in the source ends up as "symbols/sky".
  carpeta.Sustituye('\\', '/');
  while (carpeta.strstr("//") > 0) carpeta.Sustituye("//", "/");
  // On failure the setting becomes empty, which still counts as unset, so the next call tries
  // again.
  if (Crea_Carpeta(carpeta))
    ajuste = carpeta;
  else
    ajuste = "";
}

// The result is false only after an exception; a folder that could not be created shows up as an
// empty setting instead.
bool TConfig::Crea_Carpetas() {
  try {
    Crea_Carpeta_si_Punto(directorios.Mapas, "maps", 2);
    Crea_Carpeta_si_Punto(directorios.Vuelos.texto, "tracks", 2);
    Crea_Carpeta_si_Punto(directorios.Balizas.texto, "waypoints", 2);
    Crea_Carpeta_si_Punto(directorios.Rutas.texto, "waypoints", 2);
    Crea_Carpeta_si_Punto(directorios.Fotos.texto, "waypoints", 2);
    Crea_Carpeta_si_Punto(directorios.Perfiles.texto, "waypoints", 2);
    Crea_Carpeta_si_Punto(directorios.Recorded_Tracks3, "tracks", 2);
    Crea_Carpeta_si_Punto(directorios.dir_downloads, "downloads", 2);
    Crea_Carpeta_si_Punto(directorios.IconosBalizas_Tot_2, "symbols", 0);
    Crea_Carpeta_si_Punto(directorios.Sky3D, "symbols\\sky", 0);
    Crea_Carpeta_si_Punto(directorios.Temporal, "temp", 3);
    // A stored temporary folder may have disappeared. Setting "." marks it as unset, so that the
    // second call puts the default in its place.
    if (!TFitxUtils::Verifica_Existencia_Carpeta(directorios.Temporal.c_str())) {
      directorios.Temporal = ".";
      Crea_Carpeta_si_Punto(directorios.Temporal, "temp", 3);
    }
    // The default cache lies under the application data folder even when Temporal points
    // elsewhere.
    Crea_Carpeta_si_Punto(directorios.CacheWebMaps, "temp/cache", 3);
    DString simbolos = TStringNomFitx::Ret_Path_Exe();
    if (simbolos.strlen() && !Acaba_Barra(simbolos)) simbolos << "/";
    simbolos << "symbols/";
    PathIconsPlay = simbolos + "IconsPlay";
    Path3D = simbolos + "3D";
    directorios.Maps2.Init(false);
    // Mapas was filled in above, so an empty list of map folders can start with it.
    if (directorios.Maps2.Numero() == 0) {
      directorios.Maps2.Anyade(directorios.Mapas.c_str());
      directorios.Maps2.Guarda();
    }
    if (directorios.dir_maps_inst1.d_str().strlen() > 0) {
      directorios.Maps2.Anyade(directorios.dir_maps_inst1.c_str());
      // Emptied once its folder has joined the list, so a later run does not add it again.
      directorios.dir_maps_inst1 = "";
      directorios.Maps2.Guarda();
    }
    if (directorios.dir_maps_inst2.d_str().strlen() > 0) {
      // A drive ("D:...") gives its root; a Linux folder is kept whole, not cut to two
      // characters.
      DString d = directorios.dir_maps_inst2.Get();
      // "D:/Data" becomes "D:" and then "D:/maps", while "/opt/data/" becomes "/opt/data/maps".
      if (d.strlen() >= 2 && d[1] == ':') d = d.Mid(0, 2);
      while (d.strlen() > 1 && d[d.strlen() - 1] == '/') d = d.Mid(0, d.strlen() - 1);
      d << "/maps";
      directorios.Maps2.Anyade(d);
      directorios.dir_maps_inst2 = "";
      directorios.Maps2.Guarda();
    }
    TstringConfig* recortar[] = {&directorios.POIs, &directorios.SpeedCams, &directorios.Dir_Mapas_Marcos, &directorios.Temporal,
                                 &directorios.CacheWebMaps, &directorios.Recorded_Tracks3, &directorios.Quelby};
    for (TstringConfig* s : recortar) Trim(*s);
    TConfigDirs* listas[] = {&directorios.Maps2, &directorios.Vuelos, &directorios.Balizas, &directorios.Rutas, &directorios.Perfiles, &directorios.Fotos};
    // The calls above wrote to the stored texts directly, so the lists are initialised again from
    // them.
    for (TConfigDirs* l : listas) l->Init(false);
  } catch (...) {
    return false;
  }
  return true;
}

// The reset must come first, because Crea_Carpetas acts on the values it leaves behind.
bool TConfig::SetByDefault(const char* alternativa) {
  TConfiguracion::SetByDefault(alternativa);
  return Crea_Carpetas();
}

void TConfig::Set_Path_Docs_Apple(const char* base, const char* /*extra*/) {
  DString b(base ? base : "");
  DString prog = TStringNomFitx::Ret_Path_Exe();
  while (Acaba_Barra(prog)) prog.Elimina(prog.strlen() - 1, 1);
  // Takes the folder above the program: "/Apps/Varno/" loses its slash, is cut at index 5 and
  // gives "/Apps".
  int p = prog.strchr_inv('/');
  DString arriba = p >= 0 ? prog.Mid(0, p) : DString("");
  directorios.Maps2.texto = b + "/Data;" + arriba + "/Maps";
  directorios.POIs = b + "/POI";
  directorios.SpeedCams = b + "/Radars";
  const char* sub[] = {"/Data", "/Maps", "/POI", "/Radars"};
  for (const char* s : sub) Crea_Carpeta(b + s);
  directorios.Maps2.Init(true);
}

// ---- calib: names passed in by scripts and pages

namespace {

// Given a null buffer, realpath allocates the result, which is freed here after copying. A path
// that does not resolve gives an empty text.
std::string Ruta_Real(const char* p) {
  char* r = realpath(p, nullptr);
  if (!r) return std::string();
  std::string s(r);
  std::free(r);
  return s;
}

// The real name of a file that may not exist yet: an existing name (a link too) is resolved
// whole, so a link pointing out of the folders is caught; a new one by its folder. Empty
// when it cannot be resolved.
std::string Real_Destino(const char* f) {
  struct stat st;
  // lstat does not follow links, so a link whose target is missing still counts as existing; it
  // then fails to resolve and gives an empty text instead of passing as a new file.
  if (lstat(f, &st) == 0) return Ruta_Real(f);
  std::string s(f);
  size_t barra = s.find_last_of('/');
  std::string carpeta = barra == std::string::npos ? "." : (barra == 0 ? "/" : s.substr(0, barra));
  std::string nombre = barra == std::string::npos ? s : s.substr(barra + 1);
  if (nombre.empty() || nombre == "." || nombre == "..") return std::string();
  std::string r = Ruta_Real(carpeta.c_str());
  if (r.empty()) return r;
  return (r == "/" ? r : r + "/") + nombre;
}

// Both paths must already be resolved. The check for a slash after the prefix keeps "/d/maps2/a"
// out of "/d/maps", since index 7 holds "2"; the folder itself counts as inside.
bool Dentro_De(const std::string& real, const std::string& raiz) {
  if (raiz.empty()) return false;
  if (raiz == "/") return true;
  return real.compare(0, raiz.size(), raiz) == 0 && (real.size() == raiz.size() || real[raiz.size()] == '/');
}

void Anyade_Raiz(std::vector<std::string>& raices, const DString& carpeta) {
  // Only absolute folders: an unset "." would open the working folder.
  if (carpeta.strlen() == 0 || carpeta[0] != '/') return;
  // Resolved like the file name, so that links compare alike; a folder that does not exist is left
  // out.
  std::string r = Ruta_Real(carpeta.c_str());
  if (!r.empty()) raices.push_back(r);
}

}  // namespace

// Writes to error only when it returns false. The folders are collected afresh on each call, so
// changed settings count at once.
bool Ruta_Bajo_Carpetas_Usuario(TConfig& c, const char* fichero, DString& error) {
  if (!fichero || !*fichero) {
    error = "Error, no file name given";
    return false;
  }
  std::vector<std::string> raices;
  DString docs, etiqueta;
  if (TStringNomFitx::GetMyDocsPath(docs, etiqueta)) Anyade_Raiz(raices, docs);
  Anyade_Raiz(raices, TStringNomFitx::Ret_Path_AppData());
  TstringConfig* sueltas[] = {&c.directorios.Mapas, &c.directorios.Recorded_Tracks3, &c.directorios.dir_downloads};
  for (TstringConfig* s : sueltas) Anyade_Raiz(raices, DString(s->c_str()));
  TConfigDirs* listas[] = {&c.directorios.Maps2, &c.directorios.Vuelos, &c.directorios.Balizas, &c.directorios.Rutas, &c.directorios.Perfiles, &c.directorios.Fotos};
  for (TConfigDirs* l : listas) {
    l->Init(false);
    for (int i = 0; i < l->Numero(); i++) Anyade_Raiz(raices, (*l)[i]);
  }
  // A name that cannot be resolved stays empty and is refused with the same message as one outside
  // the folders.
  const std::string real = Real_Destino(fichero);
  if (!real.empty())
    for (const std::string& r : raices)
      if (Dentro_De(real, r)) return true;
  error = "Error, the file ";
  error << fichero << " is not inside the user's data folders";
  return false;
}

// Applies the same check to the program's global settings object.
bool Ruta_Bajo_Carpetas_Usuario(const char* fichero, DString& error) {
  return Ruta_Bajo_Carpetas_Usuario(Config, fichero, error);
}
