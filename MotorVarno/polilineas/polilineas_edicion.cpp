// Vertex editing of polylines and the selection of the edited set.
#include <algorithm>

#include "MotorVarno/polilineas/polilineas_coords.h"

// ---------------------------------------------------------------- one line

const void* TPolilineaCoords::Referencia(int v) const {
  return v >= 0 && v < (int)referencias.size() && v < puntos.Numero() ? referencias[v] : nullptr;
}

void TPolilineaCoords::Set_Referencia(int v, const void* r) {
  if (v < 0 || v >= puntos.Numero()) return;
  if ((int)referencias.size() < puntos.Numero()) referencias.resize(puntos.Numero(), nullptr);
  referencias[v] = r;
}

bool TPolilineaCoords::Mueve_Vertice(int v, const TPuntoCoord& p) {
  if (!puntos.Existe(v)) return false;
  puntos[v] = p;
  acumuladas.clear();
  return true;
}

int TPolilineaCoords::Inserta_Vertice(int pos, const TPuntoCoord& p, const void* ref) {
  int n = puntos.Numero();
  pos = std::max(0, std::min(pos < 0 ? n : pos, n));
  // A line that other code grew has fewer references than vertices: pad before inserting.
  referencias.resize(n, nullptr);
  puntos.Anyade(p, pos);
  referencias.insert(referencias.begin() + pos, ref);
  acumuladas.clear();
  return pos;
}

int TPolilineaCoords::Elimina_Vertices(int desde, int hasta) {
  int n = puntos.Numero();
  desde = std::max(desde, 0);
  hasta = std::min(hasta, n - 1);
  if (desde > hasta) return 0;
  for (int i = hasta; i >= desde; i--) puntos.Elimina(i);
  if ((int)referencias.size() > desde)
    referencias.erase(referencias.begin() + desde,
                      referencias.begin() + std::min((int)referencias.size(), hasta + 1));
  acumuladas.clear();
  return hasta - desde + 1;
}

void TPolilineaCoords::Vacia_Vertices() {
  puntos.Vacia();
  referencias.clear();
  acumuladas.clear();
  longitud = 0;
}

// ---------------------------------------------------------------- the set

int TCjtoPolilineasCoords::Ultimo_Vertice_Select() const {
  return vertice_select_fin >= vertice_select ? vertice_select_fin : vertice_select;
}

void TCjtoPolilineasCoords::Selecciona_Vertices(int linea, int desde, int hasta) {
  if (!lineas.Existe(linea) || !lineas[linea].puntos.Existe(desde)) {
    linea_select = lineas.Existe(linea) ? linea : -1;
    DeseleccionaPunto();
    return;
  }
  int n = lineas[linea].Numero_Vertices();
  if (hasta < 0) hasta = desde;
  hasta = std::min(hasta, n - 1);
  linea_select = linea;
  vertice_select = std::min(desde, hasta);
  vertice_select_fin = std::max(desde, hasta);
}

void TCjtoPolilineasCoords::Elimina(int i) {
  if (!lineas.Existe(i)) return;
  Elimina_Linea(i);
  if (linea_select == i) {
    linea_select = -1;
    DeseleccionaPunto();
  } else if (linea_select > i) {
    linea_select--;
  }
}

void TCjtoPolilineasCoords::Crea_Rects(TMonitorProc*) {
  extremos.Vacia();
  for (int i = 0; i < lineas.Numero(); i++)
    if (lineas.Existe(i)) {
      lineas[i].Calcula_Longitud();
      lineas[i].Incre_Extremos(extremos);
    }
}

bool TCjtoPolilineasCoords::Mueve_Vertice(int linea, int v, const TPuntoCoord& p) {
  if (!lineas.Existe(linea) || !lineas[linea].Mueve_Vertice(v, p)) return false;
  TeModifique();
  return true;
}

int TCjtoPolilineasCoords::Inserta_Vertice(int linea, int pos, const TPuntoCoord& p) {
  if (!lineas.Existe(linea)) return -1;
  int i = lineas[linea].Inserta_Vertice(pos, p, nullptr);
  // The selection stays on the vertices it marked.
  if (linea == linea_select && vertice_select >= i) {
    vertice_select++;
    if (vertice_select_fin >= 0) vertice_select_fin++;
  }
  TeModifique();
  return i;
}

bool TCjtoPolilineasCoords::Elimina_Vertices_Select() {
  if (vertice_select < 0) return false;
  return Elimina_Vertices(linea_select, vertice_select, Ultimo_Vertice_Select());
}

bool TCjtoPolilineasCoords::Elimina_Vertices(int linea, int desde, int hasta) {
  if (!lineas.Existe(linea)) return false;
  int n = lineas[linea].Elimina_Vertices(desde, hasta);
  if (n == 0) return false;
  if (linea == linea_select) DeseleccionaPunto();
  TeModifique();
  return true;
}
