/*
 * Builds an area tree from a folder of shapefiles and tables and then files the streets under it.
 * CreateAdministrativeTree reads the maps a0 to a9 from the top down, then extra names, index
 * areas and built-up areas, the later stages looking up areas that earlier ones added.
 * Anyade_Geocodes works on that finished tree: LeeTA turns ta.dbf into relations from street
 * element to area, sorted by element, and the rows of gc.dbf pick their left and right areas from
 * them by binary search. Tables that cannot be opened are passed over, whereas a failed read of a
 * required field throws a DString.
 */
#include "mapfactory/indice_geocodes_mpvf_creator_teleatlas.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>

#include <sys/stat.h>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/shapefile_loader.h"
#include "mapfactory/mapFactoryUtils.h"
#include "mapfactory/red_creator_teleatlas.h"

namespace {

// The feature type of an index area.
constexpr int64_t kTipoIndexArea = 9200;

TEnumCampo CampoTA(const char* nombre) { return BuscaCampoRegistrado((std::string("ShapesDBF::") + nombre).c_str()); }

// Required reads stop the build with a DString, like the network compiler's.
int64_t Int64TA(TDatosShapeDBF& d, TEnumCampo c) {
  try {
    return d.Extrae_Campo_Int64(c, true);
  } catch (const char* e) {
    throw DString(e);
  }
}
DString TextoTA(TDatosShapeDBF& d, TEnumCampo c) {
  try {
    return d.Extrae_Campo_DString(c, true);
  } catch (const char* e) {
    throw DString(e);
  }
}

std::string SinBlancosTA(const DString& t) { return Sin_Blancos_Utils(t.c_str()); }

bool ExisteTA(const std::string& f) {
  struct stat s;
  return ::stat(f.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// A file of the folder named as given, else in lower or upper case (deliveries differ).
std::string FicheroTA(const std::string& carpeta, const std::string& nombre) {
  std::string baja = nombre, alta = nombre;
  for (char& c : baja) c = (char)std::tolower((unsigned char)c);
  for (char& c : alta) c = (char)std::toupper((unsigned char)c);
  for (const std::string& n : {nombre, baja, alta})
    if (ExisteTA(carpeta + n)) return carpeta + n;
  // Nothing was found: the name as given goes back, and the caller's open or read fails on it.
  return carpeta + nombre;
}

// The shapefile of a map's ".imp" name (the same stem) with its table; each line keeps the
// record number of its shape.
bool LeeMapaTA(const std::string& imp, TCjtoPolilineasCoords& cjto, TShapesDBFParser& dbf) {
  // The .imp name only supplies folder and stem: "data/a8.imp" leads to a8.shp in "data/", and the
  // .imp itself is not opened.
  const size_t barra = imp.find_last_of("/\\");
  const std::string carpeta = barra == std::string::npos ? std::string() : imp.substr(0, barra + 1);
  std::string stem = barra == std::string::npos ? imp : imp.substr(barra + 1);
  const size_t punto = stem.find_last_of('.');
  if (punto != std::string::npos) stem.resize(punto);
  const TStringNomFitx shp(FicheroTA(carpeta, stem + ".shp").c_str());
  const std::string datos = Lee_Fichero_Utils(shp.c_str());
  if (datos.empty()) return false;
  TStringNomFitx shx, tabla;
  // A missing .shx is tolerated and passes an empty index; a missing .shp or .dbf makes the map
  // unreadable.
  const std::string indice = Busca_Companero_Shapefile(shp, "shx", shx) ? Lee_Fichero_Utils(shx.c_str()) : "";
  DString error;
  if (!Lee_Shapefile_Datos(datos, indice, "", TProyeccion(), 0, "", cjto, error)) return false;
  if (!Busca_Companero_Shapefile(shp, "dbf", tabla)) return false;
  if (!dbf.Abre(tabla, error, nullptr, false)) return false;
  dbf.Cache_To_Ram(nullptr, -1);
  return true;
}

// A table of the folder opened and loaded into memory.
bool AbreTablaTA(const std::string& carpeta, const char* nombre, TShapesDBFParser& t, DString& error, int cache) {
  if (!t.Abre(TStringNomFitx(FicheroTA(carpeta, nombre).c_str()), error, nullptr, false)) return false;
  t.Cache_To_Ram(nullptr, cache);
  return true;
}

TRectCoordf RectTA(const TPolilineaCoords& p) {
  TRectCoordf r;
  for (int i = 0; i < p.Numero_Puntos(); i++) r.Incrementa(p.Punto(i));
  return r;
}

void TextoMonitorTA(TMonitorProc* m, const DString& proceso) {
  if (!m) return;
  m->str_proceso = proceso;
}
void PasoMonitorTA(TMonitorProc* m, const DString& paso) {
  if (!m) return;
  m->str_paso = paso;
}

std::string DecimalTA(int64_t v) { return std::to_string((long long)v); }

// Entity i of the set with its row read into d; null when it is gone or, with restringe,
// outside the map's rectangle.
TPolilineaCoords* AreaTA(TCjtoPolilineasCoords& cjto, int i, bool restringe, const TRectCoord& mapa,
                         TShapesDBFParser& dbf, TDatosShapeDBF& d) {
  if (!cjto.lineas.Existe(i)) return nullptr;
  TPolilineaCoords& p = cjto.lineas[i];
  if (restringe) {
    p.Crea_Rects();
    if (!mapa.Rect_Contacto(p.rect)) return nullptr;
  }
  // Entity ids count from 1, table rows from 0.
  dbf.NuevoDatosShape(d, p.id_entidad - 1);
  return &p;
}

}  // namespace

void TIndexRelList::Anyade(long long otro) {
  if (std::find(ids.begin(), ids.end(), (int64_t)otro) == ids.end()) ids.push_back(otro);
}

std::string TIndiceGeoCodesMPVFCreatorTeleatlas::Carpeta() const {
  std::string c = carpeta_datos.c_str();
  if (!c.empty() && c.back() != '/' && c.back() != '\\') c += '/';
  return c;
}

// ---------------------------------------------------------------- the tree

bool TIndiceGeoCodesMPVFCreatorTeleatlas::CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx&,
                                                                   DString&) {
  Anyade_Categoria_Area("Pais", 0);
  Anyade_Categoria_Area("Comunidad Autónoma", 1);
  Anyade_Categoria_Area("Provincia", 7);
  Anyade_Categoria_Area("Municipio", 8);
  // A parent must be in the tree before a child gives its path, so the levels go upwards from 0. A
  // missing map adds nothing and does not stop the build.
  for (int n = 0; n <= 9; n++)
    Anyade_Areas_Nivel(n, TStringNomFitx((Carpeta() + "a" + std::to_string(n) + ".imp").c_str()), monitor);
  // The order matters: names need their areas, index areas hang from areas already placed, and the
  // names of index areas can be matched only once those are in.
  AddAreasOtherNames(monitor);
  Anyade_Index_Areas(monitor);
  AddIndexAreasOtherNames(monitor);
  if (anyade_sm) Anyade_SM_como_A9(monitor);
  centros.clear();
  return true;
}

// Returns how many areas Anyade_Area accepted, or 0 when the map cannot be read.
int TIndiceGeoCodesMPVFCreatorTeleatlas::Anyade_Areas_Nivel(int nivel, const TStringNomFitx& fichero,
                                                            TMonitorProc* monitor) {
  TextoMonitorTA(monitor, DString("Leyendo area nivel ") << nivel);
  TCjtoPolilineasCoords cjto(nullptr);
  TShapesDBFParser dbf;
  if (!LeeMapaTA(fichero.c_str(), cjto, dbf)) return 0;
  PasoMonitorTA(monitor, Texto_Idioma("MapFactory", 15));
  if (monitor) monitor->Start(cjto.lineas.Numero());
  // Before index version 5 the parts of a city stand for cities.
  const int efectivo = nivel > 8 && version < 5 ? 8 : nivel;
  const TEnumCampo id = CampoTA("ID"), nombre = CampoTA("NAME"), lengua = CampoTA("NAMELC"),
                   centro = CampoTA("CITYCENTER");
  TEnumCampo orden[10];
  // Columns are looked up as far as the area's own level: level 7 uses ORDER00 to ORDER07, the
  // first seven forming the parent's path and the last holding its own code. A level 9 map read as
  // level 8 stops at ORDER08.
  for (int k = 0; k <= efectivo; k++) {
    char t[32];
    std::snprintf(t, sizeof t, "ORDER%02d", k);
    orden[k] = CampoTA(t);
  }
  const TRectCoord mapa(rect_mapa[0], rect_mapa[1]);
  int n = 0;
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d;
    TPolilineaCoords* area = AreaTA(cjto, i, restringe, mapa, dbf, d);
    if (!area) continue;
    TPolilineaCoords& p = *area;
    const int64_t id64 = Int64TA(d, id);
    // At level 0 the range ends at -1, since a country has no parent path.
    const DString camino = d.Extrae_OrderPath(orden, 0, efectivo - 1);
    const DString propio = TextoTA(d, orden[efectivo]);
    const DString nom(SinBlancosTA(TextoTA(d, nombre)).c_str());
    const DString idioma = TextoTA(d, lengua);
    // CITYCENTER is a required read, so it is limited to levels 8 and up; the others pass 0 for no
    // centre.
    const int64_t cc = efectivo > 7 ? Int64TA(d, centro) : 0;
    // A nameless area is dropped at level 0 but still offered to the tree at deeper levels.
    if ((nom.strlen() || efectivo > 0) && Anyade_Area(efectivo, nom, propio, camino, &p, idioma.c_str(), id64, cc))
      n++;
  }
  TextoMonitorTA(monitor, "");
  return n;
}

