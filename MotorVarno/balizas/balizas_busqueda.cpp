// Waypoint files searched by name: which bytes can hold the name, and the own WPT text read
// with only the waypoints that can.
#include "MotorVarno/balizas/balizas_busqueda.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/balizas/balizas.h"

namespace {

bool Blanco_Prox(char c) { return c == ' ' || c == '\t' || c == '_'; }
// Bytes a reader may turn into any letter or drop: codes ("%XX", character references), and
// the NULs and 0xFF bytes the line reader leaves out.
bool Codigo_Prox(unsigned char c) { return c == '%' || c == '&' || c == 0 || c == 0xFF; }

// Whether texto[desde..] matches forward from p (not past e).
bool Coincide_Adelante(const char* p, const char* e, const std::string& texto, size_t desde) {
  for (size_t k = desde; k < texto.size();) {
    if (texto[k] == ' ') {
      if (p == e || !Blanco_Prox(*p)) return false;
      while (p < e && Blanco_Prox(*p)) p++;
      while (k < texto.size() && texto[k] == ' ') k++;
      continue;
    }
    if (p == e || std::tolower((unsigned char)*p) != texto[k]) return false;
    p++, k++;
  }
  return true;
}

// Whether texto[0..hasta) matches backward ending just before p (not before b).
bool Coincide_Atras(const char* b, const char* p, const std::string& texto, size_t hasta) {
  for (size_t k = hasta; k > 0;) {
    if (texto[k - 1] == ' ') {
      if (p == b || !Blanco_Prox(p[-1])) return false;
      while (p > b && Blanco_Prox(p[-1])) p--;
      while (k > 0 && texto[k - 1] == ' ') k--;
      continue;
    }
    if (p == b || std::tolower((unsigned char)p[-1]) != texto[k - 1]) return false;
    p--, k--;
  }
  return true;
}

// Where the text (lower case, with a letter or digit) can lie in the bytes, in order: each
// place is inside the line that may hold it. The scan looks for the text's rarest letter in
// both cases with memchr and compares around it; every byte of Codigo_Prox is such a place
// too.
std::vector<size_t> Busca_Sin_Caso(const char* b, size_t n, const std::string& texto) {
  std::vector<size_t> r;
  static const char* const frecuencia = "eatoinsrhldcumfpgwybvkxjqz";  // commonest first
  size_t pivote = texto.size();
  long rango = -1;
  for (size_t i = 0; i < texto.size(); i++) {
    if (!std::isalnum((unsigned char)texto[i])) continue;
    const char* f = std::strchr(frecuencia, texto[i]);
    const long k = f ? (long)(f - frecuencia) : 30;  // digits are rarer still
    if (k > rango) rango = k, pivote = i;
  }
  if (pivote == texto.size()) return r;
  const unsigned char bajo = (unsigned char)texto[pivote];
  const unsigned char alto = (unsigned char)std::toupper(bajo);
  const unsigned char buscados[6] = {bajo, alto, '%', '&', 0, 0xFF};
  const char* const e = b + n;
  for (int i = 0; i < 6; i++) {
    const unsigned char v = buscados[i];
    if (i == 1 && alto == bajo) continue;
    for (const char* p = b; p < e;) {
      const char* q = static_cast<const char*>(std::memchr(p, v, (size_t)(e - p)));
      if (!q) break;
      if (Codigo_Prox(v) ||
          (Coincide_Atras(b, q, texto, pivote) && Coincide_Adelante(q + 1, e, texto, pivote + 1)))
        r.push_back((size_t)(q - b));
      p = q + 1;
    }
  }
  // The upper case of a dotless i and of a long s is a plain I and S: with those letters in
  // the text, any byte above ASCII may read as one.
  if (texto.find_first_of("is") != std::string::npos)
    for (size_t i = 0; i < n; i++)
      if ((unsigned char)b[i] >= 0x80 && (unsigned char)b[i] != 0xFF) r.push_back(i);
  std::sort(r.begin(), r.end());
  return r;
}

// The own waypoint text with only the waypoints that can hold the text: every line that sets
// the reader's state (code page, datum, system, template and file lines before the first
// waypoint) as it stands, and each waypoint's record (its W or m line and the w, t and a lines
// after it) whole when any of its lines holds the text, dropped otherwise. The reader then
// meets the same lines in the same order, less the records that cannot match. Empty when the
// file is not plainly written: another program's list, an embedded file (e lines), bytes
// the line reader drops, or line ends of more than one kind.
std::string Registros_Con_Texto(const char* datos, size_t tam, const std::vector<size_t>& sitios) {
  struct Linea {
    size_t ini, fin;
    char clave;
    bool con_texto;
  };
  const char* const b = datos;
  size_t p = 0;
  if (tam >= 3 && (unsigned char)b[0] == 0xEF && (unsigned char)b[1] == 0xBB && (unsigned char)b[2] == 0xBF) p = 3;
  const size_t marca = p;
  if (std::memchr(b, 0, tam) || std::memchr(b, 0xFF, tam)) return {};
  std::vector<Linea> lineas;
  int fines = 0;  // 1: CR LF, 2: LF alone
  size_t sitio = 0;
  while (p < tam) {
    const char* nl = static_cast<const char*>(std::memchr(b + p, '\n', tam - p));
    const size_t cuerpo = nl ? (size_t)(nl - b) : tam;
    const size_t fin = nl ? cuerpo + 1 : tam;
    const char* cr = static_cast<const char*>(std::memchr(b + p, '\r', cuerpo - p));
    if (cr && (!nl || cr != nl - 1)) return {};  // a CR that ends a line for the reader alone
    if (nl) {
      const int tipo = cr ? 1 : 2;
      if (fines && fines != tipo) return {};
      fines = tipo;
    }
    size_t k = p;
    while (k < cuerpo && (b[k] == ' ' || b[k] == '\t')) k++;
    const char clave = k < cuerpo && b[k] != '\r' ? b[k] : 0;
    if (clave == 'e') return {};
    // The own text only: the reader takes other lists by their first line.
    if (clave && lineas.empty() && !std::strchr("BDGUWmwtaz", clave)) return {};
    while (sitio < sitios.size() && sitios[sitio] < p) sitio++;
    if (clave) lineas.push_back({p, fin, clave, sitio < sitios.size() && sitios[sitio] < fin});
    p = fin;
  }
  auto del_registro = [](char c) { return c == 'w' || c == 't' || c == 'a'; };
  std::string salida(b, marca);
  bool en_registro = false, guarda = false;
  for (size_t i = 0; i < lineas.size(); i++) {
    const Linea& l = lineas[i];
    if (l.clave == 'W' || l.clave == 'm') {
      // The record runs to the next waypoint line; its w, t and a lines are its own.
      en_registro = true;
      guarda = l.con_texto;
      for (size_t j = i + 1; !guarda && j < lineas.size() && lineas[j].clave != 'W' && lineas[j].clave != 'm'; j++)
        guarda = del_registro(lineas[j].clave) && lineas[j].con_texto;
      if (!guarda) continue;
    } else if (en_registro && del_registro(l.clave) && !guarda) {
      continue;
    }
    salida.append(b + l.ini, l.fin - l.ini);
  }
  return salida;
}

}  // namespace

