#pragma once
// Training-centre XML files (".tcx"; course files ".crs" are the same XML): activities and
// courses read as tracks, one segment per lap, with heart rates, and course points kept as
// icons with a comment on the track point of their time; a track written back as a course.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TElementoGPS;
class TItemXML;
class TMonitorProc;
class TVolGPS;

// Every activity and course of the file appended to elementos as a track (the caller owns
// them, also after a failure). A file without any answers true with a notice ("@") in error.
bool Lee_TCX(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
             TMonitorProc* monitor);
// The course document of the track: root, course name, lap, points and course points.
void Forma_TCX_Course(TItemXML& raiz, TVolGPS& vuelo, const TStringNomFitx& fichero);
// The track written as a course; a failed write keeps the previous file.
bool Guarda_TCX_Course(const TStringNomFitx& fichero, TVolGPS& vuelo, DString& error,
                       TMonitorProc* monitor);

// Binds the course writer to the hook tracks call for "tcx" and "crs" files.
void Enlaza_Escritor_TCX();
