// The logbook as GPX 1.1: a track per flight holding its reduced track, the logbook values in
// an extension element of the logbook's own namespace.
#include <cstring>
#include <string>
#include <ctime>

#include "ModulosComunes/config/xml_qrb.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/tracks/punto_leido.h"

namespace {
// Guarda_Libro_GPX binds this to the vlb prefix on the root. Reading compares names without their
// prefix and never looks at this string.
const char* const kNamespaceLibro = "https://www.varnoxis.org/xmlschemas/LogbookExtension/v1";

// Gives -1 when the table is empty, the name is not found or WGS 84 is itself the internal datum.
// Callers pair the result with -1, so Convierte_Libro then sees equal indices and leaves the point
// alone.
int Datum_WGS84_Libro() {
  if (!Datums.Numero()) return -1;
  const int w = Datums.Obten_Datum_Str("WGS 84");
  return w < 0 || w == Datums.Indice_Interno() ? -1 : w;
}

void Convierte_Libro(TPuntoGrados& g, int desde, int hasta) {
  // Equal indices are settled before the table is touched; different indices that resolve to the
  // same datum need no transformation either.
  if (desde == hasta || !Datums.Numero() || Datums.Resuelve(desde) == Datums.Resuelve(hasta)) return;
  DString error;
  Transforma_Grados_Datum(g, desde, hasta, error);
}

DString Numero_Libro(double x) {
  DString s;
  s << x;
  return s;
}

DString Grados_Libro(double g) {
  char t[40];
  // Six decimals keep a step of 0.000001 degrees, about 0.11 m of latitude.
  std::snprintf(t, sizeof t, "%.6f", g);
  return DString(t);
}

// Local calendar fields to UTC and back by the zone rules of that date, so a summer flight
// keeps its summer offset whatever the season the file is written in.
TTempsUTC Local_a_UTC(const TTemps& l) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0: July 2024 becomes 124 and 6.
  tm.tm_year = l.anyo - 1900;
  tm.tm_mon = l.mes - 1;
  tm.tm_mday = l.dia;
  tm.tm_hour = l.hora;
  tm.tm_min = l.minuto;
  tm.tm_sec = (int)l.segundos;
  // -1 makes mktime work out from the date whether summer time applied; 0 would shift summer
  // flights by the offset.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  TTempsUTC u;
  // mktime takes whole seconds, so the fraction is added back here: 12.75 goes in as 12 and
  // returns its 0.75.
  u.SetSegs1970((double)t + (l.segundos - (int)l.segundos));
  return u;
}

TTempsLocal UTC_a_Local(const TTemps& u) {
  const double s = u.Segs1970();
  const std::time_t t = (std::time_t)s;
  std::tm tm{};
  localtime_r(&t, &tm);
  return TTempsLocal(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec + (s - (double)t));
}

// The name without its namespace prefix.
const char* Local_Name(const DString& n) {
  // The result points into n's own buffer, so it lasts only while n is unchanged. "vlb:url" gives
  // "url"; a name with no colon comes back whole.
  const char* s = n.c_str();
  const char* d = std::strchr(s, ':');
  return d ? d + 1 : s;
}

// Everything except Salida is cleared first, so a value absent from the element ends empty or
// zero. Salida changes only when a start time parses.
void Lee_Varnologbook(TCabeceraVol& c, TItemXML& v) {
  c.Despegue = "";
  c.Piloto = "";
  c.URL = "";
  c.DistRecorrida = c.DistOLC = 0;
  c.Duracion = 0.0;
  for (int i = 0; i < v.Numero(); i++) {
    if (!v.Existe(i)) continue;
    TItemXML& h = v[i];
    // Matching without the prefix lets one loop take both "place" and "vlb:url", as Guarda_GPX
    // writes them.
    const char* n = Local_Name(h.nombre);
    if (!std::strcmp(n, "place")) c.Despegue = h.valor;
    else if (!std::strcmp(n, "pilot")) c.Piloto = h.valor;
    else if (!std::strcmp(n, "url")) c.URL = h.valor;
    else if (!std::strcmp(n, "real_dist")) c.DistRecorrida = Datof(h.valor.c_str(), false);
    else if (!std::strcmp(n, "opt_dist")) c.DistOLC = Datof(h.valor.c_str(), false);
    else if (!std::strcmp(n, "duration")) c.Duracion = Datof(h.valor.c_str(), false);
    else if (!std::strcmp(n, "starttime")) {
      TTemps u;
      // The file holds UTC while Salida is local time, the reverse of the conversion in
      // Guarda_GPX.
      if (Lee_Temps_GPX(h.valor, u)) c.Salida = UTC_a_Local(u);
    }
  }
  // Guarda_GPX writes none of these, so they are zeroed rather than left from an earlier flight.
  c.ValorCampo130 = c.ValorCampo122 = c.ValorCampo123 = c.AscensoAcum = 0;
  c.ValorCampo125 = c.ValorCampo119 = c.ValorCampo121 = 0;
  c.AlturaMax = c.AlturaMin = 0;
}

