#include "MotorVarno/documento/kml.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

const char* const kErrorCoordenadas = "Error in <coordinates> tag";
const char* const kNamespaceGX = "http://www.google.com/kml/ext/2.2";
const char* const kNamespaceKML = "http://www.opengis.net/kml/2.2";
// A linked document is fetched with these limits: a slow or endless server cannot hold the
// reading or fill the disk.
const int kSegundosEnlace = 30;
const int64_t kMaxEnlace = (int64_t)32 << 20;
thread_local int g_aperturas_usuario = 0;
// A KML member is read as a whole tree: one larger than this is refused before it is inflated.
const int64_t kMaxMiembroKml = (int64_t)256 << 20;

// Whole metres would lose what the point holds: two decimals keep it. An unknown altitude
// (below -999) is left out.
void Coord_Kml(const TPuntoCoord& p, std::string& texto, double altura) {
  TPuntoGrados g;
  p.A_Grados(g, 0);
  char b[96];
  if (altura > -999)
    std::snprintf(b, sizeof b, "%.15f,%.15f,%.2f", g.x, g.y, altura);
  else
    std::snprintf(b, sizeof b, "%.15f,%.15f", g.x, g.y);
  texto += b;
}

bool Es_Blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A number as KML writes it; anything else (an empty part, a word) is refused.
bool Numero(const std::string& s, double& x) {
  if (s.empty()) return false;
  const char c = s[0];
  if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return false;
  x = Datof(s.c_str(), false);
  return std::isfinite(x);
}

bool Grados_Validos(double lon, double lat) {
  return std::fabs(lat) <= 90 && std::fabs(lon) <= 360;
}

// Degrees read from the file (WGS 84) in the current datum.
TPuntoCoord Posicion(const TPuntoGrados& g) {
  TPuntoCoord p;
  p.lat = TPuntoCoord::Codifica(g.y);
  p.lon = TPuntoCoord::Codifica(g.x);
  p.Convierte_Datum(0, -1);
  return p;
}

TItemXML* Hijo(TItemXML& item, const char* nombre) {
  for (int i = 0; i < item.Numero(); i++)
    if (item.Existe(i) && item[i].nombre == nombre) return &item[i];
  return nullptr;
}

DString Valor(const TItemXML& item) { return item.valor.Es_Null() ? DString("") : item.valor; }

// A calendar time a KML "when" can carry.
bool Tiempo_Valido(const TTempsUTC& t) { return t.anyo >= 1900 && t.anyo <= 9999 && t.Es_Valido(); }

// A new point made in place at the end of the points (a track keeps its points inline), its
// altitude unknown.
TPuntVol& Nuevo_Punto_Kml(VectorQ<TPuntVol>& puntos, TVolGPS* v) {
  TPuntVol& p = puntos.Anyade();
  p = TPuntVol(v);
  p.Set_Padre(v);
  p.coord.altura = -9999;
  return p;
}

void Pon_Posicion_Kml(TPuntVol& p, const TPuntoGrados& g, double altura) {
  p.coord = Posicion(g);
  if (altura > -9000)
    p.SetAlturaGPS((float)altura);
  else
    p.coord.altura = -9999;  // unknown, not sea level
}

// The point opens a segment of its own colour and, when named, with the name.
void Abre_Tramo_Kml(TPuntVol& p, const DString* nombre_tramo) {
  TDatosTramoTrack& t = p.Tramo();
  t.color = TColoresIG::Siguiente_Color_Predeterminado_NoW();
  if (nombre_tramo && nombre_tramo->strlen() > 0) t.nombre = *nombre_tramo;
  p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
}

// A new point of the track; opening a segment gives it its own colour and, when named, the name.
void Anyade_Punto_Kml(TVolGPS& v, const TPuntoGrados& g, double altura, bool nuevo_tramo,
                  const DString* nombre_tramo, double segs) {
  TPuntVol& p = Nuevo_Punto_Kml(v.puntos, &v);
  Pon_Posicion_Kml(p, g, altura);
  if (segs > 1) p.tiempo.segs = segs;
  if (nuevo_tramo) Abre_Tramo_Kml(p, nombre_tramo);
  v.Punto_Anyadido(v.NumeroPuntos() - 1, false);
}

TVolGPS* Nuevo_Track() {
  TVolGPS* v = new TVolGPS(nullptr);
  v->nombre = "";
  return v;
}

// A "gx:coord" text: longitude, latitude and the height when given (else -9999).
bool Lee_Coord_GX(const DString& texto, double x[3]) {
  x[0] = x[1] = 0, x[2] = -9999;
  int k = 0;
  const char* s = texto.c_str();
  while (*s && k < 3) {
    while (Es_Blanco(*s)) s++;
    const char* e = s;
    while (*e && !Es_Blanco(*e)) e++;
    if (e == s) break;
    if (!Numero(std::string(s, (size_t)(e - s)), x[k])) return false;
    k++;
    s = e;
  }
  return k >= 2 && Grados_Validos(x[0], x[1]);
}

