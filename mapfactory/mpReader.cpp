/*
 * Reads a sectioned text map and collects its countries, regions and cities, with the points of
 * the cities, into one list. The constructors position the reader on the first header; from then
 * on actual holds the header of the section to come, and NextSection() delivers its lines and
 * moves on. GetAdminAreas() offers each section to the readers in turn until one claims it. Order
 * in the file matters: parte, advanced by ReadImgId(), enters every area id, and points only reach
 * cities already in the list. Bad structure is reported in error, bad numbers are thrown.
 */
#include "mapfactory/mpReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mp_loader.h"

namespace {

bool Empieza_Por(const char* s, const char* p, bool sin_caso) {
  const size_t n = std::strlen(p);
  return sin_caso ? strncasecmp(s, p, n) == 0 : std::strncmp(s, p, n) == 0;
}

// Key and value of a "key=value" line; false without "=".
bool Clave_Valor(const DString& l, std::string& clave, std::string& valor) {
  // Splits at the first "=", so "Label=a=b" gives "Label" and "a=b". Neither part is trimmed.
  const char* s = l.c_str();
  const char* igual = std::strchr(s, '=');
  if (!igual) return false;
  clave.assign(s, (size_t)(igual - s));
  valor = igual + 1;
  return true;
}

// The value before its first "[" and its first "~", without the spaces around it.
DString Nombre_MP(const std::string& v) {
  // "Lugo ~[x]LU" gives "Lugo". Without either mark the whole value is kept, and a value of spaces
  // alone gives an empty name.
  std::string n = v.substr(0, v.find_first_of("[~"));
  const size_t a = n.find_first_not_of(' ');
  const size_t b = n.find_last_not_of(' ');
  return DString(a == std::string::npos ? "" : n.substr(a, b - a + 1).c_str());
}

// Returns a bare pointer that the caller must take ownership of. The id is kept both as a number
// and as decimal text.
TAreaAdmin_CRT* Nueva(int64_t id, int nivel, const DString& nombre) {
  TAreaAdmin_CRT* a = new TAreaAdmin_CRT;
  a->nom = nombre;
  a->id64 = id;
  a->nivel = nivel;
  DString t;
  t << (long long)id;
  a->id = t;
  return a;
}

}  // namespace

// propio owns the file and f merely points to it; all reading goes through f, so both constructors
// share the same code.
TMpReader::TMpReader(const TStringNomFitx& fichero, TMonitorProc* m) : monitor(m) {
  propio.reset(new TFicheroQRB);
  if (!propio->Abre(fichero, mfLectura | mfTexto)) throw "Error reading file";
  f = propio.get();
  Empieza();
}

// The file stays the caller's and must outlive the reader.
TMpReader::TMpReader(TFicheroQRB& fichero, TMonitorProc* m) : monitor(m), f(&fichero) { Empieza(); }

TMpReader::~TMpReader() = default;

// False when nothing was read into l, which the callers take for the end of the file.
bool TMpReader::Linea(DString& l) {
  l = "";
  f->get_linea(l, kMaxLinea);
  return l.strlen() > 0;
}

// Progress is measured in bytes, capped to what an int holds. Lines before the first header are
// skipped; if there is none, actual stays empty and NextSection() ends at once without an error.
void TMpReader::Empieza() {
  if (monitor) {
    monitor->str_proceso = Texto_Idioma("Mapas", 250, "Reading vector data");
    monitor->Start((int)std::min<int64_t>(f->FileSize64(), 0x7fffffff));
  }
  DString l;
  while (Linea(l))
    if (l.c_str()[0] == '[') {
      actual = l;
      return;
    }
  actual = "";
}

// Appends to lineas without clearing it, so the caller empties it between calls. seccion is set
// only on success.
bool TMpReader::NextSection(std::vector<DString>& lineas, DString& seccion) {
  if (!actual.strlen()) return false;
  if (actual.c_str()[0] != '[') {
    error << "Error: Line with not [";
    return false;
  }
  DString l;
  for (;;) {
    if (!Linea(l)) {
      error << "EOF not expected";
      return false;
    }
    if (l.c_str()[0] == '[') break;
    if ((int)lineas.size() >= kMaxLineasSeccion) {
      error << "Too many lines in block " << actual.c_str();
      return false;
    }
    lineas.push_back(l);
  }
  // Any line starting with "[" ends the content, but only one starting with "[END", in any case,
  // ends it properly.
  if (!Empieza_Por(l.c_str(), "[END", true)) {
    error << "[END] expected in block " << actual.c_str();
    return false;
  }
  seccion = actual;
  // The line right after the end mark must be the next header. At the end of the file it is empty,
  // and the next call returns false with error untouched, which is the normal finish.
  Linea(actual);
  const int64_t pos = f->PosActual64();
  if (monitor) monitor->Incre((int)std::min<int64_t>(pos - ultima_pos, 0x7fffffff));
  ultima_pos = pos;
  return true;
}

