/*
 * Hands the map code a table of function pointers, so that it reaches waypoint lists without
 * knowing their classes. Reading goes through ListaMapasPlugIn.Lee_Datos: the loader carries the
 * target as an untyped context, and each point comes back through a callback that casts the
 * context to its real type. Depth queries fill one temporary waypoint, while chart points go to
 * the caller's list. The list class wraps a TBalizas for code that holds just the
 * TListaPuntosCharts interface.
 */
#include "MotorVarno/balizas/balizas_mapas.h"

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/mapas/charts_balizas.h"
#include "MotorVarno/mapas/datos_plugin.h"
#include "MotorVarno/mapas/mapas_dll.h"

namespace {

// A waypoint file of the routing tests.
class TListaPuntos : public TListaPuntosCharts {
 public:
  bool Lee(const TStringNomFitx& fichero, DString& error) override { return lista.Lee(fichero, error, nullptr); }
  bool Guarda(const TStringNomFitx& fichero, DString& error) override {
    return lista.GravateComo(fichero, error, nullptr, nullptr);
  }
  int Numero() override { return lista.Numero(); }
  TPuntoCoord Posicion(int i) override { return lista[i].posicion; }
  DString Nombre(int i) override { return DString(lista[i].Nombre()); }
  void Pon_Nombre(int i, const char* n) override { lista[i].SetSubString(TBaliza::TXT_NOMBRE, n); }
  void Pon_Descripcion(int i, const char* d) override { lista[i].SetSubString(TBaliza::TXT_DESCRIPCION, d); }
  // The new waypoint is tied to the wrapped list and handed over to it, so nothing is deleted
  // here. Position and name are set first, so the list receives a complete point.
  void Anyade(const char* n, const TPuntoCoord& p) override {
    TBaliza* w = new TBaliza(&lista);
    w->posicion = p;
    w->SetSubString(TBaliza::TXT_NOMBRE, n);
    lista.Anyade(*w, -1, true);
  }

 private:
  TBalizas lista{nullptr};
};

TListaPuntosCharts* Crea_Lista() { return new TListaPuntos(); }

// The context must be the TBaliza that Lee_Profundidad stored; the cast cannot check it. If
// several points arrive, each is read into that same waypoint.
bool VarnoPCallbackGetDepth(const TDataLoaderPlugIn* loader, const TDataHeaderPlugIn*, const TDataPointPlugIn* punto) {
  TBaliza* w = static_cast<TBaliza*>(loader->contexto);
  return w && punto && w->Lee_PlugIn(*punto, 0);
}

// A marine-chart point alone in the list is refilled in place; anything else is a new point.
bool VarnoPCallbackNewDataPoint(const TDataLoaderPlugIn* loader, const TDataHeaderPlugIn*,
                                const TDataPointPlugIn* punto) {
  TBalizas* lista = static_cast<TBalizas*>(loader->contexto);
  if (!lista || !punto) return false;
  if (lista->Numero() == 1 && (*lista)[0].IsNavionicsPOI(true)) return (*lista)[0].Lee_PlugIn(*punto, 0);
  return lista->Anyade_Punto_PlugIn(*punto);
}

// Fails when the field name is not registered (a negative number) or the waypoint has no value for
// it. The output x is written only on success, so callers must test the result before using it.
bool Campo_Numero(TBaliza& w, const char* nombre, double& x) {
  const TEnumCampo c = BuscaCampoRegistrado(nombre);
  if (c < 0) return false;
  TValCampo v;
  TParamsRetValCampo p;
  if (!w.Retorna_Val_Campo_Global2(c, v, p)) return false;
  x = v.numero;
  return true;
}

bool Lee_Profundidad(const TStringNomFitx& fichero, const char* consulta, float& minimo, float& maximo) {
  // Belongs to no list and lives only for this query. It must outlive Lee_Datos, because the
  // loader holds its address.
  TBaliza w(nullptr);
  TDataLoaderPlugIn loader;
  loader.contexto = &w;
  loader.punto_callback = VarnoPCallbackGetDepth;
  DString texto(consulta), error;
  if (!ListaMapasPlugIn.Lee_Datos(fichero, texto, error, loader)) return false;
  double a, b;
  if (Campo_Numero(w, "EXT/navionics:POI/DRVAL1", a) && Campo_Numero(w, "EXT/navionics:POI/DRVAL2", b)) {
    minimo = (float)a;
    maximo = (float)b;
  }
  if (Campo_Numero(w, "EXT/navionics:POI/VALDCO", a)) minimo = maximo = (float)a;
  return true;
}

bool Lee_POIs(const TStringNomFitx& fichero, const char* consulta, TBalizas& lista) {
  TDataLoaderPlugIn loader;
  loader.contexto = &lista;
  loader.punto_callback = VarnoPCallbackNewDataPoint;
  DString texto(consulta), error;
  return ListaMapasPlugIn.Lee_Datos(fichero, texto, error, loader);
}

int Numero(TBalizas& lista) { return lista.Numero(); }
void Vacia(TBalizas& lista) { lista.Vacia(); }

}  // namespace

void Enlaza_Balizas_a_Mapas() {
  TEnlacesBalizasCharts e;
  e.crea_lista = Crea_Lista;
  e.lee_profundidad = Lee_Profundidad;
  e.lee_pois = Lee_POIs;
  e.numero = Numero;
  e.vacia = Vacia;
  Enlaza_Balizas_Charts(e);
}
