// The route's files: the own RTE text (with OziExplorer and Magellan route files found under
// the same extension), the choice of reader and writer by extension, element streams, the
// IGC task declaration (C records) and contest claims through the hook of the layer above.
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/balizas/guarda_temporal.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/balizas/ruta_formatos.h"
#include "MotorVarno/balizas/ruta_formatos_tabla.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

// Shared by the RTE and Magellan writers, which both refuse to save while leida_ozi is set.
const char* const kErrorGuardarRutaOzi =
    "Varnoxis cannot save routes in the OZI original format. To save in Varnoxis format, select "
    "'Save Route As'";

namespace {

bool Empieza_Formatos(const DString& t, const char* prefijo) {
  return std::strncmp(t.c_str(), prefijo, std::strlen(prefijo)) == 0;
}

// The value of a header line: from the third character, cut at the line end, trimmed.
DString Valor_Linea(const DString& linea) {
  DString v(linea.strlen() > 2 ? linea.c_str() + 2 : "");
  const char* s = v.c_str();
  const char* fin = std::strpbrk(s, "\r\n");
  // "G  WGS 84\r\n" loses its first two characters and the line end, and after trimming gives "WGS
  // 84". A line of two characters or fewer gives an empty value.
  if (fin) v = DString(v.Mid(0, (int)(fin - s)));
  v.Saca_EspaciosTabs_AntesDespues();
  return v;
}

DString Error_Formato_Formatos(const char* nombre) {
  DString e("Unknown file format: ");
  e << nombre;
  return e;
}

// A text of the language file; its English wording until the dictionary is bound.
DString Texto_DirizAVE(int n) {
  // An empty answer is taken as a dictionary not yet bound. A number not listed in the switch then
  // gives an empty string.
  DString e = Texto_Idioma("DirizAVE", n);
  if (e.strlen() > 0) return e;
  switch (n) {
    case 50: return DString("The file %s cannot be opened");
    case 51: return DString("The file %s cannot be written");
    case 56: return DString("Unknown datum:");
  }
  return e;
}

// Two decimal digits of a record at position i ("" counts as 0).
int Digitos2(const char* s, int i) {
  // A character that is not a digit counts as 0 in its place: "25" gives 25 and "2x" gives 20.
  int v = 0;
  for (int k = i; k < i + 2; k++) v = v * 10 + (s[k] >= '0' && s[k] <= '9' ? s[k] - '0' : 0);
  return v;
}

// A C record that holds a position: DDMMmmm N/S DDDMMmmm E/W from position 1 (the other
// records of a declaration, such as a second header, do not).
bool Posicion_IGC(const char* s) {
  // The length test comes first, so that the positions up to 17 exist. "C4712345N00812345E"
  // passes: digits in 1 to 7 and 9 to 16, the hemisphere letters at 8 and 17. Whatever follows
  // from position 18 is the name and is not looked at.
  if (std::strlen(s) < 18) return false;
  for (int i = 1; i <= 16; i++) {
    if (i == 8) continue;
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return (s[8] == 'N' || s[8] == 'S') && (s[17] == 'E' || s[17] == 'W');
}

// A point of the leg polyline that leaves waypoint w.
void Lee_Linea_p(const DString& linea, TBaliza& w, int datum, int sistema) {
  DString v = Valor_Linea(linea);
  TPalabrasStr p(v, " \t", 4);
  TPuntoCoord c;
  // A point whose coordinates do not read is skipped without failing the file.
  if (!c.Lee_Str(p, 0, sistema)) return;
  if (p.Numero() > 3) c.altura = (float)std::atof(p[3]);
  // The polyline is created by the first point, so a waypoint with no p lines keeps a straight
  // leg.
  if (!w.polilinea) w.Set_Polilinea(new TPolilineaCoords(&w));
  c.Convierte_Datum(datum, -1);
  w.polilinea->Anyade_Punto(c);
}

}  // namespace

// --- dispatch

bool TRuta::LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                  bool cabecera, const char*) {
  // Cleared before each read, since only Lee_OZI sets it; otherwise a route once read from an
  // OziExplorer file would go on refusing to save as RTE after loading something else.
  leida_ozi = false;
  const TFormatoRuta* f = Formato_Ruta(fichero.extension().c_str());
  if (f && f->lee) return f->lee(*this, fichero, error, monitor, cabecera);
  error = Error_Formato_Formatos(fichero.c_str());
  return false;
}