// The points of a "gx:Track", or of the tracks of a "gx:MultiTrack" in turn, made as the
// reader streams their "when" and "gx:coord" children: a track's n-th time and n-th coordinate
// fill its n-th point, whichever comes first (files give all the times before all the
// coordinates), so that no child waits as text or as a number beside the points and a long
// track is never held twice. A track's times past its last coordinate are dropped; its
// coordinates past its last time make untimed points.
struct TTrackGXLeido {
  VectorQ<TPuntVol> puntos;  // without a track until one takes them
  struct TTramo {
    int inicio;
    bool siguiente;  // not the first track of its gx:MultiTrack
  };
  std::vector<TTramo> tramos;  // the tracks with points
  bool multi = false;          // a gx:MultiTrack: its gx:Track children come in turn
  bool en_track = false;
  int pistas = 0;                // tracks begun
  int inicio = 0;                // the present track's first point
  int tiempos = 0, coords = 0;   // of the present track
  bool error = false;

  void Empieza() {
    inicio = puntos.Numero();
    tiempos = coords = 0;
    en_track = true;
    pistas++;
  }
  void Termina() {
    if (!en_track) return;
    en_track = false;
    while (puntos.Numero() > inicio + coords) puntos.EliminaUltim();
    if (coords > 0) tramos.push_back({inicio, pistas > 1});
  }
  TPuntVol& Punto(int k) {
    const int i = inicio + k;
    return i < puntos.Numero() ? puntos[i] : Nuevo_Punto_Kml(puntos, nullptr);
  }
  void Tiempo(const DString& texto) {
    if (error) return;
    TTemps tt;
    const double segs = Lee_Temps_GPX(texto, tt) ? tt.Segs1970() : 0;
    TPuntVol& p = Punto(tiempos++);
    if (segs > 1) p.tiempo.segs = segs;
  }
  void Coord(const DString& texto) {
    if (error) return;
    double x[3];
    if (!Lee_Coord_GX(texto, x)) {
      // The whole placemark is refused: its points go at once.
      error = true;
      puntos.Vacia();
      return;
    }
    Pon_Posicion_Kml(Punto(coords++), TPuntoGrados(x[0], x[1]), x[2]);
  }
  void Hijo(const TItemXML& item) {
    if (item.nombre == "when")
      Tiempo(Valor(item));
    else if (item.nombre == "gx:coord")
      Coord(Valor(item));
  }
};

struct TLecturaKML {
  std::vector<std::unique_ptr<TTrackGXLeido>> tracks;
};

void* EvOnNewItemKML(void* usuario, void* padre, const char* nombre) {
  if (padre) {
    // Only a multi-track's own tracks stream into it; anything deeper is not read.
    auto& t = *static_cast<TTrackGXLeido*>(padre);
    if (!t.multi || t.en_track || std::strcmp(nombre, "gx:Track") != 0) return nullptr;
    t.Empieza();
    return padre;
  }
  const bool multi = std::strcmp(nombre, "gx:MultiTrack") == 0;
  if (!multi && std::strcmp(nombre, "gx:Track") != 0) return nullptr;
  auto& l = *static_cast<TLecturaKML*>(usuario);
  l.tracks.emplace_back(new TTrackGXLeido);
  TTrackGXLeido& t = *l.tracks.back();
  t.multi = multi;
  if (!multi) t.Empieza();
  return &t;
}

void EvOnNewPropKML(void*, void* contexto, TItemXML* item, bool& borrar, int64_t, int64_t) {
  borrar = true;  // the rest of a track is not read
  auto& t = *static_cast<TTrackGXLeido*>(contexto);
  if (!t.en_track) return;
  if (t.multi && item->contexto == contexto)
    t.Termina();  // one of the multi-track's tracks ended
  else
    t.Hijo(*item);
}

// One "gx:Track", or a "gx:MultiTrack" the reader streamed: its points go to v (made when
// null), and every track after the first, or after what v held, opens a segment.
bool Lee_Track_GX(TItemXML& track, TVolGPS*& v, DString& error) {
  TTrackGXLeido arbol;
  TTrackGXLeido* t = static_cast<TTrackGXLeido*>(track.contexto);
  if (!t) {
    t = &arbol;
    t->Empieza();
    for (int i = 0; i < track.Numero() && !t->error; i++)
      if (track.Existe(i)) t->Hijo(track[i]);
  }
  t->Termina();
  const bool habia = v != nullptr;
  if (!v) v = Nuevo_Track();
  if (t->error) {
    error = kErrorCoordenadas;
    return false;
  }
  const int base = v->NumeroPuntos();
  const int n = t->puntos.Numero();
  if (base == 0) {
    // The storage changes hands: no copy of a long track.
    v->puntos.Intercambia_Con(t->puntos);
  } else {
    // After another geometry of the placemark.
    for (int i = 0; i < n; i++) Nuevo_Punto_Kml(v->puntos, v) = t->puntos[i];
  }
  t->puntos.Vacia();
  for (int i = base; i < base + n; i++) {
    (*v)[i].Set_Padre(v);
    v->Punto_Anyadido(i, false);
  }
  for (const TTrackGXLeido::TTramo& r : t->tramos)
    if (habia || r.siguiente) Abre_Tramo_Kml((*v)[base + r.inicio], nullptr);
  t->tramos.clear();
  return true;
}

