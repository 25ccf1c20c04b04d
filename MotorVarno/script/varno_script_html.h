#pragma once
// HTML templates (".hqvs"): text in which script blocks stand between "<@@@[" and "]@@@>".
// Running one puts what each block outputs in the block's place and writes the result as a
// new page. The values a page address carries reach the blocks as string variables set
// before each block runs; they are never made part of the script text itself.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/script/varno_script.h"

// name, value
typedef std::vector<std::pair<std::string, std::string>> TParametrosScript;

// The query of a page address (the text after its "?") as name/value pairs: split at "&"
// and ";" first, then each name and value decoded ("%XX" and "+" for a space), so an
// encoded separator stays inside its value. Names are script identifiers; a name given twice
// keeps its last value. False, with the reason in error, for a broken escape, a zero byte, a
// name that is no identifier or too many pairs.
bool Lee_Parametros_URL(const char* consulta, TParametrosScript& parametros, DString& error);

class TVarnoScriptHtml : public TVarnoScript {
 public:
  static const int kMaxBloques = 10000;
  static const int64_t kMaxTexto = 64ll << 20;

  // Runs the template and writes page (under a temporary name first: a failed run leaves an
  // older page as it was). False with the reason in error.
  bool Parse(const TStringNomFitx& plantilla, const TParametrosScript& parametros, const TStringNomFitx& pagina,
             DString& error);
  // One block: salida gets what its script outputs.
  bool Ejecuta_QVS(const std::string& script, DString& error, std::string& salida);

  // The parameters the last Parse gave its blocks.
  TParametrosScript parametros;
};
