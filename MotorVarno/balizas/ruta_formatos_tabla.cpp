// The table of route file formats, generated from its rows.
#include "MotorVarno/balizas/ruta_formatos_tabla.h"

#include "ModulosComunes/texto/palabras_str.h"

namespace {

// Row order matters to the search by extension: RTE stands in two rows, and the one with the
// reader has to come first.
const TFormatoRuta kFormatosRuta[] = {
#define VARNO_FORMATO_RUTA(nombre, ext, lee, guarda, fila, dialogo, reclama) \
  {#nombre, ext, lee, guarda, fila, dialogo, reclama},
#include "MotorVarno/balizas/ruta_formatos_lista.h"
#undef VARNO_FORMATO_RUTA
};

const int kNumFormatosRuta = (int)(sizeof kFormatosRuta / sizeof *kFormatosRuta);
}  // namespace

const TFormatoRuta* Formato_Ruta(const char* ext) {
  if (!ext) return nullptr;
  for (const TFormatoRuta& f : kFormatosRuta)
    if (Palabra_En_Lista(f.extensiones, ext)) return &f;
  return nullptr;
}

// The row number tells formats of one extension apart: 804 reaches the Magellan writer, while a
// search for RTE stops at row 800.
const TFormatoRuta* Formato_Ruta_Fila(int fila_dialogo) {
  for (const TFormatoRuta& f : kFormatosRuta)
    if (f.fila_dialogo == fila_dialogo) return &f;
  return nullptr;
}

const TFormatoRuta* Formatos_Ruta(int& numero) {
  numero = kNumFormatosRuta;
  return kFormatosRuta;
}
