#include "ModulosComunes/ficheros/volumenes.h"

#include <dirent.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

const char kVariableRaizVolumenes[] = "VARNOXIS_VOLUMES_ROOT";

namespace {

std::string Sin_Barra_Final(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

const char* Raiz_Prueba() {
  const char* r = std::getenv(kVariableRaizVolumenes);
  return r && *r ? r : nullptr;
}

std::string Usuario() {
  if (const char* u = std::getenv("USER"))
    if (*u) return u;
  if (const passwd* p = getpwuid(getuid())) return p->pw_name ? p->pw_name : "";
  return "";
}

Vector<DString> Raices_Escritorio() {
  Vector<DString> raices(0, 2);
  const std::string u = Usuario();
  if (u.empty()) return raices;
  raices.Anyade(DString(("/media/" + u).c_str()));
  raices.Anyade(DString(("/run/media/" + u).c_str()));
  return raices;
}

// "\040" and the other octal escapes mountinfo writes for blanks and backslashes.
std::string Decodifica(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3' &&
        s[i + 2] >= '0' && s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
      r += (char)((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else {
      r += s[i];
    }
  }
  return r;
}

void Ordena(std::vector<std::string>& v, Vector<DString>& puntos) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  for (const std::string& p : v) puntos.Anyade(DString(p.c_str()));
}

}  // namespace

void Puntos_Montaje(const char* mountinfo, const Vector<DString>& raices, Vector<DString>& puntos) {
  std::istringstream in(mountinfo ? mountinfo : "");
  std::string linea;
  std::vector<std::string> v;
  while (std::getline(in, linea)) {
    std::istringstream campos(linea);
    std::string id, padre, dispositivo, raiz, punto;
    if (!(campos >> id >> padre >> dispositivo >> raiz >> punto)) continue;
    punto = Decodifica(punto);
    for (int i = 0; i < raices.Numero(); i++) {
      const std::string r = Sin_Barra_Final(raices[i].c_str());
      if (punto.size() > r.size() + 1 && punto.compare(0, r.size(), r) == 0 && punto[r.size()] == '/') {
        v.push_back(Sin_Barra_Final(punto));
        break;
      }
    }
  }
  Ordena(v, puntos);
}

void Lista_Volumenes(Vector<DString>& puntos) {
  puntos.Vacia();
  if (const char* raiz = Raiz_Prueba()) {
    std::vector<std::string> v;
    // Resolved, so that folders resolved through their links still fall on their volume.
    char resuelta[PATH_MAX];
    const std::string r = Sin_Barra_Final(realpath(raiz, resuelta) ? resuelta : raiz);
    if (DIR* d = opendir(r.c_str())) {
      while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const std::string p = r + "/" + e->d_name;
        struct stat st;
        if (stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) v.push_back(p);
      }
      closedir(d);
    }
    Ordena(v, puntos);
    return;
  }
  std::ifstream f("/proc/self/mountinfo");
  std::stringstream texto;
  texto << f.rdbuf();
  Puntos_Montaje(texto.str().c_str(), Raices_Escritorio(), puntos);
}

DString Volumen_De(const char* ruta) {
  const std::string s = ruta ? ruta : "";
  Vector<DString> puntos(0, 4);
  Lista_Volumenes(puntos);
  std::string mejor;
  for (int i = 0; i < puntos.Numero(); i++) {
    const std::string p = puntos[i].c_str();
    if (s.compare(0, p.size(), p) == 0 && (s.size() == p.size() || s[p.size()] == '/') && p.size() > mejor.size())
      mejor = p;
  }
  return DString(mejor.c_str());
}

DString Volumen_Por_Nombre(const char* nombre) {
  const std::string n = nombre ? nombre : "";
  Vector<DString> puntos(0, 4);
  Lista_Volumenes(puntos);
  for (int i = 0; i < puntos.Numero(); i++) {
    const char* p = puntos[i].c_str();
    const char* barra = std::strrchr(p, '/');
    if (n == (barra ? barra + 1 : p)) return puntos[i];
  }
  std::string raiz;
  if (const char* r = Raiz_Prueba())
    raiz = Sin_Barra_Final(r);
  else
    raiz = "/media/" + Usuario();
  return DString((raiz + "/" + n).c_str());
}
