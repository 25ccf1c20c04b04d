/*
 * Turns VRML text into plain shapes and then into the polygons of an object. Lee_Bloque_WRML cuts
 * the text into blocks, and the readers of nested nodes wrap a body in a TCuerpo and cut it again,
 * from Transform or Shape down to the point lists. Failure travels in the error text: a false from
 * Lee_Bloque_WRML with the text unchanged means the end, so the loops compare its length before
 * and after. The current translation is member state that the 3D point reader adds, so it has to
 * be set before the shapes are read.
 */
#include "MotorVarno/visor/objetos_3D_vrml.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/visor/objetos_3D_texto.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/visor/objetos_3D.h"

namespace {

std::string Recorta(const std::string& s, const char* quita = " \t") {
  size_t a = s.find_first_not_of(quita);
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(quita);
  return s.substr(a, b - a + 1);
}

// Cut at the first line feed and carriage return, trimmed.
std::string Limpia_Linea(const char* l) {
  std::string s(l);
  size_t p = s.find_first_of("\r\n");
  if (p != std::string::npos) s.resize(p);
  return Recorta(s);
}

// Runs of separators count as one, so no part is empty. With max the last part takes the rest,
// separators included: "a  b c d" with max 3 gives "a", "b" and "c d".
std::vector<std::string> Partes(const std::string& s, const char* seps, size_t max = 0) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < s.size()) {
    size_t a = s.find_first_not_of(seps, i);
    if (a == std::string::npos) break;
    if (max && r.size() + 1 == max) {
      r.push_back(s.substr(a));
      break;
    }
    size_t b = s.find_first_of(seps, a);
    if (b == std::string::npos) b = s.size();
    r.push_back(s.substr(a, b - a));
    i = b;
  }
  return r;
}


// The value text after a key: up to the first "]", line end or double quote, trimmed.
std::string Valor_Tras(const std::string& cuerpo, const char* clave) {
  size_t p = cuerpo.find(clave);
  if (p == std::string::npos) return "";
  std::string s = cuerpo.substr(p + std::strlen(clave));
  size_t c = s.find_first_of("]\r\n\"");
  if (c != std::string::npos) s.resize(c);
  return Recorta(s);
}

// Reads the blocks of a body text in turn; the lines are read as file lines, as the file's.
class TCuerpo {
 public:
  explicit TCuerpo(const DString& t) : texto(t.c_str()), f(mfLectura | mfTexto, texto.data(), (int)texto.size()) {}
  TFicheroQRB& Fichero() { return f; }

 private:
  // Declared before the file because members are built in this order and f is given this buffer;
  // the text must live as long as the file reading it.
  std::string texto;
  TFicheroQRBdatos f;
};

}  // namespace

TMatriz4 TLectorWRL::Giro_Modelo() { return TMatriz4Giro(vector3D(1, 0, 0), M_PI / 2); }

bool TLectorWRL::Lee_WRL(const TStringNomFitx& nombre, DString& error) {
  error = "";
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfTexto)) {
    error = "Error, File ";
    error << nombre.c_str() << " not found";
    return false;
  }
  nom_fitx = nombre;
  return Lee_WRL(f, error);
}

bool TLectorWRL::Lee_WRL(TFicheroQRB& f, DString& error) {
  error = "";
  formas.clear();
  DString linea;
  f.get_linea(linea);  // the VRML header
  DString nombre, segunda, cuerpo;
  for (;;) {
    const int antes = error.strlen();
    const bool leido = Lee_Bloque_WRML(f, nombre, segunda, cuerpo, error);
    // A block cut off or malformed ends the reading as a failure; only the end of the text
    // ends it well.
    if (!leido || error.strlen() != antes) break;
    if (nombre == "WorldInfo") {
      Lee_WorldInfo_WRML(segunda, cuerpo);
    } else if (nombre == "Transform") {
      if (!Lee_Transform_WRML(segunda, cuerpo, error)) break;
    } else if (nombre == "Shape") {
      if (!Lee_Shape_WRML(segunda, cuerpo, error)) break;
    }
  }
  return error.strlen() == 0;
}

