/*
 * Builds a road network from a street shapefile and the DBF tables beside it.
 * Rellena_Vector_TCarretera3 comes first: it makes the roads and fills tabla_links, which leads
 * from a LINK_ID to a road id, and applies conditions and levels. The steps for turns, signposts,
 * TMC codes and addresses then find their roads through that table, with IdTramo_to_IdVec2 turning
 * the road id into a position in the list. The table must therefore be sorted before it is
 * searched and rebuilt after roads are dropped. Failed required reads throw a DString, while
 * several missing side tables only raise a warning.
 */
#include "mapfactory/red_creator_navteq.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/routing/red_mapa_tmc.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/shapefile_loader.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/mapFactoryUtils.h"

namespace {

constexpr double kDosPi = 2 * M_PI;

// Columns are registered under a prefixed key, so LINK_ID is looked up as "ShapesDBF::LINK_ID".
TEnumCampo CampoNQ(const char* nombre) { return BuscaCampoRegistrado((std::string("ShapesDBF::") + nombre).c_str()); }

// Required reads; the compiler's steps stop with a DString.
int64_t I64NQ(TDatosShapeDBF& d, TEnumCampo c) {
  // A const char* thrown by the read becomes a DString; an exception of another type passes
  // through as it is.
  try {
    return d.Extrae_Campo_Int64(c, true);
  } catch (const char* e) {
    throw DString(e);
  }
}
DString TxtNQ(TDatosShapeDBF& d, TEnumCampo c) {
  try {
    return d.Extrae_Campo_DString(c, true);
  } catch (const char* e) {
    throw DString(e);
  }
}
// Looks at the first letter only. An empty text is neither yes nor no: SiNQ and NoNQ both answer
// false.
bool SiNQ(TDatosShapeDBF& d, TEnumCampo c) {
  const DString t = TxtNQ(d, c);
  return t.c_str()[0] == 'Y' || t.c_str()[0] == 'y';
}
bool NoNQ(TDatosShapeDBF& d, TEnumCampo c) {
  const DString t = TxtNQ(d, c);
  return t.c_str()[0] == 'N' || t.c_str()[0] == 'n';
}
// An optional column: empty when the table lacks it.
DString OpcionalNQ(TDatosShapeDBF& d, TEnumCampo c) {
  return d.tabla && d.tabla->Columna(c) >= 0 ? d.Extrae_Campo_DString(c, false) : DString("");
}

// Any angle into [0, 2π).
double ReduceNQ(double a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, kDosPi);
  // -pi/2 becomes 3pi/2. A tiny negative angle plus 2pi can round to 2pi itself, which the last
  // test turns into 0 to keep the range half open.
  if (a < 0) a += kDosPi;
  return a >= kDosPi ? 0 : a;
}

// The process text and, from n >= 0, a count of n steps with the step text cleared.
void MonitorNQ(TMonitorProc* m, const char* texto, int n) {
  if (!m) return;
  m->str_proceso = texto;
  if (n >= 0) {
    m->str_paso = "";
    m->Start(n);
  }
}

// A table open for reading, kept in memory.
struct TTablaNQ {
  TShapesDBFParser p;
  TMonitorProc monitor;
  DString error;
  bool Abre(const TStringNomFitx& f, int limite) {
    if (!p.Abre(f, error, nullptr, false)) return false;
    p.Cache_To_Ram(nullptr, limite);
    return true;
  }
  TDatosShapeDBF Fila(int i) {
    TDatosShapeDBF d;
    p.NuevoDatosShape(d, i);
    return d;
  }
};

}  // namespace

// Resolves the column names once; FuncAnyadir_Street_NQ calls it for the first street it reads and
// reuses the result for the others.
void TCamposStreetNQ::Busca() {
  divider = CampoNQ("DIVIDER"), interinter = CampoNQ("INTERINTER"), contracc = CampoNQ("CONTRACC");
  ramp = CampoNQ("RAMP"), paved = CampoNQ("PAVED"), ar_pedest = CampoNQ("AR_PEDEST"), ar_auto = CampoNQ("AR_AUTO");
  ar_traff = CampoNQ("AR_TRAFF"), ferry_type = CampoNQ("FERRY_TYPE"), poiaccess = CampoNQ("POIACCESS");
  urban = CampoNQ("URBAN"), multidigit = CampoNQ("MULTIDIGIT"), func_class = CampoNQ("FUNC_CLASS");
  fourwhldr = CampoNQ("FOURWHLDR");
  link_id = CampoNQ("LINK_ID"), fr_spd_lim = CampoNQ("FR_SPD_LIM"), to_spd_lim = CampoNQ("TO_SPD_LIM");
  dir_travel = CampoNQ("DIR_TRAVEL"), tollway = CampoNQ("TOLLWAY"), roundabout = CampoNQ("ROUNDABOUT");
  st_name = CampoNQ("ST_NAME");
}

TRedCreator_Navteq::TRedCreator_Navteq() : tabla_links(100000) { tipo_red = 1; }

// Adds a separator only when the folder lacks one; an empty folder gives the bare file name.
TStringNomFitx TRedCreator_Navteq::Tabla(const char* nombre) const {
  std::string c = carpeta_datos.c_str();
  if (!c.empty() && c.back() != '/' && c.back() != '\\') c += '/';
  return TStringNomFitx((c + nombre).c_str());
}

// Shows the warning and also keeps it in avisos. It does not stop the caller, which decides
// whether to go on.
void TRedCreator_Navteq::Aviso(int codigo, const char* texto) {
  Warning_Varnoxis(codigo, texto, 1);
  avisos << codigo << " " << texto << "\r\n";
}

// ---------------------------------------------------------------- rules

int TRedCreator_Navteq::Velocidad_Limites(int desde, int hacia, bool mph) {
  // A limit of 0 means none given, so the other direction's value is used; with both present the
  // lower one wins, and two zeros give 0.
  int v = desde == 0 ? hacia : (hacia == 0 ? desde : std::min(desde, hacia));
  // The range is tested in the source's own unit, before the conversion: 55 mph passes and becomes
  // 89 km/h, while 170 becomes 0 in either unit.
  if (v > 160 || v < 0) v = 0;
  if (mph) v = (int)std::lround(v * 1.609344);
  return v;
}

