// A map's property layout read from its file: any bytes give a layout or a refusal with a
// text, never a fault; a layout read answers its lookups.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TCamposRegistrados* anterior = CamposR;
  CamposR = new TCamposRegistrados();
  {
    TFicheroQRBdatos f(mfLectura | mfBinario, reinterpret_cast<const char*>(data), (int)size);
    TCamposXML mapa;
    DString error;
    if (mapa.Lee_Props_XML(f, error)) {
      TCampos l;
      mapa.Obten_Campos_Props(l, 8, 0, "");
      mapa.Get_Campo_Main(8, 0, "");
    } else {
      FUZZ_CHECK(error.strlen() > 0);
    }
  }
  Campos_DeleteGlobals();
  CamposR = anterior;
  return 0;
}