// Reads whole lines until both bracket counts are back to zero. For the lines "Shape {", "geometry
// X {", "}", "}" the brace count runs 1, 2, 1, 0, and the body is what lies between the outer
// braces, its lines joined by CR LF. A line without a bracket, such as "convex TRUE", gives its
// words and an empty body.
bool TLectorWRL::Lee_Bloque_WRML(TFicheroQRB& f, DString& nombre, DString& segunda, DString& cuerpo,
                                 DString& error) {
  nombre = "";
  segunda = "";
  cuerpo = "";
  DString l;
  f.get_linea(l);
  std::string linea = Limpia_Linea(l.c_str());
  if (linea.empty()) return false;  // end of the text
  char abre = 0;
  size_t b = linea.find_first_of("{[");
  if (b != std::string::npos && b > 0) {
    abre = linea[b];
    std::string resto = linea.substr(b + 1);
    if (!Recorta(resto).empty()) {
      resto += "\n";
      // What follows the opening bracket on the head line goes back to the file, so that the loop
      // below counts its brackets as part of the body; the line feed keeps it apart from the next
      // line.
      f.Unget(resto.c_str());
    }
    linea = Recorta(linea.substr(0, b));
  }
  std::vector<std::string> w = Partes(linea, " ", 3);
  if (!w.empty()) nombre = w[0].c_str();
  if (w.size() >= 2) segunda = w[1].c_str();
  if (!abre) return true;

  int llaves = abre == '{' ? 1 : 0;
  int corchetes = abre == '[' ? 1 : 0;
  std::string c;
  while (llaves > 0 || corchetes > 0) {
    f.get_linea(l);
    std::string s = Limpia_Linea(l.c_str());
    if (s.empty()) {
      error = "Syntax error VRML 5";
      return false;
    }
    for (char ch : s) {
      if (ch == '{') llaves++;
      if (ch == '}') llaves--;
      if (ch == '[') corchetes++;
      if (ch == ']') corchetes--;
    }
    // Tested before appending, with 2 for the line break, so the body never grows past MaxCuerpo.
    if (c.size() + s.size() + 2 > (size_t)MaxCuerpo) {
      error = "Syntax error VRML 6";
      return false;
    }
    if (!c.empty()) c += "\r\n";
    c += s;
  }
  if (c.empty()) {
    error = "Syntax error VRML 3";
    return false;
  }
  // The line that brings the counts to zero must end in a bracket, which is then removed: "} }"
  // passes, while text behind the last bracket is an error.
  if (c.back() != '}' && c.back() != ']') {
    error = "Syntax error VRML 4";
    return false;
  }
  c.pop_back();
  cuerpo = c.c_str();
  return true;
}

bool TLectorWRL::Lee_Translation_WRML(const DString& texto) {
  std::vector<std::string> w = Partes(Valor_Tras(texto.c_str(), "translation"), " ", 3);
  if (w.size() == 3) traslacion_wrl = vector3D(Numero_Punto(w[0]), Numero_Punto(w[1]), Numero_Punto(w[2]));
  return true;
}

bool TLectorWRL::Lee_Transform_WRML(const DString&, const DString& cuerpo_in, DString& error) {
  // Comes first because Lee_PolyPoints_WRML adds this translation while the shapes below are read.
  Lee_Translation_WRML(cuerpo_in);
  std::string t(cuerpo_in.c_str());
  size_t p = t.find("children");
  if (p == std::string::npos) return true;
  DString cuerpo(cuerpo_in);
  DString nombre, segunda, sub;
  {
    TCuerpo c(DString(t.substr(p).c_str()));
    const int antes = error.strlen();
    if (!Lee_Bloque_WRML(c.Fichero(), nombre, segunda, sub, error) || error.strlen() != antes) return false;
    if (nombre == "children") cuerpo = sub;
  }
  TCuerpo c(cuerpo);
  for (;;) {
    const int antes = error.strlen();
    if (!Lee_Bloque_WRML(c.Fichero(), nombre, segunda, sub, error) || error.strlen() != antes) break;
    if (nombre == "Shape" && !Lee_Shape_WRML(segunda, sub, error)) break;
  }
  // The end of the body and a failure both leave the loop; the error text tells them apart, which
  // needs it empty on entry. Lee_WRL sees to that by stopping at the first error.
  return error.strlen() == 0;
}