void Lee_Trkpt_Libro(TCabeceraVol& c, TItemXML& pt) {
  // The track point's own reader, as the track files' readers use it; the logbook converts
  // from the datum it wrote in.
  TPuntVol p;
  int encontrado = 0;
  for (int i = 0; i < pt.Numero(); i++)
    if (pt.Existe(i)) p.Lee_SubItem_XML(pt[i], encontrado, 0);
  // A point without a usable position is dropped before Puntos or NumPuntos change, which keeps
  // the two in step.
  if (!Punto_Leido_Situado(p, encontrado)) return;
  TPuntoGrados g(p.coord.Lon(), p.coord.Lat());
  Convierte_Libro(g, Datum_WGS84_Libro(), -1);
  // The altitude is set aside because coord is about to be replaced from a value built of
  // longitude and latitude alone.
  const float altura = p.coord.altura;
  p.coord = g;
  p.coord.altura = altura;
  c.Puntos.push_back(p);
  c.NumPuntos++;
}
}  // namespace

// While null, Guarda_Libro_GPX writes its own root attributes. A function set here must supply
// xmlns, creator and version itself, since only xmlns:vlb is added after it.
void (*TLibro_de_Vuelos::Raiz_GPX)(TItemXML& gpx) = nullptr;

void TCabeceraVol::Guarda_GPX(TItemXML& trk) {
  trk.AddStr("name", "trailhubtrack", false);
  trk.AddStr("desc", Comentarios.c_str(), false);
  // The schema puts a track's extensions before its segments.
  TItemXML& ext = trk.NewItem("extensions");
  TItemXML& v = ext.NewItem("vlb:varnologbook");
  v.AddStr("place", Despegue.c_str(), true);
  v.AddStr("real_dist", Numero_Libro(DistRecorrida).c_str(), true);
  v.AddStr("opt_dist", Numero_Libro(DistOLC).c_str(), true);
  v.AddStr("pilot", Piloto.c_str(), true);
  v.AddStr("vlb:url", URL.c_str(), false);
  // Salida is in local time and GPX times are UTC, hence the conversion.
  v.AddStr("vlb:starttime", Set_Temps_GPX(Local_a_UTC(Salida)).c_str(), false);
  v.AddStr("vlb:duration", Numero_Libro(Duracion.segs).c_str(), false);
  TItemXML& seg = trk.NewItem("trkseg");
  seg.simple = false;  // an empty segment stays an element
  const int w = Datum_WGS84_Libro();
  for (size_t i = 0; i < Puntos.size(); i++) {
    const TPuntVol& p = Puntos[i];
    // Points without coordinates are left out, so the file can hold fewer points than Puntos.
    if (!p.coord.Rellenado()) continue;
    TPuntoGrados g;
    p.coord.A_Grados(g, -1);
    // GPX positions are WGS 84, so the internal degrees are converted on the way out;
    // Lee_Trkpt_Libro applies the opposite direction.
    Convierte_Libro(g, -1, w);
    TItemXML& pt = seg.NewItem("trkpt");
    pt.AddStr("lat", Grados_Libro(g.y).c_str(), true);
    pt.AddStr("lon", Grados_Libro(g.x).c_str(), true);
    pt.AddStr("ele", Numero_Libro(p.coord.altura).c_str(), false);
    if (p.Tiene_Tiempo()) pt.AddStr("time", Set_Temps_GPX(TTempsUTC(p.tiempo)).c_str(), false);
  }
}