namespace {

// The names in other languages of one table (only rows of an index area with solo_index).
bool OtrosNombresTA(TIndiceGeoCodesMPVFCreatorTeleatlas& b, const std::string& carpeta, const char* tabla,
                    bool solo_index, TMonitorProc* monitor) {
  TShapesDBFParser t;
  DString error;
  if (!AbreTablaTA(carpeta, tabla, t, error, -1)) return false;
  PasoMonitorTA(monitor, "Leyendo acronimos areas");
  if (monitor) monitor->Start(t.Numero());
  const TEnumCampo id = CampoTA("ID"), nombre = CampoTA("NAME"), lengua = CampoTA("NAMELC"),
                   feattyp = CampoTA("FEATTYP");
  for (int i = 0; i < t.Numero(); i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    // The flag is tested first so that FEATTYP, a required read, is not asked of the table that is
    // read without the filter.
    if (solo_index && Int64TA(d, feattyp) != kTipoIndexArea) continue;
    TAreaAdmin_CRT* a = b.Busca_Area_Id64_f9(Int64TA(d, id), 10);
    if (!a) continue;
    DString idioma = TextoTA(d, lengua);
    if (!b.LandCodeAdd(idioma, true)) continue;
    DString n = TextoTA(d, nombre);
    n.SetCodepage(b.codepage_fuente, b.codepage);
    a->AddName(n, idioma);
  }
  return true;
}

}  // namespace

