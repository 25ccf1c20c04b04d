// GPX waypoint elements of any waypoint list, and the GPX file of a waypoint file.
#include <cstring>
#include <ctime>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/baliza_leida.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"

// Opened with mfTemporal, which Guarda_GPX relies on: closing with CierraEx(false) then leaves the
// previous file as it was.
bool Abre_Escritura_GPX(TFicheroQRB& f, const TStringNomFitx& fichero, DString& error) {
  if (f.Abre(fichero, mfEscritura | mfTexto | mfTemporal, nullptr)) return true;
  DString fmt = Texto_Lengua("DirizAVE", 51, "Cannot create file %s");
  error.Dsprintf_Verificado("s", "Cannot create file %s", fmt.c_str(), fichero.c_str());
  return false;
}

// Writes the start tag by hand, with the root's simple children as its attributes. The other
// children and the closing tag are left to the caller.
void Escribe_Inicio_GPX(TFicheroQRB& f, TItemXML& raiz) {
  f.SeparadorSalida = 0;
  f << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n<gpx";
  for (int i = 0; i < raiz.Numero(); i++)
    if (raiz.Existe(i) && raiz[i].Simple())
      f << " " << raiz[i].nombre.c_str() << "=\"" << raiz[i].ValorCod().c_str() << "\"";
  f << ">\r\n";
}

void Anyade_Raiz_GPX(TItemXML& gpx) {
  static const char* const ns = "http://www.topografix.com/GPX/1/1";
  gpx.AddStr("xmlns", ns, true);
  gpx.AddStr("creator", "Varnoxis", true);
  gpx.AddStr("version", "1.1", true);
  gpx.AddStr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance", true);
  // A schemaLocation value is a pair, the namespace and then its schema, parted by a blank.
  DString loc(ns);
  loc << " http://www.topografix.com/GPX/1/1/gpx.xsd";
  gpx.AddStr("xsi:schemaLocation", loc.c_str(), true);
}

void Anyade_Metadata_GPX(TItemXML& gpx, const TTempsUTC& ahora, TBalizasBase& elemento) {
  TRectCoord r;
  // A list without any extent passes nullptr, and the metadata then goes without bounds.
  if (elemento.Incre_Extremos(r) && r.lleno) {
    double x[4];
    r.Exporta_LatLon84(x[0], x[1], x[2], x[3]);
    Anyade_Metadata_GPX(gpx, ahora, x);
  } else {
    Anyade_Metadata_GPX(gpx, ahora, nullptr);
  }
}

void Anyade_Metadata_GPX(TItemXML& gpx, const TTempsUTC& ahora, const double* oeste_sur_este_norte) {
  TItemXML& meta = gpx.NewItem("metadata");
  TItemXML& link = meta.NewItem("link");
  link.AddStr("href", "https://varnoxis.org", true);
  link.AddStr("text", "Varnoxis", false);
  meta.AddStr("time", Set_Temps_GPX(ahora).c_str(), false);
  if (!oeste_sur_este_norte) return;
  const double* x = oeste_sur_este_norte;
  TItemXML& b = meta.NewItem("bounds");
  const char* nombres[4] = {"maxlat", "maxlon", "minlat", "minlon"};
  // The box comes as west, south, east, north and the names run the other way: {-1, 40, 2, 42}
  // gives maxlat 42, maxlon 2, minlat 40, minlon -1.
  double valores[4] = {x[3], x[2], x[1], x[0]};
  for (int k = 0; k < 4; k++) {
    DString v;
    v.Dsprintf("%.6f", valores[k]);
    b.AddStr(nombres[k], v.c_str(), true);
  }
}

