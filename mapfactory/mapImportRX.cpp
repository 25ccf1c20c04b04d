#include "mapfactory/mapImportRX.h"

#include "mapfactory/indice_geocodes_mpvf_creator_mp.h"
#include "mapfactory/indice_geocodes_mpvf_creator_rx.h"

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/red_creator_base.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "mapfactory/mapStats.h"
#include "mapfactory/txtMapParser.h"

namespace {

// Counts the entity and marks its name as text of the source's codepage in the output's.
int Cuenta_Entidad(TDataFuncAnyadirPOI& d, TPolilineaCoords& e) {
  const int n = d.contador++;
  e.nombre.SetCodepage(d.codepage, d.outputCodepage);
  return n;
}

bool Es_Punto(const TPolilineaCoords& e) { return e.tipo_linea == TIPO_LINEA_PUNTO || e.tipo_linea == TIPO_LINEA_10; }

// What the network hooks read: the roads of the simplified network by layer and by network
// category (an empty list names none).
struct TContextoRed {
  const TListaCapas* capasRed1;
  const TListaCapas* funcClassRed1;
  int formatoFuentes;
  TCapasPolilineas* estilos = nullptr;  // the map's layer styles, which the read layers take
  // The compiler that takes each road as it is read (null: the map is kept whole).
  TRedCreator* creador = nullptr;
  bool Simplificada(const TPolilineaCoords& e) const {
    return capasRed1->Contiene(e.capa_id) || (e.ruta && funcClassRed1->Contiene(e.ruta->netCategory));
  }
  // An entity that no road is made of: not an open line of two points or more, or in a layer
  // whose style is not for routing. Its street numbers, areas and TMC text count all the same.
  bool Nunca_Carretera(const TPolilineaCoords& e) const {
    const TExtRoutingInfo* r = e.ruta.get();
    if (r && (r->TieneStreetNums() || r->lareaId != 0 || r->idTMC.strlen() > 0)) return false;
    const int np = e.Numero_Puntos();
    if (e.tipo_linea != TIPO_LINEA_LINEA || np < 2) return true;
    if (e.Punto(0).Lon() == e.Punto(np - 1).Lon() && e.Punto(0).Lat() == e.Punto(np - 1).Lat()) return true;
    const TCapaPolilineas* c = estilos ? estilos->Busca(e.capa_id) : nullptr;
    return c && c->Tipo_Routing() == 0;
  }
};

// Detailed network: every entity that can be a road makes its road as it is read, its
// routing record saying whether the simplified network takes it too; only the entities
// whose house numbers, areas or TMC text are read again later stay. The others leave their
// place empty, so that the roads keep the numbers of their entities.
int FuncAnyadir_Steets_Nivel1_RX(void* usuario, TCjtoPolilineasCoords& cjto, TPolilineaCoords& e) {
  const TContextoRed& x = *static_cast<const TContextoRed*>(usuario);
  if (x.Nunca_Carretera(e)) return 0;
  if (e.ruta) {
    e.ruta->flags &= (uint8_t)~TExtRoutingInfo::kRoutingSimplificada;
    if (x.Simplificada(e)) e.ruta->flags |= TExtRoutingInfo::kRoutingSimplificada;
  }
  if (!x.creador) return 1;
  const int i = cjto.indice_entregada;
  if (i < 0) return 1;
  // The layer as it will stand once read: the map's style over the file's own layer.
  const TCapaPolilineas* capa = x.estilos ? x.estilos->Busca(e.capa_id) : nullptr;
  if (!capa) capa = cjto.capas.Busca(e.capa_id);
  if (!capa) capa = cjto.subcapas.Busca(e.capa_id);
  x.creador->Anyade_Carretera(e, i, capa, -1, 0, false, x.creador->leidas);
  const TExtRoutingInfo* r = e.ruta.get();
  return r && (r->TieneStreetNums() || r->lareaId != 0 || r->idTMC.strlen() > 0);
}

// Simplified network: only its roads.
int FuncAnyadir_Steets_Nivel2_RX(void* usuario, TCjtoPolilineasCoords&, TPolilineaCoords& e) {
  return static_cast<const TContextoRed*>(usuario)->Simplificada(e);
}

}  // namespace

int TDataFuncAnyadirPOI::Trata_Registro_PIEA(long long id, int feattyp, DString& atttyp, DString& attvalue) {
  const int v = attvalue.atoi();
  int capa = 0;
  if (feattyp == 7315 && atttyp.Strcmp("9F") == 0) {
    if (v >= 1 && v <= 253) capa = 4353 + v;
    else if (v == 255) capa = 4607;
  } else if (feattyp == 7380 && atttyp.Strcmp("RY") == 0 && !BuscaItem64(id)) {
    capa = v == 3 ? 4611 : 4612;
  }
  if (!capa) return 0;
  primero.emplace((int64_t)id, items.size());
  items.push_back(TData_piea{(int64_t)id, capa});
  return 1;
}

