// Text forms of the compact point: the field form of the program's own text data files and
// the display form in any coordinate system.
#include <climits>
#include <cmath>
#include <cstring>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/proyector.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_coorde.h"  // TPuntoProyZona

namespace {

// Files written in UTM keep southern northings 10000000 above their usual value.
constexpr double suma_norte_sur = 10000000.0;
constexpr int tipo_mgrs = 32;

// One value word: its decimal number, negated by an 'S' or 'W' after the first character
// (a leading letter is a label, not a hemisphere).
double Lee_Angulo(const char* palabra) {
  if (!palabra) return 0;
  double v = Datof(palabra, false);
  if (palabra[0] && (std::strpbrk(palabra + 1, "SW") != nullptr)) v = -v;
  return v;
}

bool Latitud_Primero(const char* palabra) {
  return palabra && palabra[0] && std::strpbrk(palabra + 1, "NS") != nullptr;
}

// Whole metres for the display: values beyond the integer range (a failed conversion) are
// not numbers to show.
bool Entero_Display(double v, long long& n) {
  if (!(std::fabs(v) < 9.0e18)) return false;
  n = (long long)v;
  return true;
}

int Entero_Campo(double v) {
  if (!(v > INT_MIN && v < INT_MAX)) return 0;
  return (int)v;
}

}  // namespace

bool TPuntoCoord::A_ProyStandard(int tipo, DString& zona, double& x, double& y, int) const {
  if (tipo == 1) {
    zona = "A";
    x = Lon();
    y = Lat();
    return true;
  }
  if (tipo == 0) {
    TPuntoUTM u;
    A_UTM(u, -1);
    zona = u.zona.Str();
    x = u.x;
    y = u.y;
    if (u.zona.Es_Sur()) y += suma_norte_sur;
    return true;
  }
  return false;
}

bool TPuntoCoord::Lee_ProyStandard(int tipo, const char* zona, double x, double y, int) {
  if (tipo == 1) {
    *this = TPuntoGrados(x, y, 0);
    return Rellenado();
  }
  if (tipo != 0) return false;
  TPuntoUTM u;
  u.zona = zona;
  u.x = x;
  u.y = y;
  u.altura = -9999;
  if (u.zona.Es_Sur()) u.y -= suma_norte_sur;
  // A field that names no zone would still convert (about a central meridian of -183°) and
  // give a plausible-looking wrong place; such lines are refused.
  TPuntoGrados g;
  DString error;
  bool ok = u.zona.numero >= 1 && u.zona.numero <= 60 && u.zona.Ok() && std::isfinite(x) &&
            std::isfinite(y) && UTM_a_Grados(u, g, -1, -1, error);
  if (ok) {
    lon = Codifica(g.x);
    lat = Codifica(g.y);
    ok = Rellenado();
  }
  if (!ok) {
    lon = 0;
    lat = lat_no_fijada;
  }
  altura = u.altura;
  return ok;
}

void TPuntoCoord::Graba_Str(DString& texto, const char* sep, int tipo) const {
  char s = (sep && *sep) ? sep[0] : ' ';
  if (tipo != 0) tipo = 1;
  DString zona;
  double x = 0, y = 0;
  A_ProyStandard(tipo, zona, x, y, -1);
  texto << zona << s;
  if (tipo == 1) {
    texto.Set_prec_float(8);
    texto << std::fabs(y) << TPuntoGrados::CharGrados() << (y >= 0 ? 'N' : 'S') << s;
    texto << std::fabs(x) << TPuntoGrados::CharGrados() << (x >= 0 ? 'E' : 'W');
  } else {
    texto.Set_prec_float(1);
    texto << x << s << y;
  }
}

namespace {

bool Lee_Tres(TPuntoCoord& p, const char* zona, const char* a, const char* b, int tipo) {
  double x, y;
  if (Latitud_Primero(a)) {
    x = Lee_Angulo(b);
    y = Lee_Angulo(a);
  } else {
    x = Lee_Angulo(a);
    y = Lee_Angulo(b);
  }
  return p.Lee_ProyStandard(tipo, zona, x, y, -1);
}

}  // namespace

bool TPuntoCoord::Lee_Str(const TPalabrasStr& palabras, int i, int tipo) {
  if (palabras.Numero() < 3 || i < 0 || i > palabras.Numero() - 3) return false;
  return Lee_Tres(*this, palabras[i], palabras[i + 1], palabras[i + 2], tipo);
}