bool TMpReader::GetAdminAreas(std::vector<TAreaMP>& areas) {
  if (monitor) {
    monitor->str_paso = Texto_Idioma("MapFactory", 16, "Administrative areas");
  }
  std::vector<DString> lineas;
  DString seccion;
  while (NextSection(lineas, seccion)) {
    // A reader returns true for a section of its kind even if it took nothing from it, which stops
    // the chain. Sections no reader knows are passed over.
    if (!ReadCountries(lineas, seccion, areas) && !ReadRegions(lineas, seccion, areas) &&
        !ReadCities(lineas, seccion, areas) && !ReadCitiePOI(lineas, seccion, areas))
      ReadImgId(seccion);
    lineas.clear();
  }
  return error.strlen() == 0;
}

// Reads the leading decimal digits; text without a number, negative values and anything above
// 65535 throw.
int64_t TMpReader::GetNodeId(const char* numero, int tipo) {
  char* fin = nullptr;
  const long long n = std::strtoll(numero, &fin, 10);
  if (fin == numero || n < 0 || n >= 65536) throw "Invalid region Id";
  return Id_Area_MP(parte, tipo, n);
}

bool TMpReader::ReadCountries(const std::vector<DString>& lineas, const DString& seccion, std::vector<TAreaMP>& areas) {
  if (std::strcmp(seccion.c_str(), "[Countries]") != 0) return false;
  std::string k, v;
  for (const DString& l : lineas)
    if (Clave_Valor(l, k, v) && Empieza_Por(k.c_str(), "Country", true)) {
      TAreaMP a;
      // 7 is the length of "Country": "Country12=Spain" yields number 12 and the name "Spain".
      a.area.reset(Nueva(GetNodeId(k.c_str() + 7, 0), 0, Nombre_MP(v)));
      areas.push_back(std::move(a));
    }
  return true;
}

namespace {

// Regions and cities: one pending record, appended when the next area starts and at the end.
void Lee_Pendientes(TMpReader& r, const std::vector<DString>& lineas, const char* clave, const char* clave_padre,
                    int tipo, int tipo_padre, int nivel, std::vector<TMpReader::TAreaMP>& areas) {
  // "Region12=A" opens area 12, "CountryIdx12=3" sets its parent, and "Region13=B" pushes 12 into
  // the list. The two lines of an area may come in either order, but must be adjacent among the
  // lines that match.
  std::unique_ptr<TAreaAdmin_CRT> pendiente;
  int64_t padre = 0;
  auto Cierra = [&](int64_t id) {
    // Appends a copy only when the id changes. pendiente is left in place, as the callers in the
    // loop then replace it.
    if (pendiente && pendiente->id64 != id) {
      TMpReader::TAreaMP a;
      a.area.reset(new TAreaAdmin_CRT);
      *a.area = *pendiente;
      a.id_padre = padre;
      areas.push_back(std::move(a));
    }
  };
  const size_t lc = std::strlen(clave), lp = std::strlen(clave_padre);
  std::string k, v;
  for (const DString& l : lineas) {
    if (!Clave_Valor(l, k, v)) continue;
    if (Empieza_Por(k.c_str(), clave_padre, true)) {
      const int64_t id = r.GetNodeId(k.c_str() + lp, tipo);
      // Must run before padre is overwritten below, as it stores the parent of the area being
      // closed.
      Cierra(id);
      if (!pendiente || pendiente->id64 != id) {
        pendiente.reset(Nueva(id, nivel, DString("")));
        if (nivel == 8) pendiente->poligono.reset(new TPolilineaCoords(nullptr));
      }
      padre = r.GetNodeId(v.c_str(), tipo_padre);
    } else if (Empieza_Por(k.c_str(), clave, true)) {
      const int64_t id = r.GetNodeId(k.c_str() + lc, tipo);
      Cierra(id);
      pendiente.reset(Nueva(id, nivel, Nombre_MP(v)));
      if (nivel == 8) pendiente->poligono.reset(new TPolilineaCoords(nullptr));
    }
  }
  // The last area has no successor to push it out; -1 stands for no area.
  Cierra(-1);
}

}  // namespace

