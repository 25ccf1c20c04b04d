// The navigation-event logger's pending warning code.
#include "MotorVarno/movingmap/quarn_logger.h"

#include <cstdio>

#include "ModulosComunes/config/idioma.h"

static TQuarnLogger logger_global;
TQuarnLogger* QuarnLogger = &logger_global;

void TQuarnLogger::SetWarningCode(char letra, int n) {
  if (letra == 'E' && n == 1) return;
  std::snprintf(codigo, sizeof codigo, "%c%03d", letra, n);
}

void Enlaza_QuarnLogger_Idioma() {
  TIdiomaDef::Set_Aviso_Codigo([](char letra, int n) {
    if (QuarnLogger) QuarnLogger->SetWarningCode(letra, n);
  });
}