namespace {
// The writer of a save: the dialog row chosen ("/subtipo=N") when it names the file's
// extension, else the first format of the extension that writes.
const TFormatoRuta* Formato_Guardar_Ruta(const TStringNomFitx& destino, const char* opciones) {
  const DString ext = destino.extension();
  const char* s = opciones ? std::strstr(opciones, "/subtipo=") : nullptr;
  if (s) {
    // The 9 skips the length of "/subtipo=", so "/subtipo=3" asks for row 3. The row counts only
    // if it can write and lists the file's extension; otherwise the search below decides, and the
    // order of the table matters there.
    const TFormatoRuta* f = Formato_Ruta_Fila(std::atoi(s + 9));
    if (f && f->guarda && Palabra_En_Lista(f->extensiones, ext.c_str())) return f;
  }
  int n = 0;
  const TFormatoRuta* formatos = Formatos_Ruta(n);
  for (int i = 0; i < n; i++)
    if (formatos[i].guarda && Palabra_En_Lista(formatos[i].extensiones, ext.c_str())) return &formatos[i];
  return nullptr;
}
}  // namespace

bool TRuta::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                        const char* opciones) {
  TStringNomFitx destino(fichero);
  DString carpeta = Config.GetDirRutas(false);
  // A bare file name goes to the configured routes folder; one with its own path, or with no
  // folder configured, is left as it is.
  if (destino.npath().strlen() == 0 && carpeta.strlen() > 0) destino.Set_Path(carpeta.c_str());
  const TFormatoRuta* f = Formato_Guardar_Ruta(destino, opciones);
  if (!f) {
    error = Error_Formato_Formatos(nombre.c_str());
    return false;
  }
  return f->guarda(*this, destino, error, monitor);
}

// --- the formats' entries

bool Lee_Formato_Ruta_RTE(TRuta& r, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  return r.Lee_RTE(f, e, m, c);
}
bool Lee_Formato_Ruta_OLC(TRuta& r, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return r.Lee_Ruta_OLC(f, e);
}
bool Lee_Formato_Ruta_TXT(TRuta& r, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return r.Lee_TXT(f, e);
}
bool Lee_Formato_Ruta_GPX(TRuta& r, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  // Lee_GPX takes its monitor by reference, so a caller that passes none gets this local one
  // instead of a null being dereferenced. Guarda_Formato_Ruta_GPX and the element streams do the
  // same.
  TMonitorProc nulo;
  return r.Lee_GPX(f, e, m ? *m : nulo, c);
}

bool Guarda_Formato_Ruta_GPX(TRuta& r, const TStringNomFitx& f, DString& e, TMonitorProc* m) {
  TMonitorProc nulo;
  bool ok = r.Guarda_GPX(f, e, m ? *m : nulo);
  r.nombre = f;
  return ok;
}

// A route read from an OziExplorer file is not written back as either RTE.
bool Guarda_Formato_Ruta_RTE(TRuta& r, const TStringNomFitx& f, DString& e, TMonitorProc* m) {
  if (r.leida_ozi) {
    e = kErrorGuardarRutaOzi;
    return false;
  }
  // The name has to be set before saving: Guarda_RTE without a file argument writes to nombre, and
  // the R line takes its text from it as well.
  r.nombre = f;
  return r.Guarda_RTE(e, m);
}
bool Guarda_Formato_Ruta_Magellan(TRuta& r, const TStringNomFitx& f, DString& e, TMonitorProc*) {
  if (r.leida_ozi) {
    e = kErrorGuardarRutaOzi;
    return false;
  }
  r.nombre = f;
  return r.Guarda_RTE_Magellan(f, e);
}

// --- element streams

bool TRuta::GravaStream(TFicheroStreamElementoGPS& s) {
  if (s.tipo_stream == STREAM_ELEM_TEXTO) return Guarda_RTE(*s.fichero, s.error, s.monitor);
  if (s.tipo_stream != STREAM_ELEM_GPX) return false;
  TItemXML raiz("gpx");
  Anyade_Raiz_GPX(raiz);
  TItemXML& rte = raiz.NewItem("rte");
  TMonitorProc nulo;
  if (!Guarda_GPX(rte, s.monitor ? *s.monitor : nulo)) return false;
  TGestorXML xml;
  return xml.Guarda(*s.fichero, raiz, s.error, s.monitor);
}

