#include "MotorVarno/script/varno_script_html.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {
const char kAbre[] = "<@@@[";
const char kCierra[] = "]@@@>";
const size_t kMarca = 5;
const int kMaxParametros = 256;

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Decodifica(const std::string& s, std::string& r) {
  r.clear();
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '+') {
      r += ' ';
    } else if (s[i] != '%') {
      r += s[i];
    } else {
      const int a = i + 2 < s.size() ? Hex(s[i + 1]) : -1, b = a >= 0 ? Hex(s[i + 2]) : -1;
      if (b < 0 || a * 16 + b == 0) return false;
      r += (char)(a * 16 + b);
      i += 2;
    }
  }
  return true;
}

bool Es_Identificador(const std::string& s) {
  if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum((unsigned char)c) || c == '_')) return false;
  return true;
}

// A language text that takes the file name as its one argument.
DString Con_Fichero(int n, const char* defecto, const char* fichero) {
  DString t;
  t.Dsprintf_Verificado("s", defecto, Texto_Idioma("DirizAVE", n, defecto).c_str(), fichero ? fichero : "");
  return t;
}
}  // namespace

bool Lee_Parametros_URL(const char* consulta, TParametrosScript& parametros, DString& error) {
  parametros.clear();
  error = "";
  const std::string q = consulta ? consulta : "";
  size_t i = 0;
  while (i <= q.size()) {
    size_t fin = q.find_first_of("&;", i);
    if (fin == std::string::npos) fin = q.size();
    const std::string par = q.substr(i, fin - i);
    i = fin + 1;
    if (par.empty()) continue;
    const size_t igual = par.find('=');
    std::string nombre, valor;
    if (!Decodifica(par.substr(0, igual), nombre) ||
        (igual != std::string::npos && !Decodifica(par.substr(igual + 1), valor)) || !Es_Identificador(nombre)) {
      error = Texto_Idioma("DirizAVE", 381, "The page address carries a parameter that cannot be read");
      error << ": " << par.c_str();
      parametros.clear();
      return false;
    }
    bool visto = false;
    for (auto& p : parametros)
      if (p.first == nombre) {
        p.second = valor;
        visto = true;
      }
    if (visto) continue;
    if ((int)parametros.size() >= kMaxParametros) {
      error = Texto_Idioma("DirizAVE", 381, "The page address carries a parameter that cannot be read");
      parametros.clear();
      return false;
    }
    parametros.emplace_back(nombre, valor);
  }
  return true;
}

bool TVarnoScriptHtml::Ejecuta_QVS(const std::string& script, DString& error, std::string& salida_bloque) {
  salida_bloque.clear();
  salida.clear();
  if (!Ejecuta(script, error)) return false;
  salida_bloque.swap(salida);
  return true;
}

bool TVarnoScriptHtml::Parse(const TStringNomFitx& plantilla, const TParametrosScript& parametros_url,
                             const TStringNomFitx& pagina, DString& error) {
  error = "";
  std::string texto;
  {
    TFicheroQRB f;
    if (!f.Abre(plantilla, mfLectura | mfBinario)) {
      error = Con_Fichero(50, "The file %s cannot be opened", plantilla.c_str());
      return false;
    }
    const int64_t n = f.FileSize64();
    if (n < 0 || n > kMaxTexto || !f.LeeTokenBinCreciendo(texto, n)) {
      error = Con_Fichero(50, "The file %s cannot be opened", plantilla.c_str());
      return false;
    }
  }
  // A block's output is text: the scan goes on after it, so markers inside it (element
  // names, file or web content a script echoes) never run.
  parametros = parametros_url;
  std::string hecho;
  size_t j = 0;
  int bloques = 0;
  for (;;) {
    const size_t p = texto.find(kAbre, j);
    if (p == std::string::npos) break;
    const size_t c = texto.find(kCierra, p + kMarca);
    if (c == std::string::npos) break;  // an unclosed block stays as text
    if (++bloques > kMaxBloques) {
      error = Texto_Idioma("DirizAVE", 382, "The page template does not come to an end");
      error << ": " << plantilla.c_str();
      return false;
    }
    // Every block starts from the parameters as given, as string values.
    for (const auto& par : parametros) {
      auto v = std::make_unique<TVarVarno>();
      v->texto = par.second;
      Crea_Variable(par.first, v.release(), true);
    }
    std::string salida_bloque;
    if (!Ejecuta_QVS(texto.substr(p + kMarca, c - p - kMarca), error, salida_bloque)) return false;
    hecho.append(texto, j, p - j);
    hecho += salida_bloque;
    if ((int64_t)hecho.size() > kMaxTexto) {
      error = Texto_Idioma("DirizAVE", 382, "The page template does not come to an end");
      error << ": " << plantilla.c_str();
      return false;
    }
    j = c + kMarca;
  }
  hecho.append(texto, j, std::string::npos);
  texto.swap(hecho);
  TFicheroQRB g;
  if (!g.Abre(pagina, mfEscritura | mfBinario | mfTemporal | mfSinBOM)) {
    error = Con_Fichero(51, "The file %s cannot be written", pagina.c_str());
    return false;
  }
  const bool escrito = texto.empty() || g.PonTokenBin(texto.data(), (int)texto.size());
  if (!g.CierraEx(escrito) || !escrito) {
    error = Con_Fichero(51, "The file %s cannot be written", pagina.c_str());
    return false;
  }
  return true;
}
