#pragma once
// TLectorTXTMapsource: the tab-separated text that MapSource exports (waypoints, a route,
// tracks) read into whichever of a waypoint file, a route and a track the caller hands in.
// Only UTM and latitude/longitude grids are understood.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TBaliza;
class TBalizas;
class TBalizasBase;
class TFicheroQRB;
class TPuntoCoord;
class TRuta;
class TTemps;
class TVolGPS;

class TLectorTXTMapsource {
 public:
  // True when the whole file was read and no waypoint line failed; false on an unreadable
  // file, an unknown grid, a second route or any failed waypoint line (the other lines are
  // still read then). A datum the table does not know reads as WGS 84, with a warning
  // ("@...") left in error.
  bool Lee(const TStringNomFitx& fichero, DString& error, TBalizas* balizas, TRuta* ruta,
           TVolGPS* vuelo);
  bool Lee(TFicheroQRB& f, DString& error, TBalizas* balizas, TRuta* ruta, TVolGPS* vuelo);

  // One "Waypoint" line (fields as split, the kind first).
  bool Lee_Waypoint_TXT(const Vector<DString>& campos, TBaliza& w, DString& error);
  // A position field in the current grid, converted from the file's datum.
  bool Lee_Coord_Garmin_TXT(const DString& campo, TPuntoCoord& p, DString& error);
  // "d/m/y h:m:s" (date parts by "-", "/" or "."); false without both parts.
  static bool Lee_Fecha_Garmin_TXT(const DString& campo, TTemps& t);

 private:
  void Inicia();
  bool utm = false;
  int notacion = 0;  // 0 decimal degrees, 1 degrees and minutes, 2 degrees, minutes, seconds
  int datum = -1;
  bool nuevo_tramo = true;
  DString nombre_tramo;
  int rutas = 0;
  bool fallo_baliza = false;
  DString aviso;  // a warning ("@...") for a whole read that otherwise went well
  // Fields of the display mode, colour and symbol of waypoint lines; newer exports put a
  // temperature before them and say so in their "Header" line.
  int campo_modo = 9, campo_color = 10, campo_simbolo = 11;
};
