/*
 * Turns well-known text into an item tree by recursive descent. LeeCarac feeds LeeToken, which
 * classifies brackets, commas, quoted texts, numbers and words; LeeNodo takes the root keyword and
 * its "[", and LeeCuerpo reads the rest, calling itself for nested nodes. The first failing step
 * sets the error text and false travels up unchanged. Reading stops at the root's closing "]", so
 * what follows stays in the file.
 */
#include "MotorVarno/proyecciones/gestor_wkt.h"

#include <cstring>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"

namespace {

const char* const kErrorTipo = "Token type error reading WKT";
const char* const kErrorFin = "EOF";

// Both a zero and a 0xFF byte count as the end of the data, inside quoted text as well.
bool EsFin(char c) { return c == 0 || c == (char)0xFF; }

}  // namespace

char TGestorWKT::LeeCarac(TFicheroQRB& f, bool raw) {
  for (;;) {
    char c = f.fgetc();
    if (raw || (c != ' ' && c != '\t' && c != '\r' && c != '\n')) return c;
  }
}

bool TGestorWKT::VerificaFloat(const DString& text) {
  const char* s = text.c_str();
  int puntos = 0, cifras = 0;
  // "1e-7" stops here at the "e" with one digit counted, and the last loop checks the 7; "EAST"
  // stops at its first letter with none.
  for (; *s && *s != 'e' && *s != 'E'; s++) {
    if (*s == '.') {
      if (++puntos > 1) return false;
    } else if (*s >= '0' && *s <= '9') {
      cifras++;
    } else if (*s != '-') {
      return false;
    }
  }
  if (!*s) return true;
  // An exponent needs a mantissa with digits, so that words such as "E" or "EAST" stay words.
  if (cifras == 0) return false;
  s++;
  if (*s == '-' || *s == '+') s++;
  if (!*s) return false;
  for (; *s; s++)
    if (*s < '0' || *s > '9') return false;
  return true;
}

bool TGestorWKT::LeeToken(TFicheroQRB& f, DString& text, ETokenTypeWKT& kind, DString& error) {
  text = "";
  char c = LeeCarac(f, false);
  if (EsFin(c)) {
    error = kErrorFin;
    return false;
  }
  switch (c) {
    case '[':
      kind = wktAbre;
      text << c;
      return true;
    case ']':
      kind = wktCierra;
      text << c;
      return true;
    case ',':
      kind = wktComa;
      text << c;
      return true;
    case '"':
      for (;;) {
        // Read raw, so blanks inside a name such as "WGS 84" are kept.
        c = LeeCarac(f, true);
        if (EsFin(c)) {
          error = kErrorFin;
          return false;
        }
        if (c == '"') break;
        text << c;
      }
      kind = wktString;
      return true;
  }
  text << c;
  for (;;) {
    c = LeeCarac(f, false);
    if (EsFin(c)) {
      // A bare word needs a delimiter after it; data that ends inside one is an error.
      error = kErrorFin;
      return false;
    }
    if (c == ',' || c == '[' || c == ']') {
      // The delimiter is a token of its own and goes back for the next call to read.
      f.Unget(c);
      break;
    }
    if (c == '"') {
      error = "Syntax error";
      return false;
    }
    text << c;
  }
  kind = VerificaFloat(text) ? wktNumero : wktKeyword;
  return true;
}

bool TGestorWKT::Lee(TFicheroQRB& f, TItemXML& item, DString& error) {
  return LeeNodo(f, item, error, 1);
}

bool TGestorWKT::LeeNodo(TFicheroQRB& f, TItemXML& item, DString& error, int profundidad) {
  DString token;
  ETokenTypeWKT kind;
  if (!LeeToken(f, token, kind, error)) return false;
  if (kind != wktKeyword) {
    error = kErrorTipo;
    return false;
  }
  DString clave = token;
  if (!LeeToken(f, token, kind, error)) return false;
  if (kind != wktAbre) {
    error = kErrorTipo;
    return false;
  }
  item.nombre = clave;
  return LeeCuerpo(f, item, error, profundidad);
}

// The rest of a node after its "[": the first value, then the further values up to "]".
bool TGestorWKT::LeeCuerpo(TFicheroQRB& f, TItemXML& item, DString& error, int profundidad) {
  // The root is level 1, so 64 levels are read and the 65th is refused.
  if (profundidad > MaxProfundidad) {
    error = "WKT nested too deep";
    return false;
  }
  DString token;
  ETokenTypeWKT kind;
  if (!LeeToken(f, token, kind, error)) return false;
  if (kind != wktString && kind != wktNumero) {
    error = kErrorTipo;
    return false;
  }
  item.valor = token;
  if (!LeeToken(f, token, kind, error)) return false;
  if (kind == wktCierra) return true;
  if (kind != wktComa) {
    error = kErrorTipo;
    return false;
  }
  for (;;) {
    if (!LeeToken(f, token, kind, error)) return false;
    switch (kind) {
      case wktCierra:
        return true;
      case wktComa:
        break;
      case wktString:
        item.AddStr("value", token, true);
        break;
      case wktNumero:
        item.AddStr("float", token, true);
        break;
      case wktAbre:
        error = kErrorTipo;
        return false;
      case wktKeyword: {
        // A word is a nested node when "[" follows it; otherwise it is a bare value such as
        // the direction of an AXIS.
        DString clave = token;
        if (!LeeToken(f, token, kind, error)) return false;
        if (kind == wktAbre) {
          // The child joins the tree before its body is read, which is why a failure leaves a
          // partly filled item.
          TItemXML& hijo = item.NewItem(clave);
          if (!LeeCuerpo(f, hijo, error, profundidad + 1)) return false;
        } else if (kind == wktComa || kind == wktCierra) {
          item.AddStr("keyword", clave, true);
          // The token after the bare word is already consumed, so a "]" has to end this node now;
          // going round again would look for a second one.
          if (kind == wktCierra) return true;
        } else {
          error = kErrorTipo;
          return false;
        }
        break;
      }
    }
  }
}