bool Lee_LineString(TItemXML& linea, TVolGPS*& v, DString& error) {
  for (int i = 0; i < linea.Numero(); i++) {
    if (!linea.Existe(i) || linea[i].nombre != "coordinates") continue;
    std::vector<TPuntoGrados> g;
    std::vector<double> alturas;
    if (!Lee_Grados_GML(Valor(linea[i]), g, alturas, error)) return false;
    bool nuevo_tramo = v != nullptr;
    if (!v) v = Nuevo_Track();
    for (size_t k = 0; k < g.size(); k++) {
      Anyade_Punto_Kml(*v, g[k], alturas[k], nuevo_tramo, nullptr, 0);
      nuevo_tramo = false;
    }
  }
  return true;
}

void Fin_Track_Kml(TVolGPS& v) {
  v.VerificaCamposExtra();
  v.VerificaComentarios();
  v.Recalculate(true, false);
}

void Borra(TVolGPS*& v, TBaliza*& w) {
  delete v;
  delete w;
  v = nullptr;
  w = nullptr;
}

DString Color_Kml(uint32_t color) {
  DString t;
  t.Dsprintf("%x", (unsigned)((color & 0xFFFFFFu) | 0xFF000000u));
  return t;
}

void Anyade_Estilo_Linea(TItemXML& placemark, uint32_t color) {
  placemark.NewItem("Style").NewItem("LineStyle").AddStr("color", Color_Kml(color).c_str(), false);
}

void Anyade_Linea(TItemXML& placemark, const std::string& coordenadas) {
  TItemXML& l = placemark.NewItem("LineString");
  l.AddStr("tessellate", "1", false);
  l.AddStr("coordinates", coordenadas.c_str(), false);
}

bool Con_Tiempos(const TVolGPS& v) {
  if (v.NumeroPuntos() == 0) return false;
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    if (!v[i].Tiene_Tiempo() || !Tiempo_Valido(TTempsUTC(v[i].tiempo))) return false;
  }
  return true;
}

bool Avanza(TMonitorProc* monitor) {
  if (!monitor) return true;
  return monitor->Incre(1) && !monitor->HayStop();
}

// A track whose points all carry times goes as a timed track (readers then keep the times);
// any other as a line.
bool Guarda_Track_Kml(TItemXML& padre, TVolGPS& v, bool& gx, TMonitorProc* monitor) {
  TItemXML& pm = padre.NewItem("Placemark");
  pm.AddStr("name", v.nombre.nom_fitx_sinext().c_str(), false);
  pm.AddStr("description", v.descripcion.c_str(), false);
  Anyade_Estilo_Linea(pm, v.color_vol.color);
  if (Con_Tiempos(v)) {
    gx = true;
    TItemXML& t = pm.NewItem("gx:Track");
    for (int i = 0; i < v.NumeroPuntos(); i++)
      t.AddStr("when", Set_Temps_GPX(TTempsUTC(v[i].tiempo)).c_str(), false);
    std::string c;
    for (int i = 0; i < v.NumeroPuntos(); i++) {
      c.clear();
      Coord_Kml(v[i].coord, c, v[i].Altura());
      for (char& x : c)
        if (x == ',') x = ' ';
      t.AddStr("gx:coord", c.c_str(), false);
      if (!Avanza(monitor)) return false;
    }
    return true;
  }
  std::string c;
  c.reserve((size_t)v.NumeroPuntos() * 45);
  for (int i = 0; i < v.NumeroPuntos(); i++) {
    Coord_Kml(v[i].coord, c, v[i].Altura());
    c += ' ';
    if (!Avanza(monitor)) return false;
  }
  Anyade_Linea(pm, c);
  return true;
}

