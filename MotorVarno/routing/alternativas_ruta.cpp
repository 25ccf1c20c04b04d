#include "MotorVarno/routing/alternativas_ruta.h"

#include <cmath>
#include <cstdlib>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/routing/signpost_paint.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/alt_server.h"

void TAlternativaRuta::Calcula_PuntFin(IDCcoord& dc, TPointIG& inicio, TPointIG& fin) {
  const int n = geometria.Numero_Puntos();
  if (n < 2) return;
  dc.cvar(geometria.Punto(0), inicio);
  double metros = 0;
  TPointIG q = inicio;
  for (int i = 1; i < n; i++) {
    metros += Distancia(geometria.Punto(i - 1), geometria.Punto(i), DIST_CIRCULO_MAXIMO);
    dc.cvar(geometria.Punto(i), q);
    if (std::hypot((double)(q.x - inicio.x), (double)(q.y - inicio.y)) >= 100 && metros >= 100) break;
  }
  const double dx = q.x - inicio.x, dy = q.y - inicio.y, l = std::hypot(dx, dy);
  if (l < 0.1) {
    fin = q;
    return;
  }
  fin = TPointIG(inicio.x + (int)(40 * dx / l), inicio.y + (int)(40 * dy / l));
}

void TAlternativaRuta::Pinta(IDCcoord& dc, bool resaltada) {
  if (geometria.Numero_Puntos() < 2) return;
  TAttrLines& a = geometria.Act_AttrLines();
  a.ancho_pix = 1;
  a.ancho_metros = 0.1f;
  geometria.Pinta(dc, resaltada ? 2 : 0, -1, -1, nullptr, true);
  if (dc.modo3D) dc.Desactiva_Matrix4x4_OpenGL();
  TPointIG inicio, fin;
  Calcula_PuntFin(dc, inicio, fin);
  dc.SetBrush(TColoresIG::White);
  dc.SetPen(TColoresIG::White, 5, 0);
  dc.Flecha(inicio, fin, 15, 10, true, 0, -1, (float)(M_PI / 8));
  const TColorIG c = resaltada ? TColoresIG::LtRed : TColoresIG::Black;
  dc.SetPen(c, 3, 0);
  dc.SetBrush(c);
  dc.Flecha(inicio, fin, 15, 10, true, 0, -1, (float)(M_PI / 8));
  if (resaltada && signpost.strlen() > 0 && Modo_Desarrollador()) {
    TPointIG p(inicio.x + 50, inicio.y + 50);
    Pinta_Signpost(dc, p, signpost, nullptr, false, 16, 0, TColoresIG::Black);
  }
}

void TAlternativasRuta::Vacia() {
  alternativas.Vacia(true);
  senyalado = -1;
  num_salidas = 0;
  nodo = -1;
}

bool TAlternativasRuta::GetCoordsView(int, TPuntoCoord& p, float& rumbo, bool& parado, float& velocidad, int& modo,
                                      int, float&) {
  if (!posicion.Verifica_NoAberrante() || Numero() == 0) return false;
  p = posicion;
  rumbo = -10;
  parado = true;
  velocidad = -1;
  modo = 2;
  return true;
}

void TAlternativasRuta::ApoyaSuelo(TAltServer& alturas, int* n) {
  if (Numero() == 0) return;
  for (int i = 0; i < Numero(); i++) alternativas[i].geometria.ApoyaSuelo(alturas, n);
  int pendientes = 0;
  alturas.FillAltsCoord(posicion, pendientes);
}

bool TAlternativasRuta::Incre_Extremos(TRectCoord& r) {
  bool alguno = false;
  if (posicion.Rellenado()) r.Incrementa(posicion, 0, false), alguno = true;
  for (int i = 0; i < Numero(); i++) {
    TPolilineaCoords& g = alternativas[i].geometria;
    for (int k = 0; k < g.Numero_Puntos(); k++) r.Incrementa(g.Punto(k), 0, false), alguno = true;
    if (alternativas[i].punto_fin.Rellenado()) r.Incrementa(alternativas[i].punto_fin, 0, false), alguno = true;
  }
  return alguno;
}

void TAlternativasRuta::Convierte_Datum(int desde, int hasta) {
  if (posicion.Rellenado()) posicion.Convierte_Datum(desde, hasta);
  for (int i = 0; i < Numero(); i++) {
    TAlternativaRuta& a = alternativas[i];
    a.geometria.Cambia_Datums_Todo(desde, hasta);
    if (a.punto_fin.Rellenado()) a.punto_fin.Convierte_Datum(desde, hasta);
  }
}

void TAlternativasRuta::SetSenyaladoPrioritario() {
  if (Numero() == 0) {
    senyalado = -1;
    return;
  }
  senyalado = Numero() > 1 && alternativas[0].nodo_fin == nodo_entrada ? 1 : 0;
  for (int i = 0; i < Numero(); i++)
    if (alternativas[i].giro_a && alternativas[i].nodo_fin != nodo_entrada) senyalado = i;
}

void TAlternativasRuta::Pinta(IDCcoord& dc) {
  if (dc.modo3D && dc.altServer) ApoyaSuelo(*dc.altServer, nullptr);
  for (int i = 0; i < Numero(); i++)
    if (i != senyalado) alternativas[i].Pinta(dc, false);
  if (senyalado >= 0 && senyalado < Numero()) alternativas[senyalado].Pinta(dc, true);
  TPointIG c;
  if (!dc.cvar(posicion, c)) return;
  dc.SetPen(TColoresIG::White, 1, 0);
  dc.SetBrush(TColoresIG::Black);
  dc.CircleSolid(c, 7);
}

int TAlternativasRuta::Busca(IDCcoord& dc, const TPointIG& p, int tolerancia) {
  for (int i = 0; i < Numero(); i++) {
    if (alternativas[i].geometria.Numero_Puntos() < 2) continue;
    TPointIG a, b;
    alternativas[i].Calcula_PuntFin(dc, a, b);
    if (std::abs(b.x - p.x) + std::abs(b.y - p.y) < tolerancia) return i;
  }
  return -1;
}

void TAlternativasRuta::Pinta_MouseOver(IDCcoord& dc, const TPointIG& p) {
  const int i = Busca(dc, p);
  if ((i < 0 && senyalado < 0) || i == senyalado) return;
  senyalado = i;
  Pinta(dc);
}
