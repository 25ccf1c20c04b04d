#include "MotorVarno/balizas/enlaces_formatos.h"

TEnlacesFormatos& Enlaces_Formatos() {
  static TEnlacesFormatos enlaces;
  return enlaces;
}
