#pragma once
// The table of waypoint file formats (rows in balizas_formatos_lista.h): what the open and save
// dispatch, the waypoint extensions and the file dialog read. A new format is a row there, its
// reader and writer declared here and defined in its own unit.
#include "ModulosComunes/texto/DGstring.h"

class TBalizas;
class TStringNomFitx;
class TMonitorProc;

typedef bool (*TLeeFormatoWpt)(TBalizas& b, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                               bool cabecera);
typedef bool (*TGuardaFormatoWpt)(TBalizas& b, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                                  const char* formato);

struct TFormatoWpt {
  const char* nombre;
  const char* extensiones;  // joined by ","
  TLeeFormatoWpt lee;       // nullptr: not read
  TGuardaFormatoWpt guarda;  // nullptr: not written here
  int fila_dialogo;          // row of the file dialog, -1 none
  bool reclama;              // the extension alone makes a file a waypoint list
};

// The extensions of each format, for the tables that list them (kExtWpt_LOC...).
#define VARNO_FORMATO_WPT(nombre, ext, ...) constexpr const char* kExtWpt_##nombre = ext;
#include "MotorVarno/balizas/balizas_formatos_lista.h"
#undef VARNO_FORMATO_WPT

// The format an extension (no dot, any case) names, nullptr none.
const TFormatoWpt* Formato_Wpt(const char* ext);
const TFormatoWpt* Formatos_Wpt(int& numero);

bool Lee_Formato_Wpt_WPT(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Wpt_BWPT(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Wpt_LOC(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Wpt_TXT(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Wpt_GPX(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Wpt_UPT(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Wpt_GS(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Guarda_Formato_Wpt_WPT(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_Wpt_BWPT(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_Wpt_GPX(TBalizas&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