bool TMpReader::ReadRegions(const std::vector<DString>& lineas, const DString& seccion, std::vector<TAreaMP>& areas) {
  if (std::strcmp(seccion.c_str(), "[Regions]") != 0) return false;
  // Parents get type 0, the type ReadCountries() uses, so that id_padre equals the id of the
  // country.
  Lee_Pendientes(*this, lineas, "Region", "CountryIdx", kAreaRegionMP, 0, 1, areas);
  return true;
}

bool TMpReader::ReadCities(const std::vector<DString>& lineas, const DString& seccion, std::vector<TAreaMP>& areas) {
  if (std::strcmp(seccion.c_str(), "[Cities]") != 0) return false;
  Lee_Pendientes(*this, lineas, "City", "RegionIdx", kAreaCiudadMP, kAreaRegionMP, 8, areas);
  return true;
}

bool TMpReader::ReadCitiePOI(const std::vector<DString>& lineas, const DString& seccion, std::vector<TAreaMP>& areas) {
  const bool rgn20 = std::strcmp(seccion.c_str(), "[RGN20]") == 0;
  if (!rgn20 && std::strcmp(seccion.c_str(), "[POI]") != 0) return false;
  // An [RGN20] section counts as a city unless a City line says otherwise; a [POI] section needs
  // City=Y.
  bool ciudad = rgn20;
  std::string datos, idx, k, v;
  for (const DString& l : lineas) {
    if (!Clave_Valor(l, k, v)) continue;
    if (k == "City") ciudad = v == "Y" || v == "y";
    if (k == "Data0") datos = v;
    if (k == "CityIdx") idx = v;
  }
  if (!ciudad || idx.empty() || datos.empty()) return true;
  const int64_t id = GetNodeId(idx.c_str(), kAreaCiudadMP);
  TAreaAdmin_CRT* c = nullptr;
  // The whole list is searched, so among areas with the same id the last one receives the points.
  for (TAreaMP& a : areas)
    if (a.area->id64 == id) c = a.area.get();
  if (!c) return true;
  if (!c->poligono) c->poligono.reset(new TPolilineaCoords(nullptr));
  size_t i = 0;
  // Cuts the list at each ")": "(42.5,-8.1),(42.6,-8.2)" gives "(42.5,-8.1" and ",(42.6,-8.2". The
  // comma added below closes the last number, and empty words and brackets are dropped.
  while (i < datos.size()) {
    size_t j = datos.find(')', i);
    if (j == std::string::npos) j = datos.size();
    const std::string parte_ = datos.substr(i, j - i);
    i = j + 1;
    if (parte_.size() <= 1) continue;
    std::vector<std::string> w;
    std::string p;
    for (char ch : parte_ + ",") {
      if (ch == ',') {
        if (!p.empty()) w.push_back(p);
        p.clear();
      } else if (ch != '(' && ch != ')') {
        p.push_back(ch);
      }
    }
    // Latitude comes first, then longitude, then an optional height; fewer than two values make no
    // point.
    if (w.size() < 2) continue;
    TPuntoCoord q;
    q.lat = TPuntoCoord::Codifica(std::atof(w[0].c_str()));
    q.lon = TPuntoCoord::Codifica(std::atof(w[1].c_str()));
    if (w.size() > 2) q.altura = (float)std::atof(w[2].c_str());
    c->poligono->Anyade_Punto(q);
  }
  c->poligono->Crea_Rects();
  TRectCoord r = c->poligono->rect;
  // A single point spans no area, so its rectangle is widened. Later sections for the same city
  // add to the same points, and the rectangle is taken again from all of them.
  if (c->poligono->Numero_Puntos() == 1) r.Expandete(10000);
  c->rect.Importa_RectCoord(r);
  return true;
}

bool TMpReader::ReadImgId(const DString& seccion) {
  if (std::strcmp(seccion.c_str(), "[IMG ID]") != 0) return false;
  // Each [IMG ID] section starts a new part, which keeps its area numbers apart from those of
  // earlier parts; parte must stay below 256.
  if (++parte >= 256) throw "Too much prefixes";
  return true;
}
