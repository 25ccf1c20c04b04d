// The preparation of the simplified road network's layer and the per-entity hooks that the
// pipeline installs while it reads the settlement and border sources.
#include <vector>

#include <algorithm>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/mapImportNavteq.h"
#include "mapfactory/mapStats.h"

namespace {

// Polygons with islands and very long lines are cut into pieces of at most this many points.
const int kMaxPuntosLinea = 3000;

// A piece made from e by Separate_Por, with what Separate_Por leaves out.
TPolilineaCoords* Nueva_Pieza(TCjtoPolilineasCoords& c, const TPolilineaCoords& e) {
  TPolilineaCoords* p = new TPolilineaCoords(&c);
  p->nombre = e.nombre;
  p->id_entidad = e.id_entidad;
  p->tipo_aux = e.tipo_aux;
  p->byte1 = e.byte1, p->byte2 = e.byte2;
  return p;
}

void Fusiona(TMapaVectorial& mapa, TMonitorProc& proc, TMapStats& nodo, int capa, const DString& titulo) {
  nodo.Start();
  TFuncDivisibleParams p;
  p.capa = capa;
  mapa.cjto.Divide_y_Venceras(&TCjtoPolilineasCoords::Fusiona_Lineas_Seguidas, p, proc, titulo);
  nodo.Stop();
}

}  // namespace

int TMapImport::FuncProcesarSM(void* contexto, TCjtoPolilineasCoords&, TPolilineaCoords& e) {
  TDataFuncProcesarSM& d = *static_cast<TDataFuncProcesarSM*>(contexto);
  d.contador++;
  e.nombre.SetCodepage(d.codepage, d.outputCodepage);
  if (d.formatoFuentes != 1) return true;
  if (e.tipo_linea != TIPO_LINEA_PUNTO && e.tipo_linea != TIPO_LINEA_10) return false;
  e.tipo_linea = TIPO_LINEA_PUNTO;
  e.capa_id = MapMPLayers(e.capa_id);
  e.capa = nullptr;
  return IsLayerSM(e.capa_id);
}

int TMapImport::FuncAnyadir_Borders(void* contexto, TCjtoPolilineasCoords&, TPolilineaCoords& e) {
  const TDataFuncAnyadirBorders& d = *static_cast<const TDataFuncAnyadirBorders*>(contexto);
  if (d.formatoFuentes != 1) return true;
  e.capa_id = MapMPLayers(e.capa_id);
  e.capa = nullptr;
  return e.tipo_linea == TIPO_LINEA_7;
}

void TMapImport::Explota_Poligonos(TMapaVectorial& mapa, TMonitorProc& proc, const char* nombre) {
  TCjtoPolilineasCoords& c = mapa.cjto;
  {
    DString t("Explotando poligonos ");
    t << nombre;
    proc.str_paso = t;
  }
  const int n = c.Numero();
  proc.Start(n);
  for (int i = 0; i < n; i++) {
    proc.Incre();
    if (!c.lineas.Existe(i)) continue;
    TPolilineaCoords* actual = &c.lineas[i];
    actual->tipo_linea = TIPO_LINEA_LINEA;
    if (!actual->anillos.empty()) {
      const std::vector<int32_t> anillos = actual->anillos;
      actual->anillos.clear();
      for (size_t k = 0; k + 1 < anillos.size(); k++) {
        const int corte = anillos[k];
        if (corte <= 0 || corte >= actual->Numero_Puntos()) break;
        TPolilineaCoords* pieza = Nueva_Pieza(c, *actual);
        // The piece starts at the next ring's first point, which the ring then gives back
        // (whatever its size: a stray point would draw a segment that is not there).
        actual->Separate_Por(corte, *pieza, -1);
        actual->Elimina_Vertices(corte, corte);
        actual->Crea_Rects();
        c.Anyade(pieza);
        actual = pieza;
      }
      actual->Crea_Rects();
    }
  }
  // Halving until no line is longer than the limit; the new halves are looked at in turn.
  for (int i = 0; i < c.Numero(); i++) {
    while (c.lineas.Existe(i) && c.lineas[i].Numero_Puntos() > kMaxPuntosLinea) {
      TPolilineaCoords& l = c.lineas[i];
      TPolilineaCoords* mitad = Nueva_Pieza(c, l);
      l.Separate_Por(l.Numero_Puntos() / 2, *mitad, -1);
      mitad->tipo_linea = TIPO_LINEA_LINEA;
      l.Crea_Rects();
      mitad->Crea_Rects();
      c.Anyade(mitad);
    }
  }
  mapa.Crea_Rects(&proc);
}

void TMapImport::Prepara_Capas_SM(TMapaVectorial& mapa) {
  TCjtoPolilineasCoords& c = mapa.cjto;
  for (int i = 0; i < c.Numero(); i++) {
    if (!c.lineas.Existe(i)) continue;
    Cambia_Capa_SM(c.lineas[i]);
    c.lineas[i].capa = nullptr;
  }
}

void TMapImport::Simplifica_Red(TMapaVectorial& mapa, TMonitorProc& proc, TMapStats& stats) {
  TCjtoPolilineasCoords& c = mapa.cjto;
  TMapStats& fusion = stats.Get("NetWorkFusion", false);
  Fusiona(mapa, proc, fusion, -1, "Fusionando ");
  {
    TMapStats& n = stats.Get("RemovingRoundabouts", false);
    n.Start();
    TFuncDivisibleParams p;
    c.Divide_y_Venceras(&TCjtoPolilineasCoords::Elimina_Rotondas, p, proc, "Eliminando rotondas ");
    n.Stop();
  }
  if (formatoFuentes != 1) {
    TMapStats& n = stats.Get("RemovingLoops", false);
    n.Start();
    TFuncDivisibleParams p;
    p.tramo_corto = 100;
    c.Divide_y_Venceras(&TCjtoPolilineasCoords::Elimina_Tramos_Cortos, p, proc, "Eliminando bucles ");
    n.Stop();
  }
  Fusiona(mapa, proc, fusion, -1, "Fusionando ");
}