// The shape is built in a local and added to formas only after its whole body has been read, so a
// failure adds no partial shape.
bool TLectorWRL::Lee_Shape_WRML(const DString&, const DString& cuerpo, DString& error) {
  TFormaWRL p;
  TCuerpo c(cuerpo);
  DString nombre, segunda, sub;
  for (;;) {
    const int antes = error.strlen();
    if (!Lee_Bloque_WRML(c.Fichero(), nombre, segunda, sub, error)) {
      if (error.strlen() != antes) return false;  // a part of the shape is malformed
      break;
    }
    if (nombre == "appearance") {
      if (!Lee_Appearance_WRML(p, segunda, sub, error)) return false;
    } else if (nombre == "geometry") {
      if (!Lee_Geometry_WRML(p, segunda, sub, error)) return false;
    } else {
      error << "unknown shape " << nombre;
      return false;
    }
  }
  formas.push_back(std::move(p));
  return true;
}

bool TLectorWRL::Lee_Appearance_WRML(TFormaWRL& p, const DString&, const DString& cuerpo, DString& error) {
  TCuerpo c(cuerpo);
  DString nombre, segunda, sub;
  for (;;) {
    const int antes = error.strlen();
    if (!Lee_Bloque_WRML(c.Fichero(), nombre, segunda, sub, error) || error.strlen() != antes) break;
    if (nombre == "material") continue;
    if (nombre == "texture") {
      if (!Lee_Texturas_WRML(p, sub, error)) return false;
    } else {
      error << "unknown appearance " << nombre;
      return false;
    }
  }
  return error.strlen() == 0;
}

// Backslashes become slashes first, so that both spellings meet the same tests. "tex/a.bmp" keeps
// its path below the folder; "../a.bmp" and "C:\img\a.bmp" both end as "a.bmp" in it.
TStringNomFitx TLectorWRL::Resuelve_Imagen(const char* url) const {
  std::string n(url);
  for (char& ch : n)
    if (ch == '\\') ch = '/';
  bool fuera = n.empty() || n[0] == '/' || n.find(':') != std::string::npos;
  for (const std::string& parte : Partes(n, "/"))
    if (parte == "..") fuera = true;
  if (fuera && n.rfind('/') != std::string::npos) n = n.substr(n.rfind('/') + 1);
  TStringNomFitx r = nom_fitx.Obten_Carpeta();
  r << n.c_str();
  return r;
}

bool TLectorWRL::Lee_Texturas_WRML(TFormaWRL& p, const DString& texto, DString& error) {
  std::string t(texto.c_str());
  size_t a = t.find("url \"");
  // The name starts 5 characters after the match: with url "a.bmp" at 0 the closing quote is at
  // 10, which leaves the 5 characters from 5 on. An empty name, with the quote at a + 5, is
  // refused.
  size_t b = a == std::string::npos ? a : t.find('"', a + 5);
  if (b == std::string::npos || b == a + 5) {
    error = "Texture string not found";
    return false;
  }
  p.imagen = Resuelve_Imagen(t.substr(a + 5, b - a - 5).c_str());
  if (activa_textura) {
    p.textura = activa_textura(p.imagen, error);
    if (p.textura < 0) {
      if (error.strlen() == 0) error = "Texture string not found";
      return false;
    }
  }
  return true;
}

