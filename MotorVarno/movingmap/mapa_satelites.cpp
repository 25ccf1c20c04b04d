#include "MotorVarno/movingmap/mapa_satelites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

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

int TMapaSatelites::Lee_Satelites(const DString& texto, bool fix_dado, bool datos_dados, float valor) {
  satelites.clear();
  hay_gsa = false;
  fix = fix_dado, datos = datos_dados, tres_d = false;
  const bool con_gsv = true;
  std::vector<int> usados;
  bool con_grupos_gsv = false;
  const std::string t = datos && texto.c_str() ? texto.c_str() : "";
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
        pdop = hdop = valor;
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

// ------------------------------------------------------------------------------ drawing

namespace {

const TColorIG kAzulSat(0xA00000u), kVerdeSat(0x00C800u), kFondoBarraSat(0xF39EC7u), kBlancoSat(0xFFFFFFu),
    kNegroSat(0u);

void Rellena_Blanco_Sat(IDC& dc, const TRectIG& r) {
  dc.SetPen(kBlancoSat, 1, 0);
  dc.SetBrush(kBlancoSat);
  dc.Rectangle(r);
}

std::string Numero_Sat(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

}  // namespace

void TMapaSatelites::Pinta(IDC& dc, const TRectIG& rect, bool) {
  const int w = rect.Width(), h = rect.Height();
  if (w <= 0 || h <= 0) return;
  const int x = rect.left, y = rect.top;
  TRectIG valores, barras, cielo;
  if (w > h) {
    valores = TRectIG(x, y, x + w / 2 - 20, y + 30);
    barras = TRectIG(x, y + 30, x + w / 2 - 20, y + h);
    cielo = TRectIG(x + w / 2 - 20, y, x + w, y + h);
  } else {
    valores = TRectIG(x, y + h / 2, x + w, y + h / 2 + 30);
    barras = TRectIG(x, y + h / 2 + 30, x + w, y + h);
    cielo = TRectIG(x, y, x + w, y + h / 2);
  }
  Pintar_Visor_Valores(dc, valores);
  Pinta_Barras_Intensidad(dc, barras);
  Pinta_Cielo_Satelites(dc, cielo);
}

void TMapaSatelites::Pinta_Cielo_Satelites(IDC& dc, TRectIG& r) {
  Rellena_Blanco_Sat(dc, r);
  r = TRectIG(r.left + 5, r.top + 5, r.right - 5, r.bottom - 5);
  if (r.Width() <= 0 || r.Height() <= 0) return;
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const int R = std::min(r.Width(), r.Height()) / 2, rr = R - 7;
  if (rr <= 0) return;
  if (!fondo_fallido && fondo.Width() <= 0) {
    TStringNomFitx carpeta, interna, f;
    carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols");
    interna.Set_Path_y_Fitx(carpeta.c_str(), "internal");
    f.Set_Path_y_Fitx(interna.c_str(), "satelites.bmp");
    DString error;
    if (!fondo.ReadFile_BMP(f.c_str(), error, nullptr) || fondo.Width() <= 0) fondo_fallido = true;
  }
  if (!fondo_fallido && fondo.Width() > 0)
    dc.StretchDIBits(TRectIG(cx - rr, cy - rr, cx + rr, cy + rr), TRectIG(0, 0, fondo.Width(), fondo.AbsHeight()), fondo);
  dc.SetPen(kNegroSat, 1, 1);
  dc.Circle(TPointIG(cx, cy), (float)rr / 2);
  dc.Circle(TPointIG(cx, cy), (float)rr);
  dc.Line(cx - rr, cy, cx + rr, cy);
  dc.Line(cx, cy - rr, cx, cy + rr);

  dc.SetBkMode(4);
  dc.SetTextColor(kNegroSat);
  dc.SetFont("Arial", 12, 0, 0, 0, 0, false, false, 0);
  const TSizeIG n = dc.GetTextExtent("N", 1);
  // Boxes of the text's own extent: an opaque background fills no more than the label.
  auto Texto = [&dc](int x, int y, const std::string& s) {
    const TSizeIG e = dc.GetTextExtent(s.c_str(), (int)s.size());
    TRectIG caja(x, y, x + e.cx + 1, y + e.cy + 1);
    dc.DrawTextA(s.c_str(), (int)s.size(), caja, 0);
  };
  Texto(cx - n.cx / 2, cy - R - n.cy + 7, "N");
  Texto(cx - n.cx / 2 + 2, cy + rr, "S");
  Texto(cx - R + 4 - n.cx, cy - n.cy / 2, "W");
  Texto(cx + R - 6, cy - n.cy / 2, "E");

  dc.SetFont("Arial", 11, 0, 0, 0, 0, false, false, 0);
  for (const TSat& s : satelites) {
    const double angulo = (90 - s.azimut) * kPi / 180;
    const double d = (90 - s.elevacion) * rr / 90;
    const int px = cx + (int)(d * std::cos(angulo)), py = cy - (int)(d * std::sin(angulo));
    const std::string t = Numero_Sat(s.numero);
    const TSizeIG e = dc.GetTextExtent(t.c_str(), (int)t.size());
    if (s.senyal > 0) {
      dc.SetBkMode(2);
      dc.SetBkColor(kAzulSat);
      dc.SetTextColor(kBlancoSat);
    } else {
      dc.SetBkMode(4);
      dc.SetTextColor(kNegroSat);
    }
    Texto(px - e.cx / 2 + 3, py - e.cy / 2 + 3, t);
  }
  dc.SetBkMode(4);
  dc.SetBkColor(kBlancoSat);
}

void TMapaSatelites::Pinta_Barras_Intensidad(IDC& dc, TRectIG& r) {
  Rellena_Blanco_Sat(dc, r);
  dc.SetFont("Arial", 11, 0, 0, 0, 0, false, false, 0);
  dc.SetBkMode(4);
  dc.SetTextColor(kNegroSat);
  const int columna = r.Width() / 6, fila = r.Height() / 2;
  for (int f = 0; f < 2; f++)
    for (int c = 0; c < 6; c++) {
      TRectIG hueco(r.left + c * columna, r.top + f * fila, r.left + (c + 1) * columna, r.top + f * fila + fila - 12);
      hueco = TRectIG(hueco.left + 2, hueco.top + 2, hueco.right - 2, hueco.bottom - 2);
      if (hueco.Width() <= 0 || hueco.Height() <= 0) continue;
      dc.SetPen(kBlancoSat, 1, 0);
      dc.SetBrush(kFondoBarraSat);
      dc.Rectangle(hueco);
      const size_t i = (size_t)(f * 6 + c);
      if (i >= satelites.size()) continue;
      const TSat& s = satelites[i];
      const std::string t = Numero_Sat(s.numero);
      const TSizeIG e = dc.GetTextExtent(t.c_str(), (int)t.size());
      TRectIG caja(hueco.left + 2, hueco.bottom, hueco.left + 3 + e.cx, hueco.bottom + 1 + e.cy);
      dc.DrawTextA(t.c_str(), (int)t.size(), caja, 0);
      // The signal is kept 0 .. 1.
      const int alto = (int)(hueco.Height() * std::max(0.0f, std::min(1.0f, s.senyal)));
      if (alto == 0) continue;
      dc.SetPen(kAzulSat, 1, 0);
      dc.SetBrush(s.usado ? kVerdeSat : kAzulSat);
      dc.Rectangle(hueco.left + 1, hueco.bottom - alto, hueco.right - 1, hueco.bottom);
    }
}

void TMapaSatelites::Pintar_Visor_Valores(IDC& dc, TRectIG& r) {
  Rellena_Blanco_Sat(dc, r);
  DString t;
  if (!datos) t = Texto_Idioma("MovingMap", 60, "No GPS data");
  else if (!fix) t = Texto_Idioma("MovingMap", 61, "No fix");
  else {
    t = Texto_Idioma("MovingMap", 62, "Fix");
    t << (tres_d ? " 3D" : " 2D");
  }
  t << "\r\nPDOP=" << pdop;
  dc.SetBkMode(4);
  dc.SetTextColor(kNegroSat);
  dc.SetFont("Arial", 11, 0, 0, 0, 0, false, false, 0);
  dc.DrawTextA(t.c_str(), -1, r, 16);  // word-wrapped
}