bool Guarda_Ruta(TItemXML& padre, TRuta& r, TMonitorProc* monitor) {
  TItemXML& f = padre.NewItem("Folder");
  f.AddStr("name", r.nombre.nom_fitx_ext().c_str(), false);
  std::string c;
  c.reserve((size_t)r.Numero() * 45);
  for (int i = 0; i < r.Numero(); i++) {
    if (!r.Existe(i)) continue;
    AnyadePlacemark_Wpt(f, r[i]);
    Coord_Kml(r[i].posicion, c, r[i].posicion.altura);
    c += ' ';
    if (!Avanza(monitor)) return false;
  }
  TItemXML& pm = f.NewItem("Placemark");
  pm.AddStr("name", r.nombre.nom_fitx_sinext().c_str(), false);
  Anyade_Estilo_Linea(pm, r.color);
  Anyade_Linea(pm, c);
  return true;
}

bool Guarda_Balizas(TItemXML& padre, TBalizas& b, TMonitorProc* monitor) {
  TItemXML& f = padre.NewItem("Folder");
  f.AddStr("name", b.nombre.nom_fitx_ext().c_str(), false);
  for (int i = 0; i < b.Numero(); i++) {
    if (!b.Existe(i)) continue;
    AnyadePlacemark_Wpt(f, b[i]);
    if (!Avanza(monitor)) return false;
  }
  return true;
}

}  // namespace

void Coord_a_StrKml(const TPuntoCoord& p, DString& texto) {
  std::string c;
  Coord_Kml(p, c, p.altura);
  texto << c.c_str();
}

void AnyadePlacemark_Wpt(TItemXML& padre, const TBaliza& w) {
  TItemXML& pm = padre.NewItem("Placemark");
  pm.AddStr("name", w.Nombre(), false);
  const char* d = w.GetSubString(TBaliza::TXT_DESCRIPCION);
  pm.AddStr("description", d ? d : "", false);
  if (w.tiempo.segs > 1 && Tiempo_Valido(TTempsUTC(w.tiempo)))
    pm.NewItem("TimeStamp").AddStr("when", Set_Temps_GPX(TTempsUTC(w.tiempo)).c_str(), false);
  DString c;
  Coord_a_StrKml(w.posicion, c);
  pm.NewItem("Point").AddStr("coordinates", c.c_str(), false);
}

bool Lee_Grados_GML(const DString& texto, std::vector<TPuntoGrados>& puntos,
                    std::vector<double>& alturas, DString& error) {
  puntos.clear();
  alturas.clear();
  const char* s = texto.Es_Null() ? "" : texto.c_str();
  std::string parte;
  while (*s) {
    while (Es_Blanco(*s)) s++;
    if (!*s) break;
    const char* fin = s;
    while (*fin && !Es_Blanco(*fin)) fin++;
    double x[3] = {0, 0, -9999};
    int k = 0;
    const char* p = s;
    while (p < fin) {
      const char* coma = p;
      while (coma < fin && *coma != ',') coma++;
      if (coma > p && k < 3) {
        parte.assign(p, (size_t)(coma - p));
        if (!Numero(parte, x[k])) {
          error = kErrorCoordenadas;
          return false;
        }
        k++;
      }
      p = coma < fin ? coma + 1 : fin;
    }
    if (k < 2 || !Grados_Validos(x[0], x[1])) {
      error = kErrorCoordenadas;
      return false;
    }
    if ((puntos.size() % 1000) == 0) {
      puntos.reserve(puntos.size() + 1000);
      alturas.reserve(alturas.size() + 1000);
    }
    puntos.push_back(TPuntoGrados(x[0], x[1]));
    alturas.push_back(x[2]);
    s = fin;
  }
  return true;
}

void TStyleKML::Vacia() {
  id = "";
  icono = "";
  color = -1;
  ancho = -1;
}

void TLectorKML::Lee_Style_KML(TItemXML& item, TStyleKML& estilo) {
  estilo.Vacia();
  for (int i = 0; i < item.Numero(); i++) {
    if (!item.Existe(i)) continue;
    TItemXML& h = item[i];
    if (h.nombre == "id") {
      estilo.id = Valor(h);
    } else if (h.nombre == "LineStyle") {
      if (TItemXML* c = Hijo(h, "color")) {
        const DString v = Valor(*c);
        estilo.color = (int32_t)(uint32_t)std::strtoul(v.c_str(), nullptr, 16);
      }
      if (TItemXML* a = Hijo(h, "width")) {
        // A width no line has stays unset.
        const double w = Datof(Valor(*a).c_str(), false);
        if (w >= 0 && w <= 1000) estilo.ancho = (int)w;
      }
    } else if (h.nombre == "IconStyle") {
      if (TItemXML* icon = Hijo(h, "Icon")) {
        // The reference as text, or as the "href" inside.
        TItemXML* href = Hijo(*icon, "href");
        std::string t = (href ? Valor(*href) : Valor(*icon)).c_str();
        const size_t a = t.find_first_not_of(" \t\r\n");
        const size_t b = t.find_last_not_of(" \t\r\n");
        estilo.icono = a == std::string::npos ? "" : t.substr(a, b - a + 1).c_str();
      }
    }
  }
}

