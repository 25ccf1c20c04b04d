/*
 * Adds areas shapefile by shapefile, taking the maps and their levels from definiciones_areas and
 * linking an area to its parent by numeric id, then spreads the postcodes of an optional centre
 * map over the finished tree. The definitions must list the levels from the top down, because a
 * parent has to be in the tree before its children name it.
 */
#include "mapfactory/indice_geocodes_mpvf_creator_rx.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/shapefile_loader.h"

namespace {

// Empty pieces are kept: "a,,b" gives three and an empty string gives one, so a trailing comma in
// the definitions yields an empty item that the size check refuses.
std::vector<std::string> Parte(const std::string& s, char sep) {
  std::vector<std::string> v;
  size_t i = 0;
  for (;;) {
    const size_t j = s.find(sep, i);
    v.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) return v;
    i = j + 1;
  }
}

// The entities of a shapefile, each with a routing record when its table has address
// fields ("lareaId", "rareaId", "lpostcode").
bool Lee_Areas_SHP(const TStringNomFitx& f, TCjtoPolilineasCoords& cjto, DString& error) {
  TProyeccion p;
  p.Set_Proyeccion(PROY_LATLON);
  TShapefileLoader l;
  return l.Lee_Vectorial(f, p, 0, error, nullptr, cjto, "");
}

}  // namespace

bool TIndiceGeoCodesMPVFCreatorRX::CreateAdministrativeTree(TMonitorProc* monitor, const TStringNomFitx& fichero_mapa,
                                                            DString& error) {
  // Without definitions this is a success with no areas, and the centre map is not read either.
  if (!definiciones_areas.strlen()) return true;
  if (monitor) {
    monitor->str_paso = Texto_Idioma("MapFactory", 16, "Administrative areas");
  }
  const std::string mapa = fichero_mapa.c_str();
  const size_t barra = mapa.find_last_of("/\\");
  // The folder keeps its final separator; a bare file name gives an empty folder and thus relative
  // paths.
  const std::string carpeta = barra == std::string::npos ? std::string() : mapa.substr(0, barra + 1);
  for (const std::string& item : Parte(definiciones_areas.c_str(), ',')) {
    const std::vector<std::string> p = Parte(item, '|');
    if (p.size() != 2) {
      error = "Incorrect administrative map definition ";
      error << item.c_str();
      Warning_Varnoxis(12001, error.c_str(), 2);
      return false;
    }
    const TStringNomFitx fichero((carpeta + p[0] + ".shp").c_str());
    TCjtoPolilineasCoords propios(nullptr);
    DString e;
    if (!Lee_Areas_SHP(fichero, propios, e)) {
      error = "Fichero no encontraro (index areas) ";
      error << fichero.c_str();
      Warning_Varnoxis(12001, error.c_str(), 2);
      return false;
    }
    // Text that is no number gives level 0.
    const int nivel = std::atoi(p[1].c_str());
    for (int i = 0; i < propios.lineas.Numero(); i++) {
      if (!propios.lineas.Existe(i)) continue;
      TPolilineaCoords& ent = propios.lineas[i];
      if (!ent.ruta || ent.ruta->lareaId <= 0) continue;  // no id: no area
      TAreaAdmin_CRT a;
      a.nom = ent.nombre;
      a.id64 = ent.ruta->lareaId;
      DString id;
      id << (long long)a.id64;
      a.id = id;
      a.nivel = nivel;
      for (int k = 0; k < ent.Numero_Puntos(); k++) a.rect.Incrementa(ent.Punto(k));
      // The outline is copied because propios goes away with this round of the loop; other levels
      // keep just the box.
      if (nivel == 8) {
        a.poligono.reset(new TPolilineaCoords(nullptr));
        *a.poligono = ent;
      }
      // A shapefile record of several outer rings is one area already added.
      if (lista_areas.count(a.id64)) {
        // The later ring widens the box of the area on file and is otherwise dropped.
        TAreaAdmin_CRT* hecha = lista_areas.find(a.id64)->second;
        hecha->rect.Incrementa(a.rect);
        continue;
      }
      Anyade_Area(a, ent.ruta->rareaId);
    }
  }
  GetSMInformation(carpeta);
  return true;
}

void TIndiceGeoCodesMPVFCreatorRX::GetSMInformation(const std::string& carpeta) {
  if (!mapa_centros.strlen()) return;
  const TStringNomFitx fichero((carpeta + mapa_centros.c_str() + ".shp").c_str());
  TCjtoPolilineasCoords centros(nullptr);
  DString e;
  // The centre map is optional: if it cannot be read the tree stays as it is, without an error.
  if (!Lee_Areas_SHP(fichero, centros, e)) return;
  for (int i = 0; i < centros.lineas.Numero(); i++) {
    if (!centros.lineas.Existe(i)) continue;
    const TExtRoutingInfo* r = centros.lineas[i].ruta.get();
    if (!r || r->lareaId <= 0 || !r->lpostcode.strlen()) continue;
    if (TAreaAdmin_CRT* a = Busca_Area_Id64_f9(r->lareaId, 10)) a->Anyade_Zip(r->lpostcode);
  }
}
