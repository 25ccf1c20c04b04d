// The table of waypoint file formats, generated from its rows.
#include "MotorVarno/balizas/balizas_formatos_tabla.h"

#include <cstring>
#include <strings.h>

namespace {

// Rows keep the order of the list file and Formato_Wpt returns the first match, so an extension
// repeated in a later row would never reach that row.
const TFormatoWpt kFormatosWpt[] = {
#define VARNO_FORMATO_WPT(nombre, ext, lee, guarda, fila, reclama) {#nombre, ext, lee, guarda, fila, reclama},
#include "MotorVarno/balizas/balizas_formatos_lista.h"
#undef VARNO_FORMATO_WPT
};

const int kNumFormatosWpt = (int)(sizeof kFormatosWpt / sizeof *kFormatosWpt);

// ext is one of the comma-joined list, in any case.
bool En_Lista_Wpt(const char* lista, const char* ext) {
  const size_t n = std::strlen(ext);
  // An empty extension names no format.
  if (!n) return false;
  for (const char* p = lista; *p;) {
    const char* fin = std::strchr(p, ',');
    const size_t largo = fin ? (size_t)(fin - p) : std::strlen(p);
    // Lengths must agree first, so "KM" does not match "KMZ". For "kml" in "KMZ,KML" the first
    // entry differs and the second matches.
    if (largo == n && strncasecmp(p, ext, n) == 0) return true;
    if (!fin) break;
    p = fin + 1;
  }
  return false;
}

}  // namespace

const TFormatoWpt* Formato_Wpt(const char* ext) {
  if (!ext) return nullptr;
  for (const TFormatoWpt& f : kFormatosWpt)
    if (En_Lista_Wpt(f.extensiones, ext)) return &f;
  return nullptr;
}

const TFormatoWpt* Formatos_Wpt(int& numero) {
  numero = kNumFormatosWpt;
  return kFormatosWpt;
}
