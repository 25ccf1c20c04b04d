#include "pda/Linux/Linux_Utilities.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string SinBarraFinal(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// An environment value that names an absolute path; relative values are ignored, as the
// XDG conventions ask.
std::string EnvAbsoluto(const char* nombre) {
  const char* v = std::getenv(nombre);
  if (v && v[0] == '/') return SinBarraFinal(v);
  return std::string();
}

bool EntradaPasswd(std::string* home, std::string* usuario) {
  struct passwd pw;
  struct passwd* res = nullptr;
  long n = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(n > 0 ? static_cast<size_t>(n) : 16384);
  while (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &res) == ERANGE && buf.size() < (1u << 20))
    buf.resize(buf.size() * 2);
  if (!res) return false;
  if (home && res->pw_dir) *home = res->pw_dir;
  if (usuario && res->pw_name) *usuario = res->pw_name;
  return true;
}

std::string Home() {
  std::string h = EnvAbsoluto("HOME");
  if (h.empty()) EntradaPasswd(&h, nullptr);
  return SinBarraFinal(h);
}

std::string Usuario() {
  std::string u;
  if (!EntradaPasswd(nullptr, &u) || u.empty()) {
    const char* v = std::getenv("USER");
    if (v) u = v;
  }
  // A user name never holds a "/"; refuse one that would walk out of the media folders.
  if (u.find('/') != std::string::npos || u == "." || u == "..") u.clear();
  return u;
}

std::string RutaExe() {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
    buf.resize(buf.size() * 2);
  }
}

std::vector<char*> Argumentos(std::vector<std::string>& args) {
  std::vector<char*> v;
  for (auto& a : args) v.push_back(a.data());
  v.push_back(nullptr);
  return v;
}

// The documents folder "user-dirs.dirs" names ($XDG_CONFIG_HOME, else <home>/.config), read as
// the desktop's own libraries read it rather than by starting xdg-user-dir at every start: the
// last XDG_DOCUMENTS_DIR line whose value is "$HOME/..." or "/...", a backslash taking the next
// character as it is. Empty when no line names one.
std::string DocumentosUserDirs(const std::string& home) {
  std::string config = EnvAbsoluto("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream f(config + "/user-dirs.dirs");
  std::string linea, carpeta;
  const std::string clave = "XDG_DOCUMENTS_DIR";
  while (f && std::getline(f, linea)) {
    size_t i = linea.find_first_not_of(" \t");
    if (i == std::string::npos || linea.compare(i, clave.size(), clave) != 0) continue;
    i = linea.find_first_not_of(" \t", i + clave.size());
    if (i == std::string::npos || linea[i] != '=') continue;
    i = linea.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || linea[i] != '"') continue;
    i++;
    std::string valor;
    if (linea.compare(i, 5, "$HOME") == 0 && (i + 5 == linea.size() || linea[i + 5] == '/' || linea[i + 5] == '"')) {
      valor = home;
      i += 5;
    } else if (i >= linea.size() || linea[i] != '/') {
      continue;
    }
    for (; i < linea.size() && linea[i] != '"'; i++) {
      if (linea[i] == '\\' && i + 1 < linea.size()) i++;
      valor += linea[i];
    }
    if (i < linea.size()) carpeta = valor;  // only a closed value counts
  }
  return carpeta;
}

std::string CarpetaDocumentos(const std::string& home) {
  const std::string d = SinBarraFinal(DocumentosUserDirs(home));
  // A value that is the home itself names no documents folder, as xdg-user-dir answers then.
  if (!d.empty() && d[0] == '/' && d != home) return d;
  return home + "/Documents";
}

std::string BaseXdg(const char* variable, const char* defecto) {
  std::string base = EnvAbsoluto(variable);
  if (!base.empty()) return base;
  std::string home = Home();
  if (home.empty()) return std::string();
  return home + defecto;
}