std::vector<size_t> Sitios_Texto_Balizas(const char* datos, size_t tam, const std::string& texto) {
  return Busca_Sin_Caso(datos, tam, texto);
}

TLecturaTexto Lee_Balizas_Con_Texto(TBalizas& b, const TStringNomFitx& nombre, const char* datos, size_t tam,
                                    const std::string& texto) {
  if (tam >= 2 && ((unsigned char)datos[0] == 0xFF || (unsigned char)datos[0] == 0xFE)) return TLecturaTexto::Entera;
  const std::vector<size_t> sitios = Busca_Sin_Caso(datos, tam, texto);
  if (sitios.empty()) return TLecturaTexto::SinTexto;
  if (!nombre.es_extension("wpt") || tam > (size_t)INT32_MAX) return TLecturaTexto::Entera;
  const std::string registros = Registros_Con_Texto(datos, tam, sitios);
  if (registros.empty()) return TLecturaTexto::Entera;
  TFicheroQRBdatos f(mfLectura | mfTexto, registros.data(), (int)registros.size());
  if (!f.Lee_BOM()) f.CodepageFitx = 1;
  b.nombre = nombre;
  DString error;
  return b.Lee_WPT(f, error, nullptr, false) ? TLecturaTexto::Leida : TLecturaTexto::Fallida;
}
