// The command tables joined and sorted once; a lookup is a binary search.
#include "MotorVarno/visor/visor_despacho_comandas.h"

#include <algorithm>

#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis.h"

// Finds and runs the handler of a command number. Despacha_Comanda asks the shared table of
// Despacho_Comandas for a row, checks that the row answers this kind of request and calls its
// common or desktop handler. The constructor copies the rows that Tablas_Comandas gathers into one
// list, ordered so that Busca can halve it.
TDespachoComandas::TDespachoComandas(const std::vector<TTablaComandas>& areas) {
  for (const TTablaComandas& t : areas)
    for (size_t i = 0; i < t.numero; i++) filas.push_back({t.filas[i], t.area});
  // The sort must be stable: equal numbers stay in the order of the areas, and the loop below
  // keeps the first of each.
  std::stable_sort(filas.begin(), filas.end(),
                   [](const TFila& a, const TFila& b) { return a.registro.comanda < b.registro.comanda; });
  // A number twice is a fault of the tables (the test of the catalogue fails on it): the first
  // table listed keeps it.
  std::vector<TFila> unicas;
  for (const TFila& f : filas) {
    if (!unicas.empty() && unicas.back().registro.comanda == f.registro.comanda)
      repetidas.push_back(f);
    else
      unicas.push_back(f);
  }
  filas.swap(unicas);
}

const TDespachoComandas::TFila* TDespachoComandas::Busca(TComandasVarnoxis c) const {
  auto it = std::lower_bound(filas.begin(), filas.end(), c,
                             [](const TFila& f, TComandasVarnoxis n) { return f.registro.comanda < n; });
  // lower_bound stops at the first number not below c: with rows 10 and 20, a search for 15 lands
  // on 20, so equality is tested too.
  return it != filas.end() && it->registro.comanda == c ? &*it : nullptr;
}

std::vector<TTablaComandas> Tablas_Comandas() {
  return {Comandas_Generales(),     Comandas_Elemento(),     Comandas_Sin_Efecto(),   Comandas_3D(),
          Comandas_Analisis_Vuelo(), Comandas_Calibracion(),  Comandas_Catalogo(),     Comandas_DEM(),
          Comandas_Dibujo_Track(),  Comandas_Dispositivos(), Comandas_Edicion(),      Comandas_Fotos(),        Comandas_Imagen_Total(),
          Comandas_Importa_Texto(), Comandas_Imprimir(),     Comandas_Leyenda(),      Comandas_Libro_Vuelos(),
          Comandas_Mapas_Fichero(), Comandas_MovingMap(),    Comandas_OLC(),          Comandas_Opciones(),
          Comandas_Rutas(),         Comandas_Seleccion(),    Comandas_Subtracks(),    Comandas_Tracks_Cortes(),
          Comandas_Vectorial(),     Comandas_Vista()};
}

const TDespachoComandas& Despacho_Comandas() {
  static const TDespachoComandas despacho(Tablas_Comandas());
  return despacho;
}

bool Despacha_Comanda(TVisor_Varnoxis_Comun& v, TComandasVarnoxis c, TContextoComanda& x) {
  const TDespachoComandas::TFila* f = Despacho_Comandas().Busca(c);
  // A plain-only row (1) gives 1 & 2 = 0 for an element request, hence false.
  if (!f || !(f->registro.caminos & (x.de_elemento ? kCaminoElemento : kCaminoPlano))) return false;
  if (f->registro.comun) return f->registro.comun(v, c, x);
  // A row with neither handler leaves escritorio null and answers false.
  TVisor_Varnoxis* escritorio = f->registro.manejador ? dynamic_cast<TVisor_Varnoxis*>(&v) : nullptr;
  return escritorio && f->registro.manejador(*escritorio, c, x);
}

// An element request never falls back to the selection, even when its element is null.
TElementoGPS* Elemento_Seleccionado(TVisor_Varnoxis& v, const TContextoComanda& x) {
  if (x.de_elemento) return x.elemento;
  return v.datos ? v.datos->GetElemSelect() : nullptr;
}

TElementoGPS* Objeto_Seleccionado(TVisor_Varnoxis& v, const TContextoComanda& x) {
  return x.de_elemento ? x.elemento : v.GetObjetoSeleccionado();
}
