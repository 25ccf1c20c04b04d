// The waypoint file's own WPT text, the choice of reader and writer by extension, and the two
// foreign lists that arrive under the WPT extension (OziExplorer and fs-WPT UTM).
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_formatos_tabla.h"
#include "MotorVarno/balizas/datum_ozi.h"
#include "MotorVarno/balizas/guarda_temporal.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/mapas/mapas_dll.h"

namespace {

// Case counts, and a line shorter than the prefix does not match, since its terminator already
// differs.
bool Empieza(const DString& t, const char* prefijo) {
  return std::strncmp(t.c_str(), prefijo, std::strlen(prefijo)) == 0;
}

// A line of the file without its line end.
void Corta_Fin_Linea(DString& t) {
  // Everything from the first CR or LF on is dropped. The cast only serves to obtain a pointer
  // whose distance from the start gives the length to keep; the text is not written through it.
  char* s = const_cast<char*>(t.c_str());
  char* p = std::strpbrk(s, "\r\n");
  if (p) t = DString(t.Mid(0, (int)(p - s)));
}

// Skips the key letter and the character after it, then trims: "U  1" gives "1". A line of two
// characters or fewer gives an empty value.
DString Valor_Cabecera(const DString& linea) {
  DString v(linea.strlen() > 2 ? linea.c_str() + 2 : "");
  v.Saca_EspaciosTabs_AntesDespues();
  Corta_Fin_Linea(v);
  return v;
}

DString Error_Formato(const TStringNomFitx& f) {
  DString e("Unknown file format: ");
  e << f.c_str();
  return e;
}

}  // namespace

// --- dispatch

bool TBalizas::LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                     bool cabecera, const char*) {
  // Cleared before any reader runs, so that a list once read from an OziExplorer file does not
  // keep the mark when it is loaded again from another format. The format table is asked before
  // the plug-ins, so a built-in reader wins for an extension both know.
  origen_ozi = false;
  const TFormatoWpt* f = Formato_Wpt(fichero.extension().c_str());
  if (f && f->lee) return f->lee(*this, fichero, error, monitor, cabecera);
  if (ListaMapasPlugIn.EsFicheroWpts(fichero)) return Lee_Wpts_PlugIn(fichero, error, monitor);
  error = Error_Formato(fichero);
  return false;
}

bool TBalizas::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                           const char* formato) {
  // The error text doubles as a signal below, so it must start empty. The base class goes first:
  // if it returns true or leaves an error, the matter is settled, and any error text counts as
  // failure. Only false with no text means that it does not handle the format.
  error = "";
  if (TBalizasBase::GravateComo(fichero, error, monitor, formato) || error.strlen() > 0)
    return error.strlen() == 0;
  const TFormatoWpt* f = Formato_Wpt(fichero.extension().c_str());
  // An entry with a reader but no writer falls through to the vector formats and then to the
  // unknown format error.
  if (f && f->guarda) return f->guarda(*this, fichero, error, monitor, formato);
  for (const char* e : {"E00", "DGN", "SHP", "DWG", "DXF"})
    if (fichero.es_extension(e)) return Guarda_Export_Vectorial(fichero, error, monitor);
  error = Error_Formato(fichero);
  return false;
}

// --- the formats' entries

bool Lee_Formato_Wpt_WPT(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  // These entries share one signature so that the format table can hold them as plain function
  // pointers. Each drops the arguments its reader or writer has no use for.
  return b.Lee_WPT(f, e, m, c);
}
bool Lee_Formato_Wpt_BWPT(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  return b.Lee_BWPT(f, e, m, c);
}
bool Lee_Formato_Wpt_LOC(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return b.Lee_LOC(f, e);
}
bool Lee_Formato_Wpt_TXT(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return b.Lee_TXT(f, e);
}
bool Lee_Formato_Wpt_GPX(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  return b.Lee_GPX(f, e, m, c);
}
bool Lee_Formato_Wpt_UPT(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return b.Lee_UPT_Magellan(f, e);
}
bool Lee_Formato_Wpt_GS(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return b.Lee_GS_Magellan(f, e);
}
bool Guarda_Formato_Wpt_GPX(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc* m, const char*) {
  bool ok = b.Guarda_GPX(f, e, m);
  b.nombre = f;
  return ok;
}
bool Guarda_Formato_Wpt_BWPT(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc* m, const char* formato) {
  return b.Guarda_BWPT(f, e, m, formato);
}
bool Guarda_Formato_Wpt_WPT(TBalizas& b, const TStringNomFitx& f, DString& e, TMonitorProc* m, const char*) {
  // Lists read from OziExplorer share the WPT extension but not its text, so they are turned to a
  // function that refuses, rather than written in the other format under the same extension.
  if (b.origen_ozi) return b.Guarda_WPT_Ozi(f, e, m);
  return b.Guarda_WPT(f, e, m);
}