void TRedCreator_Navteq::Lee_Atributos_Street(TPolilineaCoords& e, TDatosShapeDBF& d, const TCamposStreetNQ& f,
                                              bool mph) {
  // capa_id holds the FUNC_CLASS only for now. Ajusta_Velocidad_Routing and Calcula_Capa_Navteq
  // read the class from here, and the second one replaces it with the map layer.
  e.capa_id = (int)I64NQ(d, f.func_class);
  const DString dir = OpcionalNQ(d, f.dir_travel);
  // The low two bits take the direction, 1 for F and 2 for T, and 0 for another value or a missing
  // column; the other bits of sentido are kept.
  e.sentido = (uint8_t)((e.sentido & ~3u) | (dir == "F" ? 1u : dir == "T" ? 2u : 0u));
  TExtRoutingInfo& r = e.Act_Routing();
  r.polyid = (int32_t)I64NQ(d, f.link_id);
  int64_t fr = I64NQ(d, f.fr_spd_lim), to = I64NQ(d, f.to_spd_lim);
  // Clamped before narrowing to int, so that a huge value cannot wrap into a plausible one. A
  // limit of 998 passes this step and then counts as 0 in Velocidad_Limites if it is the one
  // chosen; 998 with 50 gives 50.
  fr = std::max<int64_t>(0, std::min<int64_t>(fr, 1000));
  to = std::max<int64_t>(0, std::min<int64_t>(to, 1000));
  r.speed = (uint8_t)std::min(255, Velocidad_Limites((int)fr, (int)to, mph));
  r.flags = 0;
  if (SiNQ(d, f.ramp)) r.flags |= TExtRoutingInfo::kRoutingRamp;
  if (OpcionalNQ(d, f.roundabout).c_str()[0] == 'Y') r.flags |= TExtRoutingInfo::kRoutingRoundabout;
  if (OpcionalNQ(d, f.tollway).c_str()[0] == 'Y') r.flags |= TExtRoutingInfo::kRoutingToll;
}

void TRedCreator_Navteq::Ajusta_Velocidad_Routing(TPolilineaCoords& e, TDatosShapeDBF& d, const TCamposStreetNQ& f) {
  // An unknown speed stays 0 instead of being adjusted into a value that looks real.
  if (!e.ruta || e.ruta->speed == 0) return;
  // Indexed by functional class, with entry 0 for a class outside 1 to 5. A speed of 50 stays 50
  // in class 3, becomes 40 in class 4 and 30 in class 5.
  static const int kAjuste[6] = {-20, 20, 10, 0, -10, -20};
  const int clase = e.capa_id >= 1 && e.capa_id <= 5 ? e.capa_id : 0;
  int v = (int)e.ruta->speed + kAjuste[clase];
  if (v < 10) v = 10;
  // Access roads to points of interest get 10 whatever their limit. A ramp loses a further 10 but
  // does not go below 10: class 2 with 60 rises to 80 and, as a ramp, ends at 70.
  if (SiNQ(d, f.poiaccess)) v = 10;
  if (SiNQ(d, f.ramp) || (e.ruta->flags & 4)) {
    v -= 10;
    if (v <= 9) v = 10;
  }
  e.ruta->speed = (uint8_t)std::min(v, 255);
}

bool TRedCreator_Navteq::Calcula_Capa_Navteq(TPolilineaCoords& e, TDatosShapeDBF& d, const TCamposStreetNQ& f) {
  // The order of the tests is the precedence: ferry, four-wheel drive, pedestrian, unpaved, and
  // only then the functional class. An unpaved street for pedestrians only therefore gets layer 8,
  // not 25.
  if (TxtNQ(d, f.ferry_type) == "B") {
    e.capa_id = 26;
    return true;
  }
  if (SiNQ(d, f.fourwhldr)) {
    e.capa_id = 28;
    return true;
  }
  const bool peatones = SiNQ(d, f.ar_pedest), coches = SiNQ(d, f.ar_auto), trafico = SiNQ(d, f.ar_traff);
  // Open to pedestrians, but closed to cars or to through traffic.
  if (peatones && (!coches || !trafico)) {
    e.capa_id = 8;
    return true;
  }
  // Open neither to through traffic nor to pedestrians: false makes the caller leave the street
  // out. Past this line through traffic is allowed, since the other combinations have already
  // returned.
  if (!trafico && !peatones) return false;
  if (NoNQ(d, f.paved)) {
    e.capa_id = 25;
    return true;
  }
  // The class must be copied first, because the assignments below overwrite the field it came
  // from.
  const int clase = e.capa_id;
  const bool urbano = SiNQ(d, f.urban);
  // Controlled access decides before the class: class 1 gives layer 0, other classes layer 1.
  // Otherwise classes 1 and 2 share layer 1, 3 gives 2 and 4 gives 3. Class 5 depends on the town:
  // 6 inside, 4 outside.
  if (SiNQ(d, f.contracc))
    e.capa_id = clase == 1 ? 0 : 1;
  else if (clase == 1 || clase == 2)
    e.capa_id = 1;
  else if (clase == 3)
    e.capa_id = 2;
  else if (clase == 4)
    e.capa_id = 3;
  else if (clase == 5)
    e.capa_id = urbano ? 6 : 4;
  else
    e.capa_id = urbano ? 7 : 4;
  // Streets below class 4 with 16 set in their routing flags go to layer 0, overriding the choice
  // above.
  if (e.ruta && (e.ruta->flags & 16) && clase < 4) e.capa_id = 0;
  return true;
}

// ---------------------------------------------------------------- roads