bool TRuta::LeeStream(TFicheroStreamElementoGPS& s) {
  if (s.tipo_stream == STREAM_ELEM_TEXTO) return Lee_RTE(*s.fichero, s.error, nullptr, false);
  if (s.tipo_stream != STREAM_ELEM_GPX) return false;
  TItemXML raiz;
  TGestorXML xml;
  if (!xml.Lee(*s.fichero, raiz, s.error, s.monitor)) return false;
  // The tree that is read holds gpx as an item inside raiz, whereas GravaStream makes raiz the gpx
  // item itself.
  TItemXML* gpx = raiz.Busca_Item("gpx");
  if (!gpx) {
    s.error = "There are no routes in this GPX file!";
    return false;
  }
  return Lee_GPX_gpx(*gpx, s.error);
}

// --- RTE reading

bool TRuta::Lee_RTE(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                    bool cabecera) {
  leida_ozi = false;
  // The route takes the file's name before opening it, so the name changes even when the file
  // cannot be opened.
  nombre = fichero;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto)) {
    Error_Fichero_Lengua(error, 50, fichero.c_str());
    return false;
  }
  return Lee_RTE(f, error, monitor, cabecera);
}

// The first line picks the parser: OziExplorer and $PMG texts have their own, and the rest is read
// as lines whose first character is the key. G and U hold for the lines after them, and w, t, a
// and p lines add to the last waypoint read, so the order of the lines carries meaning.
bool TRuta::Lee_RTE(TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool cabecera) {
  DString linea;
  bool hay = f.get_linea_CR(linea);
  if (Empieza_Formatos(linea, "OziExplorer") || Empieza_Formatos(linea, "$PMG")) {
    bool ok = Empieza_Formatos(linea, "$PMG") ? Lee_RTE_Magellan(linea, f, error) : Lee_OZI(linea, f, error);
    f.Cierra();
    TeGuarde();
    return ok;
  }
  Vacia();
  // Room for the waypoints the file can hold (a waypoint line takes some 40 bytes or more),
  // so a long route does not copy its list over and over while growing.
  int64_t tamanyo = f.FileSize64();
  // A 400000-byte file reserves 10000 places. Files of up to 4000 bytes and header reads reserve
  // nothing, and the ceiling of 50 million keeps the result within an int.
  if (!cabecera && tamanyo > 4000) balizas.Num_Maximo((int)std::min<int64_t>(tamanyo / 40, 50000000));
  if (monitor) monitor->Start((int)tamanyo);
  int datum = -1;
  int sistema = 0;
  bool fallo = false;
  int64_t pos = f.PosActual64();
  // The waypoint the following detail lines belong to; none after one that did not read.
  TBaliza* ultima = nullptr;
  // Lines none of whose keys this format knows make no route, however many there are.
  bool con_texto = false, reconocida = false;
  while (hay) {
    const char clave = linea.c_str()[0];
    con_texto = con_texto || (clave && clave != '\r' && clave != '\n');
    // strchr also finds the terminating zero of its list, so an empty line would pass for a known
    // key; a zero or a space is therefore swapped for '#', which is not in the list.
    reconocida = reconocida || std::strchr("BGUzRWmwtap", clave && clave != ' ' ? clave : '#');
    switch (clave) {
      case 'G':
        datum = Datums.Obten_Datum_Str(Valor_Linea(linea).c_str());
        break;
      case 'U':
        sistema = Valor_Linea(linea).atoi();
        break;
      case 'z':
        // When only the header is wanted, the bounds are enough and reading stops here, before the
        // waypoints. The four values come in the order Guarda_RTE writes them: west, south, east,
        // north. A file with no usable z line is read to its end.
        if (cabecera) {
          DString v = Valor_Linea(linea);
          TPalabrasStr p(v, ",");
          if (p.Numero() == 4) {
            extremos.Vacia();
            extremos.Importa_LatLon84(std::atof(p[0]), std::atof(p[1]), std::atof(p[2]), std::atof(p[3]));
            return true;
          }
        }
        break;
      case 'R': {
        // The name (field 1) is written as it stands and may hold commas: with more than
        // four fields, width and header code are the last two.
        DString v = Valor_Linea(linea);
        TPalabrasStr p(v, ",", -1, true);
        int n = p.Numero();
        if (n > 0) color = (uint32_t)std::atoi(p[0]);
        // "255,Alps, day 1,3,0" splits into five fields: colour 255, width from field 3 and header
        // code from field 4, the comma in the name having made one field more.
        if (n > 4) {
          ancho_linea = std::atoi(p[n - 2]);
          codigo_cabecera = std::atoi(p[n - 1]);
        } else {
          if (n > 2) ancho_linea = std::atoi(p[2]);
          if (n > 3) codigo_cabecera = std::atoi(p[3]);
        }
        break;
      }
      case 'W':
      case 'm': {
        TBaliza* w = new TBaliza(this);
        bool ok = linea.c_str()[0] == 'W' ? w->Lee_Linea_WPT(linea, datum, error, sistema)
                                          : w->Lee_Linea_m(linea, datum, error, sistema);
        if (ok) {
          Anyade(*w, -1, false);
          ultima = w;
        } else {
          // One bad waypoint does not stop the reading, but it makes the final result false.
          // Clearing ultima keeps its detail lines from being attached to the waypoint before it.
          delete w;
          ultima = nullptr;
          fallo = true;
        }
        break;
      }
      case 'w':
      case 't':
        if (ultima) ultima->Lee_Linea_WPT_Ext(linea);
        break;
      case 'a':
        if (ultima) ultima->Lee_Linea_Contenedor(linea);
        break;
      case 'p':
        if (ultima) Lee_Linea_p(linea, *ultima, datum, sistema);
        break;
      default:
        break;
    }
    if (monitor) {
      int64_t ahora = f.PosActual64();
      monitor->Incre((int)(ahora - pos));
      pos = ahora;
      // After a stop the waypoints read so far remain in the route.
      if (monitor->HayStop()) return false;
    }
    hay = f.get_linea_CR(linea);
  }
  f.Cierra();
  // A file that is empty or has only blank lines is not an error here: it gives a route without
  // waypoints.
  if (con_texto && !reconocida) {
    error = "Not a route file: no line begins with a key of one";
    return false;
  }
  // Worked out again from the waypoints themselves, so a z line never decides the bounds of a full
  // read.
  extremos.Vacia();
  Incre_Extremos(extremos);
  TeGuarde();
  return !fallo;
}

