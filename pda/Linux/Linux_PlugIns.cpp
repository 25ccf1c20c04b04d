#include "pda/Linux/Linux_PlugIns.h"

#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex cerrojo;
std::string ruta_exe_fijada;

std::string Real(const std::string& ruta) {
  char* r = realpath(ruta.c_str(), nullptr);
  if (!r) return std::string();
  std::string s(r);
  std::free(r);
  return s;
}

std::string Ruta_Exe() {
  {
    std::lock_guard<std::mutex> l(cerrojo);
    if (!ruta_exe_fijada.empty()) return ruta_exe_fijada;
  }
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  return std::string(buf.data(), (size_t)n);
}

// Anyone but the owner may change it: its code would be theirs.
bool Escribible_Por_Otros(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// The owner of the program file: root and that owner are the ones who install plug-ins.
bool Dueno_Programa(uid_t& uid) {
  struct stat st;
  const std::string exe = Ruta_Exe();
  if ((!exe.empty() && stat(exe.c_str(), &st) == 0) || stat("/proc/self/exe", &st) == 0) {
    uid = st.st_uid;
    return true;
  }
  return false;
}

bool Dueno_Aceptado(const struct stat& st, uid_t programa) { return st.st_uid == 0 || st.st_uid == programa; }

}  // namespace

std::string Linux_CarpetaPlugIns() {
  std::string exe = Ruta_Exe();
  size_t barra = exe.rfind('/');
  if (exe.empty() || exe[0] != '/' || barra == std::string::npos) return std::string();
  return Real(exe.substr(0, barra) + "/../plugins");
}

void Linux_FijaRutaExePlugIns(const char* exe) {
  std::lock_guard<std::mutex> l(cerrojo);
  ruta_exe_fijada = exe ? exe : "";
}

std::vector<std::string> Linux_ListaPlugIns(const char* prefijo, const char* sufijo) {
  std::vector<std::string> lista;
  const std::string carpeta = Linux_CarpetaPlugIns();
  if (carpeta.empty()) return lista;
  DIR* d = opendir(carpeta.c_str());
  if (!d) return lista;
  const size_t lp = std::strlen(prefijo), ls = std::strlen(sufijo);
  while (struct dirent* e = readdir(d)) {
    const size_t n = std::strlen(e->d_name);
    if (n < lp + ls || std::strncmp(e->d_name, prefijo, lp) != 0 ||
        strcasecmp(e->d_name + n - ls, sufijo) != 0)
      continue;
    const std::string ruta = carpeta + "/" + e->d_name;
    struct stat st;
    if (stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode)) lista.push_back(ruta);
  }
  closedir(d);
  std::sort(lista.begin(), lista.end());
  return lista;
}

void* Linux_AbrePlugIn(const char* ruta, std::string& error) {
  const std::string carpeta = Linux_CarpetaPlugIns();
  const std::string real = ruta ? Real(ruta) : std::string();
  if (ruta && real.empty()) {
    error = std::string("Error in dlopen ") + std::strerror(errno) + " " + ruta;
    return nullptr;
  }
  const size_t barra = real.rfind('/');
  struct stat st, sc;
  if (carpeta.empty() || real.empty() || barra == std::string::npos || real.substr(0, barra) != carpeta ||
      stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || stat(carpeta.c_str(), &sc) != 0) {
    error = std::string("Error: plug-ins load only from the program's plug-in folder: ") + (ruta ? ruta : "");
    return nullptr;
  }
  // Both checks come before dlopen: a library's constructors run as it is opened.
  if (Escribible_Por_Otros(st) || Escribible_Por_Otros(sc)) {
    error = std::string("Error: the plug-in or its folder may be written by others than its owner: ") + real;
    return nullptr;
  }
  uid_t dueno;
  if (!Dueno_Programa(dueno) || !Dueno_Aceptado(st, dueno) || !Dueno_Aceptado(sc, dueno)) {
    error = std::string("Error: the plug-in or its folder belongs to neither root nor the program's owner: ") + real;
    return nullptr;
  }
  // The resolved absolute path: the loader never searches its own path for it.
  void* h = dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* e = dlerror();
    error = std::string("Error in dlopen ") + (e ? e : "") + " " + ruta;
  }
  return h;
}

void* Linux_SimboloPlugIn(void* libreria, const char* nombre) {
  if (!libreria || !nombre) return nullptr;
  if (*nombre == '_') nombre++;
  return dlsym(libreria, nombre);
}

void Linux_CierraPlugIn(void* libreria) {
  if (libreria) dlclose(libreria);
}
