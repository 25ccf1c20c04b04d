#pragma once
// TGestorGPXvarno: writes lists of elements in the interchange formats, GPX 1.1 chosen by the
// file's extension. Tracks become "trk" elements; kinds GPX cannot hold are left out.
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TElementoGPS;
class TMonitorProc;

class TGestorGPXvarno : public TGestorXML {
 public:
  // By extension, case ignored: "gpx" writes GPX; any other is refused with an error text.
  bool Guarda(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
              TMonitorProc* monitor);
  // A failed write keeps the previous file.
  bool Guarda_GPX(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos,
                  DString& error, TMonitorProc* monitor);
  // The document tree of a list, without writing it.
  static void Forma_GPX(TItemXML& gpx, VectorP<TElementoGPS>& elementos);
};

// The five attributes of a "gpx" root: namespace, creator, version, schema instance and the
// schema's location.
void Anyade_Items_GPX_Varno(TItemXML& gpx);