void TLectorKML::Lee_Style_Global_KML(TItemXML& item) {
  TStyleKML e;
  Lee_Style_KML(item, e);
  estilos.push_back(e);
}

bool TLectorKML::Busca_Style_Global_KML(const DString& referencia, TStyleKML& estilo) const {
  if (referencia.strlen() < 2 || referencia[0] != '#') return false;
  const char* id = referencia.c_str() + 1;
  for (const TStyleKML& e : estilos) {
    if (std::strcmp(e.id.Es_Null() ? "" : e.id.c_str(), id) == 0) {
      estilo = e;
      return true;
    }
  }
  return false;
}

bool TLectorKML::Lee_Polygon_KML(TItemXML& poligono, DString& error, TVolGPS*& v) {
  DString id;
  for (int i = 0; i < poligono.Numero(); i++) {
    if (!poligono.Existe(i)) continue;
    TItemXML& h = poligono[i];
    if (h.nombre == "id") {
      id = Valor(h);
      continue;
    }
    if (h.nombre != "outerBoundaryIs") continue;
    TItemXML* anillo = Hijo(h, "LinearRing");
    TItemXML* c = anillo ? Hijo(*anillo, "coordinates") : nullptr;
    if (!c) continue;
    std::vector<TPuntoGrados> g;
    std::vector<double> alturas;
    if (!Lee_Grados_GML(Valor(*c), g, alturas, error)) return false;
    bool nuevo_tramo = v != nullptr;
    if (!v) v = Nuevo_Track();
    for (size_t k = 0; k < g.size(); k++) {
      Anyade_Punto_Kml(*v, g[k], alturas[k], nuevo_tramo, &id, 0);
      nuevo_tramo = false;
    }
  }
  return true;
}

bool TLectorKML::Lee_Placemark(TItemXML& pm, TBaliza*& w, TVolGPS*& v, DString& error) {
  w = nullptr;
  v = nullptr;
  DString nombre, descripcion;
  double segs = 0;
  bool punto = false;
  TPuntoGrados g;
  double altura = -9999;
  TStyleKML estilo;
  DString inicio, desfases;
  auto geometria = [&](TItemXML& h) {
    if (h.nombre == "LineString") return Lee_LineString(h, v, error);
    if (h.nombre == "Polygon") return Lee_Polygon_KML(h, error, v);
    if (h.nombre == "gx:Track") return Lee_Track_GX(h, v, error);
    if (h.nombre == "gx:MultiTrack") {
      if (h.contexto) return Lee_Track_GX(h, v, error);
      for (int k = 0; k < h.Numero(); k++)
        if (h.Existe(k) && h[k].nombre == "gx:Track" && !Lee_Track_GX(h[k], v, error))
          return false;
    }
    return true;
  };
  for (int i = 0; i < pm.Numero(); i++) {
    if (!pm.Existe(i)) continue;
    TItemXML& h = pm[i];
    bool ok = true;
    if (h.nombre == "name") {
      nombre = Valor(h);
    } else if (h.nombre == "description") {
      descripcion = Valor(h);
    } else if (h.nombre == "TimeStamp") {
      TTemps t;
      if (TItemXML* when = Hijo(h, "when"))
        if (Lee_Temps_GPX(Valor(*when), t)) segs = t.Segs1970();
    } else if (h.nombre == "Point") {
      if (TItemXML* c = Hijo(h, "coordinates")) {
        std::vector<TPuntoGrados> gs;
        std::vector<double> alturas;
        ok = Lee_Grados_GML(Valor(*c), gs, alturas, error);
        if (ok && !gs.empty()) {
          g = gs[0];
          altura = alturas[0];
          punto = true;
        }
      }
    } else if (h.nombre == "styleUrl") {
      Busca_Style_Global_KML(Valor(h), estilo);
    } else if (h.nombre == "Style") {
      Lee_Style_KML(h, estilo);
    } else if (h.nombre == "MultiGeometry") {
      for (int k = 0; k < h.Numero() && ok; k++)
        if (h.Existe(k)) ok = geometria(h[k]);
    } else if (h.nombre == "Metadata") {
      if (TItemXML* fs = Hijo(h, "FsInfo")) {
        if (TItemXML* t = Hijo(*fs, "time_of_first_point")) {
          if (Valor(*t).strlen() > 0) {
            inicio = Valor(*t);
            if (TItemXML* d = Hijo(*fs, "SecondsFromTimeOfFirstPoint")) desfases = Valor(*d);
          }
        }
      }
    } else {
      ok = geometria(h);
    }
    if (!ok) {
      Borra(v, w);
      return false;
    }
  }
  if (!v) {
    if (!punto) return true;
    w = new TBaliza(nullptr);
    w->posicion = Posicion(g);
    w->posicion.altura = altura > -9000 ? (float)altura : -9999.0f;
    w->SetSubString(TBaliza::TXT_NOMBRE, nombre.c_str());
    w->SetSubString(TBaliza::TXT_DESCRIPCION, descripcion.c_str());
    if (segs > 1) w->tiempo = segs;
    // An icon inside the archive last opened is named through it; outside references are not
    // files of ours.
    if (estilo.icono.strlen() > 0 && base.strlen() > 0 &&
        std::strstr(estilo.icono.c_str(), "://") == nullptr) {
      DString s(base);
      s << "!/" << estilo.icono.c_str();
      w->SetSubString(TBaliza::TXT_SIMBOLO, s.c_str());
      w->Reset_Icono();
    }
    return true;
  }
  v->nombre = nombre.c_str();
  v->descripcion = descripcion;
  if (estilo.color != -1) v->color_vol = TColorIG((uint32_t)estilo.color & 0xFFFFFFu);
  if (inicio.strlen() > 0) {
    TTemps t0;
    if (Lee_Temps_GPX(inicio, t0)) {
      const double s0 = t0.Segs1970();
      const char* s = desfases.Es_Null() ? "" : desfases.c_str();
      for (int i = 0; i < v->NumeroPuntos() && *s;) {
        while (Es_Blanco(*s)) s++;
        if (!*s) break;
        const char* e = s;
        while (*e && !Es_Blanco(*e)) e++;
        (*v)[i].tiempo.segs = s0 + Datof(std::string(s, (size_t)(e - s)).c_str(), false);
        i++;
        s = e;
      }
    }
  }
  Fin_Track_Kml(*v);
  return true;
}

