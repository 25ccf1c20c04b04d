#include "MotorVarno/graficas/graficas_barras.h"

#include <algorithm>
#include <limits>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/graficas/escala_grafica_campo.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"

void TGraficasBarras::Init(TEnumCampo campo, bool, int, int n) {
  Campo = campo;
  NumBarras = n;
  Valores.assign(n > 0 ? n : 0, 0.0);
  Pesos.assign(n > 0 ? n : 0, 0.0);
}

void TGraficasBarras::Calcula_Extremos_Barras(double& maximo, double& minimo) const {
  if (NumBarras <= 0 || Valores.empty()) return;
  maximo = *std::max_element(Valores.begin(), Valores.end());
  minimo = *std::min_element(Valores.begin(), Valores.end());
  if (minimo < -1e12) minimo = -1e12;
  if (maximo > 1e12) maximo = 1e12;
}

namespace {
void Texto_Centrado_Barras(IDC& dc, int x, int y, const DString& t) {
  const TSizeIG e = dc.GetTextExtent(t.c_str(), t.strlen());
  dc.TextOut(x - e.cx / 2, y, t.c_str());
}
}  // namespace

void TGraficasBarras::Pinta() {
  if (NumBarras <= 0) return;
  double maximo = 0, minimo = 0;
  Calcula_Extremos_Barras(maximo, minimo);
  if (maximo - minimo < 0.0001) return;
  IDC& dc = Contexto;
  const int W = dc.clientWidth, H = dc.clientHeight;
  const int x0 = 80, y0 = H - 50, x1 = W - 5;
  const int arriba = TextosValores.Numero() > 0 ? 30 : 20;
  dc.SetTextAlign(0);
  dc.SetBkMode(2);  // texts on white
  dc.SetBkColor(TColorIG(0xFFFFFF));
  dc.SetTextColor(TColorIG(0));
  TEscalaGraficaCampo escala;
  escala.rect = TRectIG(x0, arriba, x1, y0);
  escala.campo = Campo;
  escala.min_campo = minimo;
  escala.max_campo = maximo;
  escala.orientacion = 0;
  if (!escala.Calcula()) return;
  escala.Pinta(dc);
  dc.SetPen(TColorIG(0), 1, 0);
  dc.Line(x0, y0, x1, y0);
  const TEnumTipoMagnitudes m = Magnitud_Campo(Campo);
  const double s = (double)(x1 - x0) / NumBarras;
  const int cero = (int)escala.cvar(0);
  int fin_etiqueta = -1000000;
  for (int i = 0; i < NumBarras; i++) {
    const int centro = (int)(x0 + i * s + 0.5 * s);
    const int mitad = (int)(0.4 * s);
    const int tope = (int)escala.cvar(Unidades.Convierte_a_Usuario(Valores[i], m));
    dc.SetBrush(TColorIG(0x800000));  // dark blue (0xBBGGRR)
    dc.SetPen(TColorIG(0), 1, 0);
    dc.Rectangle(std::min(centro - mitad, centro + mitad), std::min(cero, tope), centro + mitad,
                 std::max(cero, tope));
    int marca = 6;
    if (i < Etiquetas.Numero() && Etiquetas.Existe(i)) {
      const DString& t = Etiquetas[i];
      const TSizeIG e = dc.GetTextExtent(t.c_str(), t.strlen());
      const int izquierda = centro - e.cx / 2;
      if (izquierda > fin_etiqueta + 10) {
        dc.TextOut(izquierda, y0 + 15, t.c_str());
        fin_etiqueta = izquierda + e.cx;
        marca = 10;
      }
    }
    dc.Line(centro, y0, centro, y0 + marca);
    if (i < TextosValores.Numero() && TextosValores.Existe(i)) {
      const DString& t = TextosValores[i];
      const TSizeIG e = dc.GetTextExtent(t.c_str(), t.strlen());
      if (e.cx <= 2 * mitad) dc.TextOut(centro - e.cx / 2, std::min(cero, tope) - 15, t.c_str());
    }
  }
  Texto_Centrado_Barras(dc, (x0 + x1) / 2, y0 + 30, Pie);
  Texto_Centrado_Barras(dc, (x0 + x1) / 2, 0, Titulo);
  dc.RestorePen();
}