bool TIndiceGeoCodesMPVFCreatorTeleatlas::AddAreasOtherNames(TMonitorProc* monitor) {
  if (!OtrosNombresTA(*this, Carpeta(), "an.dbf", false, monitor)) return false;
  PasoMonitorTA(monitor, "");
  return true;
}

bool TIndiceGeoCodesMPVFCreatorTeleatlas::AddIndexAreasOtherNames(TMonitorProc* monitor) {
  return OtrosNombresTA(*this, Carpeta(), "oanm.dbf", true, monitor);
}

// ---------------------------------------------------------------- index areas

void TIndiceGeoCodesMPVFCreatorTeleatlas::LeeFicheroPP(std::vector<TIndexRel>& relaciones, TMonitorProc* monitor) {
  TShapesDBFParser t;
  DString error;
  if (!AbreTablaTA(Carpeta(), "pp.dbf", t, error, -1)) return;
  TextoMonitorTA(monitor, "Leyendo fichero PP (Place within Place)");
  if (monitor) monitor->Start(t.Numero());
  const TEnumCampo plid = CampoTA("PLID"), beltyp = CampoTA("BELPLTYP"), belid = CampoTA("BELPLID"),
                   clase = CampoTA("CLASS");
  for (int i = 0; i < t.Numero(); i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    if (Int64TA(d, clase) != 3) continue;
    TIndexRel r;
    r.id = Int64TA(d, plid);
    r.padre = Int64TA(d, belid);
    // A flag of 1 marks a parent that is not an index area; Anyade_Index_Areas then allows itself
    // a second kind of search for it.
    r.flag = Int64TA(d, beltyp) != kTipoIndexArea ? 1 : 0;
    relaciones.push_back(r);
  }
  t.DeleteCache();
  // BuscaRelacionTA needs the order by id. Being stable, the sort keeps the table's order within
  // an id, so the first row decides the parent when an id has several.
  std::stable_sort(relaciones.begin(), relaciones.end(),
                   [](const TIndexRel& a, const TIndexRel& b) { return a.id < b.id; });
}