bool TPuntoCoord::Lee_Str(const Vector<DString>& palabras, int i, int tipo) {
  if (palabras.Numero() < 3 || i < 0 || i > palabras.Numero() - 3) return false;
  int o = palabras.Origen() + i;
  for (int k = o; k < o + 3; k++)
    if (!palabras.Existe(k)) return false;
  return Lee_Tres(*this, palabras[o], palabras[o + 1], palabras[o + 2], tipo);
}

bool TPuntoCoord::Lee_Str(const DString& texto, const char* sep, int tipo) {
  Vector<DString> lista;
  texto.Separa_En_Palabras(sep ? sep : "", lista, 3, false);
  return Lee_Str(lista, 0, tipo);
}

void TPuntoCoord::Coord_a_String(int tipo, DString& texto, bool tab, int datum) const {
  texto = "";
  if (!Rellenado()) return;
  if (tipo == tipo_mgrs) {
    TPuntoUTM u;
    A_UTM(u, datum);
    TPuntoProyZona pz;
    pz.x = u.x;
    pz.y = u.y;
    pz.z = -1;
    pz.zona = u.zona.Str();
    TProyector* p = Proyector_Tipo(tipo_mgrs);
    if (!p || !p->Proy_a_Str(pz, texto)) texto = "---";
    return;
  }
  if (tipo == 1) {
    TPuntoGrados g;
    A_Grados(g, -1);
    g.A_Str(texto, tab, -1);
    return;
  }
  if (tipo == 0) {
    TPuntoUTM u;
    A_UTM(u, datum);
    DString v;
    texto << u.zona.Str() << (tab ? "\t" : "  x=");
    u.Str_X(v);
    texto << v << (tab ? "\t" : "  y=");
    v = "";
    u.Str_Y(v);
    texto << v;
    return;
  }
  // The plane coordinates of the kind, (0, 0) when it cannot project the point. Computed
  // here rather than through a typed point, whose one-byte type cannot hold every kind of
  // the definition files.
  double x = 0, y = 0;
  DString zona;
  if (TProyector* p = Proyector_Tipo(tipo)) {
    TPuntoGrados g;
    A_Grados(g, -1);
    vector3D v(0, 0, 0);
    if (p->Grados_a_Proyeccion(g, v, datum)) {
      x = v.x;
      y = v.y;
    }
    TPuntoProyZona pz;
    pz.x = x;
    pz.y = y;
    pz.z = -1;
    pz.zona = "31T";
    if (p->Proy_a_Str(pz, texto)) return;
    texto = "";
    TPuntoProyZona r;
    if (!p->Proyeccion_a_ProyZona(vector3D(x, y, -1), r)) {
      texto << "---";
      return;
    }
    x = r.x;
    y = r.y;
    zona = r.zona;
  }
  long long ex, ny;
  if (!Entero_Display(x + 0.5, ex) || !Entero_Display(y + 0.5, ny)) {
    texto = "---";
    return;
  }
  if (zona.strlen()) texto << zona << (tab ? "\t" : "  ");
  if (!tab) texto << "x=";
  texto << ex << (tab ? "\t" : "  y=") << ny;
}

void TPuntoCoord::Coord_a_String(DString& texto, bool tab, int datum) const {
  Coord_a_String(Ajuste_Int("Coordenadas", "Sistema", 1), texto, tab, datum);
}

void TPuntoCoord::Coord_a_String_X(DString& texto) const {
  if (Ajuste_Int("Coordenadas", "Sistema", 1) != 0) {
    TPuntoGrados g;
    A_Grados(g, -1);
    g.A_Str_X(texto, -1);
    return;
  }
  TPuntoUTM u;
  A_UTM(u, -1);
  DString v;
  v.Dsprintf("%02d  %06d", (int)u.zona.numero, Entero_Campo(u.x));
  texto << v;
}

void TPuntoCoord::Coord_a_String_Y(DString& texto) const {
  if (Ajuste_Int("Coordenadas", "Sistema", 1) != 0) {
    TPuntoGrados g;
    A_Grados(g, -1);
    g.A_Str_Y(texto, -1);
    return;
  }
  TPuntoUTM u;
  A_UTM(u, -1);
  texto.Dsprintf("%07d", Entero_Campo(u.y));
}

void TPuntoCoord::Coord_a_String_Debug(DString& texto) const { texto << " x=" << Lon() << " y=" << Lat(); }
