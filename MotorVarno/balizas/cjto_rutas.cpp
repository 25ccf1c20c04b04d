/*
 * Keeps the document's routes: it owns them together with an optional folder node, takes in
 * dropped waypoints, routes and tracks, and finds the navigation and itinerary routes among them.
 * Work that belongs to higher layers, converting a track or refreshing navigation symbols, goes
 * through the functions held by Enlaces_Rutas, and is skipped while they are unset. Anyade also
 * brings in the sibling routes that a loaded route carries with it.
 */
#include "MotorVarno/balizas/cjto_rutas.h"

#include <cstring>

#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/elementos/campos_comunes.h"

const char* const kNombreRutaNavegacion = "NavigationRoute.rte";
const char* const kNombreRutaItinerario = "ItineraryRoute.rte";

TEnlacesRutas& Enlaces_Rutas() {
  // Built on the first call and shared from then on, so it can be bound at start-up whatever the
  // order in which other globals are initialised.
  static TEnlacesRutas enlaces;
  return enlaces;
}

TVecRutas::TVecRutas(TElementoGPS* padre, bool) : TElementoGPS(TIPO_OBJ_LISTA_RUTAS, padre) {
  nombre = "Rutas";
  gestor = Crea_Gestor_Ficheros(this, TIPO_OBJ_RUTA);
}

TVecRutas::~TVecRutas() {
  delete gestor;
  gestor = nullptr;
  // The vector's own flag decides whether the routes are deleted with it or merely let go.
  rutas.Vacia(rutas.Borrar());
}

// Empties the routes but keeps the folder node, which lives as long as the list.
void TVecRutas::Vacia() { rutas.Vacia(rutas.Borrar()); }

bool TVecRutas::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  if (campo != CAMPOELEM_memoria) return false;
  v = TValCampo(MemoriaUsada(), "");
  Prepara_String_Campo(campo, v, p);
  return true;
}

int TVecRutas::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  // Routes answer a request for routes, for waypoint files or for everything (-1). The result is
  // the size of lista, so entries it already held are counted too.
  if (params && params->tipo != -1 && params->tipo != TIPO_OBJ_RUTA && params->tipo != TIPO_OBJ_BALIZAS)
    return 0;
  for (int i = 0; i < rutas.Numero(); i++)
    if (rutas.Existe(i)) lista.Anyade(rutas[i]);
  return lista.Numero();
}

bool TVecRutas::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 30;
  fichero = "";
  return false;
}

bool TVecRutas::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < rutas.Numero(); i++)
    if (rutas.Existe(i) && rutas[i].Busca_Elemento_GPS(e)) return true;
  return gestor && gestor->Busca_Elemento_GPS(e);
}

// A waypoint is accepted only with zero or one route, the same limit as in Inserta_Hijo, since
// with more it would be unclear which route should get it.
bool TVecRutas::Aceptas_Drag(TElementoGPS& e, bool flag) {
  switch (e.Tipo()) {
    case TIPO_OBJ_BALIZA: return rutas.Numero() < 2;
    case TIPO_OBJ_TRACK: return flag;
    default: return false;
  }
}

bool TVecRutas::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (pos.rechazable) return false;
  switch (hijo.Tipo()) {
    case TIPO_OBJ_BALIZA: {
      if (rutas.Numero() >= 2) return false;
      // A waypoint dropped on an empty list starts a new route, so rutas[0] exists below.
      if (rutas.Numero() == 0) {
        TRuta* r = new TRuta(this);
        r->TeModifique();
        rutas.Anyade(*r);
      }
      return rutas[0].Inserta_Hijo(hijo, pos, error);
    }
    case TIPO_OBJ_RUTA: {
      TRuta& r = static_cast<TRuta&>(hijo);
      rutas.Anyade(r);
      r.Set_Padre(this);
      return true;
    }
    case TIPO_OBJ_TRACK: {
      // Converting needs the track tools above this layer; without them the track stays out.
      if (!Enlaces_Rutas().track_a_ruta) return false;
      TRuta* r = new TRuta(this);
      r->TeModifique();
      rutas.Anyade(*r);
      Enlaces_Rutas().track_a_ruta(hijo, *r);
      return true;
    }
    default:
      return false;
  }
}

