/*
 * Builds the messages, numbers and temporary names used when maps are read and saved. The message
 * functions all go through Texto, which takes its wording from the language dictionary and falls
 * back to the caller's English text; those that take a name add it afterwards. The functions keep
 * no state of their own, so their order of calls is free.
 */
#include "MotorVarno/mapas/chart_formatos.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace chart_formatos {

TStringNomFitx Nombre_Temporal(const TStringNomFitx& fichero) {
  DString carpeta = fichero.npath();
  DString t;
  if (carpeta.strlen() > 0) t << carpeta << "/";
  t << fichero.nom_fitx_sinext() << ".$$$." << fichero.extension();
  return TStringNomFitx(t.c_str());
}

DString Texto(const char* seccion, int n, const char* defecto) {
  DString t = Texto_Idioma(seccion, n);
  return t.strlen() ? t : DString(defecto);
}

DString Texto_Con_Nombre(const char* seccion, int n, const char* defecto, const char* nombre) {
  DString formato = Texto(seccion, n, defecto);
  DString t;
  // The format comes from the language file: only one "%s" is honoured.
  t.Dsprintf_Verificado("s", defecto, formato.c_str(), nombre ? nombre : "");
  return t;
}

DString Datum_Desconocido(const char* nombre) {
  DString t = Texto("DirizAVE", 56, "Unknown datum:");
  // The dictionary wording may lack the final blank, which would glue the name to the colon.
  if (static_cast<const CDString&>(t).Ultimo_Caracter() != ' ') t << " ";
  return t << (nombre ? nombre : "");
}

DString No_Abierto(const char* nombre) {
  return Texto_Con_Nombre("DirizAVE", 50, "The file %s cannot be opened", nombre);
}

DString No_Escrito(const char* nombre) {
  return Texto_Con_Nombre("DirizAVE", 51, "The file %s cannot be written", nombre);
}

DString Version_Nueva() {
  return Texto("DirizAVE", 49, "This file needs a newer version of the program");
}

DString Real(double v, int decimales) {
  char b[80];
  // NaN and infinity are written as 0, so their text forms cannot reach a file.
  if (!std::isfinite(v)) v = 0;
  std::snprintf(b, sizeof b, "%.*f", decimales, v);
  return DString(b);
}

double Lee_Numero(const char* texto) {
  if (!texto) return 0;
  char b[128];
  int n = 0;
  // Copies at most 127 characters. "12,5" gives 12.5, but "1,234.5" gives 1.234, because strtod
  // stops at the second point.
  for (const char* s = texto; *s && n < (int)sizeof b - 1; s++) b[n++] = *s == ',' ? '.' : *s;
  b[n] = 0;
  double v = std::strtod(b, nullptr);
  return std::isfinite(v) ? v : 0;
}

}  // namespace chart_formatos
