/*
 * Reads MP text in one forward pass: each section is collected whole as key and value pairs,
 * classed by its header, and turned into entities or a turn restriction before the next one is
 * read. The reader object carries the state that outlives a section: the line number for messages,
 * the map part that area ids depend on, the layers met and the progress reported. Finished
 * entities pass to the set at once, so a later failure or stop does not take them back. The layers
 * they use are added to the set at the end, whether or not the reading succeeded.
 */
#include "MotorVarno/vectorial/mp_loader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

// Copies the 32 bits instead of converting the value, so a node number survives exactly where a
// float conversion would round large ones. The float is only a carrier: node 1 looks like a tiny
// fraction near 1.4e-45, so it must not be used in arithmetic.
int32_t Nodo_MP(float dato_aux) {
  int32_t n;
  std::memcpy(&n, &dato_aux, 4);
  return n;
}

float Dato_Aux_Nodo_MP(int32_t nodo) {
  float f;
  std::memcpy(&f, &nodo, 4);
  return f;
}

namespace {

// kOtra sections are still read up to their end line, so their contents are never taken for
// headers.
enum TSeccionMP { kOtra, kPunto, kLinea, kPoligono, kRestriccion };

// The whole header must match, in either case; one that differs in any other way gives kOtra and
// its section is skipped without an error.
TSeccionMP Clase_Seccion(const char* h) {
  if (!strcasecmp(h, "[POI]") || !strcasecmp(h, "[RGN10]") || !strcasecmp(h, "[RGN20]")) return kPunto;
  if (!strcasecmp(h, "[POLYLINE]") || !strcasecmp(h, "[RGN40]")) return kLinea;
  if (!strcasecmp(h, "[POLYGON]") || !strcasecmp(h, "[RGN80]")) return kPoligono;
  if (!strcasecmp(h, "[Restrict]")) return kRestriccion;
  return kOtra;
}

// A whole number in decimal or with "0x" in hexadecimal; false for anything else.
bool Entero_MP(const std::string& v, long long& n) {
  const char* s = v.c_str();
  while (*s == ' ') s++;
  if (!*s) return false;
  char* fin = nullptr;
  errno = 0;
  // Base 16 is chosen only by a leading "0x", so "010" is ten and not octal eight. Negative
  // numbers pass, and callers check their own ranges.
  n = std::strtoll(s, &fin, (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) ? 16 : 10);
  // errno catches a number too big for long long; fin == s means there were no digits, as in an
  // empty list item.
  if (errno || fin == s) return false;
  while (*fin == ' ') fin++;
  return *fin == 0;
}

// A house number's numeric part ("12A" is 12); 0 for none or one the record cannot hold.
uint16_t Numero_Casa_MP(const std::string& v) {
  const char* s = v.c_str();
  while (*s == ' ') s++;
  long n = 0;
  int cifras = 0;
  // Seven digits at most keep n within a 32-bit long; the range test below then turns anything
  // from 65535 up into 0.
  for (; *s >= '0' && *s <= '9' && cifras < 7; s++, cifras++) n = n * 10 + (*s - '0');
  return cifras && n > 0 && n < 65535 ? (uint16_t)n : 0;
}

// One "NumbersN=" line: from its node on, the numbers of each side ("O" odd, "E" even, "B"
// both, "N" none) from start to end, then the postcodes of the two sides.
struct TNumerosMP {
  long long nodo = 0;
  bool lado[2] = {false, false};
  uint16_t desde[2] = {0, 0}, hasta[2] = {0, 0};
  std::string zip[2];
};

// Splits at commas and needs at least seven fields: the node, then kind, start and end for each
// side. For "0,E,2,40,O,1,39" side 0 takes fields 1 to 3 (2 to 40) and side 1 fields 4 to 6 (1 to
// 39). Postcodes are optional, in fields 7 and 8.
bool Numeros_MP(const std::string& v, TNumerosMP& r) {
  std::vector<std::string> c;
  size_t a = 0;
  for (;;) {
    const size_t b = v.find(',', a);
    c.push_back(v.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  if (c.size() < 7 || !Entero_MP(c[0], r.nodo) || r.nodo < 0) return false;
  for (int s = 0; s < 2; s++) {
    const std::string& t = c[1 + 3 * s];
    const size_t i = t.find_first_not_of(' ');
    // A blank kind counts as "N", while an unknown letter rejects the line.
    const char k = i == std::string::npos ? 'N' : (char)std::toupper((unsigned char)t[i]);
    if (k != 'O' && k != 'E' && k != 'B' && k != 'N') return false;
    r.desde[s] = Numero_Casa_MP(c[2 + 3 * s]);
    r.hasta[s] = Numero_Casa_MP(c[3 + 3 * s]);
    // A side counts only if its kind is not "N" and at least one of its two numbers was readable.
    r.lado[s] = k != 'N' && (r.desde[s] || r.hasta[s]);
    // A postcode of "-1" means none and leaves the text empty.
    if (c.size() > (size_t)(7 + s) && c[7 + s] != "-1") r.zip[s] = c[7 + s];
  }
  return true;
}

// The numbers of a comma list; false when any is not a number.
bool Lista_Enteros(const std::string& v, std::vector<long long>& n) {
  n.clear();
  size_t a = 0;
  // The <= makes an empty last item count: "5," reaches a == v.size(), reads "" and fails, and so
  // does an empty value. Without a trailing comma, a ends one past the size and the loop stops.
  while (a <= v.size()) {
    size_t b = v.find(',', a);
    if (b == std::string::npos) b = v.size();
    long long x;
    if (!Entero_MP(v.substr(a, b - a), x)) return false;
    n.push_back(x);
    a = b + 1;
  }
  return true;
}

// "(lat,lon),(lat,lon)..." in degrees.
bool Puntos_MP(const std::string& v, Vector<TPuntoCoord>& p) {
  const char* s = v.c_str();
  for (;;) {
    while (*s == ' ' || *s == ',') s++;
    // The end of the text is accepted only between points, and only if at least one was read.
    if (!*s) return p.Numero() > 0;
    if (*s++ != '(') return false;
    char* fin = nullptr;
    const double lat = std::strtod(s, &fin);
    if (fin == s) return false;
    s = fin;
    while (*s == ' ') s++;
    if (*s++ != ',') return false;
    const double lon = std::strtod(s, &fin);
    if (fin == s) return false;
    s = fin;
    while (*s == ' ') s++;
    if (*s++ != ')') return false;
    // strtod also accepts "nan" and "inf", and a NaN would pass the two range comparisons, hence
    // the finite test.
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180) return false;
    TPuntoCoord q;
    q.lat = TPuntoCoord::Codifica(lat);
    q.lon = TPuntoCoord::Codifica(lon);
    q.dato_aux = 0;
    p.Anyade(q);
  }
}

// Speed classes of RouteParam, km/h.
const uint8_t kVelocidadClase[8] = {5, 20, 40, 56, 72, 93, 108, 128};

// Holds the state of one reading. The file, the set and the error text are references to the
// caller's objects, so the reader must not outlive them.
struct TLectorMP {
  TLectorMP(TFicheroQRB& f, TCjtoPolilineasCoords& c, DString& e, TMonitorProc* m)
      : f(f), cjto(c), error(e), monitor(m) {}
  TFicheroQRB& f;
  TCjtoPolilineasCoords& cjto;
  DString& error;
  TMonitorProc* monitor;
  std::map<int32_t, bool> capas;
  int numero = 0;  // line number of the last line read
  int parte = 0;   // "[IMG ID]" sections read: the map part area ids belong to
  int64_t avance = 0;

  bool Linea(DString& l) {
    l = "";
    numero = f.get_linea(l, TMPLoader::kMaxLinea);
    return l.strlen() > 0;
  }
  // Returns false so that callers can fail and set the message in one statement; the text shows
  // the stored line number plus one.
  bool Falla(const char* que) {
    error = "Bad MP file (line ";
    error << (numero + 1) << "): " << que;
    return false;
  }
  // The set takes the entity here. Its layer is noted first, and the caller must not use the
  // pointer afterwards.
  void Entrega(TPolilineaCoords* l) {
    capas[l->capa_id] = true;
    const int i = cjto.Anyade(l);
    cjto.Entrega_Entidad(i);
  }

  // The lines of a section up to its end line; false at a missing end.
  bool Seccion(std::vector<std::pair<std::string, std::string>>& kv) {
    kv.clear();
    DString l;
    for (;;) {
      if (!Linea(l)) return Falla("the file ends inside a section");
      const char* s = l.c_str();
      if (s[0] == '[') {
        // Any closing form that starts with "[END" is accepted; another header here means that the
        // section was never closed.
        if (strncasecmp(s, "[END", 4) != 0) return Falla("[END] expected");
        return true;
      }
      if ((int)kv.size() >= TMPLoader::kMaxLineasSeccion) return Falla("the section is too long");
      // The key ends at the first '=', so a label may itself contain that sign. Values keep their
      // spaces.
      const char* igual = std::strchr(s, '=');
      if (!igual) continue;  // a line of no use here
      std::string k(s, (size_t)(igual - s));
      while (!k.empty() && k.back() == ' ') k.pop_back();
      kv.emplace_back(k, std::string(igual + 1));
    }
  }

  // Works in two steps. All keys are gathered first, because their order in the section is free
  // and the layer, name and routing values must be known before an entity is made. Then the
  // entities are built from the kept Data lines. A bad value in a recognised key fails the section
  // even where its class makes no use of it, such as RouteParam in a point.
  bool Entidad(TSeccionMP clase, const std::vector<std::pair<std::string, std::string>>& kv) {
    long long tipo = -1, subtipo = 0, road = -1, ciudad = -1;
    DString nombre;
    int nivel = -1;
    // Points into the strings of kv, which must stay unchanged until the entity is built.
    std::vector<const std::string*> datos;
    std::vector<std::vector<long long>> nodos;
    std::vector<long long> ruta;
    std::vector<TNumerosMP> numeros;
    for (const auto& p : kv) {
      const std::string& k = p.first;
      if (!strcasecmp(k.c_str(), "Type")) {
        if (!Entero_MP(p.second, tipo) || tipo < 0 || tipo > 0xFFFFF) return Falla("bad Type");
      } else if (!strcasecmp(k.c_str(), "SubType")) {
        if (!Entero_MP(p.second, subtipo) || subtipo < 0 || subtipo > 0xFF) return Falla("bad SubType");
      } else if (!strcasecmp(k.c_str(), "Label")) {
        nombre = p.second.c_str();
      } else if (!strcasecmp(k.c_str(), "RoadID")) {
        if (!Entero_MP(p.second, road) || road < 0 || road > INT32_MAX) return Falla("bad RoadID");
      } else if (!strcasecmp(k.c_str(), "CityIdx")) {
        if (!Entero_MP(p.second, ciudad) || ciudad < 0 || ciudad >= 65536) return Falla("bad CityIdx");
      } else if (!strcasecmp(k.c_str(), "RouteParam")) {
        if (!Lista_Enteros(p.second, ruta)) return Falla("bad RouteParam");
      } else if ((!strncasecmp(k.c_str(), "Data", 4) && k.size() > 4) ||
                 (!strncasecmp(k.c_str(), "Origin", 6) && k.size() > 6)) {
        long long n;
        if (!Entero_MP(k.substr(k[0] == 'D' || k[0] == 'd' ? 4 : 6), n) || n < 0 || n > 9) return Falla("bad Data key");
        // A lower level discards the lines kept so far. With Data1, Data0, Data0, Data1, the first
        // is dropped when Data0 arrives, both Data0 lines stay and the last Data1 is ignored.
        if (nivel < 0 || n < nivel) {
          nivel = (int)n;
          datos.clear();
        }
        if (n == nivel) datos.push_back(&p.second);
      } else if (!strncasecmp(k.c_str(), "Nod", 3) && k.size() > 3 && std::isdigit((unsigned char)k[3])) {
        std::vector<long long> n;
        if (!Lista_Enteros(p.second, n) || n.size() < 2) return Falla("bad Nod line");
        nodos.push_back(n);
      } else if (!strncasecmp(k.c_str(), "Numbers", 7) && k.size() > 7 && std::isdigit((unsigned char)k[7])) {
        TNumerosMP n;
        if (!Numeros_MP(p.second, n)) return Falla("bad Numbers line");
        numeros.push_back(n);
      }
    }
    if (tipo < 0) return Falla("the section has no Type");
    if (datos.empty()) return Falla("the section has no Data");
    int32_t capa;
    uint8_t tipo_linea;
    if (clase == kPunto) {
      // Type 0x2A with SubType 0x05 and type 0x2A05 alone both give layer 0x302A05.
      capa = 0x300000 + (int32_t)(tipo <= 0xFF ? tipo * 256 + subtipo : tipo & 0xFFFF);
      tipo_linea = TIPO_LINEA_PUNTO;
    } else if (clase == kLinea) {
      if (tipo > 0xFFFF) return Falla("bad Type");
      capa = (int32_t)tipo;
      tipo_linea = TIPO_LINEA_LINEA;
    } else {
      if (tipo > 0xFFFF) return Falla("bad Type");
      capa = 0x100000 + (int32_t)tipo;
      tipo_linea = TIPO_LINEA_POLIGONO;
    }
    // Makes an entity with the section's common attributes. It is called again for each further
    // polyline of the section, so all of them share name, road id and routing values.
    auto nueva = [&]() {
      TPolilineaCoords* l = new TPolilineaCoords(&cjto);
      l->tipo_linea = tipo_linea;
      l->capa_id = capa;
      l->nombre = nombre;
      l->id_entidad = road >= 0 ? (int32_t)road : -1;
      if (clase == kLinea && (road >= 0 || !ruta.empty() || ciudad >= 0)) {
        TExtRoutingInfo& r = l->Act_Routing();
        // The street's city, on both sides, as the address index numbers the file's areas.
        if (ciudad >= 0) r.lareaId = r.rareaId = Id_Area_MP(parte, kAreaCiudadMP, ciudad);
        if (road >= 0) r.id = r.polyid = (int32_t)road;
        // A speed class of 3 gives 56 km/h. Missing or out-of-range parameters leave the defaults
        // untouched.
        if (ruta.size() > 0 && ruta[0] >= 0 && ruta[0] < 8) r.speed = kVelocidadClase[ruta[0]];
        if (ruta.size() > 1 && ruta[1] >= 0 && ruta[1] < 7) r.netCategory = (uint8_t)ruta[1];
        if (ruta.size() > 2 && ruta[2] == 1) l->sentido = 1;
        if (ruta.size() > 3 && ruta[3] == 1) r.flags |= TExtRoutingInfo::kRoutingToll;
      }
      return l;
    };
    // Owned here until Entrega, so a return on bad coordinates frees the unfinished entity.
    std::unique_ptr<TPolilineaCoords> l(nueva());
    if (clase == kLinea && !numeros.empty()) {
      // The road's range on each side: the first interval's start to the last one's end.
      std::stable_sort(numeros.begin(), numeros.end(),
                       [](const TNumerosMP& a, const TNumerosMP& b) { return a.nodo < b.nodo; });
      // Only the section's first polyline gets these ranges. Intervals 2 to 20 at node 0 and 22 to
      // 40 at node 5 give 2 and 40; a side without usable numbers is left as it was.
      TExtRoutingInfo& r = l->Act_Routing();
      for (int s = 0; s < 2; s++) {
        const TNumerosMP* primero = nullptr;
        const TNumerosMP* ultimo = nullptr;
        for (const TNumerosMP& n : numeros)
          if (n.lado[s]) {
            if (!primero) primero = &n;
            ultimo = &n;
          }
        if (!primero) continue;
        // Slots 0 and 1 hold side 0, slots 2 and 3 side 1. If the wanted end of the interval is 0,
        // its other end stands in.
        r.numeros[2 * s] = primero->desde[s] ? primero->desde[s] : primero->hasta[s];
        r.numeros[2 * s + 1] = ultimo->hasta[s] ? ultimo->hasta[s] : ultimo->desde[s];
        DString& zip = s == 0 ? r.lpostcode : r.rpostcode;
        if (!primero->zip[s].empty()) zip = primero->zip[s].c_str();
      }
    }
    for (size_t i = 0; i < datos.size(); i++) {
      Vector<TPuntoCoord> p;
      if (!Puntos_MP(*datos[i], p)) return Falla("bad coordinates");
      if (clase == kPunto) {
        // A point takes just the first coordinate of the first Data line.
        l->Anyade_Punto(p[0]);
        break;
      }
      if (clase == kLinea && i > 0) {
        Entrega(l.release());
        l.reset(nueva());
      }
      // Closes the ring before, so it must come ahead of the new ring's points.
      if (clase == kPoligono && i > 0) l->PolyCounts_NewIsland();
      const int base = l->Numero_Puntos();
      for (int k = 0; k < p.Numero(); k++) l->Anyade_Punto(p[k]);
      // Routing nodes name the points of the first line of points.
      if (clase == kLinea && i == 0)
        for (const auto& n : nodos)
          if (n[0] >= 0 && n[0] < p.Numero() && n[1] >= INT32_MIN && n[1] <= INT32_MAX) {
            l->Punto(base + (int)n[0]).dato_aux = Dato_Aux_Nodo_MP((int32_t)n[1]);
            l->tipo_aux = 1;
          }
    }
    // A polygon with a single ring never enters the ring list; with more, the last one still needs
    // closing, since the loop closes a ring only when the next begins.
    if (clase == kPoligono && !l->anillos.empty()) l->PolyCounts_NewIsland();  // the last ring
    Entrega(l.release());
    return true;
  }

  // Passes on the first three numbers of each TraffPoints line; further ones are only checked to
  // fit in 32 bits. Without a hook the lines are still validated.
  bool Restriccion(const std::vector<std::pair<std::string, std::string>>& kv) {
    for (const auto& p : kv) {
      if (strcasecmp(p.first.c_str(), "TraffPoints") != 0) continue;
      std::vector<long long> n;
      if (!Lista_Enteros(p.second, n) || n.size() < 3) return Falla("bad TraffPoints");
      for (long long x : n)
        if (x < INT32_MIN || x > INT32_MAX) return Falla("bad TraffPoints");
      if (cjto.manejador_restriccion)
        cjto.manejador_restriccion(cjto.usuario_restriccion, cjto, (int)n[0], (int)n[1], (int)n[2]);
    }
    return true;
  }

  // Runs until no further line is read, ignoring text between sections. Progress and the stop
  // request are handled once per section, so a stop takes effect only after the current section
  // has been delivered.
  bool Lee() {
    if (monitor) monitor->Start((int)std::min<int64_t>(f.FileSize64(), 0x7fffffff));
    DString l;
    std::vector<std::pair<std::string, std::string>> kv;
    while (Linea(l)) {
      const std::string cabecera = l.c_str();
      if (cabecera[0] != '[') continue;  // outside any section
      if (!Seccion(kv)) return false;
      const TSeccionMP clase = Clase_Seccion(cabecera.c_str());
      // Counted before any later feature is read, because city ids include the part: city 5 in
      // part 1 is 262144 + 131072 + 5 = 393221. Features ahead of the first such section belong to
      // part 0.
      if (!strcasecmp(cabecera.c_str(), "[IMG ID]") && ++parte >= 256) return Falla("too many map parts");
      if (clase == kRestriccion) {
        if (!Restriccion(kv)) return false;
      } else if (clase != kOtra) {
        if (!Entidad(clase, kv)) return false;
      }
      if (monitor) {
        const int64_t pos = f.PosActual64();
        if (pos > avance) monitor->Incre((int)std::min<int64_t>(pos - avance, 0x7fffffff));
        avance = pos;
        if (monitor->HayStop()) {
          error = "STOP";
          return false;
        }
      }
    }
    return true;
  }

};

}  // namespace

bool Lee_MP(TFicheroQRB& f, TCjtoPolilineasCoords& cjto, DString& error, TMonitorProc* monitor) {
  TLectorMP r(f, cjto, error, monitor);
  const bool ok = r.Lee();
  // Done on failure too, so that the entities already delivered have their layers.
  Anyade_Capas_Usadas(cjto, r.capas);
  return ok;
}

bool TMPLoader::Lee_Vectorial(const TStringNomFitx& f, const TProyeccion&, int, DString& error,
                              TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, const char*) {
  fichero = f;
  TFicheroQRB in;
  if (!in.Abre(f, mfLectura | mfTexto)) {
    error = "The file ";
    error << f.c_str() << " cannot be opened";
    return false;
  }
  if (!Lee_MP(in, cjto, error, monitor)) {
    // A stop by the user keeps its bare "STOP" text; real errors get the file name appended.
    if (error.strlen() && std::strncmp(error.c_str(), "STOP", 4) != 0) error << " - " << f.nom_fitx_ext().c_str();
    return false;
  }
  return true;
}