// Touches neither the disk nor the list; it only sets the error.
bool TBalizas::Guarda_WPT_Ozi(const TStringNomFitx&, DString& error, TMonitorProc*) {
  error = kErrorGuardarOzi;
  return false;
}

// --- reading

bool TBalizas::Lee_WPT(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                       bool cabecera) {
  // The name is set here because the overload that takes an open file does not know it. It is set
  // before opening, so it changes even when the file cannot be opened.
  nombre = fichero;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto, &error)) return false;
  return Lee_WPT(f, error, monitor, cabecera);
}

bool TBalizas::Lee_Linea_Contenedor(const DString& linea) {
  if (adjuntos) return adjuntos->Lee_Linea_WPT(linea);
  // The container is attached only once it has accepted a line, so a line it rejects leaves
  // adjuntos null. Later lines go straight to the container already attached.
  TContenedor* c = new TContenedor(this);
  if (c->Lee_Linea_WPT(linea)) {
    adjuntos = c;
    return true;
  }
  delete c;
  return false;
}

// Reads line by line, with the first character as the key. The first line alone decides whether
// the text goes to the OziExplorer or fs-WPT reader. State builds up as lines pass: code page,
// datum and coordinate system hold for the lines after them, and extension lines belong to the
// last waypoint read.
bool TBalizas::Lee_WPT(TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool cabecera) {
  DString linea;
  // Read ahead of the loop to recognise the format, then processed as the loop's first line, which
  // is why the next read stands at the end of the loop body.
  bool hay = f.get_linea_CR(linea);
  if (Empieza(linea, "OziExplorer")) {
    bool ok = Lee_WPT_OZI(linea, f, error, monitor);
    f.Cierra();
    TeGuarde();
    return ok;
  }
  if (Empieza(linea, "$Format")) {
    bool ok = Lee_WPT_fs(linea, f, error, monitor);
    f.Cierra();
    return ok;
  }
  origen_ozi = false;
  TBalizasBase::Vacia();
  if (monitor) monitor->Start((int)f.FileSize64());
  // Gathers the extension lines that come before the first waypoint; their properties then serve
  // as defaults for the 'W' waypoints.
  TBaliza plantilla(this);
  bool con_plantilla = false;
  int datum = -1;
  int sistema = 0;
  bool fallo = false;
  int64_t pos = f.PosActual64();
  TBaliza* ultima = nullptr;
  // Lines none of whose keys this format knows make no waypoint file, however many there are.
  bool con_texto = false, reconocida = false;
  while (hay) {
    const char clave = linea.c_str()[0];
    con_texto = con_texto || (clave && clave != '\r' && clave != '\n');
    // strchr also finds the terminating zero, so an empty line would count as a known key; it is
    // looked up as '#', which is not in the list.
    reconocida = reconocida || std::strchr("BDGUWmwtaez", clave && clave != ' ' ? clave : '#');
    switch (clave) {
      case 'B': {
        int cp = TCodePageHelper::CodepageNameToNum(Valor_Cabecera(linea).c_str());
        // Changes how the lines after this one are decoded; an unknown code page name leaves the
        // current one in force.
        if (cp > 0) f.CodepageFitx = cp;
        break;
      }
      case 'G':
        datum = Datums.Obten_Datum_Str(Valor_Cabecera(linea).c_str());
        break;
      case 'U':
        sistema = Valor_Cabecera(linea).atoi();
        break;
      case 'W':
      case 'm': {
        Corta_Fin_Linea(linea);
        TBaliza* w = new TBaliza(this);
        bool ok;
        if (linea.c_str()[0] == 'W') {
          // Comes before the line is read, so that what the line itself gives is applied last.
          // Lines of type 'm' take no defaults.
          if (con_plantilla) w->Importa_Props(plantilla);
          ok = w->Lee_Linea_WPT(linea, datum, error, sistema);
        } else {
          ok = w->Lee_Linea_m(linea, datum, error, sistema);
        }
        if (ok) {
          Anyade(*w, -1, false);
          ultima = w;
        } else {
          delete w;
          // A bad waypoint line does not stop the reading: the good ones stay in the list, but the
          // final result is false.
          fallo = true;
        }
        break;
      }
      case 'w':
      case 't':
        if (ultima) {
          ultima->Lee_Linea_WPT_Ext(linea);
        } else {
          plantilla.Lee_Linea_WPT_Ext(linea);
          con_plantilla = true;
        }
        break;
      case 'a':
        // Before the first waypoint, container lines belong to the list itself; after it, to the
        // last waypoint.
        if (ultima)
          ultima->Lee_Linea_Contenedor(linea);
        else
          Lee_Linea_Contenedor(linea);
        break;
      case 'e': {
        // A line starting "ee" is passed over, as is an extension with no waypoint to own it.
        // Otherwise Lee_Extension_Fitx reads on from the same file, so the loop resumes wherever
        // it stops.
        if (linea.c_str()[1] == 'e' || !ultima) break;
        DString icono;
        TContenedor* c = ultima->CreateContenedor();
        if (!c || !c->Lee_Extension_Fitx(f, error, icono)) return false;
        if (icono.strlen() > 0) ultima->SetSubString(TBaliza::TXT_SIMBOLO, icono.c_str());
        break;
      }
      case 'z':
        // When only the header is wanted, four numbers here are enough: "z  -3.5,40.1,-3.2,40.4"
        // gives west, south, east, north, and reading ends without loading the waypoints that
        // follow. With any other count the whole file is read and the extents are computed.
        if (cabecera) {
          TPalabrasStr p;
          DString v = Valor_Cabecera(linea);
          if (p.Lee(v, ",", -1, true) == 4) {
            extremos.Vacia();
            extremos.Importa_LatLon84(atof(p[0]), atof(p[1]), atof(p[2]), atof(p[3]));
            return true;
          }
        }
        break;
      default:
        break;
    }
    if (monitor) {
      // Stopping returns false and leaves in the list the waypoints read so far.
      if (monitor->HayStop()) return false;
      int64_t ahora = f.PosActual64();
      monitor->Incre((int)(ahora - pos));
      pos = ahora;
    }
    hay = f.get_linea_CR(linea);
  }
  f.Cierra();
  // An empty or blank text passes as a list without waypoints; text in which no line starts with a
  // known key does not. One known key is enough.
  if (con_texto && !reconocida) {
    error = "Not a waypoint file: no line begins with a key of one";
    return false;
  }
  extremos.Vacia();
  Incre_Extremos(extremos);
  TeGuarde();
  return !fallo;
}