int TRedCreator_Navteq::FuncAnyadir_Street_NQ(TParamsStreetNQ& p, TPolilineaCoords& e) {
  // The result is 0 whether the street was added or skipped; a fault is reported by throwing.
  const int np = e.Numero_Puntos();
  if (np < 2 || e.tipo_linea != TIPO_LINEA_LINEA) return 0;
  // Only the first point is tested, so a street that starts outside the rectangle is left out even
  // if it crosses it.
  if (p.restringe && p.rect.lleno && !p.rect.Punto_Interior(e.Punto(0))) return 0;
  TDatosShapeDBF d;
  // Entity ids start at 1 and DBF records at 0. The record number also becomes the road's id,
  // which ties the road to its row and to its entity.
  const int registro = e.id_entidad - 1;
  p.dbf->NuevoDatosShape(d, registro);
  if (!p.campos_buscados) {
    p.campos.Busca();
    p.campos_buscados = true;
  }
  Lee_Atributos_Street(e, d, p.campos, p.millas);
  if (!e.ruta) return 0;
  const int64_t link = (int64_t)e.ruta->polyid;
  // Skips a street without an id and one that repeats the LINK_ID of the last street accepted
  // here. Repeats further apart are removed later, once the table is sorted.
  if (link == 0 || link == p.ultimo_link) return 0;
  p.ultimo_link = link;
  const TCamposStreetNQ& f = p.campos;
  const bool ramp = SiNQ(d, f.ramp), contracc = SiNQ(d, f.contracc), interinter = SiNQ(d, f.interinter);
  const DString divider = TxtNQ(d, f.divider);
  // Must come before Calcula_Capa_Navteq: the speed table is indexed by the class still held in
  // capa_id.
  Ajusta_Velocidad_Routing(e, d, f);
  const int clase = (int)I64NQ(d, f.func_class);
  if (!Calcula_Capa_Navteq(e, d, f)) return 0;
  std::unique_ptr<TCarreteraVendor3> c(new TCarreteraVendor3());
  SetLinkId(*c, link);
  c->id = registro;
  c->SetCodigoPj(interinter ? 1 : 0);
  // The table is only appended to here; Rellena_Vector_TCarretera3 sorts it once all streets are
  // in.
  if (link > 0) p.tabla->AnyadeEq(link, c->id);
  SetDivisor(*c, divider == "A");
  // An empty polyline that carries the functional class as its layer, so that the same test can be
  // run on classes. The road joins the simplified network if either its layer or its class is
  // selected.
  TPolilineaCoords clase_fc(nullptr);
  clase_fc.capa_id = clase;
  c->SetSimplificada(UsarEndRedSimplificada(e.capa_id, e, p.capas_red1, nullptr) ||
                     UsarEndRedSimplificada(clase, clase_fc, nullptr, p.clases_red1));
  // Later assignments win: a ramp overrides controlled access, and the pedestrian, ferry and
  // unpaved layers override the ramp. An unpaved ramp ends up as type 7.
  c->SetTipo(contracc ? 2 : 1);
  if (ramp) c->SetTipo(0);
  if (e.capa_id == 8) c->SetTipo(5);
  if (e.capa_id == 26) c->SetTipo(4), c->SetSimplificada(true);
  if (e.capa_id == 25) c->SetTipo(7);
  c->Copia_Geometria(e);
  c->Pon_Origen(np);
  c->Elimina_Puntos_Repetidos(p.tol2);
  c->Rellena_cx(&e);
  c->entidad = registro;
  c->vertice_desde = 0;
  // np was taken before repeated points were removed from the road, so this counts vertices of the
  // source polyline: 6 points give 0 to 5.
  c->vertice_hasta = np - 1;
  // Read before the move, which leaves c empty. A road with speed 0 then throws, and since the
  // loop that calls this does not catch it, the whole collection stops.
  const bool sin_velocidad = c->Velocidad() == 0;
  p.carreteras->push_back(std::move(c));
  if (sin_velocidad) throw DString(kVelocidadCero);
  return 0;
}

TStringNomFitx TRedCreator_Navteq::Fichero_Calles() const {
  // A street file set by name wins; otherwise Streets.shp of the data folder is used.
  return fichero_calles.strlen() > 0 ? fichero_calles : Tabla("Streets.shp");
}

void TRedCreator_Navteq::Reconstruye_Tabla(const TListaCarreteras& carreteras) {
  // Entries of dropped roads would still lead to ids that are no longer in the list, so the table
  // is made anew from the roads that remain, and sorted because searches need it.
  tabla_links.items.clear();
  for (const auto& c : carreteras)
    if (c && LinkId(*c) > 0) tabla_links.AnyadeEq(LinkId(*c), c->id);
  tabla_links.Ordena();
}

void TRedCreator_Navteq::Rellena_Vector_TCarretera3(TMapaVectorial&, TListaCarreteras& carreteras,
                                                    TMonitorProc* monitor, int, double tol2, bool) {
  const std::string shp = Fichero_Calles().c_str();
  const std::string base = shp.size() > 4 ? shp.substr(0, shp.size() - 4) : shp;
  TShapesDBFParser dbf;
  DString error;
  TStringNomFitx nombre_dbf;
  // The search yields the companion's actual name. Without one, the name with .DBF is tried, so
  // that a failure comes from the opening, with its text in error.
  if (!Busca_Companero_Shapefile(TStringNomFitx(shp.c_str()), "dbf", nombre_dbf))
    nombre_dbf = TStringNomFitx((base + ".DBF").c_str());
  if (!dbf.Abre(nombre_dbf, error, nullptr, false)) throw error;
  if (!dbf.Abierta()) throw DString("Error al abrir el DBF del mapa de calles");
  // Records are fetched by number, street by street, so the table is kept in memory.
  dbf.Cache_To_Ram(nullptr, -1);
  carreteras.reserve(carreteras.size() + (size_t)dbf.Numero() + 100);
  tabla_links.items.clear();

  // A street map that cannot be read whole stops the collection with the reader's text:
  // the roads read before the fault are no network.
  const std::string datos = Lee_Fichero_Utils(shp);
  if (datos.empty()) throw DString("Cannot read ") << shp.c_str();
  TStringNomFitx shx;
  // A street file without its index is still read; the reader then gets an empty index.
  const std::string indice = Busca_Companero_Shapefile(TStringNomFitx(shp.c_str()), "shx", shx)
                                 ? Lee_Fichero_Utils(shx.c_str())
                                 : std::string();
  TCjtoPolilineasCoords cjto(nullptr);
  if (!Lee_Shapefile_Datos(datos, indice, "", TProyeccion(), 0, "", cjto, error, monitor)) throw error;

  TParamsStreetNQ p;
  p.carreteras = &carreteras;
  p.rect = rect_mapa;
  p.restringe = restringe_rect;
  p.tabla = &tabla_links;
  p.dbf = &dbf;
  // An empty selection is passed as null.
  p.capas_red1 = capas_red1.empty() ? nullptr : &capas_red1;
  p.clases_red1 = clases_red1.empty() ? nullptr : &clases_red1;
  p.millas = millas;
  p.tol2 = tol2;
  for (int i = 0; i < cjto.lineas.Numero(); i++)
    if (cjto.lineas.Existe(i)) FuncAnyadir_Street_NQ(p, cjto.lineas[i]);

  // A LINK_ID met again further on keeps its first road.
  tabla_links.Ordena();
  // Once sorted, equal LINK_IDs lie side by side, and each entry that repeats the one before it
  // loses its road: a run of three entries leaves one road.
  int eliminadas = 0;
  for (int i = 1; i < tabla_links.Numero(); i++) {
    if (tabla_links.items[(size_t)i].id != tabla_links.items[(size_t)i - 1].id) continue;
    const int k = IdTramo_to_IdVec2(carreteras, tabla_links.items[(size_t)i].valor);
    // The road is reset, not erased, so that positions do not shift while the loop runs; the empty
    // places are removed together afterwards.
    if (k >= 0 && carreteras[(size_t)k]) carreteras[(size_t)k].reset(), eliminadas++;
  }
  carreteras.erase(std::remove(carreteras.begin(), carreteras.end(), nullptr), carreteras.end());
  int removidas = 0;
  Lee_Condiciones(carreteras, removidas);
  // Needed before the levels are read, and by the later steps, when either pass has dropped roads.
  if (eliminadas + removidas > 0) Reconstruye_Tabla(carreteras);
  Lee_ZLevels(carreteras, monitor);
}

