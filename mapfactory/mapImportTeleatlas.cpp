/*
 * Builds the two road networks of a TeleAtlas import. The detailed one is left to a
 * TRedCreator_Teleatlas, set up with the importer's folders, rectangle, layers and flags. For the
 * simplified one, the network map is read entity by entity through a hook that pairs each shape
 * with its table row and copies the roads chosen by layer or class into the destination map, which
 * is then simplified and compiled. The hook's state travels in a TDataFuncAnyadirNW that lives
 * only as long as that reading.
 */
#include "mapfactory/mapImportTeleatlas.h"

#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_creator_base.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "mapfactory/mapStats.h"
#include "mapfactory/red_creator_teleatlas.h"

namespace {

std::vector<int> Lista_TA(const TListaCapas& l) {
  std::vector<int> v;
  for (int i = 0; i < l.Numero(); i++) v.push_back(l[i]);
  return v;
}

}  // namespace

TRedCreatorBase* TMapImportTeleatlas::GetNetworkCreator() { return new TRedCreator_Teleatlas(); }

void TMapImportTeleatlas::CreateDetailedNetwork(TRedCreatorBase& creator, TRedMapa& detailed, TTablaTMCs&,
                                                TStringNomFitx&, TMonitorProc& proc, DString& err) {
  // Another kind of creator gives null here and stops the run, since the settings below are made
  // through this type.
  TRedCreator_Teleatlas* c = dynamic_cast<TRedCreator_Teleatlas*>(&creator);
  if (!c) throw DString("No road network compiler");
  for (const char* t : {"jc", "mn", "ln", "sg", "cf", "oa06", "sm"})
    Crea_Archivo_IMP(GetNomFitx(carpetaTemp.c_str(), t, "imp"), GetNomFitx(carpetaTemp.c_str(), t, "shp"), true);
  c->rect_mapa = rectangulo;
  c->restringe_rect = hayRectangulo;
  // The creator holds addresses of this importer's members, so they must stay in place while it
  // works.
  c->carpetas_fuente = &carpetas;
  c->teclado = keyboard;
  c->conduccion_izquierda = (flags & LeftDriving) != 0;
  // The road elements are read through the style's layers, as the simplified network is.
  c->capas = &capas;
  c->capas_no_usar = Lista_TA(capasNoUsarLista);
  c->capas_red1 = Lista_TA(capasRed1);
  c->clases_red1 = Lista_TA(funcClassRed1);
  TMapaVectorial vacio(nullptr);
  DString info;
  if (!c->Crea_InformacionRed(vacio, detailed, &proc, nullptr, err, -1, 0.5, info, 1, (flags & BorraBarrios) != 0,
                              nodosCeldaRed0, (flags & UseTMC) != 0))
    throw err.strlen() ? err : DString("Error");
}

int TMapImportTeleatlas::FuncAnyadir_NW(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& e) {
  TDataFuncAnyadirNW& d = *static_cast<TDataFuncAnyadirNW*>(contexto);
  e.Crea_Rects();
  // The counter moves before any test because it is also the row number: a road skipped by the
  // rectangle must still use up its row. The third shape has n = 2 and must carry id_entidad 3.
  const int n = d.contador++;
  if (d.rectangulo && !d.rectangulo->Rect_Contacto(e.rect)) return 0;
  if (!d.tabla || d.tabla->NuevoDatosShape(e.datos_dbf, n) != n || e.id_entidad != n + 1)
    throw DString("Error de desincronizacion leyendo level2");
  e.Lee_Atributos_DBF(&d.destino.cjto.capas);
  const int64_t fow = e.datos_dbf.Extrae_Campo_Int64(d.campoFOW, true);
  const int64_t kph = e.datos_dbf.Extrae_Campo_Int64(d.campoKPH, true);
  // FOW and KPH have to be taken out before the row is emptied; the copy made below then carries
  // no table data.
  e.datos_dbf = TDatosShapeDBF();
  if (d.capasNoUsarLista && d.capasNoUsarLista->Contiene(e.capa_id)) return 0;
  e.nombre.SetCodepage(d.codepage, d.outputCodepage);
  e.capa = d.destino.cjto.capas.Busca(e.capa_id);
  // The flags, the speed and the class test below need this object, also for a road whose row gave
  // no routing values.
  if (!e.ruta) e.ruta = std::make_unique<TExtRoutingInfo>();
  if (fow == 4) e.ruta->flags |= TExtRoutingInfo::kRoutingRoundabout;
  // Limited to 0..150 so that it fits the eight bits: 200 becomes 150 and -1 becomes 0.
  e.ruta->speed = (uint8_t)(kph > 150 ? 150 : (kph < 0 ? 0 : kph));
  const bool capa = d.capasRed1 && d.capasRed1->Contiene(e.capa_id);
  const bool clase = d.funcClassRed1 && d.funcClassRed1->Contiene(e.ruta->netCategory);
  // One match is enough: with capasRed1 {5} and funcClassRed1 {1}, a road of layer 7 and
  // netCategory 1 is kept. With both lists empty no road is.
  if (!capa && !clase) return 0;
  TPolilineaCoords* copia = new TPolilineaCoords(&d.destino.cjto);
  *copia = e;
  copia->capa = d.destino.cjto.capas.Busca(e.capa_id);
  d.destino.cjto.Anyade(copia);
  (void)cjto;
  return 0;
}

