// Field lists in their text form (stored lists) and the field record of IGC files: any text
// reads and prints without a fault; a record registers nothing or a valid field number; the
// printed form of a list reads back as the same list, registers nothing new and prints the
// same again. Each input starts from an empty registry, the record read first, so the list
// meets names the record allows (";" in them) and a finding replays on its own.
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/elementos/campos.h"
#include "ModulosComunes/texto/DGstring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texto = varno_fuzz::Texto(data, size);
  TCamposRegistrados* anterior = CamposR;
  CamposR = new TCamposRegistrados();

  const std::string registro = "LZQJ FIELD:" + texto;
  TEnumCampo c = Lee_LZQJ_FIELD_Campo(registro.c_str());
  FUZZ_CHECK(c == -1 || c >= CAMPO_REGISTRADO_BASE);

  TCampos una;
  una << texto.c_str();
  DString t1;
  una >> t1;
  const int registrados = CamposR->Numero();
  TCampos dos;
  dos << t1.c_str();
  FUZZ_CHECK(CamposR->Numero() == registrados);
  FUZZ_CHECK(dos.Numero() == una.Numero());
  for (int i = 0; i < una.Numero(); i++) FUZZ_CHECK(dos[i].campo == una[i].campo);
  DString t2;
  dos >> t2;
  FUZZ_CHECK(t1 == t2);

  Campos_DeleteGlobals();
  CamposR = anterior;
  return 0;
}
