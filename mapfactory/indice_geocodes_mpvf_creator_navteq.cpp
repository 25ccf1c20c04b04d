/*
 * Builds the administrative tree by joining an area table with several geometry sources.
 * CreateAdministrativeTree first loads five boundary maps, the named places and the street table,
 * since the outline lookups made while walking MtdArea.dbf work on what those loads left in
 * memory. A base row that is kept gets its tree level, code path and outline and goes to
 * Anyade_Area, while rows of other types add a name to an area already there. Lookups and
 * insertions keep counters, from which the closing warnings are written.
 */
#include "mapfactory/indice_geocodes_mpvf_creator_navteq.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/shapefile_loader.h"
#include "mapfactory/mapFactoryUtils.h"

namespace {

TEnumCampo CampoArea(const char* nombre) { return BuscaCampoRegistrado((std::string("ShapesDBF::") + nombre).c_str()); }

// The shapefile's geometry and its table; each entity with the table record of its shape.
bool LeeShapeArea(const TStringNomFitx& fichero, TCjtoPolilineasCoords& cjto, TShapesDBFParser& dbf) {
  const std::string shp = fichero.c_str();
  const std::string base = shp.size() > 4 ? shp.substr(0, shp.size() - 4) : shp;
  const std::string datos = Lee_Fichero_Utils(shp);
  if (datos.empty()) return false;
  TStringNomFitx shx, tabla;
  // The .shx index is optional: without it an empty string goes to the loader. The .shp content
  // and the .dbf table are required, and lacking either ends in false.
  const std::string indice = Busca_Companero_Shapefile(fichero, "shx", shx) ? Lee_Fichero_Utils(shx.c_str()) : "";
  DString error;
  if (!Lee_Shapefile_Datos(datos, indice, "", TProyeccion(), 0, "", cjto, error)) return false;
  if (!Busca_Companero_Shapefile(fichero, "dbf", tabla)) return false;
  if (!dbf.Abre(tabla, error, nullptr, false)) return false;
  dbf.Cache_To_Ram(nullptr, -1);
  return true;
}

// The first part is copied over salida, dropping whatever it held; later parts are appended to its
// end. The caller keeps hay across the calls and starts it at false, so it also tells whether
// anything matched.
void Une(const TPolilineaCoords& p, bool& hay, TPolilineaCoords& salida) {
  if (!hay)
    salida = p;
  else
    salida.Anyade_Puntos_Final(p);
  hay = true;
}

void AvisoArea(int codigo, const DString& texto) { Warning_Varnoxis(codigo, texto.c_str(), 1); }

}  // namespace

// ---------------------------------------------------------------- boundary maps

bool TMapaAdminBndy::Lee(const TStringNomFitx& fichero, TMonitorProc*) {
  TShapesDBFParser dbf;
  poligonos.clear(), ids.clear(), nombres.clear();
  if (!LeeShapeArea(fichero, cjto, dbf)) {
    AvisoArea(25014, DString("Error en AdminBndy ") << fichero.c_str());
    return false;
  }
  const TEnumCampo id = CampoArea("AREA_ID"), nombre = CampoArea("POLYGON_NM");
  nombres.reserve((size_t)cjto.lineas.Numero() + 200);
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (!cjto.lineas.Existe(i)) continue;
    const TPolilineaCoords& p = cjto.lineas[i];
    TDatosShapeDBF d;
    // Entity ids count from 1 and table rows from 0, so entity 1 reads row 0.
    dbf.NuevoDatosShape(d, p.id_entidad - 1);
    // These are pointers into cjto, not copies, and the three vectors run in step: index i is one
    // polygon, its id and its name. Changing the lines of cjto afterwards could leave the pointers
    // stale.
    poligonos.push_back(&p);
    ids.push_back(d.Extrae_Campo_Int64(id, false));
    nombres.push_back(d.Extrae_Campo_DString(nombre, false));
  }
  return true;
}

bool TMapaAdminBndy::Exists(int64_t id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool TMapaAdminBndy::Extract(int64_t id, TPolilineaCoords& salida) const {
  bool hay = false;
  for (size_t i = 0; i < ids.size(); i++)
    if (ids[i] == id) Une(*poligonos[i], hay, salida);
  return hay;
}

bool TMapaAdminBndy::Extract(const DString& nombre, TPolilineaCoords& salida) {
  bool hay = false;
  for (size_t i = 0; i < nombres.size(); i++)
    if (nombres[i] == nombre) Une(*poligonos[i], hay, salida);
  if (hay) por_nombre++;
  return hay;
}

// ---------------------------------------------------------------- named places

bool TMapaNamedPlc::Lee(const TStringNomFitx& fichero, TMonitorProc*) {
  TShapesDBFParser dbf;
  lugares.clear(), links.clear();
  if (!LeeShapeArea(fichero, cjto, dbf)) {
    AvisoArea(25015, DString("Error en NamedPlc ") << fichero.c_str());
    return false;
  }
  const TEnumCampo nombre = CampoArea("POI_NAME"), link = CampoArea("LINK_ID");
  links.reserve((size_t)cjto.lineas.Numero() + 200);
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (!cjto.lineas.Existe(i)) continue;
    const TPolilineaCoords& p = cjto.lineas[i];
    TDatosShapeDBF d;
    dbf.NuevoDatosShape(d, p.id_entidad - 1);
    lugares.push_back(&p);
    LinksAreas l;
    l.nombre = d.Extrae_Campo_DString(nombre, false);
    l.link_id = d.Extrae_Campo_Int64(link, false);
    links.push_back(l);
  }
  leido = true;
  return true;
}