// --- RTE writing

bool TRuta::Guarda_RTE(DString& error, TMonitorProc* monitor) {
  // The lines are written by the other Guarda_RTE, called back with the file the helper opens.
  // TeGuarde is reached only when the helper reports success.
  if (!Guarda_Texto_Por_Temporal(nombre, error,
                                 [&](TFicheroQRB& f) { return Guarda_RTE(f, error, monitor); }))
    return false;
  TeGuarde();
  return true;
}

bool TRuta::Guarda_RTE(TFicheroQRB& f, DString& error, TMonitorProc* monitor) {
  (void)error;
  f.SeparadorSalida = 0;
  int cp = DUString::default_codepage;
  // 65001 is UTF-8, the one code page that gets a byte order mark here.
  if (cp == 65001) f.Guarda_BOM(cp);
  const char* nom_cp = TCodePageHelper::CodepageNumToName(cp);
  if (nom_cp && *nom_cp) f.fprintf("B  %s\r\n", nom_cp);
  Datums.Indica_Datum_Usado_Internal(f);
  int sistema = Config.coordenadas.Sistema_Guardar;
  // System 0 is left out because Lee_RTE starts from 0 when it meets no U line.
  if (sistema != 0) f.fprintf("U  %d\r\n", sistema);
  f.fprintf("R  %d,%s,%d,%d\r\n", (int)color, nombre.nom_fitx_sinext().c_str(), ancho_linea, codigo_cabecera);
  TRectCoord r;
  // Written ahead of the waypoints so that a header read can stop at it. A route with no extent
  // has no z line.
  if (Incre_Extremos(r) && r.lleno) {
    double w, s, e, n;
    r.Exporta_LatLon84(w, s, e, n);
    f.fprintf("z  %.6f,%.6f,%.6f,%.6f\r\n", w, s, e, n);
  }
  if (monitor) monitor->Start(Numero());
  DString t;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    const TBaliza& b = balizas[i];
    b.Grava_Linea_WPT(f, sistema, -1, true);
    // The points must follow their own waypoint directly, since the reader gives each p line to
    // the last waypoint it has read.
    if (b.polilinea) {
      for (int k = 0; k < b.polilinea->Numero_Puntos(); k++) {
        const TPuntoCoord& p = b.polilinea->Punto(k);
        t = "";
        p.Graba_Str(t, " ", sistema);
        f.fprintf("p  %s %.1f\r\n", t.c_str(), p.altura);
      }
    }
    if (monitor) {
      monitor->Incre();
      if (monitor->HayStop()) return false;
    }
  }
  f.fprintf("\r\n\r\n");
  return true;
}

