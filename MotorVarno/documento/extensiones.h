#pragma once
// The element kind a file holds, told from its name alone: the one table from extensions to
// kinds that the opener, the file dialogs, the recent lists, the file managers and the map
// catalogue ask. Formats of the loaded plug-ins are claimed through the plug-in list.
#include "ModulosComunes/ficheros/String_nom_fitx.h"

// The kind (TTipoObjetoGPS) for the name, -1 when nothing claims it. tipo: a kind hint
// (0 track, 3 waypoint file; -1 none); tipo_archivo: a file-type hint (ETipoArchivo: 0
// tracks, 4 waypoints; -1 none). The hints only settle names that several lists share.
int TipoExtension(const TStringNomFitx& nombre, int tipo = -1, int tipo_archivo = -1);

// Waypoint, track and route extensions (ext: the name's extension in upper case), plug-in
// formats of the kind included.
bool EsExtension_Waypoints(const TStringNomFitx& nombre, const DString& ext);
bool EsExtension_Track(const TStringNomFitx& nombre, const DString& ext);
bool EsExtension_Ruta(const DString& ext);
