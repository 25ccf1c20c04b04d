#pragma once
// TGestorGPXvarno: reads and writes lists of elements in the interchange formats, GPX 1.1
// chosen by the file's extension. Tracks become "trk" elements, waypoint files one "wpt" per
// waypoint, routes "rte" elements; kinds GPX cannot hold are left out. Reading is streamed:
// elements are built as their tags arrive, so a large file never exists as a whole tree.
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TMonitorProc;
class TTempsUTC;
struct TRectIGd;

class TGestorGPXvarno : public TGestorXML {
 public:
  // Set by the track and route readers: Lee ends with Fusiona_Trk_Wpts.
  bool fusiona = false;

  // By extension, case ignored: "gpx" writes GPX; any other is refused with an error text.
  bool Guarda(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
              TMonitorProc* monitor);
  // A failed write keeps the previous file.
  bool Guarda_GPX(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos,
                  DString& error, TMonitorProc* monitor);
  // The document tree of a list, without writing it; false when a waypoint list's write was
  // cancelled. A notice for the user may be left in error (leading "@").
  static bool Forma_GPX(TItemXML& gpx, VectorP<TElementoGPS>& elementos, DString& error,
                        TMonitorProc* monitor);
  static void Forma_GPX(TItemXML& gpx, VectorP<TElementoGPS>& elementos) {
    DString aviso;
    Forma_GPX(gpx, elementos, aviso, nullptr);
  }

  // Every element of the file appended to elementos (the caller owns them, also after a
  // failure). A file that parses but holds nothing usable answers true with a notice ("@")
  // in error. nombre_kml names the elements a KML reader would make; GPX does not use it.
  bool Lee(const TStringNomFitx& fichero, const TStringNomFitx& nombre_kml,
           VectorP<TElementoGPS>& elementos, DString& error, TMonitorProc* monitor);
  // A lone waypoint file that only repeats the points of the lone route is dropped.
  static void Fusiona_Trk_Wpts(VectorP<TElementoGPS>& elementos);

  // Content sniffing in chunks of at most 64 KiB; chunks overlap by the pattern's length.
  static bool Smell_GPX(const TStringNomFitx& fichero, const char* patron);
  // Whether a GPX (or KML) file holds elements of the kind: tracks, routes, waypoint files.
  static bool Smell_GPX(const TStringNomFitx& fichero, TTipoObjetoGPS tipo);
};

// The five attributes of a "gpx" root: namespace, creator, version, schema instance and the
// schema's location.
void Anyade_Items_GPX_Varno(TItemXML& gpx);
// The same, then "metadata": a link to the program, the time and the extent (WGS 84 degrees).
void Anyade_Items_GPX_Varno(TItemXML& gpx, const TTempsUTC& ahora, const TRectIGd& extremos);

// Binds the document's GPX reader and the MapSource text reader to the hooks the waypoint,
// route and track readers below call.
void Enlaza_Lectores_GPX_TXT();
// Binds the document's interchange writer to the hook tracks and waypoint files save through.
void Enlaza_Escritor_GPX();
