// The table of waypoint file formats, generated from its rows.
#include "MotorVarno/balizas/balizas_formatos_tabla.h"

#include "ModulosComunes/texto/palabras_str.h"

namespace {

const TFormatoWpt kFormatosWpt[] = {
#define VARNO_FORMATO_WPT(nombre, ext, lee, guarda, fila, reclama) {#nombre, ext, lee, guarda, fila, reclama},
#include "MotorVarno/balizas/balizas_formatos_lista.h"
#undef VARNO_FORMATO_WPT
};

const int kNumFormatosWpt = (int)(sizeof kFormatosWpt / sizeof *kFormatosWpt);
}  // namespace

const TFormatoWpt* Formato_Wpt(const char* ext) {
  if (!ext) return nullptr;
  for (const TFormatoWpt& f : kFormatosWpt)
    if (Palabra_En_Lista(f.extensiones, ext)) return &f;
  return nullptr;
}

const TFormatoWpt* Formatos_Wpt(int& numero) {
  numero = kNumFormatosWpt;
  return kFormatosWpt;
}
