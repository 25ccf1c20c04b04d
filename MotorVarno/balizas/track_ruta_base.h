#pragma once
// TTrackRutaBase: what routes and tracks share, so that drawing, the data fields, the viewer
// and the moving-map navigation treat both alike; and the advance of a position along the
// path on every new fix.
#include <cstdint>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/balizas_base.h"

class segmento2D;
class TColorVariableParams;
class TDatosBuscarPunto;
class TDatosPuntoTrack;
class TRutaOnRoad;

// A point of interest found ahead on the path, one per category.
struct TWptOverRoute {
  TBaliza* baliza = nullptr;  // not owned
  float distancia = 0;        // metres along the path from its start
  int estado = 0;             // 0 nothing found, 1 found
  int indice_punto = -1;      // nearest path point: -1 not computed, -2 not on the path
};

class TTrackRutaBase : public TBalizasBase {
 public:
  static const int NUM_WPTS_OVER_ROUTE = 6;

  TTrackRutaBase(TTipoObjetoGPS tipo, TElementoGPS* padre);
  ~TTrackRutaBase() override;

  virtual int NumeroPuntos() const { return 0; }
  virtual int Posicion_Tiempo(const TTempsUTC&, bool) const { return -1; }
  virtual bool PuntoExiste(int) const { return false; }
  virtual bool Retorna_Extremos_Campo(TEnumCampo, double&, double&, bool, int, int) { return false; }
  virtual bool Track_sin_Fecha() const { return true; }
  virtual TTempsUTC Hora__Salida() const = 0;
  virtual TTempsUTC Hora__Llegada() const = 0;
  virtual TTempsLocal Temps_Punt_Local(int) const { return TTempsLocal(); }
  virtual TTempsUTC Temps_Punt_UTC(int) const { return TTempsUTC(); }
  virtual TTempsUTC Temps_Punt_UTC_2(int, int b) const { return Temps_Punt_UTC(b); }
  virtual double Distancia_Total() const { return 0; }
  virtual double Distancia_Total_Hasta(int) const { return 0; }
  virtual double Distancia_Total_Hasta_2(int, int b) const { return Distancia_Total_Hasta(b); }
  virtual DString Comentario_Tramo_2(int, int) const { return DString(); }
  virtual bool Imagen_Tramo_2(int, int, int& imagen) {
    imagen = 0;
    return false;
  }
  virtual bool TieneDescripciones() const { return true; }
  virtual int Posicion_Distancia(double) const { return -1; }
  virtual bool BuscaTramoPunto(int, int&, int&) const { return false; }
  virtual bool Retorna_Val_Campo_Punto_2(TEnumCampo, int, int, TValCampo&, TParamsRetValCampo&) {
    return false;
  }
  virtual bool Vuelo_con_Alturas() { return true; }
  virtual void RecalculateTodo() {}
  virtual const char* GetIconName_2D() { return nullptr; }
  virtual void GetIconName_3D(TStringNomFitx&) {}
  virtual bool EsRutaOnRoad() { return false; }
  virtual TRutaOnRoad* GetRutaOnRoad() { return nullptr; }
  virtual bool EsRuta() { return false; }
  virtual bool EsDetallada() { return EsTrack() || EsRutaOnRoad(); }
  virtual bool EsTrack() { return false; }
  virtual bool CalculaTiempos_Ruta(int, double, TDifTemps&, TDifTemps&, float) const { return false; }
  virtual double Distancia_hasta_wpt(int i) const { return Distancia_entre_wpt(0, i); }
  virtual double Distancia_entre_wpt(int a, int b) const = 0;
  virtual double Distancia_desde_wpt(int i) const {
    return Distancia_entre_wpt(i, lista->Numero() - 1);
  }
  virtual bool CalculaPendientes_Ruta(int, double, double, double, double, float&, float&,
                                      float&) const {
    return false;
  }
  virtual bool RutaPolilinea() const { return true; }
  virtual bool HayPolilinea_Tras_wpt(int) const { return true; }
  virtual bool Localiza_Punto_Polilinea(int tramo, const TPuntoCoord& p, TDatosBuscarPunto& b) = 0;
  virtual bool Extrapola_Posicion(float, float, TPuntoCoord&, float&) { return false; }
  virtual bool Datos_Por_Tiempo(const TTempsUTC&, TDatosPuntoTrack&) { return false; }
  virtual bool Incre_Extremos_2(TRectCoord& r, int desde, int hasta) = 0;
  virtual bool GetPilotName(DString&) { return false; }
  virtual void Rew_Previus(TTempsUTC&) {}
  virtual void FF_Next(TTempsUTC&) {}

  void Vacia() override { TBalizasBase::Vacia(); }

  // The bisector of the path at waypoint i, in UTM metres.
  bool Calcula_Bisectriz_UTM(int i, segmento2D& salida) const;

  // Advances pos (fractional leg index) along the path to the fix donde. See the .cpp for
  // the two cases (legs with polylines, straight legs).
  bool Avanza_Posicion(float& pos, float& dist, const TPuntoCoord& donde, bool& en_polilinea,
                       TPuntoCoord& proyectado, unsigned short proyeccion, int snap_ultimo,
                       float& rumbo, int rango, float dist_max, int avance);

  TWptOverRoute* GetWptsOverRoute(bool crea);
  void Reset_WptOverRoute();

  // Whether this path's navigation came from a jump ahead (set by a non-zero advance); kept
  // per path so that two navigations cannot steer each other.
  bool FromDelta() const { return fromdelta; }

  TBalizasBase* lista;  // the list holding the path's waypoints: this object itself
  uint32_t color = 0;
  TColorVariableParams* color_variable = nullptr;  // the track subclass owns it
  TWptOverRoute* wpts_over_route = nullptr;        // owned, 6 entries
  bool provisional = false;  // a route still being computed while the vehicle moves

 protected:
  const TBaliza* Wpt(int i) const { return lista->Existe(i) ? &(*lista)[i] : nullptr; }

 private:
  bool fromdelta = false;
};