void TRedCreator_Navteq::Lee_Condiciones(TListaCarreteras& carreteras, int& eliminadas) {
  TTablaNQ t;
  // Without this table the roads keep the tolls they had and none is dropped.
  if (!t.Abre(Tabla("Cdms.dbf"), -1)) {
    Aviso(25017, "Error abriendo Cmds.dbf");
    return;
  }
  // Clearing comes only once the table is open: from here on it alone decides which roads have a
  // toll, through condition type 12.
  for (auto& c : carreteras) c->SetPeaje(false);
  const TEnumCampo link = CampoNQ("LINK_ID"), tipo = CampoNQ("COND_TYPE"), cond = CampoNQ("COND_ID");
  std::vector<int> quitar;
  for (int i = 0; i < t.p.Numero(); i++) {
    TDatosShapeDBF d = t.Fila(i);
    const int id = tabla_links.Teleatlas64_a_Varno32(I64NQ(d, link));
    // The value is not used, but as a required read it still throws if it fails.
    I64NQ(d, cond);
    const int64_t ty = I64NQ(d, tipo);
    if (id < 0) continue;
    const int k = IdTramo_to_IdVec2(carreteras, id);
    if (k < 0) continue;
    // Only noted here, because dropping the road now would shift the positions found for later
    // rows.
    if (ty == 3) quitar.push_back(k);
    if (ty == 12) carreteras[(size_t)k]->SetPeaje(true);
  }
  for (int k : quitar)
    if (carreteras[(size_t)k]) carreteras[(size_t)k].reset(), eliminadas++;
  carreteras.erase(std::remove(carreteras.begin(), carreteras.end(), nullptr), carreteras.end());
  carreteras.shrink_to_fit();
}

void TRedCreator_Navteq::Lee_ZLevels(TListaCarreteras& carreteras, TMonitorProc* monitor) {
  TTablaNQ t;
  if (!t.Abre(Tabla("zlevels.dbf"), -1)) {
    Aviso(25010, "Error abriendo dbf_zlevels.dbf");
    return;
  }
  MonitorNQ(monitor, "Lee ZLEVELS.DBF", t.p.Numero());
  const TEnumCampo link = CampoNQ("LINK_ID"), punto = CampoNQ("POINT_NUM"), nivel = CampoNQ("Z_LEVEL"),
                   nodo = CampoNQ("NODE_ID");
  for (int i = 0; i < t.p.Numero(); i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d = t.Fila(i);
    const int64_t l = I64NQ(d, link), pn = I64NQ(d, punto), z = I64NQ(d, nivel), n = I64NQ(d, nodo);
    // Rows without a node, and those at level 0, change nothing: the road keeps the level it has.
    if (n == 0 || z == 0) continue;
    const int id = tabla_links.Teleatlas64_a_Varno32(l);
    const int k = id < 0 ? -1 : IdTramo_to_IdVec2(carreteras, id);
    if (k < 0) continue;
    TCarretera3* c = dynamic_cast<TCarretera3*>(carreteras[(size_t)k].get());
    if (!c) continue;
    // The level is kept as a byte, so -1 is stored as 255.
    const uint8_t nz = (uint8_t)(z & 0xFF);
    // Point 1 is the road's first end; another number counts as its last. The setter takes both
    // levels, so the other end's present value is written back with it.
    if (pn == 1)
      c->SetNivelesZ(nz, (uint8_t)c->NivelZ2());
    else
      c->SetNivelesZ((uint8_t)c->NivelZ1(), nz);
  }
}

void TRedCreator_Navteq::Calcula_Extremos_Frontera(TListaExtremos& extremos, TListaCarreteras& carreteras,
                                                   TMonitorProc*) {
  const std::string shp = Tabla("CartoCountry.shp").c_str();
  const std::string datos = Lee_Fichero_Utils(shp);
  TCjtoPolilineasCoords cjto(nullptr);
  DString error;
  // Either failure only warns. The rule for loose ends further down still runs and can mark border
  // joints without the country lines.
  if (datos.empty())
    Aviso(25015, "Error abriendo CartoCountry.imp");
  else if (!Lee_Shapefile_Datos(datos, "", "", TProyeccion(), 0, "", cjto, error))
    Aviso(25016, "Error abriendo CartoCountry.shp");
  else {
    // Joints on a vertex of a border line, through the vertices sorted by x.
    std::vector<std::pair<float, float>> v;
    for (int i = 0; i < cjto.lineas.Numero(); i++) {
      if (!cjto.lineas.Existe(i)) continue;
      const TPolilineaCoords& l = cjto.lineas[i];
      for (int k = 0; k < l.Numero_Puntos(); k++) v.push_back({(float)l.Punto(k).Lon(), (float)l.Punto(k).Lat()});
    }
    std::sort(v.begin(), v.end());
    // The tolerance is cast to float, like the vertices and the joint positions it is compared
    // with.
    const float tol = (float)Tolerancia_Grados(1.0);
    for (auto& j : extremos) {
      // The very low y makes the search land on the first vertex whose x reaches the left side of
      // the window, whatever its latitude. The walk then ends as soon as x passes the right side,
      // so only a narrow strip is compared.
      auto it = std::lower_bound(v.begin(), v.end(), std::make_pair(j->pos[0] - tol, -1e9f));
      for (; it != v.end() && it->first <= j->pos[0] + tol; ++it)
        if (std::fabs(it->second - j->pos[1]) <= tol) {
          j->frontera = 1;
          break;
        }
    }
  }
  // A joint where a single road ends also counts as border if that road is in the simplified
  // network and has type 0, 1 or 4.
  for (auto& j : extremos) {
    if (j->NumCarreteras() != 1) continue;
    const int r = j->carreteras[0];
    if (r < 0 || r >= (int)carreteras.size() || !carreteras[(size_t)r]) continue;
    const TCarretera2& c = *carreteras[(size_t)r];
    if (c.Simplificada() && (c.Tipo() == 0 || c.Tipo() == 1 || c.Tipo() == 4)) j->frontera = 1;
  }
}

