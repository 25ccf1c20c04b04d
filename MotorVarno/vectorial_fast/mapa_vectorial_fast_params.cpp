// Level parameters of a fast vector map: the text form and the default pyramid.
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/capas_polilineas.h"

namespace {

// Strips spaces and tabs at both ends; a text made only of them becomes empty.
std::string Recorta(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Decimal to integer, truncating toward zero.
int32_t Entero(const std::string& s) {
  // The limits are applied before the cast because casting a double outside the integer's range is
  // undefined. "12.9" gives 12; text that is no number, or an infinite value, gives 0.
  const double d = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(d)) return 0;
  if (d > 2147483647.0) return 2147483647;
  if (d < -2147483648.0) return -2147483647 - 1;
  return (int32_t)d;
}

// Appends the file to texto in blocks and stops reading once 16 MiB are held. An empty file still
// answers true; only a failed open answers false.
bool Lee_Fichero(const TStringNomFitx& nombre, std::string& texto) {
  FILE* fp = std::fopen(nombre.c_str(), "rb");
  if (!fp) return false;
  char b[4096];
  size_t n;
  while ((n = std::fread(b, 1, sizeof b, fp)) > 0 && texto.size() < (1u << 24)) texto.append(b, n);
  std::fclose(fp);
  return true;
}

}  // namespace

// The reference points into niveles, so it is valid only until the next level is added.
TParamsCreateVectLevel& TParamsCreateVect::Anyade(double minimo, double maximo, int across, int down, int bits) {
  TParamsCreateVectLevel l;
  l.escala_min = minimo;
  l.escala_max = maximo;
  l.celdas_x = across < 1 ? 1 : across;
  l.celdas_y = down < 1 ? 1 : down;
  l.bits = bits;
  niveles.push_back(l);
  return niveles.back();
}

// The old levels are dropped first, so a text without a usable level leaves the list empty and
// answers false.
bool TParamsCreateVect::Lee_Str(const DString& texto, const TStringNomFitx&) {
  niveles.clear();
  std::map<std::string, std::string> entradas;
  const std::string t = texto.c_str();
  size_t i = 0;
  // The last line needs no line feed: f becomes t.size(), i passes it and the loop ends.
  while (i <= t.size()) {
    size_t f = t.find('\n', i);
    if (f == std::string::npos) f = t.size();
    std::string linea = t.substr(i, f - i);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    i = f + 1;
    const size_t igual = linea.find('=');
    if (igual == std::string::npos) continue;
    const std::string nombre = Recorta(linea.substr(0, igual));
    if (nombre.empty()) continue;
    entradas.emplace(nombre, linea.substr(igual + 1));  // the first entry of a name counts
  }
  for (int n = 0;; n++) {
    auto e = entradas.find("Level" + std::to_string(n));
    if (e == entradas.end() || Recorta(e->second).empty()) break;
    std::vector<std::string> w;
    const std::string& v = e->second;
    size_t a = 0;
    while (true) {
      const size_t c = v.find(',', a);
      w.push_back(Recorta(v.substr(a, c == std::string::npos ? std::string::npos : c - a)));
      if (c == std::string::npos) break;
      a = c + 1;
    }
    // A level with fewer than six values is left out but does not end the list: after a short
    // Level1, Level2 is still read. The third value is never used.
    if (w.size() < 6) continue;
    TParamsCreateVectLevel l;
    l.escala_min = std::strtod(w[0].c_str(), nullptr);
    l.escala_max = std::strtod(w[1].c_str(), nullptr);
    l.celdas_x = Entero(w[3]);
    l.celdas_y = Entero(w[4]);
    l.bits = Entero(w[5]);
    niveles.push_back(l);
  }
  return !niveles.empty();
}

void TParamsCreateVect::CalculaParams(const TStringNomFitx& mapa, const TRectCoord& extremos, int puntos,
                                      double escala_fina, TCapasPolilineas& capas_niveles) {
  TStringNomFitx nombre_params(mapa);
  nombre_params.Cambia_Ext("mpvf_params");
  std::string texto;
  // A parameter file that gives any level decides the whole pyramid, and nothing below runs.
  if (Lee_Fichero(nombre_params, texto) && Lee_Str(DString(texto.c_str()), nombre_params)) return;

  const double W = extremos.Ancho(), H = extremos.Alto();
  // A flat or empty extent is one cell: the aspect and the cell widths would divide by zero.
  const bool plano = !(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H);
  const double A = plano ? 1 : H / W;
  int across = 1, down = 1;
  if (!plano) {
    // Aims at one cell per 3000 points, shaped like the extent. 120000 points on an extent twice
    // as wide as high give n = 40, A = 0.5 and R = 8.94, so 9 cells across and 5 down.
    const int n = (puntos > 0 ? puntos : 0) / 3000;
    const double R = std::sqrt(n / A);
    across = (int)(R + 1);
    down = (int)(A * R + 1);
  }
  double S = escala_fina >= 5 ? escala_fina : 0;
  // Cells are reckoned as 250 pixels wide. If that makes the finest level coarser than 100 metres
  // per pixel, 100 is used as its scale.
  if (S <= 0 && !plano && W / across / 250 > 100) S = 100;
  if (S > 0 && !plano) {
    const double wide_d = W / (250 * S);
    // Bounded before the cast, as a huge extent would not fit an int. With W = 300000 and S = 100,
    // wide is 12.
    const int wide = wide_d < 2147483647.0 ? (int)wide_d : 2147483647;
    if (wide > across) {
      across = wide;
      down = (int)(A * wide);
      if (down < 1) down = 1;  // a very flat extent still gets a row
    }
  }
  niveles.clear();
  auto escala_celda = [&](int celdas) { return plano ? 0.0 : W / celdas / 250; };
  if (capas_niveles.Numero() > 1) {
    auto maxima = [&](int i) { return capas_niveles.Existe(i) ? (double)capas_niveles[i].escala_maxima : 0.0; };
    Anyade(0, maxima(0), across, down, 12);
    for (int i = 1; i < capas_niveles.Numero(); i++) {
      const double m = maxima(i);
      // The last layer, or one with no largest scale, extends to 1000000. Maxima 50, 0, 200 give
      // the bands 0-50 and 50-1000000, after which nothing more is added.
      const double alto = (m < 1 || i == capas_niveles.Numero() - 1) ? 1000000 : m;
      const double previo = niveles.back().escala_max;
      if (previo < 1000000) Anyade(previo, alto, 1, 1, 12);
    }
    return;
  }
  double bajo = 0;
  bool primero = true;
  while (across > 0 && down > 0) {
    // Each level has a third of the cells of the one before, and its band starts where that one
    // ended. With W = H = 300000, S = 100 and 12 x 12 cells, the levels are 12 x 12 up to 100, 4 x
    // 4 up to 300 and 1 x 1 up to 1200.
    const double alto = (primero && S > 0) ? S : escala_celda(across);
    Anyade(bajo, alto, across, down, 12);
    primero = false;
    if (across >= 2 && down >= 2) {
      across = across / 3 > 0 ? across / 3 : 1;
      down = down / 3 > 0 ? down / 3 : 1;
    } else {
      break;
    }
    bajo = alto;
  }
  // The coarsest level is opened upwards, so that zooming out further still finds a level.
  niveles.back().escala_max = 1000000;
}