// Adds the children of raiz named item to what the list already holds, without emptying it first.
// Children of other names are skipped, and the result is true even when none was found.
bool TBalizasBase::Lee_GPX_wpt(TItemXML& raiz, const char* item, DString& error, int a, int b) {
  (void)error;
  simbolos_por_defecto = true;
  const bool kml = std::strcmp(item, "Placemark") == 0;
  for (int i = 0; i < raiz.Numero(); i++) {
    if (!raiz.Existe(i)) continue;
    TItemXML& h = raiz[i];
    // In a GPX tree a name directly under raiz becomes the list's name; with Placemark items it is
    // passed over and nombre stays.
    if (h.nombre == "name" && !kml) {
      nombre = h.valor.c_str();
      continue;
    }
    if (!(h.nombre == item)) continue;
    TBaliza* w = new TBaliza(this);
    int encontrado = 0;
    for (int k = 0; k < h.Numero(); k++) {
      if (!h.Existe(k)) continue;
      bool guardar = false;
      w->Lee_SubItem_GPX(h[k], encontrado, simbolos_por_defecto, guardar, a, b);
    }
    // Bits 2 and 4 must both be set: 7 passes, 4 alone does not. The LOC reader passes here
    // whether latitude and longitude were both read.
    Anyade_Baliza_Leida(*this, w, (encontrado & 6) == 6);
  }
  // Incre_Extremos only adds to the box it is given, so the box is emptied first and then covers
  // the whole list, old waypoints included.
  extremos.Vacia();
  Incre_Extremos(extremos);
  return true;
}

bool TBalizasBase::Guarda_GPX_wpt(TItemXML& padre, const char* item, DString& error,
                                  TMonitorProc* monitor) const {
  if (monitor) monitor->Start(Numero());
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    if (!balizas[i].Guarda_GPX(padre, item, error)) return false;
    if (monitor) monitor->Incre();
  }
  // A stop is looked at once, after the last waypoint, so false can come back with error
  // untouched.
  return !(monitor && monitor->HayStop());
}

bool TBalizas::Lee_GPX(TItemXML& raiz, const char* item, DString& error) {
  Lee_GPX_wpt(raiz, item, error, -1, -1);
  return true;
}

// Text streams go through the WPT writer. For GPX the whole tree is built before any of it is
// written, unlike Guarda_GPX, and it carries no metadata. Other stream types return false and
// leave s.error alone.
bool TBalizas::GravaStream(TFicheroStreamElementoGPS& s) {
  if (s.tipo_stream == STREAM_ELEM_TEXTO) return Guarda_WPT(*s.fichero, s.error, s.monitor);
  if (s.tipo_stream != STREAM_ELEM_GPX) return false;
  TItemXML raiz("gpx");
  Anyade_Raiz_GPX(raiz);
  if (!Guarda_GPX_wpt(raiz, "wpt", s.error, s.monitor)) return false;
  TGestorXML xml;
  return xml.Guarda(*s.fichero, raiz, s.error, s.monitor);
}

bool TBalizas::LeeStream(TFicheroStreamElementoGPS& s) {
  if (s.tipo_stream == STREAM_ELEM_TEXTO) return Lee_WPT(*s.fichero, s.error, s.monitor, false);
  if (s.tipo_stream != STREAM_ELEM_GPX) return false;
  TItemXML raiz;
  TGestorXML xml;
  if (!xml.Lee(*s.fichero, raiz, s.error, s.monitor)) return false;
  TItemXML* gpx = raiz.Busca_Item("gpx");
  // A document that parses but has no gpx element still counts as read and adds nothing.
  if (gpx) Lee_GPX_wpt(*gpx, "wpt", s.error, -1, -1);
  return true;
}

bool TBalizas::Guarda_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  TItemXML raiz("gpx");
  Anyade_Raiz_GPX(raiz);
  TTempsUTC ahora;
  ahora.Set_Ahora();
  Anyade_Metadata_GPX(raiz, ahora, *this);
  TFicheroQRB f;
  if (!Abre_Escritura_GPX(f, fichero, error)) return false;
  // Written as it is made, waypoint by waypoint, in the XML writer's layout: a large file
  // never exists as a whole tree.
  TGestorXML xml;
  Escribe_Inicio_GPX(f, raiz);
  // Only metadata is left among the non-simple children; GPX wants it ahead of the waypoints.
  for (int i = 0; i < raiz.Numero(); i++)
    if (raiz.Existe(i) && !raiz[i].Simple()) xml.GuardaItem(f, raiz[i], 1);
  if (monitor) monitor->Start(Numero());
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    // A fresh parent for each waypoint, so its items are freed before the next one is made.
    TItemXML padre("gpx");
    // A failed or cancelled save leaves the previous file as it was.
    if (!balizas[i].Guarda_GPX(padre, "wpt", error) || (monitor && monitor->HayStop())) {
      f.CierraEx(false);
      // A cancel may leave error empty or holding only an "@" notice; a real message from the
      // waypoint is kept.
      if (error.strlen() == 0 || error[0] == '@') error = "Cancelled";
      return false;
    }
    for (int k = 0; k < padre.Numero(); k++) xml.GuardaItem(f, padre[k], 1);
    if (monitor) monitor->Incre();
  }
  f << "</gpx>\r\n";
  DString e;
  // Closing can fail too, so success is known only here. The separate string leaves error alone
  // when it goes well.
  if (!f.Cierra(&e)) {
    error = e;
    return false;
  }
  return true;
}

