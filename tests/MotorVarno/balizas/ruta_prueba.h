#pragma once
// A small path over the common base of routes and tracks: legs are straight great circles,
// or the polyline the waypoint that ends a leg carries.
#include <cmath>

#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace ruta_prueba {

inline TPuntoCoord P(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

// The point d metres north of p (on the 6371 km sphere).
inline TPuntoCoord Norte(const TPuntoCoord& p, double d) {
  return P(p.Lat() + d / (radio_tierra_distancias * M_PI / 180), p.Lon());
}
inline TPuntoCoord Este(const TPuntoCoord& p, double d) {
  return P(p.Lat(), p.Lon() + d / (radio_tierra_distancias * M_PI / 180 * std::cos(p.Lat() * M_PI / 180)));
}

class Ruta : public TTrackRutaBase {
 public:
  Ruta() : TTrackRutaBase(TIPO_OBJ_RUTA, nullptr) {}

  TBaliza& Anyade_Wpt(const TPuntoCoord& p) {
    TBaliza* w = new TBaliza();
    w->posicion = p;
    Anyade(*w);
    return *w;
  }
  // The leg that reaches waypoint i follows these points (its ends are the two waypoints).
  void Polilinea_Tramo(int i, const std::vector<TPuntoCoord>& medios) {
    TPolilineaCoords* l = new TPolilineaCoords(nullptr);
    l->Anyade_Punto((*this)[i - 1].posicion);
    for (const TPuntoCoord& p : medios) l->Anyade_Punto(p);
    l->Anyade_Punto((*this)[i].posicion);
    l->Calcula_Longitud_Tramos(0);
    (*this)[i].Set_Polilinea(l);
  }

  double Longitud_Tramo(int k) const {
    const TBaliza& b = (*this)[k + 1];
    if (b.polilinea) return b.polilinea->longitud;
    return Distancia((*this)[k].posicion, b.posicion, DIST_CIRCULO_MAXIMO);
  }

  TTempsUTC Hora__Salida() const override { return TTempsUTC(); }
  TTempsUTC Hora__Llegada() const override { return TTempsUTC(); }
  double Distancia_entre_wpt(int a, int b) const override {
    double d = 0;
    for (int k = a; k < b; k++) d += Longitud_Tramo(k);
    return d;
  }
  bool RutaPolilinea() const override { return Numero() > 1 && (*this)[1].polilinea; }
  bool HayPolilinea_Tras_wpt(int k) const override {
    return Existe(k + 1) && (*this)[k + 1].polilinea != nullptr;
  }
  bool Localiza_Punto_Polilinea(int k, const TPuntoCoord& p, TDatosBuscarPunto& b) override {
    if (!HayPolilinea_Tras_wpt(k)) return false;
    return (*this)[k + 1].polilinea->Localiza_Punto_Polilinea(p, b);
  }
  bool Incre_Extremos_2(TRectCoord&, int, int) override { return false; }
};

}  // namespace ruta_prueba