int TRedCreator_Navteq::Get_Vectors_Intersec(const TListaCarreteras& carreteras, int a, int b) const {
  // Takes road ids and returns the joint the two roads share, or -1. The end of a is tried before
  // its start, so for a from 3 to 8 and b from 8 to 3 the answer is 8.
  const int i = IdTramo_to_IdVec2(carreteras, a), k = IdTramo_to_IdVec2(carreteras, b);
  if (i < 0 || k < 0) return -1;
  const TCarretera2 &A = *carreteras[(size_t)i], &B = *carreteras[(size_t)k];
  // The test for 0 or more keeps two roads without a joint, both at -1, from seeming to meet.
  if (A.extremo2 >= 0 && (A.extremo2 == B.extremo1 || A.extremo2 == B.extremo2)) return A.extremo2;
  if (A.extremo1 >= 0 && (A.extremo1 == B.extremo1 || A.extremo1 == B.extremo2)) return A.extremo1;
  return -1;
}

// ---------------------------------------------------------------- turns

void TRedCreator_Navteq::Trata_Maniobras_Prohibidas(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc* monitor) {
  TTablaNQ cdms;
  // Returning here also skips the bans from divided roads, which are added at the end of this
  // method. A missing Rdms.dbf, in contrast, throws.
  if (!cdms.Abre(Tabla("Cdms.dbf"), -1)) {
    Aviso(25011, "Error abriendo Cmds.dbf");
    return;
  }
  // Leads from COND_ID to the condition type. It must be sorted before Busca is used, and once it
  // is filled the source table can be closed.
  TTablaTeleAtlasVarno condiciones(cdms.p.Numero());
  {
    const TEnumCampo cond = CampoNQ("COND_ID"), tipo = CampoNQ("COND_TYPE");
    for (int i = 0; i < cdms.p.Numero(); i++) {
      TDatosShapeDBF d = cdms.Fila(i);
      const int64_t c = I64NQ(d, cond);
      condiciones.AnyadeEq(c, (int)I64NQ(d, tipo));
    }
    condiciones.Ordena();
    cdms.p.Cierra();
  }
  TTablaNQ rdms;
  if (!rdms.Abre(Tabla("Rdms.dbf"), -1)) throw DString("Error abriendo Rmds.dbf");
  const TEnumCampo link = CampoNQ("LINK_ID"), cond = CampoNQ("COND_ID"), man = CampoNQ("MAN_LINKID"),
                   seq = CampoNQ("SEQ_NUMBER");
  const TEnumCampo orden[3] = {link, cond, seq};
  // Brings the rows of one manoeuvre together in sequence order, which the look at the next row
  // below relies on.
  rdms.p.Sort2(orden, 3, rdms.monitor, false);
  MonitorNQ(monitor, "Parseando Rdms.dbf", rdms.p.Numero());
  const int n = rdms.p.Numero();
  for (int i = 0; i < n; i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d = rdms.Fila(i);
    if (i + 1 < n) {
      TDatosShapeDBF s = rdms.Fila(i + 1);
      // Only manoeuvres of a single row are taken: the row has sequence 1 and the next one starts
      // again at 1, or there is no next. With 1, 1, 2, 1 the first and the last row pass, while
      // the second begins a manoeuvre of two.
      if (I64NQ(s, seq) != 1) continue;
    }
    if (I64NQ(d, seq) != 1) continue;
    const int64_t l = I64NQ(d, link), m = I64NQ(d, man);
    // A link of 0, or one that has no road in the table, leaves the manoeuvre out.
    const int desde = l == 0 ? -1 : tabla_links.Teleatlas64_a_Varno32(l);
    const int hacia = m == 0 ? -1 : tabla_links.Teleatlas64_a_Varno32(m);
    if (desde < 0 || hacia < 0) continue;
    // The ban is recorded at the joint common to both roads; roads that do not meet have no turn
    // to forbid.
    const int nodo = Get_Vectors_Intersec(carreteras, desde, hacia);
    if (nodo < 0) continue;
    const int64_t c = I64NQ(d, cond);
    // Starts at -1 so that it cannot pass for type 7, the only condition that forbids the turn
    // here.
    int tipo = -1;
    if (c != 0 && condiciones.Busca(c, tipo) && tipo == 7) Prohibe(red, desde, nodo, hacia);
  }
  Trata_Divisores(red, carreteras);
}

double TRedCreator_Navteq::Direccion_Salida(const TCarretera2& c, int nodo) {
  // A road that is not a TCarretera3 gives 0; for the others the bearing is brought into [0, 2pi),
  // as the comparisons in Trata_Divisores need.
  const TCarretera3* c3 = dynamic_cast<const TCarretera3*>(&c);
  return c3 ? ReduceNQ(c3->Rumbo_Desde(nodo)) : 0.0;
}

void TRedCreator_Navteq::Trata_Divisores(TRedMapa& red, TListaCarreteras& carreteras) {
  auto Direccion = [&](int k, int nodo) { return Direccion_Salida(*carreteras[(size_t)k], nodo); };
  for (size_t r = 0; r < carreteras.size(); r++) {
    const TCarretera2& R = *carreteras[r];
    // Works on roads marked with a divider, at their end joint only; a road without one is
    // skipped.
    if (!Divisor(R) || R.extremo2 < 0) continue;
    const int N = R.extremo2;
    const int vecinos = Vecinos(red, N);
    int propio = -1, q = -1, qi = -1, cuenta = 0;
    std::vector<std::pair<int, int>> otros;  // (neighbour, road position)
    for (int i = 0; i < vecinos; i++) {
      int id = -1;
      const int v = Vecino(red, N, i, &id);
      const int k = IdTramo_to_IdVec2(carreteras, id);
      // Picks out the way that is R itself, by neighbour and road id, so that it counts neither as
      // the continuing road nor as a side road.
      if (propio < 0 && v == R.extremo1 && id == R.id) {
        propio = i;
        continue;
      }
      if (k < 0) continue;
      if (Divisor(*carreteras[(size_t)k])) {
        cuenta++;
        q = k, qi = i;
      } else {
        otros.push_back({i, k});
      }
    }
    // Exactly one other divided road must meet R here. With none there is no continuation, and
    // with several it would be unclear which one to take.
    if (cuenta != 1) continue;
    const TCarretera2& Q = *carreteras[(size_t)q];
    // Half a turn is added to R's bearing at the joint, and the sum is reduced again so that it
    // compares with the other two.
    const double dR = ReduceNQ(Direccion((int)r, N) + M_PI);
    const double dQ = Direccion(q, N);
    for (const auto& o : otros) {
      if (o.first == qi) continue;
      const TCarretera2& X = *carreteras[(size_t)o.second];
      const double dX = Direccion(o.second, N);
      // Tests the arc that rises from dR to dQ, which may pass through 0. With dR = 5 and dQ = 1,
      // the bearings 6 and 0.5 are inside and 3 is not.
      const bool dentro = dQ > dR ? (dR < dX && dX < dQ) : (dX < dQ || dX > dR);
      const int lejos = X.Nodo_Contrario(N);
      // Whether X can be driven from its far end to the joint, and from the joint outwards. A ban
      // is written only for a direction that can be driven.
      const bool hacia_n = X.SentidoOk(lejos), desde_n = X.SentidoOk(N);
      // The side of X, compared with izquierda, decides which pair of turns is barred: from R into
      // X and from X into Q, or from X into R and from Q into X.
      if (dentro != izquierda) {  // case B
        if (desde_n) Prohibe(red, R.id, N, X.id);
        if (hacia_n) Prohibe(red, X.id, N, Q.id);
      } else {  // case A
        if (hacia_n) Prohibe(red, X.id, N, R.id);
        if (desde_n) Prohibe(red, Q.id, N, X.id);
      }
    }
  }
}

