#pragma once
// The document's hooks into the windows, bound together at start-up.
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/importador_datos.h"

struct TEnlacesDocumento {
  // The projection question of the open and save service.
  TFuncPreguntaProyeccion pregunta_proyeccion = nullptr;
  // The text import's column dialog.
  TFuncDialogoImportarTXT dialogo_importar_txt = nullptr;
  // The projection and datum of imported text files.
  TFuncPreguntaProyeccionImport pregunta_proyeccion_import = nullptr;
};
void Enlaza_Documento(const TEnlacesDocumento& e);