// --- writing

bool TBalizas::Guarda_WPT(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  if (!Guarda_Texto_Por_Temporal(fichero, error,
                                 [&](TFicheroQRB& f) { return Guarda_WPT(f, error, monitor); }))
    return false;
  // Reached only after a successful write, so a failed or stopped save leaves the list under its
  // former name.
  nombre = fichero;
  TeGuarde();
  return true;
}

// The order matters to Lee_WPT: the code page comes first because it governs the decoding of later
// lines, and the coordinate system must stand before the waypoints that use it.
bool TBalizas::Guarda_WPT(TFicheroQRB& f, DString& error, TMonitorProc* monitor) {
  f.SeparadorSalida = 0;
  int cp = DUString::default_codepage;
  // 65001 is UTF-8. The byte order mark has to be the first thing in the file.
  if (cp == 65001) f.Guarda_BOM(cp);
  const char* nom_cp = TCodePageHelper::CodepageNumToName(cp);
  if (nom_cp && *nom_cp) f.fprintf("B  %s\r\n", nom_cp);
  Datums.Indica_Datum_Usado_Internal(f);
  int sistema = Config.coordenadas.Sistema_Guardar;
  // Zero is left out because the reader starts from zero.
  if (sistema != 0) f.fprintf("U  %d\r\n", sistema);
  TRectCoord r;
  // Stays at zero for a list without extents, so the line is written with four numbers in every
  // case.
  double w = 0, s = 0, e = 0, n = 0;
  if (Incre_Extremos(r) && r.lleno) r.Exporta_LatLon84(w, s, e, n);
  f.fprintf("z  %.6f,%.6f,%.6f,%.6f\r\n", w, s, e, n);
  if (base_datos) f.fprintf("D  %s\r\n", base_datos->nombre.c_str());
  // Must come before the waypoints, since the reader gives container lines to the list only until
  // it has read a waypoint.
  if (adjuntos) adjuntos->Guarda_WPT(f);
  if (monitor) monitor->Start(Numero());
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    balizas[i].Grava_Linea_WPT(f, sistema, -1, !simbolos_por_defecto);
    if (monitor) {
      if (monitor->HayStop()) return false;
      monitor->Incre();
    }
  }
  f.fprintf("\r\n\r\n");
  (void)error;
  return true;
}