// ---------------------------------------------------------------- signposts

void TRedCreator_Navteq::Get_Signpost_Info(TShapesDBFParser& t, int primero, int registros, DString& texto) const {
  const TEnumCampo seq = CampoNQ("SEQ_NUM"), exit = CampoNQ("EXIT_NUM"), br = CampoNQ("BR_RTEID"),
                   txttp = CampoNQ("SIGN_TXTTP"), txt = CampoNQ("SIGN_TEXT"), tow = CampoNQ("TOW_RTEID");
  // The byte that starts each row's part of the text depends on the map version: '@' from 26 on,
  // 0xAC before.
  const char marca = version_mapa > 25 ? '@' : (char)0xAC;
  bool salida = false;
  for (int i = primero; i < primero + registros; i++) {
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    I64NQ(d, seq);
    DString ex = TxtNQ(d, exit), b = TxtNQ(d, br), tp = TxtNQ(d, txttp), s = TxtNQ(d, txt), to = TxtNQ(d, tow);
    // Texts are converted before ProperCase changes their letters. The sign type is only compared
    // with B and T, so it is left as read.
    if (codepage_fuente != codepage_salida) {
      ex.SetCodepage(codepage_fuente, codepage_salida);
      s.SetCodepage(codepage_fuente, codepage_salida);
      b.SetCodepage(codepage_fuente, codepage_salida);
      to.SetCodepage(codepage_fuente, codepage_salida);
    }
    std::string seg;
    // The exit number is taken from the first row that has one; later rows of the same sign do not
    // repeat it.
    if (ex.strlen() > 0 && !salida) seg += std::string("~4") + ex.c_str(), salida = true;
    if (b.strlen() > 0) seg += std::string("~2") + b.c_str();
    if (tp.strlen() > 0) {
      s.ProperCase();
      // The sign's words are used for types B and T only; a row of another type can still add its
      // route numbers.
      if (tp == "B" || tp == "T") seg += std::string("~1") + s.c_str();
    }
    if (to.strlen() > 0) seg += std::string("~2") + to.c_str();
    if (seg.empty()) continue;
    // Only the row's first tilde becomes the marker. Exit 12 with route A4 builds "~412~2A4",
    // stored as "@412~2A4" for version 26.
    seg[0] = marca;
    texto += seg.c_str();
  }
}

void TRedCreator_Navteq::Trata_Signpost_Info(TRedMapa& red, TListaCarreteras& carreteras, TMonitorProc* monitor) {
  MonitorNQ(monitor, "Leyendo SignPost", -1);
  TTablaNQ t;
  if (!t.Abre(Tabla("Signs.dbf"), -1)) {
    Aviso(25012, "Error abriendo Signs.dbf");
    return;
  }
  const TEnumCampo src = CampoNQ("SRC_LINKID"), dst = CampoNQ("DST_LINKID"), sign = CampoNQ("SIGN_ID");
  const int n = t.p.Numero();
  MonitorNQ(monitor, "Parseando SignPost Info", n);
  int primero = 0;
  int64_t clave[3] = {0, 0, 0};
  // Handles the rows from primero up to but not including fin, using the key still held in clave.
  // A sign whose links have no road, or do not meet, is left out.
  auto Cierra = [&](int fin) {
    if (fin <= primero) return;
    const int a = tabla_links.Teleatlas64_a_Varno32(clave[1]), b = tabla_links.Teleatlas64_a_Varno32(clave[2]);
    if (a < 0 || b < 0) return;
    const int nodo = Get_Vectors_Intersec(carreteras, a, b);
    if (nodo < 0) return;
    DString texto;
    Get_Signpost_Info(t.p, primero, fin - primero, texto);
    if (texto.strlen() > 0) Anyade_Info_Signpost_Nodo(red, a, nodo, b, texto.c_str());
  };
  for (int i = 0; i < n; i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d = t.Fila(i);
    const int64_t k[3] = {I64NQ(d, sign), I64NQ(d, src), I64NQ(d, dst)};
    // A change in any part of the key ends the group. Rows are taken in table order without
    // sorting, so rows of one sign that lie apart make separate groups.
    if (i > 0 && (k[0] != clave[0] || k[1] != clave[1] || k[2] != clave[2])) {
      Cierra(i);
      primero = i;
    }
    // Copied after Cierra, which still needs the key of the finished group.
    std::copy(k, k + 3, clave);
  }
  // The last group has no following row to close it. With an empty table this call returns at
  // once.
  Cierra(n);
  MonitorNQ(monitor, "Fin Signposts", -1);
}

// ---------------------------------------------------------------- TMC codes