namespace {

TIndexRelList* BuscaListaTA(std::vector<TIndexRelList>& listas, int64_t id) {
  // Needs listas sorted by id. The result points into the vector and must not be used after the
  // vector grows or is sorted.
  auto it = std::lower_bound(listas.begin(), listas.end(), id,
                             [](const TIndexRelList& l, int64_t v) { return l.id < v; });
  return it != listas.end() && it->id == id ? &*it : nullptr;
}

const TIndexRel* BuscaRelacionTA(const std::vector<TIndexRel>& r, int64_t id) {
  auto it = std::lower_bound(r.begin(), r.end(), id, [](const TIndexRel& a, int64_t v) { return a.id < v; });
  return it != r.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

void TIndiceGeoCodesMPVFCreatorTeleatlas::LeeFicheroCN(std::vector<TIndexRelList>& listas, TMonitorProc* monitor) {
  TShapesDBFParser t;
  DString error;
  if (!AbreTablaTA(Carpeta(), "cn.dbf", t, error, -1)) return;
  TextoMonitorTA(monitor, "Leyendo fichero CN");
  const int filas = t.Numero();
  if (monitor) monitor->Start(filas);
  const TEnumCampo id = CampoTA("ID"), feattyp = CampoTA("FEATTYP"), tabext = CampoTA("TABEXT"),
                   toid = CampoTA("TOID");
  // Rows in any order: gathered by id first, then laid out sorted.
  std::map<int64_t, size_t> pos;
  for (int i = 0; i < filas; i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    if (Int64TA(d, feattyp) != kTipoIndexArea || std::string(TextoTA(d, tabext).c_str()) != "OA06") continue;
    const int64_t a = Int64TA(d, id), b = Int64TA(d, toid);
    auto it = pos.find(a);
    // pos holds the index of an id's list rather than a pointer, because listas may move its
    // elements as it grows; the indices lose their meaning at the sort below.
    if (it == pos.end()) {
      pos.emplace(a, listas.size());
      listas.emplace_back(a, b);
    } else {
      listas[it->second].Anyade(b);
    }
  }
  t.DeleteCache();
  std::stable_sort(listas.begin(), listas.end(),
                   [](const TIndexRelList& a, const TIndexRelList& b) { return a.id < b.id; });
  // Real groups are small; a table that chains every row to the next would make the closure
  // quadratic, so the work is bounded by the table's size and the closure stops there.
  int64_t pasos = 64 * (int64_t)filas + (1 << 20);
  // Extends the lists by the lists of their members. A table of 1000 rows has a budget of 64 *
  // 1000 + 1048576 = 1112576 steps for the whole loop.
  for (TIndexRelList& l : listas) {
    std::unordered_set<int64_t> tiene(l.ids.begin(), l.ids.end());
    for (int paso = 0; paso < 2; paso++)
      for (size_t k = 0; k < l.ids.size(); k++) {
        // l.ids grows while the loop reads its size afresh, so appended ids are expanded too: if 1
        // lists 2 and 2 lists 3, the list of 1 becomes 2, 3 and the list of 3 is looked up next.
        const TIndexRelList* o = BuscaListaTA(listas, l.ids[k]);
        // Skipping the list itself does more than save work: appending to l.ids while iterating
        // over it could invalidate the inner loop.
        if (!o || o == &l) continue;
        for (int64_t v : o->ids) {
          // Leaves the whole method: the lists handled so far have been extended, the current one
          // may be extended in part and the rest hold their direct ids.
          if (--pasos < 0) return;
          if (tiene.insert(v).second) l.ids.push_back(v);
        }
      }
  }
}

void TIndiceGeoCodesMPVFCreatorTeleatlas::LeeFicheroIndexAreas(std::vector<std::unique_ptr<TAreaAdmin_CRT>>& areas,
                                                               TMonitorProc* monitor) {
  TCjtoPolilineasCoords cjto(nullptr);
  TShapesDBFParser dbf;
  if (!LeeMapaTA(Carpeta() + "OA06.imp", cjto, dbf)) return;
  TextoMonitorTA(monitor, "Leyendo fichero OA06(Index Areas)");
  if (monitor) monitor->Start(cjto.lineas.Numero());
  const TEnumCampo id = CampoTA("ID"), nombre = CampoTA("NAME"), lengua = CampoTA("NAMELC"),
                   indorder = CampoTA("INDORDER"), centro = CampoTA("CITYCENTER");
  const TRectCoord mapa(rect_mapa[0], rect_mapa[1]);
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d;
    TPolilineaCoords* area = AreaTA(cjto, i, restringe, mapa, dbf, d);
    if (!area) continue;
    TPolilineaCoords& p = *area;
    const std::string nom = SinBlancosTA(TextoTA(d, nombre));
    if (nom.empty()) continue;
    auto a = std::make_unique<TAreaAdmin_CRT>();
    a->nom = nom.c_str();
    a->idioma = TextoTA(d, lengua);
    a->id64 = Int64TA(d, id);
    a->id = DecimalTA(a->id64).c_str();
    a->nivel = a->profundidad = (int)Int64TA(d, indorder);
    a->rect = RectTA(p);
    a->id64_centro = Int64TA(d, centro);
    a->poligono.reset(new TPolilineaCoords(nullptr));
    *a->poligono = p;
    if (a->id64_centro != 0) centros.emplace(a->id64_centro, a->id64);
    areas.push_back(std::move(a));
  }
}

void TIndiceGeoCodesMPVFCreatorTeleatlas::LeeFicheroAI(TMonitorProc* monitor) {
  TShapesDBFParser t;
  DString error;
  if (!AbreTablaTA(Carpeta(), "ai.dbf", t, error, -1)) return;
  TextoMonitorTA(monitor, "Leyendo fichero AI (Areas replaced by Index Areas)");
  if (monitor) monitor->Start(t.Numero());
  const TEnumCampo areid = CampoTA("AREID");
  for (int i = 0; i < t.Numero(); i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    BorraArea(Int64TA(d, areid));
  }
  t.DeleteCache();
}

void TIndiceGeoCodesMPVFCreatorTeleatlas::Anyade_Index_Areas(TMonitorProc* monitor) {
  std::vector<TIndexRel> relaciones;
  std::vector<TIndexRelList> listas;
  std::vector<std::unique_ptr<TAreaAdmin_CRT>> areas;
  LeeFicheroPP(relaciones, monitor);
  LeeFicheroCN(listas, monitor);
  LeeFicheroIndexAreas(areas, monitor);
  index_sin_padre = index_sin_padre_7 = 0;
  // Level by level, so that an index area can find a parent placed in an earlier round.
  for (int nivel = 0; nivel <= 9; nivel++) {
    // Areas that fail on the first try wait until the rest of their level has been tried, because
    // a connected area or parent may come later in the same level.
    std::vector<TAreaAdmin_CRT*> reintentos;
    for (auto& a : areas) {
      if (a->nivel != nivel) continue;
      const TIndexRel* r = BuscaRelacionTA(relaciones, a->id64);
      // The direct way: the parent named by pp.dbf is already in the tree. No relation, or a
      // refusal by Anyade_Area, sends the area to the second round.
      if (!r || !Anyade_Area(*a, r->padre)) reintentos.push_back(a.get());
    }
    for (TAreaAdmin_CRT* a : reintentos) {
      // An index area connected to one already in the tree lives on in it.
      TAreaAdmin_CRT* conectada = nullptr;
      if (const TIndexRelList* l = BuscaListaTA(listas, a->id64))
        for (int64_t v : l->ids)
          if ((conectada = Busca_Area_Id64_f9(v, 10)) != nullptr) break;
      if (conectada) {
        // Its id is recorded with the connected area, and no node of its own is made.
        conectada->otros_ids.push_back(a->id64);
        continue;
      }
      bool puesta = false;
      if (const TIndexRel* r = BuscaRelacionTA(relaciones, a->id64)) {
        TAreaAdmin_CRT* padre = SearchDuplicatedAreaId(r->padre, a->nivel, 0);
        puesta = padre && Anyade_Area(*a, padre->id64);
        // A parent that is not an index area gets one more search, with 2 as the last argument
        // where the first used 0.
        if (!puesta && r->flag == 1) {
          padre = SearchDuplicatedAreaId(r->padre, a->nivel, 2);
          puesta = padre && Anyade_Area(*a, padre->id64);
        }
      }
      // Areas still unplaced are counted and left out; those of level 7 and deeper are also
      // counted apart for the warning.
      if (!puesta) {
        index_sin_padre++;
        if (a->nivel > 6) index_sin_padre_7++;
      }
    }
  }
  if (index_sin_padre > 0)
    Warning_Varnoxis(28000,
                     (DString("Index Areas without parent: ") << index_sin_padre << "  ||  (lvl >=7): "
                                                             << index_sin_padre_7)
                         .c_str(),
                     1);
  areas.clear();
  relaciones.clear();
  // Deleting the replaced areas comes last, so that they can still serve as parents or matches in
  // the rounds above.
  LeeFicheroAI(monitor);
}

// ---------------------------------------------------------------- built-up areas

void TIndiceGeoCodesMPVFCreatorTeleatlas::Anyade_SM_como_A9(TMonitorProc* monitor) {
  TCjtoPolilineasCoords cjto(nullptr);
  TShapesDBFParser dbf;
  if (!LeeMapaTA(Carpeta() + "sm.imp", cjto, dbf)) return;
  TextoMonitorTA(monitor, "Leyendo fichero SM Submunicipios");
  if (monitor) monitor->Start(cjto.lineas.Numero());
  const TEnumCampo id = CampoTA("ID"), clase = CampoTA("ADMINCLASS"), nombre = CampoTA("NAME"),
                   buaid = CampoTA("BUAID"), axid = CampoTA("AXID"), lengua = CampoTA("ARNAMELC"),
                   postcode = CampoTA("POSTCODE"), axname = CampoTA("AXNAME");
  const TRectCoord mapa(rect_mapa[0], rect_mapa[1]);
  std::vector<TAreaAdmin_CRT*> con_centro;
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (monitor) monitor->Incre();
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& p = cjto.lineas[i];
    // AreaTA is not used here, because a place outside the rectangle or of another class must
    // still reach the postcode step at the end of the loop.
    p.Crea_Rects();
    TDatosShapeDBF d;
    dbf.NuevoDatosShape(d, p.id_entidad - 1);
    const int64_t c = Int64TA(d, clase), id64 = Int64TA(d, id);
    const DString nom = TextoTA(d, nombre);
    // The rectangle counts only with restringe. Class 10 then qualifies as it is, and class 8 only
    // if its name differs from AXNAME.
    const bool vale = (!restringe || mapa.Rect_Contacto(p.rect)) &&
                      (c == 10 || (c == 8 && std::string(nom.c_str()) != TextoTA(d, axname).c_str()));
    if (vale) {
      const int64_t ax = Int64TA(d, axid), bua = Int64TA(d, buaid);
      // Both ids are needed: bua becomes the id of the new area and ax names its parent.
      if (ax > 0 && bua > 0) {
        TAreaAdmin_CRT a;
        a.nom = nom;
        a.idioma = DecimalTA(Int64TA(d, lengua)).c_str();
        a.id = DecimalTA(bua).c_str();
        a.id64 = bua;
        // Version 4 files these at level 8 and version 5 at level 9, matching the rule for the
        // parts of a city in Anyade_Areas_Nivel.
        a.nivel = a.profundidad = version > 4 ? 9 : 8;
        a.rect = RectTA(p);
        a.poligono.reset(new TPolilineaCoords(nullptr));
        *a.poligono = p;
        a.id64_centro = id64;
        Anyade_Area(a, ax);
        centros.emplace(id64, bua);
      }
    }
    con_centro.clear();
    // Runs after the insertion above, when a new area already has this place as its centre, and
    // for rows that added nothing as well.
    SearchByCityCenter(id64, 10, con_centro);
    const DString zip = TextoTA(d, postcode);
    for (TAreaAdmin_CRT* a : con_centro) a->Anyade_Zip(zip);
  }
  TextoMonitorTA(monitor, "");
}

