// Font descriptions.
#include "ModulosComunes/dibujo/fuentes_idc.h"

void TFontIG::Create(const char* nombre, int altura, int escala, bool negrita, float f, bool subrayado) {
  created = false;
  scale = escala;
  factor = f;
  // Starts from a fresh record, so italic, strikeout and orientation keep nothing of an earlier
  // call and a null name leaves the face empty.
  logfont = LOGFONT();
  if (nombre) {
    std::strncpy(logfont.lfFaceName, nombre, 255);
    logfont.lfFaceName[255] = 0;
  }
  logfont.lfHeight = altura;
  logfont.lfWeight = negrita ? 33 : 0;
  logfont.lfUnderline = subrayado ? 1 : 0;
}