// The layout other programs give a track: a folder holding the line and a folder of one
// timed point placemark per line point. The line takes those times and the points folder is
// not read as waypoints.
bool TLectorKML::Lee_Tiempos_Puntos(TItemXML& carpeta, TVolGPS& v) {
  const int n = v.NumeroPuntos();
  if (n == 0) return false;
  std::vector<double> tiempos;
  for (int i = 0; i < carpeta.Numero(); i++) {
    if (!carpeta.Existe(i)) continue;
    TItemXML& h = carpeta[i];
    if (h.nombre == "name" || h.nombre == "id") continue;
    if (h.nombre != "Placemark") return false;
    TItemXML* p = Hijo(h, "Point");
    TItemXML* c = p ? Hijo(*p, "coordinates") : nullptr;
    TItemXML* ts = Hijo(h, "TimeStamp");
    TItemXML* when = ts ? Hijo(*ts, "when") : nullptr;
    if (!c || !when) return false;
    const int k = (int)tiempos.size();
    if (k >= n) return false;
    std::vector<TPuntoGrados> g;
    std::vector<double> alturas;
    DString error;
    if (!Lee_Grados_GML(Valor(*c), g, alturas, error) || g.size() != 1) return false;
    if (Posicion(g[0]) != v[k].coord) {
      // Written with fewer decimals than the line: equal within a millionth of a degree.
      const TPuntoCoord q = Posicion(g[0]);
      if (std::fabs(q.Lat() - v[k].coord.Lat()) > 1.5e-6 ||
          std::fabs(q.Lon() - v[k].coord.Lon()) > 1.5e-6)
        return false;
    }
    TTemps t;
    if (!Lee_Temps_GPX(Valor(*when), t)) return false;
    tiempos.push_back(t.Segs1970());
  }
  if ((int)tiempos.size() != n) return false;
  for (int i = 0; i < n; i++) v[i].tiempo.segs = tiempos[(size_t)i];
  // The line was worked out without times: its date, duration and speeds are done again.
  v.recalcular = true;
  Fin_Track_Kml(v);
  return true;
}