// Reads through the hook into a temporary vector, then merges each waypoint list found there into
// this one. Failures up to the count of lists return before this list is touched.
bool TBalizas::Lee_GPX(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                       bool) {
  TEnlacesFormatos& enlaces = Enlaces_Formatos();
  if (!enlaces.lee_gpx) {
    error = "This kind of file cannot be read: ";
    error << fichero.c_str();
    return false;
  }
  VectorP<TElementoGPS> elementos(10, 10, true);
  if (!enlaces.lee_gpx(fichero, elementos, error, monitor)) return false;
  int ficheros = 0, total = 0;
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i)) continue;
    total++;
    if (elementos[i].Tipo() == TIPO_OBJ_BALIZAS && dynamic_cast<TBalizas*>(&elementos[i]))
      ficheros++;
  }
  if (ficheros == 0) {
    error = "No waypoints sections in this file!";
    return false;
  }
  // Tracks and routes of the file go with the list.
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i) || elementos[i].Tipo() != TIPO_OBJ_BALIZAS) continue;
    if (TBalizas* otra = dynamic_cast<TBalizas*>(&elementos[i])) Devora(*otra);
  }
  nombre = fichero;
  // Holds only when the file had nothing but waypoint lists: two lists and a track give 2 against
  // 3, and TeGuarde is not called.
  if (ficheros == total) TeGuarde();
  // Needs nombre already set, because it looks for the symbol bitmap beside that file.
  EndReadGPX();
  // Only a gpx file with a single element escapes the flag; a KML file or a GPX with two lists
  // gets it.
  if (!(fichero.es_extension("gpx") && total == 1)) flags |= FLAG_ELEM_GUARDAR_COMO;
  // The reader's notice ("@...") does not apply to a file that gave waypoints.
  if (error.strlen() > 0 && error[0] == '@') error = "";
  return true;
}

// A bitmap beside the file with the same base name gives its name as symbol to every waypoint,
// replacing those read: "ruta.gpx" with "ruta.bmp" sets "ruta".
void TBalizas::Lee_Symbol_Global(const TStringNomFitx& fichero) {
  if (fichero.strlen() == 0) return;
  TStringNomFitx bmp = fichero;
  bmp.Cambia_Ext("bmp");
  if (!TFitxUtils::Verifica_Existencia_Archivo(bmp.c_str())) return;
  const DString simbolo = bmp.nom_fitx_sinext();
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) balizas[i].SetSubString(TBaliza::TXT_SIMBOLO, simbolo.c_str());
}

void TBalizas::EndReadGPX() {
  extremos.Vacia();
  Incre_Extremos(extremos);
  simbolos_por_defecto = true;
  DString defecto = Config.balizas.Simbolo;
  bool solo_lectura = false;
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    const char* s = balizas[i].GetSubString(TBaliza::TXT_SIMBOLO);
    // Empty symbols count as default, and case is ignored; one waypoint with another symbol is
    // enough to clear the flag.
    if (s && *s && Dstrcmpi(s, defecto.c_str()) != 0) simbolos_por_defecto = false;
    if (balizas[i].flags & FLAG_ELEM_SOLO_LECTURA) solo_lectura = true;
  }
  // Being read-only spreads: one such waypoint makes the list and all its waypoints read-only.
  if (solo_lectura) {
    flags |= FLAG_ELEM_SOLO_LECTURA;
    for (int i = 0; i < balizas.Numero(); i++)
      if (balizas.Existe(i)) balizas[i].flags |= FLAG_ELEM_SOLO_LECTURA;
  }
  // Comes after the loop, so simbolos_por_defecto tells of the symbols as read, not of the
  // bitmap's.
  Lee_Symbol_Global(nombre);
}
