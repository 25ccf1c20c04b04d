/*
 * Builds the parts of a map that come from a Navteq delivery: points of interest, detailed and
 * simplified road networks, and settlement layers. The POI and simplified-network steps install a
 * hook on a vectorial map, and the reader hands it each entity to keep, change or drop. The
 * detailed network instead passes only the street map's name to its compiler. The simplified one
 * reads the streets, removes those under construction, then simplifies and compiles what is left.
 * Some steps report failure by throwing a DString, while the POI step returns false with the text
 * in err.
 */
#include "mapfactory/mapImportNavteq.h"

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/indice_geocodes_mpvf_creator_navteq.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapStats.h"

namespace {

// Column names are registered under a "ShapesDBF::" prefix, so "LINK_ID" is looked up as
// "ShapesDBF::LINK_ID".
TEnumCampo Campo_NQ(const char* nombre) { return BuscaCampoRegistrado((std::string("ShapesDBF::") + nombre).c_str()); }

std::vector<int> Lista_NQ(const TListaCapas& l) {
  std::vector<int> v;
  for (int i = 0; i < l.Numero(); i++) v.push_back(l[i]);
  return v;
}

}  // namespace

// Returns 1 to keep the point and 0 to drop it. The counter goes up before the filter, so it
// includes dropped points.
int TMapImportNavteq::FuncProcesarPOI(void* contexto, TCjtoPolilineasCoords&, TPolilineaCoords& e) {
  TDataFuncAnyadirPOI& d = *static_cast<TDataFuncAnyadirPOI*>(contexto);
  d.contador++;
  e.nombre.SetCodepage(d.codepage, d.outputCodepage);
  // The reader has bound the point to its own record; only the base names stay.
  if (!e.datos_dbf.tabla || e.datos_dbf.indice < 0) return 0;
  return e.datos_dbf.Extrae_Campo_DString(d.campoPOI_NMTYPE, false) == "B" ? 1 : 0;
}

// Stops at the first source that is missing or cannot be opened. Points added from earlier names
// stay in the map, but its rectangles are not computed then.
bool TMapImportNavteq::Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString&, TMonitorProc& proc,
                                    DString& err) {
  TMapaVectorial& destino = Vectorial_Editable(map);
  Copia_Capas_Arbol(capas, destino.cjto.capas);
  Vector<DString> nombres(4, 16);
  if (mapListPOIs.strlen()) mapListPOIs.Separa_En_Palabras(",", nombres, -1, true);
  const TStringNomFitx estilo = GetNomFitx(carpetaFormats.c_str(), "poi", "prt");
  TMapaAdminBndy areas;
  bool areas_leidas = false;
  for (int i = 0; i < nombres.Numero(); i++) {
    if (!nombres.Existe(i) || !nombres[i].strlen()) continue;
    // The boundaries are read once, at the first usable name, and shared by the sources after it;
    // an empty POI list never reads them.
    if (!areas_leidas) {
      areas.Lee(Busca_Archivo_SinCaso(DString(carpetaTemp.c_str()), "AdminBndy4.shp"), &proc);
      areas_leidas = true;
    }
    const DString& nombre = nombres[i];
    DString t("POI's ");
    t << nombre << ".shp";
    Textos_Monitor(proc, proc.str_proceso.Texto(), t);
    const TStringNomFitx fuente = GetNomFitx(carpetaTemp.c_str(), nombre.c_str(), "shp");
    Crea_Archivo_IMP(GetNomFitx(carpetaTemp.c_str(), nombre.c_str(), "imp"), fuente, true);
    // The common "poi" style is copied under the source's own name, so a source "abc" gets
    // "abc.prt" beside "abc.shp".
    Copy_File(estilo, GetNomFitx(carpetaTemp.c_str(), nombre.c_str(), "prt"));
    if (!TFitxUtils::Verifica_Existencia_Archivo(fuente.c_str())) {
      err = "The file ";
      err << fuente << " cannot be opened";
      return false;
    }
    // The source map and its context are new for each name, so the counter restarts and no hook
    // data carries over between files.
    TMapaVectorial v(nullptr);
    TDataFuncAnyadirPOI d{v, capasNoUsar};
    d.outputCodepage = outputCodepage;
    d.codepage = codepage;
    d.formatoFuentes = formatoFuentes;
    d.adminBndy = &areas;
    DString e;
    if (!v.Abre_DBF(fuente, &proc, e, false)) {
      err = e;
      return false;
    }
    d.campoPOI_NMTYPE = Campo_NQ("POI_NMTYPE");
    v.Set_Func_Entidad(&TMapImportNavteq::FuncProcesarPOI, &d);
    Anyade_Fuente_POI(fuente, v, destino, true, proc);
  }
  Textos_Monitor(proc, "", "");
  destino.Crea_Rects(&proc);
  Save_Mapa_Debug(destino, "pois", &proc);
  return true;
}

