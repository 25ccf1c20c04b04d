// Address lists (".gwpt") read from any bytes: every address that reads writes a line that
// reads back to the same texts, kind and house number.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/routing/geocode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  TFicheroQRBdatos f(mfLectura | mfTexto, data, (int)size);
  if (!f.Lee_BOM()) f.CodepageFitx = 1;
  TListaGeoCodes l;
  l.Lee(f);
  for (int i = 0; i < l.paradas.Numero(); i++) {
    const TGeoCode& g = l.paradas[i];
    DString linea;
    g.Guarda_Str_wptg(linea);
    TGeoCode h;
    FUZZ_CHECK(h.Lee_Str_wptg(linea.c_str()));
    for (auto c : {&TGeoCode::pais, &TGeoCode::ciudad, &TGeoCode::prefix, &TGeoCode::calle_corta, &TGeoCode::postcode,
                   &TGeoCode::poi_name, &TGeoCode::telefono, &TGeoCode::nombre, &TGeoCode::mapa, &TGeoCode::wpt_name})
      if (std::string((g.*c).c_str()) != (h.*c).c_str())
        varno_fuzz::Falla("a text changed on the way: %s -> %s", (g.*c).c_str(), (h.*c).c_str());
    FUZZ_CHECK(g.tipo == h.tipo && g.streetnum == h.streetnum);
  }
  return 0;
}