void TMapaNamedPlc::LeeStreets(const TStringNomFitx& fichero, TMonitorProc* monitor) {
  if (monitor) monitor->str_proceso = "Reading streets";
  if (!leido) return;
  TShapesDBFParser dbf;
  DString error;
  calles_leidas = dbf.Abre(fichero, error, nullptr, false);
  if (!calles_leidas) {
    AvisoArea(25016, "Error abriendo Streets.dbf");
    return;
  }
  dbf.Cache_To_Ram(nullptr, -1);
  // Sorting a list of indices leaves links itself in step with lugares and still allows the binary
  // search below.
  std::vector<size_t> orden(links.size());
  for (size_t i = 0; i < orden.size(); i++) orden[i] = i;
  std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return links[a].link_id < links[b].link_id; });
  const TEnumCampo link = CampoArea("LINK_ID"), izq = CampoArea("L_AREA_ID"), der = CampoArea("R_AREA_ID");
  if (monitor) monitor->Start(dbf.Numero());
  for (int i = 0; i < dbf.Numero(); i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d;
    dbf.NuevoDatosShape(d, i);
    const int64_t l = d.Extrae_Campo_Int64(link, false);
    auto it = std::lower_bound(orden.begin(), orden.end(), l, [&](size_t a, int64_t v) { return links[a].link_id < v; });
    if (it == orden.end() || links[*it].link_id != l) continue;
    links[*it].area_izq = d.Extrae_Campo_Int64(izq, false);
    links[*it].area_der = d.Extrae_Campo_Int64(der, false);
  }
}

bool TMapaNamedPlc::Extract(int64_t id, const DString&, TPolilineaCoords& salida) {
  // Unmatched places keep -1 in both area fields, so a negative id would match them; it is
  // refused, as is any search when the street table was not read.
  if (!calles_leidas || id < 0) return false;
  for (size_t i = 0; i < links.size(); i++)
    if (links[i].area_izq == id || links[i].area_der == id) {
      // The first place on a street of the area is enough: it replaces salida and the search
      // stops, unlike the name search, which joins its matches.
      salida = *lugares[i];
      por_id++;
      return true;
    }
  return false;
}

bool TMapaNamedPlc::Extract(const DString& nombre, TPolilineaCoords& salida) {
  bool hay = false;
  for (size_t i = 0; i < links.size(); i++)
    if (links[i].nombre == nombre) Une(*lugares[i], hay, salida);
  if (hay) por_nombre++;
  return hay;
}

// ---------------------------------------------------------------- the tree

int TIndiceGeoCodesMPVFCreatorNavteq::NumeroNivelesAdminPais(int pais) {
  // Countries listed here have four administrative levels; one that is not listed counts as having
  // five.
  static const int cuatro[] = {10, 16, 17, 20, 23, 44, 107, 108, 120};
  return std::find(std::begin(cuatro), std::end(cuatro), pais) != std::end(cuatro) ? 4 : 5;
}

// Turns the table's level into the tree's. A four-level country goes from tree level 1 straight to
// 8, so its levels 3 and 4 give 8 and 9; with five levels, 3, 4 and 5 give 7, 8 and 9.
int TIndiceGeoCodesMPVFCreatorNavteq::NivelArbol(int nivel_admin, int pais) {
  const bool cuatro = NumeroNivelesAdminPais(pais) == 4;
  switch (nivel_admin) {
    case 1: return 0;
    case 2: return 1;
    case 3: return cuatro ? 8 : 7;
    case 4: return cuatro ? 9 : 8;
    case 5: return 9;
    default: return -1;
  }
}

