#include "mapfactory/mapImportRX.h"

#include "mapfactory/indice_geocodes_mpvf_creator_mp.h"
#include "mapfactory/indice_geocodes_mpvf_creator_rx.h"

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/routing/red_creator_base.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

namespace {

// An empty editable vector map for a map the importer fills.
TMapaVectorial& Vectorial_De(TMapa& map) {
  if (TMapaVectorial* v = map.GetMapaVectorialEd()) return *v;
  delete map.MapaVectorial;
  TMapaVectorial* v = new TMapaVectorial(&map);
  map.MapaVectorial = v;
  return *v;
}

// Keeps the points of a layer above 0.
bool FuncProcesarPOI(void*, TPolilineaCoords& e) { return e.capa_id > 0; }

}  // namespace

void TMapImportRX::Exige_Shapefiles(const char* paso) const {
  if (formatoFuentes != 0) Paso_No_Disponible(paso);
}

void TMapImportRX::Crea_Mapa_SM(TMapa& map, TMonitorProc& proc) {
  if (!localityMap.strlen()) return;
  Exige_Shapefiles("settlement map");
  DString t("Localities: ");
  t << localityMap << GetMapExtension();
  proc.str_paso = t;
  TMapaVectorial& v = Vectorial_De(map);
  DString error;
  if (!Lee_Fuente(GetNomFitx(carpetaTemp.c_str(), localityMap.c_str(), GetMapExtension()), v, &proc, error))
    throw error;
  proc.str_paso = "";
  v.Crea_Rects(&proc);
}

bool TMapImportRX::Crea_Mapa_PI(TMapa& map, TListaCapas&, DString&, TMonitorProc& proc, DString& err) {
  TMapaVectorial& destino = Vectorial_De(map);
  Copia_Capas_Arbol(capas, destino.cjto.capas);
  Vector<DString> nombres(4, 16);
  if (mapListPOIs.strlen()) mapListPOIs.Separa_En_Palabras(",", nombres, -1, true);
  for (int i = 0; i < nombres.Numero(); i++) {
    if (!nombres.Existe(i) || !nombres[i].strlen()) continue;
    Exige_Shapefiles("POI map");
    DString t("POI's ");
    t << nombres[i] << "." << GetMapExtension();
    proc.str_paso = t;
    TMapaVectorial v(nullptr);
    v.cjto.manejador_entidad = FuncProcesarPOI;
    if (!Lee_Fuente(GetNomFitx(carpetaTemp.c_str(), nombres[i].c_str(), GetMapExtension()), v, &proc, err))
      return false;
    TCjtoPolilineasCoords& de = v.cjto;
    for (int k = 0; k < de.Numero(); k++) {
      if (!de.lineas.Existe(k)) continue;
      TPolilineaCoords* copia = new TPolilineaCoords(&destino.cjto);
      *copia = de.lineas[k];
      copia->capa = nullptr;
      destino.cjto.Anyade(copia);
    }
  }
  proc.str_paso = "";
  proc.str_proceso = "";
  destino.Crea_Rects(&proc);
  return true;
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