TRedCreatorBase* TMapImportNavteq::GetNetworkCreator() { return new TRedCreator_Navteq(); }

// The same object is attached to the builder and returned, so it must outlive the builder's use of
// it.
TIndiceGeoCodesMPVFCreator* TMapImportNavteq::SetCreatorIndex(TRedCreatorBase& creador, unsigned int modo,
                                                              TRedMapa& detallada) {
  TIndiceGeoCodesMPVFCreatorNavteq* b = new TIndiceGeoCodesMPVFCreatorNavteq(
      &detallada, codepage, outputCodepage, nullptr, modo, notAddCountryGeocode.c_str());
  creador.indice = b;
  return b;
}

void TMapImportNavteq::CreateDetailedNetwork(TRedCreatorBase& creator, TRedMapa& detailed, TTablaTMCs&,
                                             TStringNomFitx& networkMap, TMonitorProc& proc, DString& err) {
  for (const char* n : {"AltStreets", "WaterPoly", "Oceans"}) Crea_Archivo_IMP(DString(n), true);
  // The cast succeeds only for a builder of the kind GetNetworkCreator makes; any other stops the
  // step before the network is touched.
  TRedCreator_Navteq* c = dynamic_cast<TRedCreator_Navteq*>(&creator);
  if (!c) throw DString("No Navteq road network compiler");
  // These settings must be in place before Crea_InformacionRed runs, since that call does the
  // whole compilation.
  c->rect_mapa = rectangulo;
  c->restringe_rect = hayRectangulo;
  c->izquierda = (flags & LeftDriving) != 0;
  c->red_destino = &detailed;
  c->fichero_calles = networkMap;
  // The compiler reads the street map itself, record by record.
  if (!TFitxUtils::Verifica_Existencia_Archivo(networkMap.c_str())) throw DString("Error");
  Textos_Monitor(proc, "", "Creando RED0");
  TMapaVectorial v(nullptr);
  v.nombre = networkMap;
  if (!c->Crea_InformacionRed(v, detailed, &proc, err, -1, 0.5, false, nodosCeldaRed0, (flags & UseTMC) != 0))
    throw err;
}

void TMapImportNavteq::CreateSimplifiedNetwork(TMapa& map, TRedMapa& fast, TRedMapa& detailed,
                                               TStringNomFitx& networkMap, TMonitorProc& proc, int firstIndex,
                                               TMapStats& stats, TTablaTMCs* tmc) {
  Textos_Monitor(proc, "", Texto_Idioma("MapFactory", 6, "Reading the road network map"));
  if (!TFitxUtils::Verifica_Existencia_Archivo(networkMap.c_str())) throw DString("Error");
  TMapaVectorial& v = Vectorial_Editable(map);
  DString e;
  if (!v.Abre_DBF(networkMap, &proc, e, false)) throw e;
  TDataFuncSteetsNivel2 d;
  d.campos.Busca();
  d.tmc = tmc;
  d.capasRed1 = Lista_NQ(capasRed1);
  d.funcClassRed1 = Lista_NQ(funcClassRed1);
  d.millas = (flags & SpeedMPH) != 0;
  v.Set_Func_Entidad(&TMapImport::FuncAnyadir_Steets_Nivel2, &d);
  const bool leido = Lee_Fuente(networkMap, v, &proc, e);
  // The map belongs to the caller and outlives d, so the hook must be removed before this function
  // ends. The read result is kept in leido so that a failed read also clears the hook and closes
  // the table before throwing.
  v.Set_Func_Entidad(nullptr, nullptr);
  v.Cierra_DBF();
  if (!leido) throw e.strlen() ? e : DString("Error");
  v.nombre = networkMap;
  Save_Mapa_Debug(v, "Z2ini", &proc);
  if (flags & EliminateRepeatedIds) Elimina_IDs_repetidas(v, &proc);
  // Streets under construction go before simplifying and compiling, so that they never enter the
  // simplified network. Their table is looked for in the street map's own folder.
  Elimina_Tramos_Obras(v, Busca_Archivo_SinCaso(DString(networkMap.Obten_Carpeta().c_str()), "Cdms.dbf"), proc);
  Simplifica_Red(v, proc, stats);
  Compila_Red_Simplificada(v, fast, detailed, proc, firstIndex, stats);
}