// --- OziExplorer route files

bool TRuta::Lee_OZI(DString& primera, TFicheroQRB& f, DString& error) {
  if (!(primera == "OziExplorer Route File Version 1.0")) {
    error = "Unknown OziExplorer route format";
    return false;
  }
  leida_ozi = true;
  DString linea;
  f.get_linea_CR(linea);
  int datum = Datums.Obten_Datum_Str(linea.c_str());
  if (datum < 0) {
    error = Texto_DirizAVE(56);
    error << linea.c_str();
    return false;
  }
  f.get_linea_CR(linea);
  f.get_linea_CR(linea);
  VectorP<TRuta> leidas;
  TRuta* actual = nullptr;
  while (f.get_linea_CR(linea) && linea.strlen() > 0) {
    if (linea.c_str()[0] == 'R') {
      actual = new TRuta(nullptr);
      leidas.Anyade(*actual);
    } else if (linea.c_str()[0] == 'W' && actual) {
      TPalabrasStr c(linea, ",", -1, true);
      // Field 6 is the highest one used, so a line needs at least seven; shorter ones are skipped.
      // The name is field 4, the latitude field 5 and the longitude field 6, which TPuntoGrados
      // takes first.
      if (c.Numero() <= 6) continue;
      TBaliza* w = new TBaliza(actual);
      w->SetSubString(TBaliza::TXT_NOMBRE, c[4]);
      w->posicion = TPuntoGrados(std::atof(c[6]), std::atof(c[5]));
      w->posicion.altura = -9999;
      w->posicion.Convierte_Datum(datum, -1);
      actual->Anyade(*w, -1, false);
    }
  }
  return Reparte_Rutas_Leidas(*this, leidas, error);
}

bool Reparte_Rutas_Leidas(TRuta& ruta, VectorP<TRuta>& leidas, DString& error) {
  // Goes backwards because removing an element shifts the ones after it, which have already been
  // looked at.
  for (int i = leidas.Numero() - 1; i >= 0; i--)
    if (!leidas.Existe(i) || leidas[i].Numero() == 0) leidas.Elimina(i);
  if (leidas.Numero() == 0) {
    error = "There are no routes in this file";
    return false;
  }
  // The copy brings the read route's empty name: the route keeps its file's.
  TStringNomFitx fichero = ruta.nombre;
  ruta = leidas[0];
  ruta.nombre = fichero;
  // Element 1 is taken each time until only the copied route is left, so with A, B and C read, B
  // and C go to otras_rutas in that order. They leave leidas without being deleted, as ownership
  // passes to the new list, which is created only when there is a second route.
  while (leidas.Numero() > 1) {
    TRuta* otra = &leidas[1];
    leidas.EliminaP_sinDelete(otra);
    if (!ruta.otras_rutas) ruta.otras_rutas = new VectorP<TRuta>();
    ruta.otras_rutas->Anyade(*otra);
  }
  return true;
}

// --- IGC task declaration

