#pragma once
// KML documents and KMZ archives (a zip holding the document as "doc.kml"): tracks become line
// placemarks, waypoint files folders of point placemarks, routes a folder of point placemarks
// and a line. Reading takes points, line strings, timed tracks, polygons (outer rings),
// multi-geometries, styles by reference or inline, folders, network links (web addresses only,
// one level, when the user opens the file) and the per-point times of a placemark's metadata. Positions in the file are WGS 84 degrees; inside, the current datum.
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TBaliza;
class TElementoGPS;
class TItemXML;
class TMonitorProc;
class TPuntoCoord;
class TPuntoGrados;
class TVolGPS;

// One style: its id, the icon it names and its line colour (aabbggrr as read, -1 unset) and
// width (-1 unset).
struct TStyleKML {
  DString id;
  DString icono;
  int32_t color = -1;
  int ancho = -1;
  void Vacia();
};

// Held while the user opens files: only then does a document's network link fetch the
// document it names (never in previews, file managers or sniffing). Per thread.
class TAperturaUsuarioKML {
 public:
  TAperturaUsuarioKML();
  ~TAperturaUsuarioKML();
  TAperturaUsuarioKML(const TAperturaUsuarioKML&) = delete;
  TAperturaUsuarioKML& operator=(const TAperturaUsuarioKML&) = delete;
  static bool Activa();
};

class TLectorKML {
 public:
  // Every element of a KML or KMZ file appended to elementos (the caller owns them, also after
  // a failure). nombre names the waypoint file of the document's own placemarks.
  bool Lee(const TStringNomFitx& fichero, const TStringNomFitx& nombre,
           VectorP<TElementoGPS>& elementos, DString& error, TMonitorProc* monitor);

  // The placemarks, styles and folders of a Document, a Folder or the root.
  bool Lee_Items_GML(TItemXML& contenedor, VectorP<TElementoGPS>& elementos,
                     const DString& nombre, DString& error);
  // A placemark gives a waypoint, a track or nothing; the caller owns what it gets.
  bool Lee_Placemark(TItemXML& placemark, TBaliza*& baliza, TVolGPS*& vuelo, DString& error);
  // The outer rings of a polygon appended to the track (made when missing), one segment each.
  bool Lee_Polygon_KML(TItemXML& poligono, DString& error, TVolGPS*& vuelo);
  static void Lee_Style_KML(TItemXML& item, TStyleKML& estilo);
  void Lee_Style_Global_KML(TItemXML& item);
  // "#id" finds a style read before; other references find nothing.
  bool Busca_Style_Global_KML(const DString& referencia, TStyleKML& estilo) const;

  // Styles of every file read through this reader, in the order read.
  std::vector<TStyleKML> estilos;
  // The archive last opened: icon references inside it are named from it.
  DString base;

 private:
  bool Lee_Tiempos_Puntos(TItemXML& carpeta, TVolGPS& vuelo);
  // A document that is only a network link: the linked document, downloaded, read instead.
  bool Lee_Enlace_Red(const DString& url, const TStringNomFitx& nombre,
                      VectorP<TElementoGPS>& elementos, DString& error, TMonitorProc* monitor);
  int enlaces = 0;  // network links being followed
};

// A KML (or, by the extension, KMZ) document of the list; a failed write keeps the previous
// file. Kinds KML cannot hold are left out.
bool Guarda_KML(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
                TMonitorProc* monitor);
// Appends "longitude,latitude[,altitude]" in WGS 84 degrees; an unknown altitude is left out.
void Coord_a_StrKml(const TPuntoCoord& p, DString& texto);
// Appends a point placemark for the waypoint.
void AnyadePlacemark_Wpt(TItemXML& padre, const TBaliza& w);
// The positions of a coordinates text ("lon,lat[,alt]" separated by blanks); an altitude
// missing from a tuple is below -9000.
bool Lee_Grados_GML(const DString& texto, std::vector<TPuntoGrados>& puntos,
                    std::vector<double>& alturas, DString& error);
// Whether a KML file, or any KML member of a KMZ archive, holds the text.
bool Smell_KML(const TStringNomFitx& fichero, const char* patron);
