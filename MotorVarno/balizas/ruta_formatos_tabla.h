#pragma once
// The table of route file formats (rows in ruta_formatos_lista.h): what the route's open and
// save dispatch, the route extension and the file dialogs read. A new format is a row there,
// its reader and writer declared here and defined in its own unit.
#include "ModulosComunes/texto/DGstring.h"

class TRuta;
class TStringNomFitx;
class TMonitorProc;

typedef bool (*TLeeFormatoRuta)(TRuta& r, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                                bool cabecera);
typedef bool (*TGuardaFormatoRuta)(TRuta& r, const TStringNomFitx& fichero, DString& error,
                                   TMonitorProc* monitor);

// The dialogs that offer a route format.
enum : int {
  kDlgRuta_Abrir = 1,         // opening
  kDlgRuta_AbrirAire = 2,     // opening, in air mode only
  kDlgRuta_Guardar = 4,       // saving
  kDlgRuta_GuardarSolas = 8,  // saving, in the routes' own dialog only (not routes and tracks)
};

struct TFormatoRuta {
  const char* nombre;
  const char* extensiones;    // joined by ","
  TLeeFormatoRuta lee;        // nullptr: not read
  TGuardaFormatoRuta guarda;  // nullptr: not written
  int fila_dialogo;           // row of the file dialog
  int dialogo;                // kDlgRuta_* flags
  bool reclama;               // the extension alone makes a file a route
};

// The extensions of each format, for the tables that list them (kExtRuta_RTE...).
#define VARNO_FORMATO_RUTA(nombre, ext, ...) constexpr const char* kExtRuta_##nombre = ext;
#include "MotorVarno/balizas/ruta_formatos_lista.h"
#undef VARNO_FORMATO_RUTA

// The first format an extension (no dot, any case) names, nullptr none.
const TFormatoRuta* Formato_Ruta(const char* ext);
// The format of a dialog row, nullptr none.
const TFormatoRuta* Formato_Ruta_Fila(int fila_dialogo);
const TFormatoRuta* Formatos_Ruta(int& numero);

bool Lee_Formato_Ruta_RTE(TRuta&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Ruta_OLC(TRuta&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Ruta_TXT(TRuta&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_Ruta_GPX(TRuta&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Guarda_Formato_Ruta_RTE(TRuta&, const TStringNomFitx&, DString&, TMonitorProc*);
bool Guarda_Formato_Ruta_GPX(TRuta&, const TStringNomFitx&, DString&, TMonitorProc*);
bool Guarda_Formato_Ruta_Magellan(TRuta&, const TStringNomFitx&, DString&, TMonitorProc*);
