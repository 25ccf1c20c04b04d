// The file searches through folder trees: names given by users and data files written on
// other systems differ from the disk in case, so every comparison ignores it.
#include <dirent.h>
#include <strings.h>
#include <cstring>
#include <sys/stat.h>

#include <deque>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/ficheros/carpetas_visitadas.h"

namespace {

// Bounds a search over a huge or looping tree.
const int kMaxCarpetas = 20000;

std::string ConBarra_Carpetas(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

bool EsCarpeta(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool TIteradorFitx::Busca_Archivo_Carpetas(const char* carpetas, const char* nombre, DString& found) {
  if (!carpetas || !nombre || !*nombre) return false;
  std::string buscado(nombre);
  for (char& c : buscado)
    if (c == '\\') c = '/';
  if (buscado.find('/') != std::string::npos) buscado = buscado.substr(buscado.rfind('/') + 1);
  if (buscado.empty()) return false;

  std::deque<std::string> cola;
  std::string lista(carpetas);
  size_t i = 0;
  while (i <= lista.size()) {
    size_t j = lista.find(';', i);
    if (j == std::string::npos) j = lista.size();
    if (j > i) cola.push_back(ConBarra_Carpetas(lista.substr(i, j - i)));
    i = j + 1;
  }
  TCarpetasVisitadas vistas;
  int entradas = 0;
  while (!cola.empty() && entradas < kMaxCarpetas) {
    std::string carpeta = cola.front();
    cola.pop_front();
    TIdCarpeta id;
    if (!Id_Carpeta(carpeta.c_str(), id) || !vistas.insert(id).second) continue;
    entradas++;
    DIR* d = opendir(carpeta.c_str());
    if (!d) continue;
    std::vector<std::string> hijas;
    std::string hallado;
    while (dirent* e = readdir(d)) {
      if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
      std::string p = carpeta + e->d_name;
      if (EsCarpeta(p))
        hijas.push_back(p + "/");
      else if (hallado.empty() && strcasecmp(e->d_name, buscado.c_str()) == 0)
        hallado = p;
    }
    closedir(d);
    if (!hallado.empty()) {
      found = hallado.c_str();
      return true;
    }
    for (auto& h : hijas) cola.push_back(h);
  }
  return false;
}

bool Busca_Carpeta_SinCaso(const char* base, const char* relativa, DString& found) {
  if (!base || !relativa) return false;
  std::string actual = ConBarra_Carpetas(base);
  std::string resto = ConBarra_Carpetas(relativa);
  size_t i = 0;
  while (i < resto.size()) {
    size_t j = resto.find('/', i);
    std::string parte = resto.substr(i, j - i);
    i = j + 1;
    if (parte.empty() || parte == ".") continue;
    DIR* d = opendir(actual.c_str());
    if (!d) return false;
    std::string hallada;
    while (dirent* e = readdir(d)) {
      if (strcasecmp(e->d_name, parte.c_str()) != 0) continue;
      std::string p = actual + e->d_name + "/";
      if (!EsCarpeta(p)) continue;
      // An exact match wins over one that differs only in case.
      if (hallada.empty() || parte == e->d_name) hallada = p;
    }
    closedir(d);
    if (hallada.empty()) return false;
    actual = hallada;
  }
  found = actual.c_str();
  return true;
}
