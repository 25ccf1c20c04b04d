#pragma once
// TVecRutas: the document's list of loaded routes (kind 28). It owns the routes and knows
// the two routes of the moving map: the navigation route (the one calculated on roads) and
// the itinerary route "ItineraryRoute.rte".
#include "MotorVarno/balizas/ruta.h"

class TVectorComandas;

// The routes' names of the moving map.
extern const char* const kNombreRutaNavegacion;  // "NavigationRoute.rte"
extern const char* const kNombreRutaItinerario;  // "ItineraryRoute.rte"

// Conversions and symbol names that live in the layers above: a dropped track made into a
// route (the track tools), and a navigation symbol's name for the current day or night view
// (the viewer; true when it changed the name). Bound at start-up; unbound, a track is refused
// and the symbols stay.
struct TEnlacesRutas {
  bool (*track_a_ruta)(TElementoGPS& track, TRuta& ruta) = nullptr;
  bool (*refresca_simbolo_navegacion)(DString& simbolo) = nullptr;
};
TEnlacesRutas& Enlaces_Rutas();

class TVecRutas : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_LISTA_RUTAS;

  TVecRutas(TElementoGPS* padre, bool);
  ~TVecRutas() override;
  TVecRutas(const TVecRutas&) = delete;
  TVecRutas& operator=(const TVecRutas&) = delete;

  // --- element operations
  bool IsFile() const override { return false; }
  void Vacia() override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return rutas.Numero() > 0; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos&) override {}
  bool Visible_Modificable() override { return true; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int Numero() const override { return rutas.Numero(); }
  TElementoGPS* ElemN(int n) override { return rutas.Existe(n) ? &rutas[n] : nullptr; }
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Saca_Hijo(TElementoGPS& hijo) override;
  int Tipo_Obj_Hijo() const override { return TIPO_OBJ_RUTA; }
  int PuedeCopiarCortarPegarBorrar() override { return 4; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  int MemoriaUsada() override;

  // --- list services
  // Inserts the route at pos (-1 the end) and the further routes of its file after it;
  // answers the position used. The caller sets the route's parent.
  int Anyade(TRuta& ruta, int pos = -1);
  // The first route with an on-road record: the navigation route; null when none.
  TRuta* BuscaRutaNav();
  // The first route named exactly as the itinerary route; null when none.
  TRuta* BuscaRutaItin();
  // The itinerary route, made and added when there is none.
  TRuta* GetRutaItinerary();
  // After the night view was switched: the navigation symbols of the on-road routes follow.
  void ActuVisNocturna();

  VectorP<TRuta> rutas{0, 10};
  DString nombre_navegacion{kNombreRutaNavegacion};
  DString nombre_itinerario{kNombreRutaItinerario};
  TElementoGPS* gestor = nullptr;  // owned: the folder node of route files, may be null
};