const TData_piea* TDataFuncAnyadirPOI::BuscaItem64(int64_t id) const {
  auto i = primero.find(id);
  return i == primero.end() ? nullptr : &items[i->second];
}

int TMapImportRX::FuncProcesarSM(void* contexto, TCjtoPolilineasCoords&, TPolilineaCoords& e) {
  TDataFuncAnyadirPOI& d = *static_cast<TDataFuncAnyadirPOI*>(contexto);
  Cuenta_Entidad(d, e);
  if (d.formatoFuentes != 1) return 1;
  if (!Es_Punto(e)) return 0;
  e.tipo_linea = TIPO_LINEA_PUNTO;
  e.capa_id = MapMPLayers(e.capa_id);
  e.capa = nullptr;
  return IsLayerSM(e.capa_id) ? 1 : 0;
}

int TMapImportRX::FuncProcesarPOI(void* contexto, TCjtoPolilineasCoords&, TPolilineaCoords& e) {
  TDataFuncAnyadirPOI& d = *static_cast<TDataFuncAnyadirPOI*>(contexto);
  Cuenta_Entidad(d, e);
  if (d.formatoFuentes == 1) {
    if (!Es_Punto(e)) return 0;
    e.tipo_linea = TIPO_LINEA_PUNTO;
    const int m = MapMPLayers(e.capa_id);
    if (IsLayerSM(m)) return 0;
    if (d.capasNoUsar.Contiene(m)) d.capasDesconocidas.insert(e.capa_id & 0xFFFF);
    e.capa_id = m;
    e.capa = nullptr;
  }
  return e.capa_id > 0 ? 1 : 0;
}

void TMapImportRX::Crea_Mapa_SM(TMapa& map, TMonitorProc& proc) {
  if (!localityMap.strlen()) return;
  DString t("Localities: ");
  t << localityMap << GetMapExtension();
  proc.str_paso = t;
  TMapaVectorial& v = Vectorial_Editable(map);
  TListaCapas ninguna;
  TDataFuncAnyadirPOI d{v, ninguna};
  d.outputCodepage = outputCodepage;
  d.codepage = codepage;
  d.formatoFuentes = formatoFuentes;
  v.Set_Func_Entidad(&TMapImportRX::FuncProcesarSM, &d);
  DString error;
  const TStringNomFitx fuente = GetNomFitx(carpetaTemp.c_str(), localityMap.c_str(), GetMapExtension());
  if (!TFitxUtils::Verifica_Existencia_Archivo(fuente.c_str())) {
    error = "The file ";
    error << fuente << " cannot be opened";
    throw error;
  }
  // A source that breaks off leaves the settlements read before the fault, and says so.
  if (!Lee_Fuente(fuente, v, &proc, error)) {
    error << " map sm.imp";
    Warning_Varnoxis(25001, error.c_str(), 1);
  }
  v.Set_Func_Entidad(nullptr, nullptr);
  proc.str_paso = "";
  if (formatoFuentes == 1) Copia_Capas_Arbol(capas, v.cjto.capas);
  v.Crea_Rects(&proc);
  Save_Mapa_Debug(v, "localities", &proc);
}

bool TMapImportRX::Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString&, TMonitorProc& proc, DString& err) {
  TMapaVectorial& destino = Vectorial_Editable(map);
  Copia_Capas_Arbol(capas, destino.cjto.capas);
  Vector<DString> nombres(4, 16);
  if (mapListPOIs.strlen()) mapListPOIs.Separa_En_Palabras(",", nombres, -1, true);
  for (int i = 0; i < nombres.Numero(); i++) {
    if (!nombres.Existe(i) || !nombres[i].strlen()) continue;
    DString t("POI's ");
    t << nombres[i] << "." << GetMapExtension();
    proc.str_paso = t;
    TMapaVectorial v(nullptr);
    TDataFuncAnyadirPOI d{v, capasNoUsar};
    d.outputCodepage = outputCodepage;
    d.codepage = codepage;
    d.formatoFuentes = formatoFuentes;
    v.Set_Func_Entidad(&TMapImportRX::FuncProcesarPOI, &d);
    const TStringNomFitx fuente = GetNomFitx(carpetaTemp.c_str(), nombres[i].c_str(), GetMapExtension());
    if (!TFitxUtils::Verifica_Existencia_Archivo(fuente.c_str())) {
      err = "The file ";
      err << fuente << " cannot be opened";
      return false;
    }
    if (!Anyade_Fuente_POI(fuente, v, destino, false, proc)) continue;
    if (!d.capasDesconocidas.empty()) {
      DString w("Unknown POIs layers not used (");
      w << (int)d.capasDesconocidas.size() << "): " << Lista_Codigos_MP(d.capasDesconocidas);
      Warning_Varnoxis(25005, w.c_str(), 1);
    }
  }
  if (POIMap.strlen() && POIMapFormat.strlen()) {
    const TStringNomFitx lista = GetNomFitx(carpetaTemp.c_str(), POIMap.c_str(), GetMapExtension());
    const EProyeccion p = proyeccion.Get_Proyeccion();
    bool leido = true;
    DString e;
    if (POIMapFormat.Strcmp("BDNyme") == 0)
      leido = CTxtMapParser<CBDNyme>().CreateMap(lista, map, capas, maxItems, rectangulo, proc, p, outputCodepage,
                                                 codepage, e);
    else if (POIMapFormat.Strcmp("GeoNames") == 0)
      leido = CTxtMapParser<CGeoNames>().CreateMap(lista, map, capas, maxItems, rectangulo, proc, p,
                                                   outputCodepage, codepage, e);
    // A list the run was told to read and cannot is not passed over in silence.
    if (!leido) {
      err = e;
      return false;
    }
  }
  proc.str_paso = "";
  proc.str_proceso = "";
  destino.Crea_Rects(&proc);
  Save_Mapa_Debug(destino, "pois", &proc);
  return true;
}