void TMapImportTeleatlas::Datos_Adicionales_NW(TStringNomFitx& networkMap, TMapa& map, TMonitorProc& proc,
                                               TMapStats& stats) {
  TMapaVectorial& destino = Vectorial_Editable(map);
  Copia_Capas_Arbol(capas, destino.cjto.capas);
  // The roads take their name, layer and routing values through the styles' field relation.
  for (int i = 0; i < TCamposDBFCapas::NUM_VALORES; i++)
    destino.cjto.capas.campos_dbf.columnas[i] = capas.campos_dbf.columnas[i];
  destino.cjto.capas.campos_dbf.Desvincula();
  TShapesDBFParser tabla;
  DString e;
  TStringNomFitx dbf = networkMap;
  dbf.Cambia_Ext("DBF");
  TStringNomFitx real;
  if (!Busca_Companero_Shapefile(networkMap, "dbf", real)) real = dbf;
  if (!tabla.Abre(real, e, nullptr, false)) throw e;
  tabla.Cache_To_Ram(nullptr, -1);
  TMapaVectorial lector(nullptr);
  TDataFuncAnyadirNW d{destino, lector};
  d.rectangulo = hayRectangulo ? &rectangulo : nullptr;
  d.campoFOW = BuscaCampoRegistrado("ShapesDBF::FOW");
  d.campoKPH = BuscaCampoRegistrado("ShapesDBF::KPH");
  d.outputCodepage = outputCodepage;
  d.codepage = codepage;
  d.capasNoUsarLista = &capasNoUsarLista;
  d.capasRed1 = &capasRed1;
  d.funcClassRed1 = &funcClassRed1;
  d.tabla = &tabla;
  lector.Set_Func_Entidad(&TMapImportTeleatlas::FuncAnyadir_NW, &d);
  const bool leido = Lee_Fuente(networkMap, lector, &proc, e);
  // The hook points at the local d, so it is taken off as soon as the reading ends.
  lector.Set_Func_Entidad(nullptr, nullptr);
  // A source that breaks off with the "no more data" text keeps what came before it.
  if (!leido) {
    const DString fin = Texto_Idioma("Menu", 280, "");
    if (!fin.strlen() || std::string(e.c_str()) != fin.c_str()) throw e;
  }
  Textos_Monitor(proc, proc.str_proceso.Texto(), "Fusiona lineas NW");
  destino.Crea_Rects(&proc);
  Simplifica_Red(destino, proc, stats);
}

void TMapImportTeleatlas::CreateSimplifiedNetwork(TMapa& map, TRedMapa& fast, TRedMapa& detailed,
                                                  TStringNomFitx& networkMap, TMonitorProc& proc, int firstIndex,
                                                  TMapStats& stats, TTablaTMCs*) {
  Textos_Monitor(proc, "", Texto_Idioma("MapFactory", 6, "Reading the road network map"));
  // Must come first: the compile step works on the roads this leaves in the map.
  Datos_Adicionales_NW(networkMap, map, proc, stats);
  TMapaVectorial& v = Vectorial_Editable(map);
  v.nombre = networkMap;
  Compila_Red_Simplificada(v, fast, detailed, proc, firstIndex, stats);
}
