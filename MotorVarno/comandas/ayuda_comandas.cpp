#include "MotorVarno/comandas/ayuda_comandas.h"

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"

namespace {

// The manual's folders, by language number; the first is the fallback.
const char* const kCarpetasManual[] = {"en", "es"};
constexpr int kIdiomasManual = sizeof kCarpetasManual / sizeof kCarpetasManual[0];

int Idioma_Manual() {
  const int n = Config.general.num_idioma.Get();
  return n >= 0 && n < kIdiomasManual ? n : 0;
}

std::string Carpeta_Manual() {
  std::string c = TStringNomFitx::Ret_Path_Exe().c_str();
  if (!c.empty() && c.back() != '/') c += '/';
  return c + "manual/";
}

bool Es_Fichero(const std::string& f) {
  struct stat st;
  return stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Recorta(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

struct TAyudas {
  std::mutex m;
  bool leidas = false;
  std::map<int, std::string> textos[kIdiomasManual];
};
TAyudas ayudas;

// Rows "number | English | Spanish"; "#" lines and blank lines are comments. A row that does
// not start with a number is skipped: the file is the program's own.
void Lee_Ayudas() {
  ayudas.leidas = true;
  std::ifstream f(Carpeta_Manual() + "menu_help.txt");
  std::string linea;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    size_t p = linea.find('|');
    if (p == std::string::npos) continue;
    const std::string num = Recorta(linea.substr(0, p));
    if (num.empty() || num.find_first_not_of("0123456789") != std::string::npos || num.size() > 6) continue;
    const int comanda = std::stoi(num);
    for (int i = 0; i < kIdiomasManual && p != std::string::npos; i++) {
      const size_t q = linea.find('|', p + 1);
      const std::string t = Recorta(linea.substr(p + 1, q == std::string::npos ? std::string::npos : q - p - 1));
      if (!t.empty()) ayudas.textos[i][comanda] = t;
      p = q;
    }
  }
}

}  // namespace

DString Pagina_Manual(const char* pagina) {
  const std::string base = Carpeta_Manual(), p = pagina ? pagina : "";
  std::string f = base + kCarpetasManual[Idioma_Manual()] + "/" + p;
  // The part after "#" names a place in the page, not the file.
  if (!Es_Fichero(f.substr(0, f.find('#')))) f = base + kCarpetasManual[0] + "/" + p;
  return DString(f.c_str());
}

bool Ayuda_Comanda(int comanda, DString& texto) {
  texto = "";
  std::lock_guard<std::mutex> l(ayudas.m);
  if (!ayudas.leidas) Lee_Ayudas();
  const int idioma = Idioma_Manual();
  auto it = ayudas.textos[idioma].find(comanda);
  if (it == ayudas.textos[idioma].end()) {
    it = ayudas.textos[0].find(comanda);
    if (it == ayudas.textos[0].end()) return false;
  }
  // Written in UTF-8: converted to the program's code page as the command texts are.
  texto = it->second.c_str();
  texto.SetCodepage(65001);
  texto.ChangeCodepage(DUString::default_codepage);
  texto.SetCodepage(DUString::default_codepage);
  return true;
}

void Olvida_Ayuda_Comandas() {
  std::lock_guard<std::mutex> l(ayudas.m);
  ayudas.leidas = false;
  for (auto& t : ayudas.textos) t.clear();
}
