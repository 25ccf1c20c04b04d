/*
 * Copies polylines and maintains the set that holds them, keeping parent links and the selected
 * line and vertex in step as lines come and go.
 */
#include "MotorVarno/vectoriales/polilineas.h"

TPolilineaCoords& TPolilineaCoords::operator=(const TPolilineaCoords& o) {
  if (this == &o) return *this;
  nombre = o.nombre;
  puntos = o.puntos;
  return *this;
}

int TCjtoPolilineasCoords::ObtenHijos_Adv(VectorP<TElementoGPS>& lista,
                                          TObtenHijosParams* params) {
  if (params && params->tipo != -1 && params->tipo != TPolilineaCoords::TIPO) return 0;
  for (int i = 0; i < lineas.Numero(); i++)
    if (lineas.Existe(i)) lista.Anyade(lineas[i]);
  return lineas.Numero();
}

int TCjtoPolilineasCoords::Anyade_Linea(TPolilineaCoords& l) {
  l.Set_Padre(this);
  return lineas.Anyade(l);
}

bool TCjtoPolilineasCoords::Elimina_Linea(int i, bool borrar) {
  int s = i - lineas.Origen();
  if (s < 0 || s >= lineas.Numero()) return false;
  if (borrar)
    lineas.Elimina(i);
  else
    lineas.Eliminado_Objeto(s);
  if (linea_select == i) {
    linea_select = -1;
    vertice_select = -1;
  } else if (linea_select > i) {
    linea_select--;
  }
  return true;
}