// Old points are dropped first, then those of each segment go into one list: segments of 40 and 60
// points give 100, with no mark of the break. Comentarios stays as it was when there is no
// description.
bool TCabeceraVol::Lee_GPX(TItemXML& trk, DString&) {
  Puntos.clear();
  NumPuntos = 0;
  for (int i = 0; i < trk.Numero(); i++) {
    if (!trk.Existe(i)) continue;
    TItemXML& h = trk[i];
    const char* n = h.nombre.c_str();
    if (!std::strcmp(n, "desc")) {
      Comentarios = h.valor;
    } else if (!std::strcmp(n, "trkseg")) {
      for (int j = 0; j < h.Numero(); j++)
        if (h.Existe(j) && !std::strcmp(h[j].nombre.c_str(), "trkpt")) Lee_Trkpt_Libro(*this, h[j]);
    } else if (!std::strcmp(Local_Name(h.nombre), "varnologbook")) {
      // Older files carry it directly under the track.
      Lee_Varnologbook(*this, h);
    } else if (!std::strcmp(n, "extensions")) {
      for (int j = 0; j < h.Numero(); j++)
        if (h.Existe(j) && !std::strcmp(Local_Name(h[j].nombre), "varnologbook")) Lee_Varnologbook(*this, h[j]);
    }
  }
  return true;
}

bool TLibro_de_Vuelos::Guarda_Libro_GPX(const TStringNomFitx& fichero, DString& error) {
  TItemXML gpx("gpx");
  if (Raiz_GPX) {
    Raiz_GPX(gpx);
  } else {
    gpx.AddStr("xmlns", "http://www.topografix.com/GPX/1/1", true);
    gpx.AddStr("creator", "Varnoxis", true);
    gpx.AddStr("version", "1.1", true);
  }
  // Added whichever way the root was filled, because the vlb names in each track need this
  // declaration.
  gpx.AddStr("xmlns:vlb", kNamespaceLibro, true);
  for (int i = 0; i < Vuelos.Numero(); i++)
    if (Vuelos.Existe(i)) Vuelos[i].Guarda_GPX(gpx.NewItem("trk"));
  TGestorXML gestor;
  return gestor.Guarda(fichero, gpx, error, nullptr);
}

// Decides from the text alone, without parsing the XML. Both strings must appear, so a track file
// with no logbook element is refused.
bool TLibro_de_Vuelos::Es_Libro_GPX(const TStringNomFitx& fichero) {
  if (!fichero.es_extension("gpx")) return false;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfBinario)) return false;
  // The first flight's values follow its few points: the start of the file shows the kind.
  std::string inicio;
  const int n = f.FileSize();
  // At most 65536 bytes are read: a 3000-byte file is read whole, a 200000-byte one only up to
  // that limit.
  f.LeeTokenBinCreciendo(inicio, n < 65536 ? n : 65536);
  f.Cierra();
  return inicio.find("varnologbook") != std::string::npos && inicio.find("<trk") != std::string::npos;
}

bool TLibro_de_Vuelos::Lee_Libro_GPX(const TStringNomFitx& fichero, DString& error) {
  TItemXML raiz;
  TGestorXML gestor;
  if (!gestor.Lee(fichero, raiz, error, nullptr)) return false;
  // The parsed item may be the gpx element itself or a parent that contains it; both are accepted.
  TItemXML* gpx = std::strcmp(raiz.nombre.c_str(), "gpx") == 0 ? &raiz : raiz.Busca_Item("gpx");
  if (!gpx) {
    error = "The file is not GPX: it has no \"gpx\" root";
    return false;
  }
  for (int i = 0; i < gpx->Numero(); i++) {
    if (!gpx->Existe(i)) continue;
    TItemXML& trk = (*gpx)[i];
    // Waypoints, metadata and tracks with no content make no flight.
    if (std::strcmp(trk.nombre.c_str(), "trk") != 0 || trk.Numero() == 0) continue;
    TCabeceraVol* c = new TCabeceraVol(this);
    c->Lee_GPX(trk, error);
    // Numbered on from the logbook's next id, so a second read keeps the ids unique.
    c->IdVuelo = SiguienteId++;
    c->PosTrack = Get_Posicion_Lista();
    c->TamTrack = 0;
    Vuelos.Anyade(*c);
  }
  // Flights are added to those already in Vuelos, and a GPX file without tracks still counts as
  // read.
  return true;
}
