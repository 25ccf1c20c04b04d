// Command files: the legacy binary ".kwz" (the first byte even) and the XML ".cxml" (odd):
// any bytes give a command vector or a refusal with a text, never reading past the file nor
// nesting submenus without end; a vector read writes back in the same form and reads again
// with the same items.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/comandas/comandas.h"

namespace {

// Items of the vector and of its submenus, in order, as "command:parameter" lines.
void Lista(const TVectorComandas& v, std::string& out, int nivel = 0) {
  for (int i = 0; i < v.Numero(); i++) {
    if (!v.Existe(i)) continue;
    const TItemComanda& it = v[i];
    out += std::to_string(nivel) + " " + std::to_string(it.comanda) + ":" + it.parametro.c_str() + "\n";
    if (it.submenu) Lista(*it.submenu, out, nivel + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 200000) return 0;
  const char* ext = data[0] % 2 ? "cxml" : "kwz";
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string f = c.Escribe(std::string("m.") + ext, data + 1, size - 1);
  TVectorComandas v;
  DString error;
  if (!v.Lee(TStringNomFitx(f.c_str()), error)) {
    if (error.strlen() == 0) varno_fuzz::Falla("command file refused without a text");
    return 0;
  }
  std::string antes;
  Lista(v, antes);
  const std::string g = c.file(std::string("w.") + ext);
  if (!v.Guarda(TStringNomFitx(g.c_str()))) varno_fuzz::Falla("command file not written");
  TVectorComandas b;
  if (!b.Lee(TStringNomFitx(g.c_str()), error)) varno_fuzz::Falla("written command file does not read: %s", error.c_str());
  std::string despues;
  Lista(b, despues);
  if (antes != despues) varno_fuzz::Falla("items change when written:\n%s---\n%s", antes.c_str(), despues.c_str());
  return 0;
}