// ---------------------------------------------------------------- streets

void LeeTA(TIndiceGeoCodesMPVFCreator& indice, std::vector<TIndexRel>& relaciones, TMonitorProc* monitor) {
  std::string carpeta = indice.carpeta_datos.c_str();
  if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += '/';
  TShapesDBFParser t;
  DString error;
  // Read row by row: the table of a country is large.
  if (!t.Abre(TStringNomFitx(FicheroTA(carpeta, "ta.dbf").c_str()), error, nullptr, false)) return;
  TextoMonitorTA(monitor, "Leyendo archivo ta.dbf");
  PasoMonitorTA(monitor, "");
  const TEnumCampo id = CampoTA("ID"), areid = CampoTA("AREID"), aretyp = CampoTA("ARETYP"), sol = CampoTA("SOL");
  const int filas = t.Numero();
  if (monitor) monitor->Start(filas);
  const int v = indice.version;
  int64_t sin_area = 0, halladas = 0, previo = 0;
  bool con_area = false;
  for (int i = 0; i < filas; i++) {
    if (monitor) monitor->Incre();
    if (i % 100 == 0)
      PasoMonitorTA(monitor, DString("step: ") << i << " / " << filas << " (" << (long long)sin_area << ")"
                                               << " [" << (long long)halladas << "]");
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    const int64_t elem = Int64TA(d, id);
    // Counts elements, not rows, and takes the rows of one element to lie together: for ids 5, 5,
    // 7 with no area found for 5, sin_area rises to 1 when 7 begins.
    if (i == 0 || elem != previo) {
      if (i > 0 && !con_area) sin_area++;
      previo = elem;
      con_area = false;
    }
    const int64_t tipo = Int64TA(d, aretyp);
    // Types 9200 and 1119 pass in any version, 1120 from version 7 on, and 3110 in versions up to
    // 4 and from 7 on; versions 5 and 6 thus use just the first two.
    if (!(tipo == 9200 || tipo == 1119 || (tipo == 1120 && v > 6) || (tipo == 3110 && (v > 6 || v < 5)))) continue;
    const int64_t area_id = Int64TA(d, areid);
    TAreaAdmin_CRT* a = indice.Busca_Area_Id64_f9(area_id, 10);
    if (!a) a = indice.SearchDuplicatedAreaId(area_id, 10, tipo == 9200 ? 0 : 2);
    // Streets hang from areas of level 8 or 9; a match at another level is ignored.
    if (!a || (a->nivel != 8 && a->nivel != 9)) continue;
    TIndexRel r;
    r.id = elem;
    r.padre = a->id64;
    // SOL tells the side and is read back by LadosTA.
    r.flag = (int)Int64TA(d, sol);
    relaciones.push_back(r);
    halladas++;
    con_area = true;
  }
  // The last element counts like every other.
  if (filas > 0 && !con_area) sin_area++;
  if (sin_area > 0)
    Warning_Varnoxis(28101,
                     (DString("Geocoding without area found ") << (long long)sin_area << " (" << (long long)halladas
                                                               << ")")
                         .c_str(),
                     1);
  indice.memo_duplicados.clear();
  // Anyade_Geocodes finds an element by binary search and takes the first area offered for a side,
  // so both the order by id and the kept table order within an id matter.
  std::stable_sort(relaciones.begin(), relaciones.end(),
                   [](const TIndexRel& a, const TIndexRel& b) { return a.id < b.id; });
}