bool TLectorWRL::Lee_Geometry_WRML(TFormaWRL& p, const DString&, const DString& cuerpo, DString& error) {
  TCuerpo c(cuerpo);
  DString nombre, segunda, sub;
  for (;;) {
    const int antes = error.strlen();
    if (!Lee_Bloque_WRML(c.Fichero(), nombre, segunda, sub, error) || error.strlen() != antes) break;
    if (nombre == "coord") {
      if (!Lee_PolyPoints_WRML(sub, p.puntos, error)) return false;
    } else if (nombre == "normal") {
      Lee_Normal_WRML(sub, p.normal);
    } else if (nombre == "texCoord") {
      if (!Lee_PolyPoints2D_WRML(sub, p.coords_textura, error)) return false;
    } else if (nombre == "convex" || nombre == "normalPerVertex" || nombre == "normalIndex" ||
               nombre == "coordIndex" || nombre == "texCoordIndex") {
      // The index lists are not applied: the points form the polygon in the order they are listed,
      // and texture coordinates pair with them by position.
      continue;
    } else {
      error << "unknown geometry " << nombre;
      return false;
    }
  }
  return error.strlen() == 0;
}

// Splits "point [1 2 3]" at the first space, here at 5, into the name and the text between the
// brackets; exactly one space must stand before the "[".
bool TLectorWRL::Lee_Str_Corchetes_VMRL(const DString& texto, DString& nombre, DString& datos, DString& error) {
  std::string t(texto.c_str());
  size_t b = t.size() > 1 ? t.find(' ', 1) : std::string::npos;
  if (b == std::string::npos) {
    error = "syntax error 1 in data [";
    return false;
  }
  if (b + 1 >= t.size() || t[b + 1] != '[') {
    error = "syntax error 2 in data [";
    return false;
  }
  // Line ends go first, then blanks: a body whose closing brace stood on its own line still ends
  // in CR LF here, while one closed on the same line may end in a space.
  std::string d = Recorta(Recorta(t.substr(b + 2), "\r\n"));
  if (d.empty() || d.back() != ']') {
    error = "syntax error 2 in data [";
    return false;
  }
  d.pop_back();
  nombre = t.substr(0, b).c_str();
  datos = Recorta(d).c_str();
  return true;
}

bool TLectorWRL::Lee_PolyPoints_WRML(const DString& texto, std::vector<vector3D>& puntos, DString& error) const {
  DString nombre, datos;
  if (!Lee_Str_Corchetes_VMRL(texto, nombre, datos, error)) return false;
  if (nombre != "point") {
    error = "Error 1 in Point [...]";
    return false;
  }
  // The comma is no separator here, yet "1 2 3, 4 5 6" still gives six parts, since Numero_Punto
  // ignores what follows the 3. An empty list is accepted and gives no points.
  std::vector<std::string> w = Partes(datos.c_str(), "\r\n \t");
  if (w.size() % 3) {
    error = "Error 2 in Point [...] ";
    return false;
  }
  puntos.clear();
  puntos.reserve(w.size() / 3);
  for (size_t i = 0; i < w.size(); i += 3)
    puntos.push_back(vector3D(Numero_Punto(w[i]), Numero_Punto(w[i + 1]), Numero_Punto(w[i + 2])) + traslacion_wrl);
  return true;
}

bool TLectorWRL::Lee_PolyPoints2D_WRML(const DString& texto, std::vector<vector2D>& puntos, DString& error) {
  DString nombre, datos;
  if (!Lee_Str_Corchetes_VMRL(texto, nombre, datos, error)) return false;
  if (nombre != "point") {
    error = "Error 1 in Point [...]";
    return false;
  }
  std::vector<std::string> w = Partes(datos.c_str(), "\r\n, \t");
  if (w.size() % 2) {
    error = "Error 2 in Point [...] ";
    return false;
  }
  puntos.clear();
  puntos.reserve(w.size() / 2);
  for (size_t i = 0; i < w.size(); i += 2) puntos.push_back(vector2D(Numero_Punto(w[i]), Numero_Punto(w[i + 1])));
  return true;
}