bool TIndiceGeoCodesMPVFCreatorNavteq::CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx&,
                                                                DString& error) {
  std::string carpeta = carpeta_datos.c_str();
  if (!carpeta.empty() && carpeta.back() != '/' && carpeta.back() != '\\') carpeta += '/';
  // The results are not checked: a map that fails to load stays empty, its lookups find nothing
  // and the search moves on to the next source.
  for (int n = 0; n < 5; n++) bndy[n].Lee(TStringNomFitx((carpeta + "AdminBndy" + std::to_string(n + 1) + ".shp").c_str()), monitor);
  lugares.Lee(TStringNomFitx((carpeta + "NamedPlc.shp").c_str()), monitor);
  // Must follow Lee, which creates the links that this call fills with areas.
  lugares.LeeStreets(TStringNomFitx((carpeta + "Streets.dbf").c_str()), monitor);

  if (monitor) monitor->str_proceso = "Reading MtdArea";
  TShapesDBFParser t;
  if (!t.Abre(TStringNomFitx((carpeta + "MtdArea.dbf").c_str()), error, nullptr, false)) {
    AvisoArea(25013, "Error abriendo MtdArea.dbf");
    error = "Error abriendo MtdArea.dbf";
    return false;
  }
  t.Cache_To_Ram(nullptr, -1);
  if (monitor) monitor->Start(t.Numero());
  const TEnumCampo area_id = CampoArea("AREA_ID"), admin = CampoArea("ADMIN_LVL"), nombre = CampoArea("AREA_NAME"),
                   lengua = CampoArea("LANG_CODE"), tipo = CampoArea("AREA_TYPE");
  TEnumCampo codigos[5];
  for (int k = 0; k < 5; k++) codigos[k] = CampoArea(("AREACODE_" + std::to_string(k + 1)).c_str());
  encontradas_no = anyadidas = no_anyadidas = 0;
  int64_t ultimo = 0;
  for (int i = 0; i < t.Numero(); i++) {
    if (monitor) monitor->Incre();
    TDatosShapeDBF d;
    t.NuevoDatosShape(d, i);
    const int64_t id = d.Extrae_Campo_Int64(area_id, false);
    const DString ty = d.Extrae_Campo_DString(tipo, false);
    DString nom = d.Extrae_Campo_DString(nombre, false), lang = d.Extrae_Campo_DString(lengua, false);
    if (!(ty == "B")) {
      // A row of another type than B carries a further name. It reaches its area only if the base
      // row came earlier in the table; otherwise the lookup gives null and the name is dropped.
      TAreaAdmin_CRT* a = Busca_Area_Id64_f9(id, 10);
      if (a && LandCodeAdd(lang, true)) {
        nom.SetCodepage(codepage_fuente, codepage);
        a->AddName(nom, lang);
      }
      continue;
    }
    // Consecutive base rows of one area count once. ultimo moves on only after a row went through
    // Anyade_Area, and its start value of 0 also drops leading rows with id 0.
    if (id == ultimo) continue;
    const int nivel_admin = (int)d.Extrae_Campo_Int64(admin, false);
    const int pais = (int)d.Extrae_Campo_Int64(codigos[0], false);
    DString camino, propio;
    // Level 3 with codes 10, 4 and 25 gives camino "10\4", the codes above it, and propio "25",
    // its own code; a level 1 area has an empty camino.
    for (int k = 0; k < nivel_admin - 1 && k < 5; k++) {
      if (k > 0) camino += "\\";
      camino << std::to_string((uint64_t)d.Extrae_Campo_Int64(codigos[k], false)).c_str();
    }
    if (nivel_admin >= 1 && nivel_admin <= 5)
      propio << std::to_string((uint64_t)d.Extrae_Campo_Int64(codigos[nivel_admin - 1], false)).c_str();
    // A country enters the tree only when the first boundary map has its id.
    if (nivel_admin == 1 && !bndy[0].Exists(id)) continue;
    TPolilineaCoords poligono(nullptr);
    bool hay = false;
    if (nivel_admin >= 1) {
      // The search starts at the area's own boundary map and goes on to the finer ones, so level 3
      // tries AdminBndy3, 4 and 5. Ids come before names because areas may share a name, and their
      // polygons would then be joined.
      for (int n = std::min(nivel_admin, 5) - 1; n < 5 && !hay; n++) hay = bndy[n].Extract(id, poligono);
      if (!hay) hay = lugares.Extract(id, nom, poligono);
      for (int n = std::min(nivel_admin, 5) - 1; n < 5 && !hay; n++) hay = bndy[n].Extract(nom, poligono);
      if (!hay) hay = lugares.Extract(nom, poligono);
    }
    // An area without outline is still offered to the tree, with an empty polygon.
    if (!hay) encontradas_no++;
    if (Anyade_Area(NivelArbol(nivel_admin, pais), nom, propio, camino, &poligono, lang.c_str(), id, 0))
      anyadidas++;
    else
      no_anyadidas++;
    ultimo = id;
  }
  DString e("");
  if (lugares.por_id > 0) e << "Idx NamedPlc " << lugares.por_id << " areas.";
  e << "Encontrado poligono por nombre ";
  int total = 0;
  for (int n = 0; n < 5; n++)
    if (bndy[n].por_nombre > 0) e << "AdminBndy" << n + 1 << " " << bndy[n].por_nombre << " areas ", total += bndy[n].por_nombre;
  if (lugares.por_nombre > 0) e << "namedPlc " << lugares.por_nombre << " areas ", total += lugares.por_nombre;
  if (total > 0) {
    e << "Total " << total << " areas ";
    AvisoArea(25020, e);
  }
  if (encontradas_no > 0)
    AvisoArea(25019, DString("Not poligon found for  ") << encontradas_no << " areas of " << t.Numero());
  if (no_anyadidas > 0)
    AvisoArea(25021, DString("Not added ") << no_anyadidas << " areas and " << anyadidas << " added of " << t.Numero());
  return true;
}
