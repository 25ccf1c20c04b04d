// Writing of cell records.
#include "MotorVarno/vectorial_fast/TdibVect.h"

bool TDibVect::Guarda(TFicheroQRB&, int, const unsigned char*, int, TCapasPolilineas&, short, int,
                      TSumideroTamanosSerie*, DString& error, bool, bool) {
  error = "not built";
  return false;
}
