// Reading of cell records.
#include "MotorVarno/vectorial_fast/TdibVect.h"

bool TDibVect::Lee(TFicheroQRB&, int, const unsigned char*, int, TCapasPolilineas&, short, int) { return false; }
bool TDibVect::LeeD(TFicheroQRB&, TCapasPolilineas&, short, int) { return false; }
