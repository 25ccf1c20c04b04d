// Temporary files in a private folder.
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "pda/Linux/Linux_Privado.h"

TGestorArchivosTemporales GestorArchivosTemporales;

namespace {

// A file name safe to put in the folder: no folder part, no characters a shell or another
// tool could take for something else, never "." or ".." or a hidden name.
std::string Nombre_Seguro(const char* nombre) {
  std::string n = TStringNomFitx(nombre ? nombre : "").nom_fitx_ext().c_str();
  for (char& c : n)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
          c == '_'))
      c = '_';
  if (n.empty() || n[0] == '.') n = "tmp" + n;
  return n;
}

// Takes the name by creating it: 1 made, 0 taken already, -1 any other failure.
int Crea_Exclusivo(const std::string& ruta) {
  int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return 1;
  }
  return errno == EEXIST ? 0 : -1;
}

// "." or empty names no folder of the user's: the system's temporary folder holds ours.
std::string Base_Temporal() {
  std::string t = Config.directorios.Temporal.Get().c_str();
  if (!t.empty() && t != "." && t != "./") return t;
  const char* e = std::getenv("TMPDIR");
  return e && *e == '/' ? e : "/tmp";
}

bool Dentro(const std::string& carpeta, const char* nombre) {
  if (carpeta.empty() || !nombre) return false;
  std::string c = carpeta;
  if (c.back() != '/') c += '/';
  if (std::string(nombre).rfind(c, 0) == 0) return true;
  // The same folder reached through a link (/tmp often is one).
  char* real_c = ::realpath(carpeta.c_str(), nullptr);
  std::string carpeta_n = TStringNomFitx(nombre).npath().c_str();
  char* real_n = carpeta_n.empty() ? nullptr : ::realpath(carpeta_n.c_str(), nullptr);
  bool r = false;
  if (real_c && real_n) {
    std::string a = real_c, b = real_n;
    r = b == a || b.rfind(a + "/", 0) == 0;
  }
  std::free(real_c);
  std::free(real_n);
  return r;
}

int Borra_Entrada(const char* ruta, const struct stat*, int, struct FTW*) {
  ::remove(ruta);
  return 0;
}

}  // namespace

TGestorArchivosTemporales::~TGestorArchivosTemporales() { Borra_Todos(); }

std::string TGestorArchivosTemporales::Carpeta_Sin_Cerrojo() {
  if (carpeta.empty() || ::access(carpeta.c_str(), F_OK) != 0) {
    carpeta = Linux_CreaCarpetaPrivada(Base_Temporal().c_str(), "varnoxis-");
    if (carpeta.empty()) carpeta = Linux_CreaCarpetaPrivada("/tmp", "varnoxis-");
  }
  return carpeta;
}

std::string TGestorArchivosTemporales::Carpeta() {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  return Carpeta_Sin_Cerrojo();
}

TStringNomFitx TGestorArchivosTemporales::Nuevo_Numerado(const std::string& dir, const std::string& nombre) {
  if (num_temp == 0) num_temp = Config.directorios.num_temp.Get();
  // Bounded: a folder that refuses every name must not hang the caller.
  for (int intentos = 0; intentos < 100000; intentos++) {
    std::string ruta = dir + "/TEMP" + std::to_string(num_temp) + "." + nombre;
    num_temp++;
    int r = Crea_Exclusivo(ruta);
    if (r < 0) break;
    if (r == 0) continue;
    Config.directorios.num_temp = num_temp;
    ficheros.push_back(ruta);
    return TStringNomFitx(ruta.c_str());
  }
  Config.directorios.num_temp = num_temp;
  return TStringNomFitx();
}

TStringNomFitx TGestorArchivosTemporales::Nuevo(const char* nombre) {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  std::string dir = Carpeta_Sin_Cerrojo();
  if (dir.empty()) return TStringNomFitx();
  return Nuevo_Numerado(dir, Nombre_Seguro(nombre));
}

TStringNomFitx TGestorArchivosTemporales::Nuevo(const TStringNomFitx& fichero) {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  std::string dir = Carpeta_Sin_Cerrojo();
  if (dir.empty()) return TStringNomFitx();
  std::string nombre = Nombre_Seguro(fichero.c_str());
  std::string ruta = dir + "/" + nombre;
  int r = Crea_Exclusivo(ruta);
  if (r < 0) return TStringNomFitx();
  if (r == 0) return Nuevo_Numerado(dir, nombre);
  ficheros.push_back(ruta);
  return TStringNomFitx(ruta.c_str());
}

bool TGestorArchivosTemporales::Renombra(const TStringNomFitx& antiguo, const TStringNomFitx& nuevo) {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  auto it = std::find(ficheros.begin(), ficheros.end(), std::string(antiguo.c_str()));
  if (it == ficheros.end()) return false;
  if (!TFitxUtils::Move_File(antiguo.c_str(), nuevo.c_str())) return false;
  // A file moved to its final place is the user's now: the clean-up at exit must not take it.
  if (Dentro(carpeta, nuevo.c_str()))
    *it = nuevo.c_str();
  else
    ficheros.erase(it);
  return true;
}

void TGestorArchivosTemporales::Fin(const TStringNomFitx& fichero) {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  auto it = std::find(ficheros.begin(), ficheros.end(), std::string(fichero.c_str()));
  if (it == ficheros.end()) return;
  if (!TFitxUtils::Delete_File(it->c_str())) {
    if (num_temp == 0) num_temp = Config.directorios.num_temp.Get();
    num_temp++;
  }
  ficheros.erase(it);
}

bool TGestorArchivosTemporales::IsInTemporalFolder(const TStringNomFitx& fichero) {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  if (Dentro(carpeta, fichero.c_str())) return true;
  std::string t = Config.directorios.Temporal.Get().c_str();
  return !t.empty() && t != "." && t != "./" && Dentro(t, fichero.c_str());
}

std::vector<std::string> TGestorArchivosTemporales::Registrados() {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  return ficheros;
}

void TGestorArchivosTemporales::Borra_Todos() {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  for (auto it = ficheros.rbegin(); it != ficheros.rend(); ++it)
    if (!TFitxUtils::Delete_File(it->c_str())) num_temp++;
  ficheros.clear();
  // The folder is ours alone (mkdtemp): whatever else was left in it goes too. Links are
  // removed, never followed.
  if (!carpeta.empty()) ::nftw(carpeta.c_str(), Borra_Entrada, 16, FTW_DEPTH | FTW_PHYS);
  carpeta.clear();
}

void Enlaza_Temporales_Imagenes() {
  EnlacesImagen.nuevo_temporal = [](const char* nombre, TStringNomFitx& fichero) {
    fichero = GestorArchivosTemporales.Nuevo(nombre);
    return fichero.strlen() > 0;
  };
  EnlacesImagen.ajustes = &Config;
  TStringNomFitx::Enlaza_Carpeta_Temporal(
      [](const char* nombre) { return GestorArchivosTemporales.IsInTemporalFolder(TStringNomFitx(nombre)); });
}