void TMapImportNavteq::Elimina_Tramos_Obras(TMapaVectorial& map, const TStringNomFitx& conditions,
                                            TMonitorProc& proc) {
  TCjtoPolilineasCoords& c = map.cjto;
  TTablaTeleAtlasVarno ids(c.Numero());
  // Maps each positive street id to its line's position; lines without a routing record or with an
  // id of 0 or less are left out and cannot be removed here.
  for (int i = 0; i < c.lineas.Numero(); i++)
    if (c.lineas.Existe(i) && c.lineas[i].ruta && c.lineas[i].ruta->id > 0) ids.AnyadeEq(c.lineas[i].ruta->id, i);
  ids.Ordena();
  // A delivery without conditions removes nothing; the detailed network has warned of it.
  if (!TFitxUtils::Verifica_Existencia_Archivo(conditions.c_str())) return;
  TShapesDBFParser t;
  DString e;
  if (!t.Abre(conditions, e, nullptr, false)) throw DString("Error abriendo Cmds.dbf");
  const TEnumCampo link = Campo_NQ("LINK_ID"), cond = Campo_NQ("COND_ID"), tipo = Campo_NQ("COND_TYPE");
  (void)cond;
  t.Cache_To_Ram(nullptr, -1);
  // Positions are collected first and deleted afterwards, so the index stays valid during the
  // whole table scan.
  std::vector<int> quitar;
  for (int i = 0; i < t.Numero(); i++) {
    // A stop request ends the scan early, yet the streets found so far are still removed.
    if (proc.HayStop()) break;
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    if (d.Extrae_Campo_Int64(tipo, false) != 3) continue;
    // A negative position means the condition's street is not in this map, for example because the
    // read hook dropped it.
    const int k = ids.Teleatlas64_a_Varno32(d.Extrae_Campo_Int64(link, false));
    if (k >= 0) quitar.push_back(k);
  }
  t.Cierra();
  // A street listed twice goes once.
  for (int k : quitar)
    if (c.lineas.Existe(k)) c.lineas.Elimina_sinDesp(k);
  // The deletions leave the other lines in place, so positions still to be handled stay right; the
  // gaps are closed once at the end. With positions 5, 2, 5 the second 5 finds nothing.
  if (!quitar.empty()) c.lineas.Compacta(true);
}

// Layers 1 to 3 decide the class alone, and the population counts only for other layers. It always
// returns true.
bool TMapImportNavteq::Cambia_Capa_SM(TPolilineaCoords& e) {
  const int capa = e.capa_id;
  if (capa == 2 || capa == 3) {
    e.capa_id = 8194;
    return true;
  }
  if (capa == 1) {
    e.capa_id = 8193;
    return true;
  }
  int32_t poblacion = 0;
  if (e.datos_dbf.tabla && e.datos_dbf.indice >= 0)
    poblacion = (int32_t)(uint32_t)(uint64_t)e.datos_dbf.Extrae_Campo_Int64(Campo_NQ("POPULATION"), false);
  // No record or a population of 0 gives 8198, 9999 gives 8197, 10000 gives 8196 and 100000 gives
  // 8195.
  e.capa_id = poblacion <= 0 ? 8198 : poblacion <= 9999 ? 8197 : poblacion <= 99999 ? 8196 : 8195;
  return true;
}
