/*
 * Appends layers and polylines to the drawing's two lists and returns the new entry for the caller
 * to fill in. Labels are built on points, and points on polylines of type 3. A returned reference
 * holds only until the next append to the same list, which may move the entries.
 */
#include "MotorVarno/polilineas/dibujo_vectorial.h"

TCapa9& TDibujoVectorial::Anyade_Capa(int32_t id, const char* nombre, int32_t color, double ancho) {
  capas.emplace_back();
  TCapa9& c = capas.back();
  c.id = id;
  c.nombre = nombre ? nombre : "";
  c.color = color;
  c.ancho = ancho;
  return c;
}

TPolilinea9& TDibujoVectorial::Anyade_Polilinea(int32_t tipo, int32_t capa) {
  polilineas.emplace_back();
  TPolilinea9& p = polilineas.back();
  p.tipo = tipo;
  p.capa = capa;
  // Taken after the append, so ids run from 1: the first polyline gets 1.
  p.id = (int32_t)polilineas.size();
  return p;
}

TPolilinea9& TDibujoVectorial::Anyade_Texto(const vector3D& p, const char* texto, int32_t capa) {
  TPolilinea9& t = Anyade_Punto(p, capa);
  t.nombre = texto ? texto : "";
  return t;
}

TPolilinea9& TDibujoVectorial::Anyade_Punto(const vector3D& p, int32_t capa) {
  TPolilinea9& t = Anyade_Polilinea(3, capa);
  t.puntos.push_back(p);
  return t;
}
