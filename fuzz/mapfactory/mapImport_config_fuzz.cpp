// A map-factory run over its three configuration files, cut from the input at NUL bytes
// ("version.ini", the creator file, "map.cfg"). The run answers with a text and never throws;
// a level pyramid, when one is made, has at least one cell each way in every level and
// continuous scale bands. The configuration folder stays the scratch folder.
#include <sys/stat.h>

#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"
#include "mapfactory/mapImportRX.h"

namespace {

std::string Parte(const std::string& t, int n) {
  size_t inicio = 0;
  for (int i = 0; i < n; i++) {
    inicio = t.find('\0', inicio);
    if (inicio == std::string::npos) return "";
    inicio++;
  }
  size_t fin = t.find('\0', inicio);
  return t.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string t = varno_fuzz::Texto(data, size);
  const std::string config = c.file("config") + "/";
  for (const std::string& d : {config, config + "Formats", config + "Formats/p"}) ::mkdir(d.c_str(), 0700);
  // The first line wins: the run keeps its build counter in the scratch folder.
  c.Escribe("version.ini", "config_path=" + config + "\n" + Parte(t, 0));
  const std::string creador = c.Escribe("x.creator", Parte(t, 1));
  c.Escribe("config/Formats/p/map.cfg", Parte(t, 2));

  DString err;
  if (!TMapImport::MapImport(creador.c_str(), nullptr, err)) FUZZ_CHECK(err.strlen() > 0);

  TMapImportRX m(TStringNomFitx(creador.c_str()));
  try {
    m.LeeVersionIni();
    m.LeeConfigData();
    if (!m.LeeMapConfig(err)) return 0;
    TParamsCreateVect p;
    const int ancho = size > 3 ? (data[size - 1] | data[size - 2] << 8 | data[size - 3] << 16) : 1000;
    m.SetParams(p, ancho, ancho / 2 + 1);
    FUZZ_CHECK(!p.niveles.empty() && p.niveles.size() <= 10);
    for (size_t i = 0; i < p.niveles.size(); i++) {
      FUZZ_CHECK(p.niveles[i].celdas_x >= 1 && p.niveles[i].celdas_y >= 1);
      if (i) FUZZ_CHECK(p.niveles[i].escala_min == p.niveles[i - 1].escala_max || m.niveles.Numero() > 0);
    }
  } catch (const char*) {
  } catch (DString&) {
  }
  return 0;
}
