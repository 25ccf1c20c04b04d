#include "MotorVarno/movingmap/mapa_satelites.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"

namespace {

const double kPi = 3.14159265358979323846;

std::vector<std::string> Palabras(const std::string& s) {
  std::vector<std::string> v(1);
  for (char c : s) {
    if (c == ',') v.emplace_back();
    else if (c == '*') break;  // the checksum
    else v.back() += c;
  }
  return v;
}

bool Numero_Satelites(const std::string& s, double& x) {
  if (s.empty()) return false;
  char* fin = nullptr;
  x = std::strtod(s.c_str(), &fin);
  return fin && *fin == 0 && std::isfinite(x);
}

}  // namespace

void TMapaSatelites::Anyade(const TSat& s, bool reemplaza) {
  for (TSat& t : satelites)
    if (t.numero == s.numero) {
      if (reemplaza) t = s;
      return;
    }
  if ((int)satelites.size() < kMaxSatelites) satelites.push_back(s);
}

int TMapaSatelites::Lee_Satelites(const DString& texto, bool vaciar, bool con_gsv, float minima) {
  if (vaciar) satelites.clear();
  hay_gsa = false;
  std::vector<int> usados;
  bool con_grupos_gsv = false;
  const std::string t = texto.c_str() ? texto.c_str() : "";
  int leidos = 0;
  size_t p = t.find('$');
  while (p != std::string::npos) {
    const size_t q = t.find('$', p + 1);
    std::string frase = t.substr(p + 1, q == std::string::npos ? std::string::npos : q - p - 1);
    while (!frase.empty() && (frase.back() == '\r' || frase.back() == '\n' || frase.back() == ' ')) frase.pop_back();
    const std::vector<std::string> w = Palabras(frase);
    p = q;
    double a = 0, b = 0, c = 0, d = 0;
    if (w[0] == "QRBSIRFGSV") {
      // Blocks of five from the third word on.
      for (size_t i = 3; i + 3 < w.size(); i += 5) {
        if (!Numero_Satelites(w[i], a) || !Numero_Satelites(w[i + 1], b) || !Numero_Satelites(w[i + 2], c) || !Numero_Satelites(w[i + 3], d)) continue;
        if (a <= 0) continue;  // an idle channel
        TSat s;
        s.numero = (int)a, s.elevacion = (float)b, s.azimut = (float)c, s.senyal = (float)d;
        s.usado = d >= 0.5;
        if (s.senyal < minima) continue;
        Anyade(s);
        leidos++;
      }
    } else if (con_gsv && w[0].size() == 5 && w[0].compare(2, 3, "GSV") == 0) {
      // "$xxGSV,total,number,in view" then groups of four: id, elevation, azimuth, SNR (dB).
      for (size_t i = 4; i < w.size(); i += 4) {
        if (!Numero_Satelites(w[i], a) || a <= 0) continue;
        TSat s;
        s.numero = (int)a;
        if (i + 1 < w.size() && Numero_Satelites(w[i + 1], b)) s.elevacion = (float)b;
        if (i + 2 < w.size() && Numero_Satelites(w[i + 2], c)) s.azimut = (float)c;
        if (i + 3 < w.size() && Numero_Satelites(w[i + 3], d)) s.senyal = (float)std::min(1.0, std::max(0.0, d / 50.0));
        s.usado = s.senyal > 0;
        if (s.senyal < minima) continue;
        Anyade(s, false);
        con_grupos_gsv = true;
        leidos++;
      }
    } else if (con_gsv && w[0].size() == 5 && w[0].compare(2, 3, "GSA") == 0 && w.size() >= 18) {
      // "$xxGSA,mode,fix type,12 satellite numbers,PDOP,HDOP,VDOP".
      hay_gsa = true;
      const int tipo = std::atoi(w[2].c_str());
      fix = tipo > 1;
      tres_d = tipo == 3;
      if (Numero_Satelites(w[15], a)) pdop = a;
      if (Numero_Satelites(w[16], a)) hdop = a;
      if (Numero_Satelites(w[17], a)) vdop = a;
      for (int i = 3; i <= 14; i++)
        if (!w[(size_t)i].empty()) usados.push_back(std::atoi(w[(size_t)i].c_str()));
    }
  }
  if (hay_gsa)
    for (TSat& sat : satelites) sat.usado = std::find(usados.begin(), usados.end(), sat.numero) != usados.end();
  if (con_grupos_gsv)
    std::stable_sort(satelites.begin(), satelites.end(), [](const TSat& x, const TSat& y) { return x.numero < y.numero; });
  return leidos;
}

void TMapaSatelites::Pinta(IDC& dc, const TRectIG& rect, bool barras) {
  const int w = rect.Width(), h = rect.Height();
  if (w <= 4 || h <= 4) return;
  const int lado = barras ? std::min(h, w / 2) : std::min(w, h);
  const TPointIG c(rect.left + (barras ? lado : w) / 2, rect.top + h / 2);
  const double r = lado / 2.0 - 4;
  const TColorIG negro(0u), gris(0x999999u), verde(0x00A000u), rojo(0x0000FFu);
  dc.SetPen(gris, 1, 0);
  dc.SetBrush(TColorIG(0xFFFFFFu));
  if (r > 2) {
    dc.Circle(c, (float)r);
    dc.Circle(c, (float)(r / 2));
    dc.Line(c.x - (int)r, c.y, c.x + (int)r, c.y);
    dc.Line(c.x, c.y - (int)r, c.x, c.y + (int)r);
  }
  for (const TSat& s : satelites) {
    // Elevation 90 in the middle, 0 on the horizon; azimuth clockwise from north (up).
    const double d = r * (90 - std::max(0.0f, std::min(90.0f, s.elevacion))) / 90;
    const double a = s.azimut * kPi / 180;
    const TPointIG p(c.x + (int)(d * std::sin(a)), c.y - (int)(d * std::cos(a)));
    const TColorIG color = s.usado ? verde : rojo;
    dc.SetPen(color, 1, 0);
    dc.SetBrush(color);
    dc.CircleSolid(p, 4);
  }
  if (!barras || satelites.empty()) return;
  const int x0 = rect.left + lado + 2, ancho = rect.right - x0;
  const int n = (int)satelites.size();
  const int paso = std::max(1, ancho / n);
  for (int i = 0; i < n; i++) {
    const TSat& s = satelites[(size_t)i];
    const int alto = (int)((h - 4) * std::max(0.0f, std::min(1.0f, s.senyal)));
    const TColorIG color = s.usado ? verde : rojo;
    dc.SetPen(negro, 1, 0);
    dc.SetBrush(color);
    const int x = x0 + i * paso;
    if (x + paso - 1 > rect.right) break;
    dc.Rectangle(x, rect.bottom - 2 - alto, x + paso - 1, rect.bottom - 2);
  }
}
