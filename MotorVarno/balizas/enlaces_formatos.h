#pragma once
// Readers of files that waypoints, routes and tracks take from layers above them: the
// document's GPX and MapSource text readers and flight analysis's contest claims. Those layers
// bind them at start-up; unbound, a read through them fails with an error text.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TBalizas;
class TElementoGPS;
class TMonitorProc;
class TRuta;
class TVolGPS;

struct TEnlacesFormatos {
  // Every element of a GPX file appended to lista, which owns them; false with the reason.
  bool (*lee_gpx)(const TStringNomFitx& fichero, VectorP<TElementoGPS>& lista, DString& error,
                  TMonitorProc* monitor) = nullptr;
  // A MapSource text export into whichever of the three targets is given.
  bool (*lee_txt_mapsource)(const TStringNomFitx& fichero, DString& error, TBalizas* balizas,
                            TRuta* ruta, TVolGPS* vuelo) = nullptr;
  // An online-contest claim read with the route as the claim's route.
  bool (*lee_olc)(const TStringNomFitx& fichero, DString& error, TRuta& ruta) = nullptr;
  // A list of elements written by the document's interchange manager, the format chosen by
  // the file's extension (gpx, kml, kmz); false with the reason, the previous file kept.
  bool (*guarda_gpx)(const TStringNomFitx& fichero, VectorP<TElementoGPS>& lista, DString& error,
                     TMonitorProc* monitor) = nullptr;
  // A track written as a course of the training-centre XML ("tcx" or "crs" files); false with
  // the reason, the previous file kept.
  bool (*guarda_tcx)(const TStringNomFitx& fichero, TVolGPS& vuelo, DString& error,
                     TMonitorProc* monitor) = nullptr;
};

// The program's one set of bindings.
TEnlacesFormatos& Enlaces_Formatos();