void TMapImport::Simplifica_Red_Capas(TMapaVectorial& mapa, TMonitorProc& proc, TMapStats& stats) {
  for (int clase = 0; clase <= 4; clase++) {
    DString t("Fusionando c="), nodo("NetWorkFusionLayer");
    t << clase;
    nodo << clase;
    Fusiona(mapa, proc, stats.Get(nodo.c_str(), false), clase, t);
  }
}

int TMapImport::FuncAnyadir_Steets_Nivel2(void* contexto, TCjtoPolilineasCoords&, TPolilineaCoords& e) {
  TDataFuncSteetsNivel2& d = *static_cast<TDataFuncSteetsNivel2*>(contexto);
  // The reader has bound the street to its own record.
  TDatosShapeDBF& r = e.datos_dbf;
  if (!r.tabla || r.indice < 0) return 0;
  TRedCreator_Navteq::Lee_Atributos_Street(e, r, d.campos, d.millas);
  // The LINK_ID is the street's id for the cleaning steps that follow.
  if (e.ruta) e.ruta->id = e.ruta->polyid;
  const int clase = e.capa_id;
  TRedCreator_Navteq::Ajusta_Velocidad_Routing(e, r, d.campos);
  if (!TRedCreator_Navteq::Calcula_Capa_Navteq(e, r, d.campos)) return 0;
  e.capa = nullptr;
  return std::find(d.capasRed1.begin(), d.capasRed1.end(), e.capa_id) != d.capasRed1.end() ||
         std::find(d.funcClassRed1.begin(), d.funcClassRed1.end(), clase) != d.funcClassRed1.end();
}

void TMapImport::Compila_Red_Simplificada(TMapaVectorial& v, TRedMapa& fast, TRedMapa& detailed, TMonitorProc& proc,
                                          int firstIndex, TMapStats& stats) {
  const bool ta = (flags & TeleAtlas) != 0;
  auto Textos = [&](const char* proceso, const char* paso) {
    {
      TMonitorProcCritSect cs;
      if (proceso) proc.str_proceso = proceso;
      if (paso) proc.str_paso = paso;
    }
    proc.Actu();
  };
  // The simplified network has no one-way roads.
  TCjtoPolilineasCoords& cjto = v.cjto;
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i)) cjto.lineas[i].sentido = 0;
  Textos("", "");
  v.Crea_Rects(&proc);
  Save_Mapa_Debug(v, "z2_prered", &proc);
  int total = 0;
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i)) {
      cjto.lineas[i].nivel_red = 1;
      total++;
    }
  // Streets fused into a ring would be one closed line, which no network takes: it goes in two
  // halves, meeting at both ends.
  for (int i = 0, n = cjto.lineas.Numero(); i < n; i++) {
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = cjto.lineas[i];
    const int np = l.Numero_Puntos();
    if (np < 4 || l.tipo_linea != TIPO_LINEA_LINEA || l.Punto(0).Lon() != l.Punto(np - 1).Lon() ||
        l.Punto(0).Lat() != l.Punto(np - 1).Lat())
      continue;
    TPolilineaCoords* mitad = Nueva_Pieza(cjto, l);
    l.Separate_Por(np / 2, *mitad, -1);
    l.Crea_Rects();
    mitad->Crea_Rects();
    cjto.Anyade(mitad);
  }
  if (!cjto.capas.Busca(1)) cjto.capas.Anyade_Capa(1, "Nivel1");
  if (TCapaPolilineas* n = cjto.capas.Busca(1)) {
    n->zoom_prox = 20;
    n->zoom_dist = 0;
  }
  // No road names the simplified network: the map has none.
  if (total == 0) return;
  TRedCreator c;
  c.base_id = firstIndex;
  c.rect_mapa = rectangulo;
  c.restringe_rect = hayRectangulo;
  c.tipo_red = 0;
  c.red_referencia = &detailed;
  fast.version = CalculaVersionRed();
  DString error;
  if (ta) Textos(nullptr, "Red 1");
  if (!c.Crea_InformacionRed(v, fast, &proc, error, 1, 0.5, true, nodosCeldaRed1, (flags & UseTMC) != 0)) {
    if (ta) throw error;
    DString t("Error Creator2.Crea_InformacionRed: ");
    t << error;
    throw t;
  }
  fast.tolerancia = 0.009;
  if (ta) {
    Textos("", "");
    if (flags & SaveMPVMaps) {
      // The developer's copy shows the fast network in the slot of the detailed one.
      if (!v.redes_m) v.redes_m.reset(new TRedesMapa());
      delete v.redes_m->redes[0];
      v.redes_m->redes[0] = &fast;
      Save_Mapa_Debug(v, "zx_red1", &proc);
      v.redes_m->redes[0] = nullptr;
    }
  }
  Borra_Velocidad_Routing(v);
  Simplifica_Red_Capas(v, proc, stats);
  if (!ta) Save_Mapa_Debug(v, "ZX", &proc);
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i)) cjto.lineas[i].Calcula_Longitud();
}
