// The ini store over any file. Writing a key (new, and over one the file holds) and a
// flush leave every other key's answer as it was, and the written values read back from
// the memory text and from a fresh reading of the file.
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/config/Ini_Manager.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

namespace {

using Clave = std::pair<std::string, std::string>;

// Section and key names as they appear in the text; the store decides which are real.
std::vector<Clave> Candidatas(const std::string& t) {
  std::vector<Clave> out;
  std::string seccion;
  size_t i = 0;
  while (i < t.size() && out.size() < 64) {
    size_t fin = t.find_first_of("\r\n", i);
    if (fin == std::string::npos) fin = t.size();
    std::string l = t.substr(i, fin - i);
    i = fin + 1;
    if (!l.empty() && l[0] == '[') {
      size_t c = l.find(']');
      if (c != std::string::npos) seccion = l.substr(1, c - 1);
    } else {
      size_t e = l.find('=');
      if (e != std::string::npos) {
        std::string k = l.substr(0, e);
        while (!k.empty() && (k.back() == ' ' || k.back() == '\t')) k.pop_back();
        // A name is asked for as a C string: one holding a zero byte would be another name.
        if (k.find('\0') == std::string::npos && seccion.find('\0') == std::string::npos) out.push_back({seccion, k});
      }
    }
  }
  return out;
}

// A section and key a caller could write: names the file form holds as such.
bool Escribible(const Clave& c) {
  const std::string sec_malos("[]\r\n\0", 5), key_malos("[]=;\r\n\0", 7);
  return !c.first.empty() && !c.second.empty() && c.first.find_first_of(sec_malos) == std::string::npos &&
         c.second.find_first_of(key_malos) == std::string::npos && c.second[0] != ' ' && c.second[0] != '\t';
}

std::vector<std::string> Respuestas(TIniManager& ini, const std::vector<Clave>& claves) {
  std::vector<std::string> r;
  for (const Clave& c : claves) {
    DString v("\x01none");
    bool ok = ini.GetPrivateProfileString2(v, c.first.c_str(), c.second.c_str());
    r.push_back(ok ? std::string(v.c_str()) : std::string("\x01none"));
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& dir = varno_fuzz::Carpeta::Una();
  dir.Vacia();
  TStringNomFitx::Set_this_Path_Exe(dir.file("varnoxis").c_str());
  TStringNomFitx::Set_this_Path_de_AppData(dir.path().c_str());
  const std::string texto = varno_fuzz::Texto(data, size);
  const std::string nombre = dir.Escribe("gps.ini", texto);

  std::vector<Clave> claves = Candidatas(texto);
  claves.push_back({"Fuzz", "nueva"});
  Clave sobre{"Fuzz", "otra"};
  for (const Clave& c : claves)
    if (Escribible(c) && c != Clave{"Fuzz", "nueva"}) {
      sobre = c;
      break;
    }
  const std::string valor = "v=" + std::to_string(size) + " x";

  std::vector<std::string> antes, despues, releido;
  {
    TIniManager ini;
    ini.Abre(nombre.c_str(), nullptr);
    antes = Respuestas(ini, claves);
    ini.WritePrivateProfileString2("Fuzz", "nueva", valor.c_str());
    ini.WritePrivateProfileString2(sobre.first.c_str(), sobre.second.c_str(), valor.c_str());
    despues = Respuestas(ini, claves);
    FUZZ_CHECK(ini.Flush());
  }
  {
    TIniManager ini;
    ini.Abre(nombre.c_str(), nullptr);
    releido = Respuestas(ini, claves);
  }
  for (size_t i = 0; i < claves.size(); i++) {
    const bool escrita = claves[i] == Clave{"Fuzz", "nueva"} || claves[i] == sobre;
    if (escrita) {
      FUZZ_CHECK(despues[i] == valor);
    } else if (despues[i] != antes[i]) {
      varno_fuzz::Falla("[%s] %s changed by a write: '%s' -> '%s'", claves[i].first.c_str(), claves[i].second.c_str(),
                        antes[i].c_str(), despues[i].c_str());
    }
    if (releido[i] != despues[i])
      varno_fuzz::Falla("[%s] %s read back as '%s', not '%s'", claves[i].first.c_str(), claves[i].second.c_str(),
                        releido[i].c_str(), despues[i].c_str());
  }
  return 0;
}
