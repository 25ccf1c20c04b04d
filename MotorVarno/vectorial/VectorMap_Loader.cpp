/*
 * Picks the loader for a vector map by file extension, with a registered function for other
 * formats, and completes a set's layer list.
 */
#include "MotorVarno/vectorial/VectorMap_Loader.h"

#include <atomic>

#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mp_loader.h"
#include "MotorVarno/vectorial/shapefile_loader.h"

// Atomic, so it can be set while another thread is creating a loader.
static std::atomic<TCreaVectorMapLoader> crea_loader{nullptr};

void Enlaza_Crea_VectorMapLoader(TCreaVectorMapLoader f) { crea_loader.store(f); }

std::unique_ptr<TVectorMapLoader> Crea_VectorMapLoader(const TStringNomFitx& fichero) {
  // Shapefiles and MP files are read here; the plug-ins take the other formats.
  if (fichero.es_extension("SHP")) return std::unique_ptr<TVectorMapLoader>(new TShapefileLoader());
  if (fichero.es_extension("MP")) return std::unique_ptr<TVectorMapLoader>(new TMPLoader());
  TCreaVectorMapLoader f = crea_loader.load();
  // Null when no function is registered, so callers must check.
  return f ? f(fichero) : nullptr;
}

void Anyade_Capas_Usadas(TCjtoPolilineasCoords& cjto, const std::map<int32_t, bool>& capas) {
  for (const auto& c : capas) {
    // Existing layers keep their name and colours; only missing ones get these defaults.
    if (cjto.capas.Busca(c.first)) continue;
    DString n;
    n << "Layer" << (int)c.first;
    TCapaPolilineas& capa = cjto.capas.Anyade_Capa(c.first, n.c_str());
    capa.color1 = 0x000000;
    capa.color2 = 0xFFFFFF;
    capa.ancho = 1;
  }
}
