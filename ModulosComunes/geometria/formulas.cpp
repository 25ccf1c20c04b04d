#include "ModulosComunes/geometria/formulas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kDivisionPorCero = "Division by zero";
const char* const kParentesis = "Unmatched parenthesis";
const char* const kAnidada = "Formula nested too deeply";
const int kMaxAnidado = 200;

bool EsLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// "." is the only decimal separator, whatever the locale; text that is no number reads as 0.
double LeeNumero(const char* a, const char* b) {
  double v = 0;
  if (std::from_chars(a, b, v).ec != std::errc()) return 0;
  return v;
}

// A result keeps six decimals, as it is written with "%f"; a value out of range reads as 0.
double Seis_Decimales(double x) {
  if (!std::isfinite(x)) return 0;
  char buf[400];
  int n = std::snprintf(buf, sizeof buf, "%f", x);
  if (n <= 0 || n >= (int)sizeof buf) return x;
  double v = 0;
  const char* p = buf;
  bool neg = *p == '-';
  if (neg) p++;
  std::from_chars(p, buf + n, v);
  return neg ? -v : v;
}

std::string SinBlancos(const char* s) {
  std::string r;
  for (; *s; s++)
    if (*s != ' ' && *s != '\t') r += *s;
  return r;
}

// Recursive descent over one formula with blanks removed.
class Evaluador {
 public:
  Evaluador(const std::string& t, DString& error) : s(t), error(error) {}

  double Todo() {
    int nivel = 0;
    for (char c : s) {
      if (c == '(') nivel++;
      if (c == ')' && --nivel < 0) break;
    }
    if (nivel != 0) {
      error = kParentesis;
      return 0;
    }
    double v = Igualdad();
    // What follows the formula (a stray character) is ignored, as text that is no number.
    return error.strlen() ? 0 : v;
  }

 private:
  const std::string& s;
  size_t pos = 0;
  DString& error;
  int anidado = 0;

  char Ver(size_t k = 0) const { return pos + k < s.size() ? s[pos + k] : 0; }

  double Igualdad() {
    double v = Orden();
    while (Ver() == '=' && Ver(1) == '=') {
      pos += 2;
      double w = Orden();
      v = v == w ? 1 : 0;
    }
    return v;
  }
  double Orden() {
    double v = Suma();
    for (;;) {
      char c = Ver();
      if (c != '<' && c != '>') return v;
      bool igual = Ver(1) == '=';
      pos += igual ? 2 : 1;
      double w = Suma();
      if (c == '<')
        v = igual ? v <= w : v < w;
      else
        v = igual ? v >= w : v > w;
    }
  }
  double Suma() {
    double v = Producto();
    for (char c = Ver(); c == '+' || c == '-'; c = Ver()) {
      pos++;
      double w = Producto();
      v = Seis_Decimales(c == '+' ? v + w : v - w);
    }
    return v;
  }
  double Producto() {
    double v = Signo();
    for (char c = Ver(); c == '*' || c == '/'; c = Ver()) {
      pos++;
      double w = Signo();
      if (c == '/' && w == 0) {
        if (!error.strlen()) error = kDivisionPorCero;
        v = 0;
        continue;
      }
      v = Seis_Decimales(c == '*' ? v * w : v / w);
    }
    return v;
  }
  double Signo() {
    bool negativo = false;
    for (char c = Ver(); c == '-' || c == '+'; c = Ver()) {
      negativo ^= c == '-';
      pos++;
    }
    double v = Primario();
    return negativo ? -v : v;
  }
  double Primario() {
    char c = Ver();
    if (c == '(') {
      // Groups and function arguments nest by recursion: bounded, so that no text can
      // exhaust the stack.
      if (++anidado > kMaxAnidado) {
        if (!error.strlen()) error = kAnidada;
        pos = s.size();
        return 0;
      }
      pos++;
      double v = Igualdad();
      if (Ver() == ')') pos++;
      anidado--;
      return v;
    }
    if (EsDigito(c) || c == '.') {
      size_t a = pos;
      while (EsDigito(Ver()) || Ver() == '.') pos++;
      return LeeNumero(s.data() + a, s.data() + pos);
    }
    if (EsLetra(c)) {
      // cos and sin take the operand that follows, with or without parentheses ("cos0").
      bool es_cos = s.compare(pos, 3, "cos") == 0, es_sin = s.compare(pos, 3, "sin") == 0;
      if (es_cos || es_sin) {
        pos += 3;
        if (++anidado > kMaxAnidado) {
          if (!error.strlen()) error = kAnidada;
          pos = s.size();
          return 0;
        }
        double a = Signo();
        anidado--;
        return Seis_Decimales(es_cos ? std::cos(a) : std::sin(a));
      }
      // Any other name is text that is no number.
      while (EsLetra(Ver()) || EsDigito(Ver())) pos++;
      return 0;
    }
    return 0;  // a missing operand reads as 0
  }
};