bool TRuta::Lee_Ruta_IGC_C(const DString& linea, bool primera) {
  // Called once for each C record, in file order: the first, with primera true, empties the route
  // and fills its header, and the later ones add waypoints. Records that hold no position are
  // passed over, and the result is true for them as well.
  const char* s = linea.c_str();
  int largo = linea.strlen();
  if (primera) {
    Vacia();
    if (largo >= 13) {
      // The record has day, month, year and then the time, while TTempsUTC is given the year
      // first: "C150724093000" is day 15, month 7, year 24, at 09:30:00.
      hora_declaracion = TTempsUTC(Digitos2(s, 5), Digitos2(s, 3), Digitos2(s, 1), Digitos2(s, 7),
                                   Digitos2(s, 9), Digitos2(s, 11));
    }
    // Columns follow what Guarda_Ruta_IGC_C writes: the task number in 19 to 22, the count of
    // points in 23 and 24, the text from 25. The second date, in 13 to 18, and the count are not
    // read.
    num_tarea = largo > 19 ? DString(linea.Mid(19, 4)) : DString("");
    DString n(largo > 25 ? s + 25 : "");
    const char* fin = std::strpbrk(n.c_str(), "\r\n");
    if (fin) n = DString(n.Mid(0, (int)(fin - n.c_str())));
    nombre = n;
  } else if (Posicion_IGC(s)) {
    TPuntoGrados g;
    DString error;
    // A position filled with zeros, such as 0000000N00000000E, adds no waypoint.
    if (g.Lee_IGC(s + 1, error) && std::fabs(g.x) > 1e-9 && std::fabs(g.y) > 1e-9 &&
        std::fabs(g.y) <= 90 && std::fabs(g.x) <= 180) {
      TBaliza* w = new TBaliza(this);
      DString n(largo > 18 ? s + 18 : "");
      const char* fin = std::strpbrk(n.c_str(), "\r\n");
      if (fin) n = DString(n.Mid(0, (int)(fin - n.c_str())));
      w->SetSubString(TBaliza::TXT_NOMBRE, n.c_str());
      w->posicion = g;
      // From datum 0, in which declarations are written, to the one held in memory;
      // Guarda_Ruta_IGC_C converts the opposite way.
      w->posicion.Convierte_Datum(0, -1);
      Anyade(*w, -1, false);
    }
  }
  TeGuarde();
  return true;
}

bool TRuta::Guarda_Ruta_IGC_C(TFicheroQRB& f, const TTempsLocal& fecha) {
  // Whole formatted records: no token separator may follow them, whatever the caller set.
  struct SinSeparador {
    TFicheroQRB& f;
    const char antes;
    explicit SinSeparador(TFicheroQRB& f) : f(f), antes(f.SeparadorSalida) { f.SeparadorSalida = 0; }
    // Gives the caller its separator back on whichever path the method is left.
    ~SinSeparador() { f.SeparadorSalida = antes; }
  } sin_separador(f);
  DString tarea;
  // Brings the task number to exactly four characters, so the columns after it stay in place: "12"
  // becomes "0012", and "12345" is cut to "1234".
  for (int k = num_tarea.strlen(); k < 4; k++) tarea << "0";
  tarea << num_tarea.c_str();
  tarea = DString(tarea.Mid(0, 4));
  f.fprintf("C%02d%02d%02d%02d%02d%02d%02d%02d%02d%s%02d%s\r\n", hora_declaracion.dia,
            hora_declaracion.mes, hora_declaracion.anyo % 100, hora_declaracion.hora,
            hora_declaracion.minuto, (int)hora_declaracion.segundos, fecha.dia, fecha.mes,
            fecha.anyo % 100, tarea.c_str(), Numero(), nombre.c_str());
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    // A copy, so that the change of datum for the file does not touch the route's own waypoint.
    TPuntoCoord p = balizas[i].posicion;
    p.Convierte_Datum(-1, 0);
    TPuntoGrados g;
    p.A_Grados(g, 0);
    DString t;
    g.A_Str_IGC(t);
    f.fprintf("C%s%s\r\n", t.c_str(), balizas[i].GetSubString(TBaliza::TXT_NOMBRE));
  }
  return true;
}

// --- contest claims

bool TRuta::Lee_Ruta_OLC(const TStringNomFitx& fichero, DString& error) {
  // The reader is a hook filled from outside this class; until it is set, a claim file is reported
  // as an unknown format.
  if (!Enlaces_Formatos().lee_olc) {
    error = Error_Formato_Formatos(fichero.c_str());
    return false;
  }
  return Enlaces_Formatos().lee_olc(fichero, error, *this);
}
