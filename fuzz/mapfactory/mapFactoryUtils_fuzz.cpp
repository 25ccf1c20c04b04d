// The map factory's utilities over any bytes: a first byte choosing the tool, a little-endian
// length, the tool's parameters, then its input file. 0: a layer file ("in.clay") cleaned,
// translated or given icons ("operation|parameters"); 1: an item of a command file ("in.cxml")
// kept for platforms ("item|platform|platform"); 2: a border file from "ids-file,..." over the
// polygon file "in.border" (or "in.txt"). Each writes its output or fails with a text; what
// it writes reads again; nothing is written outside the folder. Never a crash or a huge
// allocation.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "mapfactory/mapFactoryUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  varno_fuzz::Carga_Datums();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<std::string> p;  // parameters, file
  if (!varno_fuzz::Partes(data + 1, size - 1, 1, p)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string& params = p[0];
  const size_t barra = params.find('|');
  const std::string antes = params.substr(0, barra), despues = barra == std::string::npos ? "" : params.substr(barra + 1);
  const std::string salida = c.file("out");
  DString error;
  switch (data[0] % 3) {
    case 0: {
      const std::string in = c.Escribe("in.clay", p[1]);
      if (!TMapFactoryUtils::ProcessCLay(in.c_str(), salida.c_str(), antes.c_str(), despues.c_str(), error)) {
        FUZZ_CHECK(error.strlen() > 0);
        break;
      }
      TCapasPolilineasMain capas(nullptr);
      DString e;
      FUZZ_CHECK(capas.LeeX(TStringNomFitx(salida.c_str()), e, nullptr));
      break;
    }
    case 1: {
      const std::string in = c.Escribe("in.cxml", p[1]);
      if (!TMapFactoryUtils::CreateSpecificCXML(in.c_str(), salida.c_str(), antes.c_str(), despues.c_str(), error)) {
        FUZZ_CHECK(error.strlen() > 0);
        break;
      }
      TGestorXML xml;
      TItemXML raiz;
      DString e;
      FUZZ_CHECK(xml.Lee(TStringNomFitx(salida.c_str()), raiz, e));
      break;
    }
    default: {
      c.Escribe((data[0] & 4) ? "in.txt" : "in.border", p[1]);
      if (!TMapFactoryUtils::CreateBordersFile(c.path().c_str(), salida.c_str(), params.c_str(), error) &&
          error.strlen() == 0) {
        // Written, with its last polygon empty.
        FUZZ_CHECK(c.Lee("out").size() >= 8);
      }
      break;
    }
  }
  std::vector<std::string> todo;
  varno_fuzz::Lista(c.path(), todo);
  for (const std::string& n : todo) FUZZ_CHECK(n == "/out" || n.rfind("/in.", 0) == 0);
  return 0;
}