bool TVecRutas::Saca_Hijo(TElementoGPS& hijo) {
  // The type is checked first because the cast below does no check. The route is taken out alive,
  // and the caller becomes responsible for it.
  if (hijo.Tipo() != TIPO_OBJ_RUTA) return false;
  return rutas.EliminaP_sinDelete(static_cast<TRuta*>(&hijo));
}

bool TVecRutas::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  if (flags & 0x08) return false;
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Rutas_CerrarTodas);
  return true;
}

int TVecRutas::MemoriaUsada() {
  int total = 0;
  for (int i = 0; i < rutas.Numero(); i++)
    if (rutas.Existe(i)) total += rutas[i].MemoriaUsada();
  return total;
}

// Returns the place of ruta itself, not of its siblings. A file with three routes arrives as one
// route carrying two others, and the list grows by three.
int TVecRutas::Anyade(TRuta& ruta, int pos) {
  int usada = rutas.Anyade(ruta, pos);
  // The other routes of the same file follow it; the list of them goes, the routes stay.
  if (VectorP<TRuta>* otras = ruta.otras_rutas) {
    // The route lets go of the list first, so it keeps no pointer to it once it is deleted below.
    ruta.otras_rutas = nullptr;
    for (int i = 0; i < otras->Numero(); i++) {
      if (!otras->Existe(i)) continue;
      TRuta& o = (*otras)[i];
      o.Set_Padre(this);
      rutas.Anyade(o);
    }
    // Emptied without deleting, otherwise the routes just added could go together with their old
    // container.
    otras->Vacia(false);
    delete otras;
  }
  return usada;
}

TRuta* TVecRutas::BuscaRutaNav() {
  for (int i = 0; i < rutas.Numero(); i++)
    if (rutas.Existe(i) && rutas[i].GetRutaOnRoad()) return &rutas[i];
  return nullptr;
}

// Matches the exact name, case included; the first route of that name wins.
TRuta* TVecRutas::BuscaRutaItin() {
  for (int i = 0; i < rutas.Numero(); i++)
    if (rutas.Existe(i) && std::strcmp(rutas[i].nombre.c_str(), nombre_itinerario.c_str()) == 0)
      return &rutas[i];
  return nullptr;
}

// Never returns null: a missing itinerary route is created under the very name BuscaRutaItin looks
// for, so the next call finds it.
TRuta* TVecRutas::GetRutaItinerary() {
  if (TRuta* r = BuscaRutaItin()) return r;
  TRuta* r = new TRuta(this);
  r->nombre = nombre_itinerario.c_str();
  Anyade(*r);
  return r;
}

void TVecRutas::ActuVisNocturna() {
  auto refresca = Enlaces_Rutas().refresca_simbolo_navegacion;
  if (!refresca) return;
  for (int i = 0; i < rutas.Numero(); i++) {
    if (!rutas.Existe(i) || !rutas[i].GetRutaOnRoad()) continue;
    TRuta& r = rutas[i];
    for (int k = 0; k < r.Numero(); k++) {
      if (!r.Existe(k)) continue;
      TBaliza& w = r[k];
      // Both texts are copied because the refresh function changes its argument in place.
      DString simbolo(w.GetSubString(TBaliza::TXT_SIMBOLO));
      DString overlay(w.GetSubString(TBaliza::TXT_SIMBOLO_OVERLAY));
      // The main symbol decides: if it does not change, the overlay is left alone and the waypoint
      // keeps its icon.
      if (!refresca(simbolo)) continue;
      refresca(overlay);
      w.SetSubString(TBaliza::TXT_SIMBOLO, simbolo.c_str());
      w.SetSubString(TBaliza::TXT_SIMBOLO_OVERLAY, overlay.c_str());
      // Comes after both texts are stored, so that the icon is not reset while the old symbol is
      // still in place.
      w.Reset_Icono();
    }
  }
}