TRedCreatorBase* TMapImportRX::GetNetworkCreator() {
  TRedCreator* c = new TRedCreator();
  c->tipo_red = 1;
  return c;
}

void TMapImportRX::CreateDetailedNetwork(TRedCreatorBase& creator, TRedMapa& detailed, TTablaTMCs&,
                                         TStringNomFitx& networkMap, TMonitorProc& proc, DString& err) {
  // Without a network map there are no roads; the address index takes its points elsewhere.
  if (!networkMap.strlen()) return;
  TRedCreator* c = dynamic_cast<TRedCreator*>(&creator);
  if (!c) throw DString("No road network compiler");
  Textos_Monitor(proc, "", "Creando RED0");
  TMapaVectorial v(nullptr);
  TContextoRed x{&capasRed1, &funcClassRed1, formatoFuentes, &capas, c};
  v.cjto.manejador_entidad = FuncAnyadir_Steets_Nivel1_RX;
  v.cjto.usuario_entidad = &x;
  v.cjto.huecos_rechazadas = true;
  c->leidas.clear();
  c->usa_leidas = true;
  DString e;
  if (!Lee_Fuente(networkMap, v, &proc, e)) {
    c->leidas.clear();
    c->usa_leidas = false;
    DString t = Texto_Idioma("Mapas", 226, "The map cannot be read");
    t << " (" << networkMap << ")";
    if (e.strlen()) t << ": " << e;
    throw t;
  }
  v.cjto.manejador_entidad = nullptr;
  v.cjto.huecos_rechazadas = false;
  v.nombre = networkMap;
  if (!c->Crea_InformacionRed(v, detailed, &proc, err, -1, 0.5, false, nodosCeldaRed0, (flags & UseTMC) != 0))
    throw err;
}

void TMapImportRX::CreateSimplifiedNetwork(TMapa& map, TRedMapa& fast, TRedMapa& detailed,
                                           TStringNomFitx& networkMap, TMonitorProc& proc, int firstIndex,
                                           TMapStats& stats, TTablaTMCs*) {
  if (!networkMap.strlen()) return;
  Textos_Monitor(proc, "", Texto_Idioma("MapFactory", 6, "Reading the road network map"));
  TMapaVectorial& v = Vectorial_Editable(map);
  TContextoRed x{&capasRed1, &funcClassRed1, formatoFuentes};
  v.cjto.manejador_entidad = FuncAnyadir_Steets_Nivel2_RX;
  v.cjto.usuario_entidad = &x;
  DString e;
  const bool leido = Lee_Fuente(networkMap, v, &proc, e);
  v.cjto.manejador_entidad = nullptr;
  if (!leido) throw DString("Error");
  v.nombre = networkMap;
  if (flags & EliminateRepeatedIds) Elimina_IDs_repetidas(v, &proc);
  Simplifica_Red(v, proc, stats);
  Compila_Red_Simplificada(v, fast, detailed, proc, firstIndex, stats);
}

TIndiceGeoCodesMPVFCreator* TMapImportRX::SetCreatorIndex(TRedCreatorBase& creador, unsigned int modo,
                                                          TRedMapa& detallada) {
  TIndiceGeoCodesMPVFCreator* b;
  if (formatoFuentes == 1) {
    b = new TIndiceGeoCodesMPVFCreatorMP(&detallada, codepage, outputCodepage, nullptr, modo,
                                         notAddCountryGeocode.c_str());
    creador.usa_ids_entidad = true;
  } else {
    TIndiceGeoCodesMPVFCreatorRX* rx = new TIndiceGeoCodesMPVFCreatorRX(&detallada, codepage, outputCodepage, nullptr,
                                                                        modo, notAddCountryGeocode.c_str());
    rx->definiciones_areas = administrativeTree;
    rx->mapa_centros = cityCenter;
    b = rx;
  }
  creador.indice = b;
  return b;
}