bool TLectorKML::Lee_Items_GML(TItemXML& contenedor, VectorP<TElementoGPS>& salida,
                               const DString& nombre, DString& error) {
  TBalizas* b = new TBalizas(nullptr);
  b->nombre = nombre.c_str();
  // Untimed lines of this level, which a sibling folder of timed points may complete.
  std::vector<TVolGPS*> lineas;
  bool ok = true;
  for (int i = 0; i < contenedor.Numero() && ok; i++) {
    if (!contenedor.Existe(i) || contenedor[i].nombre != "Placemark") continue;
    TBaliza* w = nullptr;
    TVolGPS* v = nullptr;
    if (!Lee_Placemark(contenedor[i], w, v, error)) {
      ok = false;
      break;
    }
    if (w) b->Anyade(*w, -1, false);
    if (v) {
      v->flags |= FLAG_ELEM_GUARDAR_COMO;
      salida.Anyade(*v);
      if (v->NumeroPuntos() > 0 && !(*v)[0].Tiene_Tiempo()) lineas.push_back(v);
    }
  }
  if (b->Numero() > 0) {
    b->EndReadGPX();
    b->TeGuarde();
    b->flags |= FLAG_ELEM_GUARDAR_COMO;
    salida.Anyade(*b);
  } else {
    delete b;
  }
  if (!ok) return false;
  for (int i = 0; i < contenedor.Numero(); i++)
    if (contenedor.Existe(i) && contenedor[i].nombre == "Style") Lee_Style_Global_KML(contenedor[i]);
  for (int i = 0; i < contenedor.Numero(); i++) {
    if (!contenedor.Existe(i) || contenedor[i].nombre != "Folder") continue;
    TItemXML& f = contenedor[i];
    // Only inside a track's own folder, as the other programs write it: a document's untimed
    // line beside a waypoint folder whose times fall on its points stays a line and waypoints.
    if (lineas.size() == 1 && contenedor.nombre == "Folder" && Lee_Tiempos_Puntos(f, *lineas[0])) {
      if (TItemXML* nm = Hijo(contenedor, "name")) lineas[0]->nombre = Valor(*nm).c_str();
      lineas.clear();
      continue;
    }
    DString nombre_f;
    for (int k = 0; k < f.Numero(); k++)
      if (f.Existe(k) && f[k].nombre == "name") nombre_f = Valor(f[k]);
    if (!Lee_Items_GML(f, salida, nombre_f, error)) return false;
  }
  return true;
}

bool TLectorKML::Lee(const TStringNomFitx& fichero, const TStringNomFitx& nombre,
                     VectorP<TElementoGPS>& elementos, DString& error, TMonitorProc* monitor) {
  TStringNomFitx documento = fichero;
  if (fichero.es_extension("kmz")) {
    Vector<DString> miembros;
    if (!GetListaZipZ(fichero, miembros)) {
      error = "Cannot open file ";
      error << fichero.c_str();
      return false;
    }
    const DString* ultimo = nullptr;
    for (int i = miembros.Origen(); i < miembros.Origen() + miembros.Numero(); i++)
      if (miembros.Existe(i) && TStringNomFitx(miembros[i].c_str()).es_extension("kml"))
        ultimo = &miembros[i];
    if (!ultimo) {
      error = "kml file not found";
      return false;
    }
    documento = fichero;
    documento << "!/" << ultimo->c_str();
    base = fichero.c_str();
  }
  TFicheroQRB f;
  if (!f.Abre(documento, mfLectura | mfTexto | mfCache, nullptr)) {
    error = "Cannot open file ";
    error << documento.c_str();
    return false;
  }
  if (fichero.es_extension("kmz") && f.FileSize64() > kMaxMiembroKml) {
    error = "kml file too large: ";
    error << documento.c_str();
    return false;
  }
  f.Lee_BOM();
  TGestorXML xml;
  TLecturaKML lectura;
  xml.usuario = &lectura;
  xml.OnNewItem = EvOnNewItemKML;
  xml.OnNewProp = EvOnNewPropKML;
  xml.ConservaConContexto = true;
  TItemXML raiz;
  if (!xml.Lee(f, raiz, error, monitor)) return false;
  TItemXML* doc = Hijo(raiz, "Document");
  DString aviso_enlace;
  if (doc) {
    for (int i = 0; i < doc->Numero(); i++) {
      if (!doc->Existe(i) || (*doc)[i].nombre != "NetworkLink") continue;
      TItemXML* link = Hijo((*doc)[i], "Link");
      TItemXML* href = link ? Hijo(*link, "href") : nullptr;
      if (!href) continue;
      // A file names what would be fetched: only when the user opens it, and one level deep
      // (a linked document's own links, a link to itself included, are not followed).
      if (TAperturaUsuarioKML::Activa() && enlaces == 0)
        return Lee_Enlace_Red(Valor(*href), nombre, elementos, error, monitor);
      aviso_enlace = "@Network link not followed: ";
      aviso_enlace << Valor(*href).c_str();
      break;
    }
  }
  DString n(nombre.c_str());
  if (!Lee_Items_GML(doc ? *doc : raiz, elementos, n, error)) return false;
  if (aviso_enlace.strlen() > 0 && error.strlen() == 0) error = aviso_enlace;
  return true;
}