namespace {

// Fills the sides a relation gives that are still unset.
void LadosTA(const TIndexRel& r, int64_t& izq, int64_t& der) {
  // A flag of 0 fills both sides, 1 the left and any other value the right. A side already set is
  // kept: after area 40 with flag 1, a row with area 50 and flag 0 sets just the right.
  const bool a_izq = r.flag == 0 || r.flag == 1, a_der = r.flag != 1;
  if (a_izq && izq == -1) izq = r.padre;
  if (a_der && der == -1) der = r.padre;
}

}  // namespace

int Anyade_Geocodes(TIndiceGeoCodesMPVFCreator& indice, const TTablaSimplific* simplific,
                    const TTablaTeleAtlasVarno& tabla_tramos, const TListaCarreteras& carreteras,
                    TMonitorProc* monitor, DString& error) {
  std::vector<TIndexRel> rel;
  rel.reserve(1 << 16);
  // The tree must be complete by now, as LeeTA resolves area ids against it.
  LeeTA(indice, rel, monitor);
  std::string carpeta = indice.carpeta_datos.c_str();
  if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += '/';
  TShapesDBFParser t;
  if (!t.Abre(TStringNomFitx(FicheroTA(carpeta, "gc.dbf").c_str()), error, nullptr, false)) return 0;
  const TEnumCampo id = CampoTA("ID"), fullname = CampoTA("FULLNAME"), nombre = CampoTA("NAME"),
                   lengua = CampoTA("NAMELC"), prefijo = CampoTA("NAMEPREFIX"), sufijo = CampoTA("NAMESUFFIX"),
                   lfa = CampoTA("L_F_ADD"), lta = CampoTA("L_T_ADD"), rfa = CampoTA("R_F_ADD"),
                   rta = CampoTA("R_T_ADD"), lpc = CampoTA("L_PC"), rpc = CampoTA("R_PC");
  TEnumCampo orden[10];
  for (int k = 0; k < 10; k++) {
    char n[32];
    std::snprintf(n, sizeof n, "L_ORDER%02d", k);
    orden[k] = CampoTA(n);
  }
  t.Cache_To_Ram(nullptr, 104857600);
  TextoMonitorTA(monitor, "gc.dbf");
  const int filas = t.Numero();
  if (monitor) monitor->Start(filas);
  const bool simplificado = simplific && simplific->NumTramos() > 0;
  int con_fullname = 0;
  int64_t sin_area = 0;
  for (int i = 0; i < filas; i++) {
    if (monitor) monitor->Incre();
    if (i % 100 == 0)
      PasoMonitorTA(monitor, DString("step: ") << i << " / " << filas << " (" << (long long)sin_area << ")");
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    const int64_t elem = Int64TA(d, id);
    const DString full = TextoTA(d, fullname);
    DString nom = TextoTA(d, nombre);
    TextoTA(d, lengua);
    const DString pre = TextoTA(d, prefijo), suf = d.Extrae_Campo_DString(sufijo, false);
    d.Extrae_OrderPath(orden, 0, 9);
    const DString zip_i = TextoTA(d, lpc), zip_d = TextoTA(d, rpc);
    const int li = (int)Int64TA(d, lfa), lh = (int)Int64TA(d, lta), ri = (int)Int64TA(d, rfa),
              rh = (int)Int64TA(d, rta);
    // A joined segment is filed once, by the compiler's own pass.
    const bool anyadir = !simplificado || simplific->BuscaTramoUnidoPorTramito(elem) < 0;
    // The count is taken before the row is known to be filed, so the returned number includes rows
    // skipped below.
    if (!nom.strlen() && full.strlen()) {
      nom = full;
      con_fullname++;
    }
    // The 64-bit element id becomes a 32-bit one, then a position in carreteras; a negative result
    // at either step means there is no road to file the row under, and it is skipped.
    const int r = tabla_tramos.Teleatlas64_a_Varno32(elem);
    const int p = r < 0 ? -1 : TRedCreatorBase::IdTramo_to_IdVec2(carreteras, r);
    if (!anyadir || p < 0) continue;
    const TCarretera2& c = *carreteras[(size_t)p];
    // The first end node is preferred and the second stands in for it, -1 meaning none; a road
    // with neither is skipped.
    const int nodo = c.extremo1 != -1 ? c.extremo1 : c.extremo2;
    if (nodo == -1) continue;
    int64_t izq = -1, der = -1;
    // lower_bound gives the first relation of the element, and the loop runs on while the id stays
    // the same and a side is still open.
    auto it = std::lower_bound(rel.begin(), rel.end(), elem, [](const TIndexRel& a, int64_t v) { return a.id < v; });
    for (; it != rel.end() && it->id == elem && (izq == -1 || der == -1); ++it) LadosTA(*it, izq, der);
    // A missing side takes the area of the other, so 40 and -1 become 40 and 40. With both at -1
    // the row is counted but still filed, without area.
    if (izq == -1) izq = der;
    if (der == -1) der = izq;
    if (izq == -1) sin_area++;
    indice.Anyade_Tramo(nom, pre, suf, izq, der, r, nodo, li, lh, ri, rh, zip_i, zip_d, 1, nullptr);
  }
  t.DeleteCache();
  if (sin_area > 0) Warning_Varnoxis(28100, (DString("Geocoding without area ") << (long long)sin_area).c_str(), 1);
  return con_fullname;
}