void TLibro_de_Vuelos::Recalcula_Valor_Barra_Tramo(double actual, double& valor, TEnumCampo f, TVolGPS& vol,
                                                   double& peso) {
  auto campo = [&vol](TEnumCampo c) {
    TValCampo v;
    return vol.Retorna_Val_Campo_Global1(c, v, true, false) ? v.numero : 0.0;
  };
  switch (f) {
    case CAMPOLIBRO_vuelos: valor = actual + 1; break;
    case CAMPOLIBRO_altura_maxima: valor = std::max(actual, campo(119)); break;
    case CAMPOLIBRO_vario_max: valor = std::max(actual, campo(104)); break;
    case CAMPOLIBRO_vario_min: valor = std::min(actual, campo(105)); break;
    case CAMPOLIBRO_tiempo_total: case CAMPOLIBRO_tiempo_medio: valor = actual + campo(108); break;
    case CAMPOLIBRO_velocidad_maxima: valor = std::max(actual, campo(126)); break;
    case CAMPOLIBRO_distancia: valor = actual + campo(112); break;
    case CAMPOLIBRO_velocidad_media:
      valor = actual + campo(112);
      peso = campo(108);
      break;
    case CAMPOLIBRO_subida_acumulada: valor = actual + campo(124); break;
    default: break;
  }
}

void TLibro_de_Vuelos::Calcula_Graficas(TGraficasBarras& g, TDatosGraficasBarras& d, VectorP<TVolGPS>* tracks) {
  const double limite = TTemps(1995, 1, 1, 1, 1, 1).Segs1970();
  struct Item {
    double t;
    int indice;
  };
  std::vector<Item> items;
  if (tracks) {
    for (int i = 0; i < tracks->Numero(); i++)
      if (tracks->Existe(i)) items.push_back({(*tracks)[i].Hora__Salida_Local().Segs1970(), i});
  } else {
    for (int i = 0; i < Vuelos.Numero(); i++)
      if (Vuelos.Existe(i)) items.push_back({Vuelos[i].Salida.Segs1970(), i});
  }
  items.erase(std::remove_if(items.begin(), items.end(), [limite](const Item& x) { return !(x.t > limite); }),
              items.end());
  if (items.empty()) return;
  double a = items[0].t, b = items[0].t;
  for (const Item& x : items) {
    a = std::min(a, x.t);
    b = std::max(b, x.t);
  }
  TTemps inicio, fin;
  inicio.SetSegs1970(a);
  fin.SetSegs1970(b);
  if (d.Desde.anyo > 0 && a < d.Desde.Segs1970()) inicio = d.Desde;
  if (d.Hasta.anyo > 0 && b < d.Hasta.Segs1970()) fin = d.Hasta;
  const int I = d.Intervalo;
  inicio.SetInicioIntervalo(I);
  fin.IncreIntervalo(I);
  fin.SetInicioIntervalo(I);
  std::vector<TTemps> bordes;
  for (TTemps t = inicio; t.Segs1970() < fin.Segs1970() && bordes.size() < 100000; t.IncreIntervalo(I))
    bordes.push_back(t);
  const int n = (int)bordes.size();
  bordes.push_back(fin);
  g.Init(d.Campo, false, 0, n);
  // The lowest minimum altitude starts above any; a bar without flights shows 0.
  if (d.Campo == 1004) g.Valores.assign(n, std::numeric_limits<double>::infinity());
  g.Pie = "";
  Nombre_Campo(d.Campo, g.Titulo);
  const DString unidad = Unidades.Nombre_Unidad_Mag(Magnitud_Campo(d.Campo));
  if (unidad.strlen() > 0) g.Titulo << " [" << unidad << "]";
  g.Etiquetas.Vacia(true);
  for (int i = 0; i < n; i++) {
    DString* e = new DString;
    bordes[i].A_str_mm_aa(*e, '-');
    g.Etiquetas.Anyade(*e);
  }
  std::vector<double> limites(bordes.size());
  for (size_t i = 0; i < bordes.size(); i++) limites[i] = bordes[i].Segs1970();
  for (const Item& x : items) {
    // Each bar holds [its start, the next start): a departure on a boundary counts once.
    const auto it = std::upper_bound(limites.begin(), limites.end(), x.t);
    const int i = (int)(it - limites.begin()) - 1;
    if (i < 0 || i >= n) continue;
    double w = 1;
    if (tracks) Recalcula_Valor_Barra_Tramo(g.Valores[i], g.Valores[i], d.Campo, (*tracks)[x.indice], w);
    else Recalcula_Valor_Barra(g.Valores[i], g.Valores[i], d.Campo, x.indice, w);
    g.Pesos[i] += w;
  }
  if (d.Campo == 1004)
    for (int i = 0; i < n; i++)
      if (g.Pesos[i] == 0) g.Valores[i] = 0;
  if (d.Campo == 1006 || d.Campo == 1009)
    for (int i = 0; i < n; i++)
      if (g.Pesos[i] > 0.001) g.Valores[i] /= g.Pesos[i];
  g.TextosValores.Vacia(true);
  if (n < 50) {
    for (int i = 0; i < n; i++) {
      TValCampo v;
      v.numero = g.Valores[i];
      TParamsRetValCampo p;
      Prepara_String_Campo(d.Campo, v, p);
      g.TextosValores.Anyade(*new DString(v.texto));
    }
  }
}