bool EsCarpeta(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void Mac_GetPathExe(std::string& path) { path = RutaExe(); }

void Mac_GetPathAppData(std::string& path) { path = BaseXdg("XDG_DATA_HOME", "/.local/share"); }

void Mac_GetPathCache(std::string& path) { path = BaseXdg("XDG_CACHE_HOME", "/.cache"); }

void Mac_GetPathDocs(std::string& path) {
  std::string home = Home();
  path = home.empty() ? std::string() : CarpetaDocumentos(home);
}

void Linux_GetPathHome(std::string& path) { path = Home(); }

void Linux_GetPathDatos(std::string& path) {
  const char* v = std::getenv("VARNOXIS_DATA_DIR");
  std::string datos;
  if (v && *v) {
    datos = v;
    if (datos[0] != '/') {
      // A relative folder would move with the working folder; fix it now.
      std::vector<char> cwd(4096);
      if (getcwd(cwd.data(), cwd.size())) datos = std::string(cwd.data()) + "/" + datos;
    }
  } else {
    std::string exe = RutaExe();
    size_t barra = exe.rfind('/');
    if (barra != std::string::npos) datos = exe.substr(0, barra) + "/data";
  }
  path = SinBarraFinal(datos);
}

void VerificaCreaCarpeta(const char* path) {
  if (!path || !*path) return;
  struct stat st;
  if (lstat(path, &st) == 0) return;
  mkdir(path, 0700);
}

bool Linux_CreaCarpetas(const char* path) {
  if (!path || !*path) return false;
  std::string p = path;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i < p.size() && p[i] != '/') continue;
    if (p[i - 1] == '/') continue;
    std::string parte = p.substr(0, i);
    if (mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return EsCarpeta(path);
}

void Linux_ListaVolumenes(const char* const* carpetas, std::vector<std::string>& list, std::string& text) {
  list.clear();
  text.clear();
  for (; carpetas && *carpetas; ++carpetas) {
    DIR* dir = opendir(*carpetas);
    if (!dir) continue;
    while (struct dirent* e = readdir(dir)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      list.push_back(e->d_name);
      if (!text.empty()) text += ",";
      text += e->d_name;
    }
    closedir(dir);
  }
}

void Mac_GetLogicalDriveStringsC(std::vector<std::string>& list, std::string& text) {
  std::string usuario = Usuario();
  if (usuario.empty()) {
    Linux_ListaVolumenes(nullptr, list, text);
    return;
  }
  std::string media = "/media/" + usuario;
  std::string run = "/run/media/" + usuario;
  const char* carpetas[] = {media.c_str(), run.c_str(), nullptr};
  Linux_ListaVolumenes(carpetas, list, text);
}

namespace {

// Runs a program by its argument list (no shell), stdin and stdout from and to /dev/null, and
// waits for it: its exit status, or -1 when it could not be started or did not end normally.
int Ejecuta_Y_Espera(std::vector<std::string> args) {
  std::vector<char*> argv = Argumentos(args);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  if (err != 0) return -1;
  int estado = 0;
  while (waitpid(pid, &estado, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// A file URI of an absolute path, so the text also stands as a quoted GVariant string.
std::string Uri_Fichero(const std::string& absoluto) { return "file://" + Linux_Codifica_Porcentaje(absoluto.c_str()); }

}  // namespace

void Mac_RevealInFinder(const char* path) {
  if (!path || !*path) return;
  std::string destino = path;
  if (!EsCarpeta(path)) {
    size_t barra = destino.rfind('/');
    if (barra == std::string::npos)
      destino = ".";
    else
      destino = barra == 0 ? "/" : destino.substr(0, barra);
  }
  // A name starting with "-" would read as an option.
  if (destino[0] == '-') destino = "./" + destino;

  // The file manager's own interface selects the item; only on a session bus that already
  // runs (gdbus would otherwise start one of its own).
  std::string uri;
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus && *bus) {
    std::string absoluto;
    if (char* r = realpath(path, nullptr)) {
      absoluto = r;
      std::free(r);
    } else if (path[0] == '/') {
      absoluto = path;
    } else if (char* cwd = getcwd(nullptr, 0)) {
      absoluto = std::string(cwd) + "/" + path;
      std::free(cwd);
    }
    if (!absoluto.empty()) uri = Uri_Fichero(absoluto);
  }
  // Some openers stay until the browser closes: they run and are reaped away from the caller.
  std::thread([uri, destino] {
    if (!uri.empty() &&
        Ejecuta_Y_Espera({"gdbus", "call", "--session", "--timeout", "10", "--dest", "org.freedesktop.FileManager1",
                          "--object-path", "/org/freedesktop/FileManager1", "--method",
                          "org.freedesktop.FileManager1.ShowItems", "['" + uri + "']", "''"}) == 0)
      return;
    Ejecuta_Y_Espera({"xdg-open", destino});
  }).detach();
}

void Mac_WebBrowser(const char*) {}

bool iPhone_IsIPad() { return false; }

bool Linux_DentroDeCarpeta(const char* path, const char* folder) {
  char* p = realpath(path, nullptr);
  char* f = realpath(folder, nullptr);
  bool dentro = false;
  if (p && f) {
    size_t n = std::strlen(f);
    dentro = std::strncmp(p, f, n) == 0 && (p[n] == 0 || p[n] == '/' || (n == 1 && f[0] == '/'));
  }
  std::free(p);
  std::free(f);
  return dentro;
}

std::string Linux_Codifica_Porcentaje(const char* texto) { return Linux_Codifica_Porcentaje(texto, "-._~/"); }

std::string Linux_Codifica_Porcentaje(const char* texto, const char* conserva, bool conserva_altos) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(texto); c && *c; c++) {
    if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') ||
        (conserva && std::strchr(conserva, *c)) || (conserva_altos && *c >= 0x80)) {
      r += (char)*c;
    } else {
      r += '%';
      r += kHex[*c >> 4];
      r += kHex[*c & 15];
    }
  }
  return r;
}
