/*
 * Turns training-centre XML into tracks and a track into a course document. Reading is driven by
 * events: the pointer EvOnNewItemTCX returns for an element comes back as the context of what lies
 * inside it, which is how points and course points find their track. TLecturaTCX holds the state
 * between events, so each file gets its own instance. Writing builds the whole element tree first
 * and then saves it.
 */
#include "MotorVarno/documento/tcx.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/tracks/punto_leido.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

const char* const kNamespaceTCX = "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2";
const char* const kNamespaceXSI = "http://www.w3.org/2001/XMLSchema-instance";
const char* const kEsquemaTCX = "http://www.garmin.com/xmlschemas/TrainingCenterDatabasev2.xsd";
// The icon set course points are shown with, inside the symbols folder.
const char* const kIconosCourse = "garmin_edge.zip";

// The course point being read: the point of its time, its name and kind.
struct TGarminCoursePoint {
  TVolGPS* vuelo = nullptr;
  // -1 means that no track point has the course point's time; Une_Curso then attaches nothing.
  int punto = -1;
  DString nombre;
  int tipo = 0;
  void Reset() {
    punto = -1;
    nombre = "";
    tipo = 0;
  }
};

struct TLecturaTCX {
  VectorP<TElementoGPS>* salida = nullptr;
  TPuntVol leido;                  // the "Trackpoint" being read, copied into its track at its end
  TPuntVol* punto = nullptr;       // &leido while a "Trackpoint" is read
  TVolGPS* vuelo_punto = nullptr;  // its track
  int encontrado = 0;
  bool nuevo_tramo = false;  // the next point opens a segment (a lap after points)
  int datum_interno = Datum_Interno_Leido();
  TGarminCoursePoint curso;


  // c is tested first because punto is null between points, and a null context would otherwise
  // match it. Points and tracks are handed out as TElementoGPS*, so comparing and casting back
  // must go through that same type.
  bool Es_Punto(void* c) const { return c && c == static_cast<TElementoGPS*>(punto); }
  bool Es_Curso(void* c) const { return c == &curso; }
  // A void* carries no type, so a track is recognised by elimination: what is neither the course
  // point nor the point must be one. A new kind of context has to be excluded here as well, or the
  // cast would be wrong.
  TVolGPS* Vuelo(void* c) const {
    // A point's context stays the point after it has ended (a point nested in a point).
    if (!c || Es_Curso(c) || Es_Punto(c) || c == static_cast<TElementoGPS*>(const_cast<TPuntVol*>(&leido))) return nullptr;
    return static_cast<TVolGPS*>(static_cast<TElementoGPS*>(c));
  }

  // A course point becomes the icon of its point, with its name as the comment.
  void Une_Curso() {
    TVolGPS* v = curso.vuelo;
    if (v && curso.punto >= 0 && curso.punto < v->NumeroPuntos()) {
      DString icono;
      icono << curso.tipo;
      (*v)[curso.punto].Asocia_Icono_Descr(kIconosCourse, icono.c_str(), curso.nombre.c_str());
    }
    // Reset leaves vuelo alone and puts punto back to -1, so a second call without new data does
    // nothing.
    curso.Reset();
  }

  void Fin_Punto() {
    TPuntVol* p = punto;
    punto = nullptr;
    // A dropped point leaves nuevo_tramo set, so the next point that is kept opens the segment.
    if (!Punto_Leido_Situado(*p, encontrado)) return;
    if (nuevo_tramo) {
      // The first point of a track has nothing before it to be separated from, so the flag is just
      // cleared.
      if (vuelo_punto->NumeroPuntos() > 0) {
        Empieza_Tramo_Leido(*p);
      }
      nuevo_tramo = false;
    }
    Datum_Punto_Leido(*p, datum_interno);
    vuelo_punto->Anyade_Punto_Ajeno(*p, false);
  }

  void Fin_Track(TVolGPS& v) {
    // A course point is normally joined when the next one begins; the last has no successor, so it
    // is joined here, before the final passes over the track.
    if (curso.vuelo == &v) {
      Une_Curso();
      curso.vuelo = nullptr;
    }
    v.VerificaCamposExtra();
    v.VerificaComentarios();
    v.Recalculate_Leido();
  }
};

int Punto_En_Tiempo(const TVolGPS& v, double segs) {
  // The first point less than half a second away wins, even if a later one is nearer: for 100 s, a
  // point at 100.4 matches and one at 100.5 does not.
  for (int i = 0; i < v.NumeroPuntos(); i++)
    if (std::fabs(v[i].tiempo.segs - segs) < 0.5) return i;
  return -1;
}

