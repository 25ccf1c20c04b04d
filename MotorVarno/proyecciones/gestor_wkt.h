#pragma once
// Reader of one OGC well-known-text description (the ".prj" beside a shapefile) into a tree
// of XML items: KEYWORD["first", further, ...] becomes an item named KEYWORD whose text is
// the first value; further quoted texts become children "value", numbers children "float",
// bare words (axis directions such as EAST) children "keyword", nested nodes children named
// by their keyword. The reader keeps no state between calls.
#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;
class TItemXML;

class TGestorWKT {
 public:
  enum ETokenTypeWKT {
    wktKeyword = 0,
    wktAbre = 1,    // "["
    wktCierra = 2,  // "]"
    wktString = 3,
    wktComa = 4,
    wktNumero = 5
  };

  // Deeper descriptions are refused: each level costs the reader some stack, and real
  // coordinate systems nest fewer than ten levels.
  static const int MaxProfundidad = 64;

  // Reads one node from the file's position into item (name, text, children). On failure
  // the items read so far stay in the tree and error holds the reason.
  bool Lee(TFicheroQRB& f, TItemXML& item, DString& error);
  bool LeeToken(TFicheroQRB& f, DString& text, ETokenTypeWKT& kind, DString& error);
  // The next character, 0 at the end of the data; unless raw, blanks, tabs and line breaks
  // are skipped.
  char LeeCarac(TFicheroQRB& f, bool raw);
  // Whether a word is a number: digits, "-" and at most one ".", optionally followed by an
  // exponent ("e" or "E", a sign and digits) when digits came before it.
  static bool VerificaFloat(const DString& text);

 private:
  bool LeeNodo(TFicheroQRB& f, TItemXML& item, DString& error, int profundidad);
  bool LeeCuerpo(TFicheroQRB& f, TItemXML& item, DString& error, int profundidad);
};
