// Any bytes as a topographic import run: three little-endian lengths, the creator file's own
// lines (after the folder lines the run gives), the sheet table "hojas.txt", the base map
// "spain.mpv", then the prepared map of the planimetry sheet "X0303B1" and of the contour
// sheet "Z0303B1" (as the run's cache keeps them; with an odd first length the sheet's river
// map too). The run writes a compiled map that opens, or stops with a text; never a crash, a
// hang or a huge allocation. Areas larger than a few sheets are passed over: their runs are
// long by design.
#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/config/DiccionarioQRB.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "mapfactory/cnig_import.h"

namespace {

const char* const kClay =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers><layer id=\"5\" name=\"Rotulos\"/><layer id=\"62\" "
    "name=\"Curvas\"/><layer id=\"100\" name=\"Caminos\"/><layer id=\"271\" name=\"Rios\"/><layer id=\"7000\" "
    "name=\"Base\"/></layers>\n";

// A zip archive without members.
const char kZipVacio[22] = {'P', 'K', 5, 6};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums_Proyecciones();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> p;  // creator lines, sheet table, base map, sheet map
  if (!varno_fuzz::Partes(data, size, 3, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  std::string cfg;
  for (const char* n : {"planim", "levels", "rios", "temp", "aux", "output"}) {
    ::mkdir(c.file(n).c_str(), 0700);
    cfg += std::string("carpeta_") + n + "=\"" + c.file(n) + "/\"\n";
  }
  ::mkdir(c.file("temp/mpv").c_str(), 0700);
  c.Escribe("aux/hojas.txt", p[1]);
  c.Escribe("aux/spain.mpv", p[2]);
  c.Escribe("aux/default_cnig.clay", kClay);
  c.Escribe("aux/default.cod", "codes\n");
  c.Escribe("aux/topo.zip", reinterpret_cast<const uint8_t*>(kZipVacio), sizeof kZipVacio);
  c.Escribe("planim/X0303B1.dgn", "sheet");
  c.Escribe("levels/Z0303B1.dgn", "sheet");
  c.Escribe("temp/mpv/X0303B1.mpv", p[3]);
  c.Escribe("temp/mpv/Z0303B1.mpv", p[3]);
  if (p[0].size() & 1) c.Escribe("rios/X0303B1.mpv", p[3]);
  // The first line of a key is the one read: the folders stay the scratch folder's.
  const std::string creador = c.Escribe("x.cnig_creator", cfg + "mapa_base=spain.mpv\nnom_output=topo\n" + p[0]);
  {
    // A run over a larger area is long by design (its cells are written, empty or not).
    TDiccionarioQRB d;
    DString e;
    if (d.LeeFitx(TStringNomFitx(creador.c_str()), e)) {
      const double dlat = d["lat1"].atof(false) - d["lat2"].atof(false), dlon = d["lon1"].atof(false) - d["lon2"].atof(false);
      // Values off the globe go to the run, which refuses them.
      if ((std::fabs(dlat) > 0.25 && std::fabs(dlat) <= 180) || (std::fabs(dlon) > 0.25 && std::fabs(dlon) <= 360)) return 0;
    }
  }
  DString error;
  if (!cnig::Importa_CNIG(nullptr, creador.c_str(), error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  std::vector<std::string> todo;
  varno_fuzz::Lista(c.file("output"), todo);
  for (const std::string& n : todo) {
    if (n.size() < 5 || n.substr(n.size() - 5) != ".mpvf") continue;
    TMapaVectorialFast m(nullptr);
    DString e;
    if (!m.Abre(TStringNomFitx(c.file("output" + n).c_str()), e, false, nullptr, nullptr))
      varno_fuzz::Falla("%s written does not open: %s", n.c_str(), e.c_str());
  }
  return 0;
}