void* EvOnNewItemTCX(void* usuario, void* padre, const char* nombre) {
  TLecturaTCX& L = *static_cast<TLecturaTCX*>(usuario);
  // The root and the grouping elements get a null context, so their children arrive here without a
  // parent too. That lets Activity and Course be found below them.
  if (!padre) {
    if (std::strcmp(nombre, "Activity") != 0 && std::strcmp(nombre, "Course") != 0) return nullptr;
    TVolGPS* v = new TVolGPS(nullptr);
    v->nombre = "";
    // Added to the output before its points are read, so a track begun when the reading fails is
    // already in the caller's list.
    L.salida->Anyade(*v);
    L.nuevo_tramo = false;
    return static_cast<TElementoGPS*>(v);
  }
  TVolGPS* v = L.Vuelo(padre);
  if (!v) return nullptr;
  if (std::strcmp(nombre, "Lap") == 0) {
    // A lap opens a segment only after points exist. Lap and Track hand on the parent's context,
    // so what they contain belongs directly to the TVolGPS.
    if (v->NumeroPuntos() > 0) L.nuevo_tramo = true;
    return padre;
  }
  if (std::strcmp(nombre, "Track") == 0) return padre;
  if (std::strcmp(nombre, "Trackpoint") == 0) {
    // leido is reused for every point, so it is built afresh to keep values of the previous one
    // from showing through.
    L.leido = TPuntVol(v);
    L.leido.Set_Padre(v);
    L.punto = &L.leido;
    L.vuelo_punto = v;
    L.encontrado = 0;
    return static_cast<TElementoGPS*>(L.punto);
  }
  if (std::strcmp(nombre, "CoursePoint") == 0) {
    // Time, Name and PointType arrive as separate events, so the previous course point is known to
    // be complete only when another begins.
    if (L.curso.vuelo) L.Une_Curso();
    L.curso.Reset();
    L.curso.vuelo = v;
    return &L.curso;
  }
  return nullptr;
}

void EvOnNewPropTCX(void* usuario, void* contexto, TItemXML* item, bool& borrar, int64_t, int64_t) {
  (void)borrar;
  TLecturaTCX& L = *static_cast<TLecturaTCX*>(usuario);
  if (L.Es_Punto(contexto)) {
    // Items with a context of their own are not plain values of the point. The bits gathered in
    // encontrado decide in Fin_Punto whether the point is kept.
    if (!item->contexto) L.punto->Lee_SubItem_XML(*item, L.encontrado, 2);
    return;
  }
  if (L.Es_Curso(contexto)) {
    if (item->contexto) return;
    // The search covers the points read so far, so a time finds its point only if the track comes
    // earlier in the file, as Forma_TCX_Course writes it.
    if (item->nombre == "Time") {
      TTemps t;
      if (L.curso.vuelo && Lee_Temps_GPX(item->valor, t))
        L.curso.punto = Punto_En_Tiempo(*L.curso.vuelo, t.Segs1970());
    } else if (item->nombre == "Name") {
      L.curso.nombre = item->valor.Es_Null() ? DString("") : item->valor;
    } else if (item->nombre == "PointType") {
      L.curso.tipo = TGarminIcons::Busca_GarminCourseTCX_ID(item->valor.Es_Null() ? "" : item->valor.c_str());
    }
    return;
  }
  // The finished point is reported to its track as an item whose own context is the point; by then
  // its values are in, and it can be added.
  if (L.Vuelo(contexto) && L.Es_Punto(item->contexto)) L.Fin_Punto();
}

void EvOnEndItemTCX(void* usuario, void* contexto) {
  TLecturaTCX& L = *static_cast<TLecturaTCX*>(usuario);
  if (TVolGPS* v = L.Vuelo(contexto)) L.Fin_Track(*v);
}

// A name as the schema takes it: blanks collapsed, 1 to maximo characters.
DString Token_Corto(const char* texto, int maximo, const char* defecto) {
  std::string s;
  bool blanco = false;
  for (const char* p = texto ? texto : ""; *p; p++) {
    const bool b = *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n';
    if (b) {
      // A blank is only noted, and written when another character follows, so leading and trailing
      // ones vanish and a run becomes one space. "  Alto  del Pico" with maximo 9 is cut to "Alto
      // del " and then trimmed to "Alto del".
      blanco = !s.empty();
      continue;
    }
    if (blanco) s += ' ';
    blanco = false;
    s += *p;
  }
  // Cut at a character's start, counting UTF-8 characters.
  int caracteres = 0;
  size_t i = 0;
  for (; i < s.size(); i++) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls before
    // a whole character and never inside one.
    if (((unsigned char)s[i] & 0xC0) == 0x80) continue;
    if (caracteres == maximo) break;
    caracteres++;
  }
  s.resize(i);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return DString(s.empty() ? defecto : s.c_str());
}