double Escalar(const std::string& t, DString& error) { return Evaluador(t, error).Todo(); }

// "[x,y,z]": the content up to the first "]" split at commas into three scalar formulas
// (the third keeps any further commas).
bool LeeVector3D(const std::string& t, vector3D& v, DString& error) {
  if (t.size() < 3 || t.front() != '[' || t.back() != ']') return false;
  std::string dentro = t.substr(1, t.find(']') - 1);
  size_t c1 = dentro.find(',');
  if (c1 == std::string::npos) return false;
  size_t c2 = dentro.find(',', c1 + 1);
  if (c2 == std::string::npos) return false;
  double x = Escalar(dentro.substr(0, c1), error);
  double y = Escalar(dentro.substr(c1 + 1, c2 - c1 - 1), error);
  double z = Escalar(dentro.substr(c2 + 1), error);
  if (error.strlen()) return false;
  v = vector3D(x, y, z);
  return true;
}

}  // namespace

void TLectorFormulas::AnyadeVar(const DString& nombre, int inicio, int fin) {
  TVarFormula& r = Anyade(-1);
  r.nombre = nombre;
  r.inicio = inicio;
  r.fin = fin;
}

void TLectorFormulas::InitFormulaVars(const DString& text) {
  formula = text;
  const char* s = text.c_str();
  int inicio = -1;
  int i = 0;
  for (; s[i]; i++) {
    if (EsLetra(s[i])) {
      if (inicio < 0) inicio = i;
    } else if (!EsDigito(s[i]) && inicio >= 0) {
      AnyadeVar(text.SubString(inicio, i), inicio, i - 1);
      inicio = -1;
    }
  }
  if (inicio >= 0) AnyadeVar(text.SubString(inicio, i), inicio, i - 1);
}

double TLectorFormulas::Lee_Escalar(const DString& text) {
  error = "";
  return Escalar(SinBlancos(text.c_str()), error);
}

double TLectorFormulas::Lee_Escalar_Vars() {
  std::string t = formula.c_str();
  // Replaced from the last name backwards, so the positions of the others stay valid.
  std::vector<const TVarFormula*> vars;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) vars.push_back(&(*this)[i]);
  std::stable_sort(vars.begin(), vars.end(),
                   [](const TVarFormula* a, const TVarFormula* b) { return a->inicio > b->inicio; });
  int limite = (int)t.size();
  for (const TVarFormula* v : vars) {
    if (v->inicio < 0 || v->fin < v->inicio || v->fin >= limite) continue;  // stale or overlapping
    char buf[400];
    std::snprintf(buf, sizeof buf, "%f", v->valor);
    t.replace((size_t)v->inicio, (size_t)(v->fin - v->inicio + 1), buf);
    limite = v->inicio;
  }
  error = "";
  return Escalar(SinBlancos(t.c_str()), error);
}

bool TLectorFormulas::Lee_Vector(const DString& text, vector3D& v, bool) {
  error = "";
  std::string t = SinBlancos(text.c_str());
  // Terms [..] joined by + and -, from the left; a leading "-" negates the first term.
  size_t pos = 0;
  bool negativo = false;
  if (pos < t.size() && t[pos] == '-') {
    negativo = true;
    pos++;
  }
  vector3D total;
  char op = 0;
  for (;;) {
    if (pos >= t.size() || t[pos] != '[') return false;
    size_t cierre = t.find(']', pos);
    if (cierre == std::string::npos) return false;
    vector3D termino;
    if (!LeeVector3D(t.substr(pos, cierre - pos + 1), termino, error)) return false;
    if (op == 0)
      total = negativo ? -termino : termino;
    else if (op == '+')
      total = vector3D(Seis_Decimales(total.x + termino.x), Seis_Decimales(total.y + termino.y),
                       Seis_Decimales(total.z + termino.z));
    else
      total = vector3D(Seis_Decimales(total.x - termino.x), Seis_Decimales(total.y - termino.y),
                       Seis_Decimales(total.z - termino.z));
    pos = cierre + 1;
    if (pos == t.size()) break;
    op = t[pos];
    if (op != '+' && op != '-') return false;
    pos++;
  }
  v = total;
  return true;
}