// Works with its own error text, so a malformed normal is dropped without ending the reading, and
// the shape keeps the one it had, (0, 0, 1) by default.
void TLectorWRL::Lee_Normal_WRML(const DString& texto, vector3D& normal) {
  DString nombre, datos, error;
  if (!Lee_Str_Corchetes_VMRL(texto, nombre, datos, error) || nombre != "vector") return;
  std::vector<std::string> w = Partes(datos.c_str(), "\r\n \t");
  if (w.size() == 3) normal = vector3D(Numero_Punto(w[0]), Numero_Punto(w[1]), Numero_Punto(w[2]));
}

bool TLectorWRL::Lee_WorldInfo_WRML(const DString&, const DString& cuerpo) {
  std::vector<std::string> w = Partes(Valor_Tras(cuerpo.c_str(), "entrypoint(WGS84):"), " ", 4);
  // The text must read like "1.5 deg 2.5 deg"; the fourth part takes the rest, so anything behind
  // the second "deg" turns the entry down.
  if (w.size() == 4 && w[1] == "deg" && w[3] == "deg") {
    entrada_wgs84 = vector2D(Numero_Punto(w[0]), Numero_Punto(w[2]));
    hay_entrada = true;
  }
  return true;
}

bool Lee_WRL_Objeto3D(TObjeto3D& o, const TStringNomFitx& nombre, DString& error) {
  error = "";
  TLectorWRL l;
  l.traslacion_wrl = o.traslacion_wrl;
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfTexto)) {
    error = "Error, File ";
    error << nombre.c_str() << " not found";
    return false;
  }
  o.nom_fitx = nombre;
  l.nom_fitx = nombre;
  // Emptied only now that the file is open: a file that cannot be opened returns above, before the
  // object is touched.
  o.Vacia_Para_Leer();
  l.activa_textura = [&o](const TStringNomFitx& imagen, DString& err) -> int {
    // The texture list places the name in the object's folder itself: it gets the part below.
    const std::string carpeta(o.nom_fitx.Obten_Carpeta().c_str());
    std::string n(imagen.c_str());
    if (n.compare(0, carpeta.size(), carpeta) == 0) n = n.substr(carpeta.size());
    if (!o.texturas->ActivaTexturaBMP(n.c_str(), o.nom_fitx, false, 0, false, err)) return -1;
    return o.texturas->activa;
  };
  auto* giro = new TElementoPushTurn(&o);
  giro->SetPushMatrix(TLectorWRL::Giro_Modelo());
  o.Anyade(*giro);
  o.pushes++;
  bool ok;
  try {
    ok = l.Lee_WRL(f, error);
  } catch (const TXErrorObjeto3D& x) {
    error << (x.msg ? x.msg : "") << "\r\n";
    ok = false;
  }
  for (const TFormaWRL& fw : l.formas) {
    const int n = (int)fw.puntos.size();
    auto* p = new TElementoPolygon3D(&o, n);
    p->color = TColorIG(0x00999999u);
    p->normal = fw.normal;
    for (int i = 0; i < n; i++) p->puntos[i] = fw.puntos[i];
    if (fw.textura >= 0 && o.texturas->lista.Existe(fw.textura)) {
      p->textura = &o.texturas->lista[fw.textura];
      if (!fw.coords_textura.empty() && n > 0) {
        p->coords_textura = new vector2D[n];
        // One coordinate per point whatever the file gave: with 4 points and 3 coordinates the
        // fourth gets (0, 0), and extra ones are ignored.
        for (int i = 0; i < n; i++)
          p->coords_textura[i] = i < (int)fw.coords_textura.size() ? fw.coords_textura[i] : vector2D(0, 0);
      }
    }
    o.Anyade(*p);
  }
  // Added after a failed reading too, so that the turn pushed at the start is matched.
  o.Anyade(*new TElementoPop(&o));
  o.traslacion_wrl = l.traslacion_wrl;
  if (l.hay_entrada) o.entrada_wgs84 = l.entrada_wgs84;
  return ok && error.strlen() == 0;
}