// --- OziExplorer and fs-WPT lists

bool TBalizas::Lee_WPT_OZI(DString& primera, TFicheroQRB& f, DString& error, TMonitorProc*) {
  // Makes a later save with the WPT extension be refused by Guarda_WPT_Ozi.
  origen_ozi = true;
  Corta_Fin_Linea(primera);
  static const char* const versiones[] = {"OziExplorer Waypoint File Version 1.1",
                                          "OziExplorer Waypoint File Version 1.0",
                                          "OziExplorer CE Waypoint File Version 1.0"};
  bool conocida = false;
  // The caller tested only the first word; here the whole line must match, so a version not listed
  // is rejected rather than misread.
  for (const char* v : versiones) conocida = conocida || primera == v;
  if (!conocida) {
    error = "Unknown OziExplorer waypoint format";
    return false;
  }
  DString linea;
  f.get_linea_CR(linea);
  Corta_Fin_Linea(linea);
  int datum = -1;
  if (!Lee_Datum_Ozi(linea, datum, error)) return false;
  // Lines three and four of the header are read and dropped; waypoints start on the fifth.
  f.get_linea_CR(linea);
  f.get_linea_CR(linea);
  while (f.get_linea_CR(linea)) {
    Corta_Fin_Linea(linea);
    if (linea.strlen() == 0) continue;
    TBaliza* w = new TBaliza(this);
    // Unlike the plain WPT reader, the first bad line ends the reading.
    if (!w->Lee_OZI(linea, datum, error)) {
      delete w;
      return false;
    }
    Anyade(*w, -1, false);
  }
  extremos.Vacia();
  Incre_Extremos(extremos);
  return true;
}

bool TBalizas::Lee_WPT_fs(DString& primera, TFicheroQRB& f, DString& error, TMonitorProc* monitor) {
  Corta_Fin_Linea(primera);
  if (!(primera == "$FormatUTM")) {
    error = "Varnoxis can only read fs-WPT files in $FormatUTM";
    return false;
  }
  if (monitor) monitor->Start((int)f.FileSize64());
  DString linea;
  while (f.get_linea_CR(linea)) {
    Corta_Fin_Linea(linea);
    TPalabrasStr p;
    // Name, zone, easting and northing are used; the fifth field only has to be there. For "P1 30T
    // 440000 4474000 x" the zone is 30T, x is 440000 and y is 4474000. Lines with fewer fields are
    // skipped without an error.
    if (p.Lee(linea, " \t", 5) == 5) {
      TPuntoUTM u;
      u.zona = p[1];
      u.x = atof(p[2]);
      u.y = atof(p[3]);
      TPuntoGrados g;
      DString e;
      // UTM zones run from 1 to 60. A line with a bad zone, or a point that cannot be converted,
      // is skipped silently.
      if (u.zona.numero >= 1 && u.zona.numero <= 60 && u.zona.Ok() && UTM_a_Grados(u, g, -1, -1, e)) {
        TBaliza* w = new TBaliza(this);
        w->posicion.lon = TPuntoCoord::Codifica(g.x);
        w->posicion.lat = TPuntoCoord::Codifica(g.y);
        w->posicion.Convierte_Datum(0, -1);
        // Set after the datum conversion, so the conversion cannot alter it.
        w->posicion.altura = -9999;
        w->SetAllSubStrings(p[0], "", "Waypoint", "", "");
        Anyade(*w, -1, false);
      }
    }
    if (monitor) monitor->SetNpasos((int)f.PosActual64());
  }
  TeGuarde();
  // As with plug-in files, this format has no writer here, so saving asks for another name.
  flags |= FLAG_ELEM_GUARDAR_COMO;
  return true;
}