void Guarda_Course_Point(TItemXML& course, TPuntVol& p) {
  // The time is what ties a course point to its track point on reading, so a point without one is
  // not written.
  if (!p.Tiene_Tiempo() || !p.contenedor) return;
  const TTempsUTC t(p.tiempo);
  // These limits also keep the year at four digits in the written time.
  if (t.anyo < 1900 || t.anyo > 9999 || !t.Es_Valido()) return;
  TFitxCont* logo = p.contenedor->F_Busca_Tipo(TipoCont_Logo);
  if (!logo) return;
  std::string n(logo->nombre.c_str());
  // Lower case on this copy makes the search for the icon set independent of how the path was
  // typed.
  for (char& c : n) c = (char)std::tolower((unsigned char)c);
  // Icons of either course-point icon set.
  if (n.find("garmintrack") == std::string::npos && n.find(kIconosCourse) == std::string::npos)
    return;
  // The icon's name without its extension is the number of the kind, the same form Une_Curso
  // stores. A number without a known kind becomes "Generic".
  const char* tipo = TGarminIcons::Busca_GarminCourseTCX_Str(logo->nombre.nom_fitx_sinext().atoi());
  if (!tipo) tipo = "Generic";
  TItemXML& cp = course.NewItem("CoursePoint");
  // An empty comment falls back to the kind, as the name needs at least one character.
  cp.AddStr("Name", Token_Corto(logo->comentario.Es_Null() ? "" : logo->comentario.c_str(), 10, tipo).c_str(), false);
  cp.AddStr("Time", Set_Temps_GPX(t).c_str(), false);
  TPuntoGrados g;
  p.coord.A_Grados(g, 0);
  TItemXML& pos = cp.NewItem("Position");
  DString x;
  x.Dsprintf("%.6f", g.y);
  pos.AddStr("LatitudeDegrees", x.c_str(), false);
  x.Dsprintf("%.6f", g.x);
  pos.AddStr("LongitudeDegrees", x.c_str(), false);
  cp.AddStr("PointType", tipo, false);
}

}  // namespace

bool Lee_TCX(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
             TMonitorProc* monitor) {
  // The list may already hold elements, so "nothing found" is judged by growth, not by its being
  // empty.
  const int antes = elementos.Numero();
  TLecturaTCX L;
  L.salida = &elementos;
  TGestorXML xml;
  xml.usuario = &L;
  xml.OnNewItem = EvOnNewItemTCX;
  xml.OnNewProp = EvOnNewPropTCX;
  xml.OnEndItem = EvOnEndItemTCX;
  TItemXML raiz;
  if (!xml.Lee(fichero, raiz, error, monitor)) return false;
  if (elementos.Numero() == antes) {
    error = "@Varnoxis could not read any usefull data from ";
    error << fichero.c_str();
  }
  return true;
}

void Forma_TCX_Course(TItemXML& raiz, TVolGPS& v, const TStringNomFitx& fichero) {
  raiz.nombre = "TrainingCenterDatabase";
  raiz.AddStr("xmlns", kNamespaceTCX, true);
  raiz.AddStr("xmlns:xsi", kNamespaceXSI, true);
  DString ubicacion(kNamespaceTCX);
  ubicacion << " " << kEsquemaTCX;
  raiz.AddStr("xsi:schemaLocation", ubicacion.c_str(), true);
  TItemXML& course = raiz.NewItem("Courses").NewItem("Course");
  course.AddStr("Name", Token_Corto(fichero.nom_fitx_sinext().c_str(), 15, "Course").c_str(), false);
  TItemXML& lap = course.NewItem("Lap");
  DString x;
  // Whole seconds, truncated; values without meaning (no times) are written as 0.
  const double duracion = v.Duracion();
  // 90.7 seconds are written as 90; a duration that is not finite would otherwise print as text
  // that is no number.
  x.Dsprintf("%.0f", std::isfinite(duracion) ? std::trunc(duracion) : 0.0);
  lap.AddStr("TotalTimeSeconds", x.c_str(), false);
  const double distancia = v.Distancia_Total();
  x.Dsprintf("%.2f", std::isfinite(distancia) ? distancia : 0.0);
  lap.AddStr("DistanceMeters", x.c_str(), false);
  lap.AddStr("Intensity", "Active", false);
  TItemXML& track = course.NewItem("Track");
  // Two passes: all track points go inside Track, then the course points follow as its siblings,
  // the order the reader needs to match their times.
  for (int i = 0; i < v.NumeroPuntos(); i++) v[i].Guarda_XML(track, 2, 0);
  for (int i = 0; i < v.NumeroPuntos(); i++) Guarda_Course_Point(course, v[i]);
}

bool Guarda_TCX_Course(const TStringNomFitx& fichero, TVolGPS& v, DString& error,
                       TMonitorProc* monitor) {
  TItemXML raiz("TrainingCenterDatabase");
  Forma_TCX_Course(raiz, v, fichero);
  TGestorXML xml;
  xml.GuardaDeclaracion = true;
  return xml.Guarda(fichero, raiz, error, monitor);
}

void Enlaza_Escritor_TCX() { Enlaces_Formatos().guarda_tcx = Guarda_TCX_Course; }