void TRedCreator_Navteq::Anyade_Info_TMC(std::vector<std::pair<int64_t, DString>> filas, TListaCarreteras& carreteras,
                                         std::vector<DString>& lista) const {
  // Sorting by link and then by code gives equal sets of codes the same order, whatever their
  // order in the table, so that roads with the same codes can share one entry.
  std::stable_sort(filas.begin(), filas.end(), [](const std::pair<int64_t, DString>& a, const std::pair<int64_t, DString>& b) {
    return a.first != b.first ? a.first < b.first : std::strcmp(a.second.c_str(), b.second.c_str()) < 0;
  });
  // Groups of one LINK_ID: (road position, codes).
  std::vector<std::pair<int, std::vector<std::string>>> grupos;
  for (size_t i = 0; i < filas.size();) {
    size_t j = i;
    std::vector<std::string> codigos;
    while (j < filas.size() && filas[j].first == filas[i].first) {
      // At most 20 codes a road: the 20th keeps the rest of the group.
      if (codigos.size() < 20)
        codigos.push_back(filas[j].second.c_str());
      else
        codigos.back() += std::string(" ;") + filas[j].second.c_str();
      j++;
    }
    const int id = tabla_links.Teleatlas64_a_Varno32(filas[i].first);
    const int k = id < 0 ? -1 : IdTramo_to_IdVec2(carreteras, id);
    // Links without a road are dropped here, so their codes do not reach the list unless another
    // road has them too.
    if (k >= 0) grupos.push_back({k, std::move(codigos)});
    i = j;
  }
  // Keeps each combination once and in order, which the binary search below needs.
  std::set<std::vector<std::string>> distintos;
  for (const auto& g : grupos) distintos.insert(g.second);
  std::vector<std::vector<std::string>> orden(distintos.begin(), distintos.end());
  std::vector<int> offset(orden.size(), 0);
  // Place 0 is no code: the list starts with an empty entry.
  lista.assign(1, DString(""));
  for (size_t e = 0; e < orden.size(); e++) {
    // The codes of a combination lie one after another, each but the last ending in " ;". For {A}
    // and {A, B} the list is "", "A", "A ;", "B", and the offsets are 1 and 2.
    offset[e] = (int)lista.size();
    for (size_t c = 0; c < orden[e].size(); c++)
      lista.push_back(DString((orden[e][c] + (c + 1 < orden[e].size() ? " ;" : "")).c_str()));
  }
  for (const auto& g : grupos) {
    // The combination is sure to be found, since orden was built from these same groups. The road
    // gets the place of its first code.
    const size_t e = (size_t)(std::lower_bound(orden.begin(), orden.end(), g.second) - orden.begin());
    carreteras[(size_t)g.first]->tmc = offset[e];
  }
}

bool TRedCreator_Navteq::Lee_Extras_TMC(TRedMapa& red, TMapaVectorial&, TMonitorProc* monitor,
                                        TListaCarreteras& carreteras) {
  if (monitor) monitor->str_paso = "Step 5.752 : Abre tabla RD para TMC";
  TTablaNQ t;
  // Without traffic data the method answers false and raises no warning; roads and network stay
  // untouched.
  if (!t.Abre(Tabla("Traffic.dbf"), 104857600)) return false;
  const TEnumCampo link = CampoNQ("LINK_ID"), cd = CampoNQ("TRAFFIC_CD");
  std::vector<std::pair<int64_t, DString>> filas;
  const int n = t.p.Numero();
  filas.reserve((size_t)n);
  MonitorNQ(monitor, "Traffic.dbf", n);
  for (int i = 0; i < n; i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d = t.Fila(i);
    const int64_t l = I64NQ(d, link);
    filas.push_back({l, TxtNQ(d, cd)});
  }
  std::vector<DString> lista;
  Anyade_Info_TMC(std::move(filas), carreteras, lista);
  // The roads hold places in this list, so the table must be compiled from it as it stands, empty
  // first entry included.
  if (red.tmc) red.tmc->Compila_GTMC(lista);
  return true;
}

// ---------------------------------------------------------------- address input

namespace {

// The attribute table of a shapefile (its ".dbf" beside it, either case), read into memory.
bool Abre_DBF_NQ(const TStringNomFitx& shp, TShapesDBFParser& dbf, DString& error) {
  TStringNomFitx nombre;
  if (!Busca_Companero_Shapefile(shp, "dbf", nombre)) {
    std::string base = shp.c_str();
    if (base.size() > 4) base.resize(base.size() - 4);
    nombre = TStringNomFitx((base + ".DBF").c_str());
  }
  if (!dbf.Abre(nombre, error, nullptr, false) || !dbf.Abierta()) return false;
  dbf.Cache_To_Ram(nullptr, -1);
  return true;
}

void Progreso_NQ(TMonitorProc* m, const DString& texto, int i, int n) {
  if (!m) return;
  m->Incre();
  // Every row counts as progress, but the text is built only once in a thousand, to save the work.
  if (i % 1000 == 0) {
    DString t = texto;
    t << "  " << i << "/" << n;
    m->str_paso = t;
  }
}

// A house number column: its numeric part ("12A" is 12, "" none); numbers the index cannot
// hold are none.
int NumeroCasaNQ(TDatosShapeDBF& d, TEnumCampo c) {
  const DString t = TxtNQ(d, c);
  const char* s = t.c_str();
  while (*s == ' ') s++;
  long n = 0;
  int cifras = 0;
  // Stopping after 7 digits keeps n from overflowing on a long string of digits.
  for (; *s >= '0' && *s <= '9' && cifras < 7; s++, cifras++) n = n * 10 + (*s - '0');
  // The largest number kept is 65534. Text that starts with a letter, such as "A12", has no
  // leading digits and gives 0.
  return cifras && n < 65535 ? (int)n : 0;
}

// An area id column: a 32-bit signed value widened.
int64_t AreaNQ(TDatosShapeDBF& d, TEnumCampo c) { return (int64_t)(int32_t)(uint32_t)(uint64_t)I64NQ(d, c); }

}  // namespace

void TRedCreator_Navteq::Lee_Info_Geocodes(TMapaVectorial& mapa, TListaCarreteras& carreteras,
                                           TEntradaIndiceDirecciones& indice, bool borra, TMonitorProc* monitor) {
  TStringNomFitx alt = Fichero_Calles();
  alt.Set_nom_fitx_sinext("AltStreets");
  TTablaTeleAtlasVarno tabla_alt(100000);
  TStringNomFitx existente;
  // AltStreets is optional: without it the main names are filed alone. If it is there but its
  // table cannot be opened, the step throws.
  if (!Busca_Companero_Shapefile(alt, alt.extension().c_str(), existente)) {
    Lee_Info_Geocodes_2(mapa, carreteras, indice, borra, monitor, nullptr, tabla_alt);
    return;
  }
  TShapesDBFParser dbf;
  DString error;
  if (!Abre_DBF_NQ(existente, dbf, error)) throw DString("Error mapa_AltStreets");
  const TEnumCampo link = CampoNQ("LINK_ID");
  const int n = dbf.Numero();
  MonitorNQ(monitor, "Lee_Info_Geocodes AltStreets", n);
  for (int i = 0; i < n; i++) {
    Progreso_NQ(monitor, DString("Lee_Info_Geocodes AltStreets"), i, n);
    TDatosShapeDBF d;
    dbf.NuevoDatosShape(d, i);
    // Maps a LINK_ID to its row number in AltStreets. The sort after the loop is needed before
    // Lee_Info_Geocodes_2 searches it.
    tabla_alt.AnyadeEq(I64NQ(d, link), i);
  }
  tabla_alt.Ordena();
  Lee_Info_Geocodes_2(mapa, carreteras, indice, borra, monitor, &dbf, tabla_alt);
}