bool TLectorKML::Lee_Enlace_Red(const DString& url, const TStringNomFitx& nombre,
                                VectorP<TElementoGPS>& elementos, DString& error,
                                TMonitorProc* monitor) {
  // A file names what is fetched: only web addresses, and a chain of links (or one naming
  // itself) ends after a few steps.
  const char* u = url.Es_Null() ? "" : url.c_str();
  while (Es_Blanco(*u)) u++;
  if (Dstrncmpi(u, "http://", 7) != 0 && Dstrncmpi(u, "https://", 8) != 0) {
    error = "Network link not followed: ";
    error << u;
    return false;
  }
  TStringNomFitx temporal = GestorArchivosTemporales.Nuevo("kml_temporal.kml");
  if (temporal.strlen() == 0) {
    error = "No temporary folder";
    return false;
  }
  TInternetQRB red;
  red.timeout = kSegundosEnlace;
  red.max_fichero = kMaxEnlace;
  if (!red.DescargaHTTP_QRB_File(u, temporal, error, monitor, nullptr, nullptr, false)) {
    std::remove(temporal.c_str());
    return false;
  }
  // Links often serve an archive: read by its content, not by the name given to it.
  TStringNomFitx leido = temporal;
  char marca[2] = {0, 0};
  if (FILE* f = std::fopen(temporal.c_str(), "rb")) {
    if (std::fread(marca, 1, 2, f) != 2) marca[0] = 0;
    std::fclose(f);
  }
  if (marca[0] == 'P' && marca[1] == 'K') {
    leido = GestorArchivosTemporales.Nuevo("kml_temporal.kmz");
    if (leido.strlen() == 0 || std::rename(temporal.c_str(), leido.c_str()) != 0) {
      std::remove(temporal.c_str());
      error = "No temporary folder";
      return false;
    }
  }
  enlaces++;
  const bool ok = Lee(leido, nombre, elementos, error, monitor);
  enlaces--;
  std::remove(leido.c_str());
  return ok;
}

bool Guarda_KML(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
                TMonitorProc* monitor) {
  TItemXML kml("kml");
  // Namespace-aware readers (GDAL among them) find nothing in a document without it.
  kml.AddStr("xmlns", kNamespaceKML, true);
  TItemXML& doc = kml.NewItem("Document");
  doc.AddStr("name", fichero.nom_fitx_ext().c_str(), false);
  bool gx = false;
  if (monitor) {
    int n = 0;
    for (int i = 0; i < elementos.Numero(); i++) {
      if (!elementos.Existe(i)) continue;
      TElementoGPS& e = elementos[i];
      if (TVolGPS* v = dynamic_cast<TVolGPS*>(&e)) n += v->NumeroPuntos();
      if (TBalizasBase* b = dynamic_cast<TBalizasBase*>(&e)) n += b->Numero();
    }
    monitor->Start(n);
  }
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i)) continue;
    TElementoGPS& e = elementos[i];
    bool ok = true;
    switch (e.Tipo()) {
      case TIPO_OBJ_TRACK:
        if (TVolGPS* v = dynamic_cast<TVolGPS*>(&e)) ok = Guarda_Track_Kml(doc, *v, gx, monitor);
        break;
      case TIPO_OBJ_BALIZAS:
        if (TBalizas* b = dynamic_cast<TBalizas*>(&e)) ok = Guarda_Balizas(doc, *b, monitor);
        break;
      case TIPO_OBJ_RUTA:
        if (TRuta* r = dynamic_cast<TRuta*>(&e)) ok = Guarda_Ruta(doc, *r, monitor);
        break;
      default:
        break;
    }
    if (!ok) {
      error = "Cancelled";
      return false;
    }
  }
  // The timed-track elements need their prefix declared for namespace-aware readers.
  if (gx) kml.AddStr("xmlns:gx", kNamespaceGX, true);
  TGestorXML xml;
  xml.GuardaDeclaracion = true;
  if (!fichero.es_extension("kmz")) return xml.Guarda(fichero, kml, error, monitor);

  TStringNomFitx temporal = GestorArchivosTemporales.Nuevo("doc.kml");
  if (temporal.strlen() == 0) {
    error.Dsprintf_Verificado("s", "The file %s cannot be written",
                              Texto_Idioma("DirizAVE", 51).c_str(), fichero.c_str());
    return false;
  }
  if (!xml.Guarda(temporal, kml, error, monitor)) {
    std::remove(temporal.c_str());
    return false;
  }
  TStringNomFitx miembro("doc.kml");
  const bool ok = Enzipa(fichero, miembro, temporal);
  std::remove(temporal.c_str());
  if (!ok) {
    error.Dsprintf_Verificado("s", "The file %s cannot be written",
                              Texto_Idioma("DirizAVE", 51).c_str(), fichero.c_str());
    return false;
  }
  return true;
}

bool Smell_KML(const TStringNomFitx& fichero, const char* patron) {
  if (!*patron) return false;
  if (fichero.es_extension("kmz")) return Smell_StrInZIP(fichero, "kml", patron);
  return Smell_StrInFile(fichero, patron);
}

TAperturaUsuarioKML::TAperturaUsuarioKML() { g_aperturas_usuario++; }
TAperturaUsuarioKML::~TAperturaUsuarioKML() { g_aperturas_usuario--; }
bool TAperturaUsuarioKML::Activa() { return g_aperturas_usuario > 0; }
