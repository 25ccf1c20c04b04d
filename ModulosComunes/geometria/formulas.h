#pragma once
// Short formulas written as text: numbers, + - * /, comparisons (== <= >= < >, giving 1 or
// 0), cos and sin (radians), parentheses, named variables, and vectors [x,y,z] that may be
// added and subtracted. Usual precedence: unary minus, then * and /, then + and -, then the
// order comparisons, then ==; operators of one level group from the left. Every result of
// an operation is kept to six decimals, as it is shown.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

// One occurrence of a name in the kept formula.
struct TVarFormula {
  DString nombre;
  double valor = 0;    // set by the user before each evaluation
  int32_t campo = 0;   // free for the user (the attribute column feeding the variable)
  int32_t inicio = 0;  // position of the name's first character in the kept text
  int32_t fin = 0;     // position of its last character
};

class TLectorFormulas : public Vector<TVarFormula> {
 public:
  TLectorFormulas() : Vector<TVarFormula>(10, 10) {}

  DString formula;  // the kept text of InitFormulaVars

  void AnyadeVar(const DString& nombre, int inicio, int fin);
  // Keeps a copy of text and appends a record for every name found in it (a letter followed
  // by letters and digits; a name appearing twice gives two records).
  void InitFormulaVars(const DString& text);

  // The value of text as a scalar formula; 0 when it cannot be evaluated (see Error).
  double Lee_Escalar(const DString& text);
  // The value of the kept text with each record's value in place of its name.
  double Lee_Escalar_Vars();
  // Evaluates a vector formula into v; false, with v unchanged, when the text is not a
  // well-formed vector formula or cannot be evaluated.
  bool Lee_Vector(const DString& text, vector3D& v, bool = false);

  // Why the last evaluation failed ("Division by zero", "Unmatched parenthesis"); empty
  // when it went well. Text that is no number reads as 0 and is no failure.
  const DString& Error() const { return error; }

 private:
  DString error;
};