void TRedCreator_Navteq::Lee_Info_Geocodes_2(TMapaVectorial&, TListaCarreteras& carreteras,
                                             TEntradaIndiceDirecciones& indice, bool borra, TMonitorProc* monitor,
                                             TShapesDBFParser* alternativas, const TTablaTeleAtlasVarno& tabla_alt) {
  TShapesDBFParser dbf;
  DString error;
  if (!Abre_DBF_NQ(Fichero_Calles(), dbf, error)) throw error.strlen() ? error : DString("Error al abrir el DBF del mapa de calles");
  const TEnumCampo link = CampoNQ("LINK_ID"), st_name = CampoNQ("ST_NAME"), base = CampoNQ("ST_NM_BASE"),
                   antes = CampoNQ("ST_TYP_BEF"), despues = CampoNQ("ST_TYP_AFT"), l_ref = CampoNQ("L_REFADDR"),
                   l_nref = CampoNQ("L_NREFADDR"), r_ref = CampoNQ("R_REFADDR"), r_nref = CampoNQ("R_NREFADDR"),
                   l_area = CampoNQ("L_AREA_ID"), r_area = CampoNQ("R_AREA_ID"), l_zip = CampoNQ("L_POSTCODE"),
                   r_zip = CampoNQ("R_POSTCODE");
  // The builder's own form keeps the segment's place, which files its postcodes.
  TIndiceGeoCodesMPVFCreator* propio = dynamic_cast<TIndiceGeoCodesMPVFCreator*>(&indice);
  // Hides which index is in use: the builder's own form also receives the road's starting point,
  // while any other goes through the general interface without it.
  auto Anyade = [&](const DString& nombre, const DString& prefijo, const DString& sufijo, int64_t izq, int64_t der,
                    int carretera, int nodo, const int numeros[4], const DString& zi, const DString& zd,
                    const vector2Df& punto) {
    if (propio)
      return propio->Anyade_Tramo(nombre, prefijo, sufijo, izq, der, carretera, nodo, numeros[0], numeros[1],
                                  numeros[2], numeros[3], zi, zd, 1, &punto);
    return indice.Anyade_Tramo(nombre, prefijo, sufijo, izq, der, carretera, nodo, numeros[0], numeros[1], numeros[2],
                               numeros[3], zi, zd);
  };
  const DString titulo = Texto_Idioma("MapFactory", 15, "Map compiled");
  const int n = dbf.Numero();
  MonitorNQ(monitor, titulo.c_str(), n);
  int64_t anterior = 0;
  for (int i = 0; i < n; i++) {
    Progreso_NQ(monitor, titulo, i, n);
    TDatosShapeDBF d;
    dbf.NuevoDatosShape(d, i);
    const int64_t id_link = I64NQ(d, link);
    // Repeats of a LINK_ID in consecutive rows are filed once. The test on i is there because
    // anterior starts at 0, which the first row's id could equal.
    if (i > 0 && id_link == anterior) continue;
    anterior = id_link;
    const int id = tabla_links.Teleatlas64_a_Varno32(id_link);
    const int k = id < 0 ? -1 : IdTramo_to_IdVec2(carreteras, id);
    // Streets that were left out or dropped when the roads were collected have no road to point
    // at, so they get no address entry.
    if (k < 0 || !carreteras[(size_t)k]) continue;
    const TCarretera2& c = *carreteras[(size_t)k];
    // The address is tied to the road's first joint, or to its last when the first is missing;
    // with neither it cannot be filed.
    const int nodo = c.extremo1 >= 0 ? c.extremo1 : c.extremo2;
    if (nodo < 0) continue;
    const TCarretera3* c3 = dynamic_cast<const TCarretera3*>(&c);
    const vector2Df punto{c3 ? c3->inicio[0] : 0.0f, c3 ? c3->inicio[1] : 0.0f};
    int numeros[4];
    // This order is the one Anyade passes on: left reference and far number, then the same for the
    // right side.
    const TEnumCampo columnas[4] = {l_ref, l_nref, r_ref, r_nref};
    for (int j = 0; j < 4; j++) numeros[j] = NumeroCasaNQ(d, columnas[j]);
    const int64_t izq = AreaNQ(d, l_area), der = AreaNQ(d, r_area);
    const DString zi = TxtNQ(d, l_zip), zd = TxtNQ(d, r_zip);
    DString nombre = TxtNQ(d, base), prefijo = TxtNQ(d, antes), sufijo = TxtNQ(d, despues);
    const DString completo = TxtNQ(d, st_name);
    // Without a base name the full name stands in. It already contains the street type, so prefix
    // and suffix are emptied to keep them from appearing twice.
    if (nombre.strlen() == 0 && completo.strlen() > 0) nombre = completo, prefijo = "", sufijo = "";
    // The alternative name is tried only when the index accepted the main one.
    if (!Anyade(nombre, prefijo, sufijo, izq, der, c.id, nodo, numeros, zi, zd, punto) || !alternativas) continue;
    int registro = -1;
    if (!tabla_alt.Busca(id_link, registro) || registro < 0 || registro >= alternativas->Numero()) continue;
    TDatosShapeDBF a;
    alternativas->NuevoDatosShape(a, registro);
    // The alternative name as it stands: no fall back on ST_NAME.
    Anyade(TxtNQ(a, base), TxtNQ(a, antes), TxtNQ(a, despues), izq, der, c.id, nodo, numeros, zi, zd, punto);
  }
  // Runs after the last street, when the index holds every entry; either the caller's flag or the
  // compiler's own setting turns it on.
  indice.Borra_Barrios(borra || borra_barrios, 8);
}

void TRedCreator_Navteq::Lee_Arbol_Administrativo(TMapaVectorial& mapa, TEntradaIndiceDirecciones& indice,
                                                  TMonitorProc* monitor) {
  DString carpeta = carpeta_datos;
  if (carpeta.strlen() && carpeta.c_str()[carpeta.strlen() - 1] != '/') carpeta << "/";
  // The index needs the folder and the rectangle before the tree is created.
  indice.Pon_Datos_Red(carpeta, rect_mapa, restringe_rect);
  DString error;
  // A failure stops with this fixed text; the detail left in error is not passed on.
  if (!indice.CreateAdministrativeTree(monitor, mapa.nombre, error)) throw DString("Error generating Administrative Tree");
}
