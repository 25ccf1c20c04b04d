#pragma once
// The script language's tokens: a lexer that classifies the words of a script text and a
// tree builder that groups brackets, splits statements and arguments, gathers control-flow
// statements under their keyword and collects the top-level function declarations. The same
// token type carries values while the interpreter evaluates a statement.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The numbers are fixed: messages print them, and the interpreter relies on the ranges
// tkAddAssign..tkDivAssign and tkEq..tkNe being contiguous.
enum ETokenCS : int32_t {
  tkNull = 0,
  tkWord = 1,
  tkNum = 2,
  tkAlfanum = 3,
  tkParenOpen = 4,
  tkParenClose = 5,
  tkString = 6,
  tkSemicolon = 7,
  tkBraceOpen = 8,
  tkBraceClose = 9,
  tkBracketOpen = 10,
  tkBracketClose = 11,
  tkDot = 12,
  tkComma = 13,
  tkSym = 14,
  tkObject = 15,
  tkMinus = 16,
  tkPlus = 17,
  tkMul = 18,
  tkDiv = 19,
  tkMod = 20,
  tkAnd = 21,
  tkOr = 22,
  tkInc = 23,
  tkDec = 24,
  tkAssign = 25,
  tkAddAssign = 26,
  tkSubAssign = 27,
  tkMulAssign = 28,
  tkDivAssign = 29,
  tkShl = 30,
  tkShr = 31,
  tkNot = 32,
  tkEq = 33,
  tkGt = 34,
  tkLt = 35,
  tkGe = 36,
  tkLe = 37,
  tkNe = 38,
  tkBlock = 39,
  tkParens = 40,
  tkBrackets = 41,
  tkLinea = 42,
  tkItem = 43,
  tkDotWord = 44,
  tkCall = 45,
  tkFor = 47,
  tkWhile = 48,
  tkIf = 49,
  tkElse = 50,
  tkDo = 51,
  tkReturn = 52,
  tkFunctionDecl = 53,
  tkFunctions = 54,
};

// Every error of the language. The code is kept for callers that pass one; the message is
// read, and the offset in the script text where the fault lies when it is known (-1 else).
class TXErrorScript {
 public:
  TXErrorScript(int codigo_, const std::string& mensaje_, int32_t posicion_ = -1)
      : codigo(codigo_), mensaje(mensaje_), posicion(posicion_) {}
  int codigo;
  std::string mensaje;
  int32_t posicion;
};

// The texts of the limits, shared by the parser and the interpreter.
extern const char* const kErrAnidamientoScript;  // deeper than the nesting limit
extern const char* const kErrTamanyoScript;      // a script or a text larger than its limit

class TVarVarnoScript;

class TTokenCS {
 public:
  typedef std::vector<std::unique_ptr<TTokenCS>> THijos;

  TTokenCS() = default;
  TTokenCS(ETokenCS tipo_, const std::string& texto_ = std::string()) : tipo(tipo_), texto(texto_) {}
  TTokenCS(const TTokenCS& o) { Asigna(o); }
  TTokenCS& operator=(const TTokenCS& o) {
    if (this != &o) Asigna(o);
    return *this;
  }

  ETokenCS tipo = tkNull;
  std::string texto;
  std::unique_ptr<THijos> hijos;  // null until the first child
  int32_t inicio = -1;            // offset of the first character in the script text
  int32_t fin = -1;               // offset of the last character
  TVarVarnoScript* var_origen = nullptr;  // the variable the value was read from, not owned

  int Numero() const { return hijos ? (int)hijos->size() : 0; }
  bool Existe(int i) const { return hijos && i >= 0 && i < (int)hijos->size() && (*hijos)[i]; }
  TTokenCS& operator[](int i) const;
  // Creates the child list when missing, else empties it.
  void Vacia_Hijos();
  void Anyade(TTokenCS* hijo);
  void Anyade(std::unique_ptr<TTokenCS> hijo);

  // Deep copy of kind, text, offsets and children (none when o has none); the source
  // variable stays.
  void Asigna(const TTokenCS& o);

  void SetAsString(const std::string& s);
  void SetAsDouble(double x);
  void SetAsInteger(int n) { SetAsDouble(n); }
  void SetAsPointer(uint32_t identidad);

  const std::string& AsString() const;
  double AsDouble() const;
  // Truncated toward zero; a value outside 32 bits is an error, never a wrapped number.
  int32_t AsInteger() const;

  std::string StrTk(bool con_texto) const;
  std::string StrUnCompile() const;
  std::string StrDescript() const;
};

// The value of a number text: "0x" texts as hexadecimal integers, the rest as decimals.
double Valor_Texto_Numero(const std::string& texto);

class TVarnoScriptGrammarParser {
 public:
  // Deepest nesting of groups and bodies a script may have: the tree and its evaluation
  // recurse along it.
  static constexpr int kMaxProfundidad = 256;
  // The tree is deeper than the groups where bodies without braces nest.
  static constexpr int kMaxArbol = 4 * kMaxProfundidad + 16;
  // Largest script text, and most tokens: each token takes some tens of bytes.
  static constexpr size_t kMaxTexto = 16u << 20;
  static constexpr size_t kMaxTokens = 2000000;

  void TokenString(const std::string& texto, TTokenCS& raiz);
  void Str2Tokens(const std::string& texto, TTokenCS& raiz);
  void TokenTree(TTokenCS& raiz);
};
