#pragma once
// The table of track file formats (rows in volgps_formatos_lista.h): what the open and save
// dispatch, the track extensions, the file dialog and "save as" read. A new format is a row
// there, its reader and writer declared here and defined in its own unit.
#include "ModulosComunes/texto/DGstring.h"

class TVolGPS;
class TStringNomFitx;
class TMonitorProc;

typedef bool (*TLeeFormatoTrack)(TVolGPS& t, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                                 bool solo_cabecera);
typedef bool (*TGuardaFormatoTrack)(TVolGPS& t, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                                    const char* datos);

// A format with no row of the dialog's own table gets an entry made from the row's name and
// extensions; its entry's subtype is kSubtipoFormatoTrack plus its index in the table.
const int kFilaPropiaTrack = -2;
const int kSubtipoFormatoTrack = 100000;

// The dialogs that offer a track format.
enum : int {
  kDlgTrack_Abrir = 1,       // opening
  kDlgTrack_Guardar = 2,     // saving
  kDlgTrack_Desarrollo = 4,  // saving, in developer mode only
  kDlgTrack_Vectorial = 8,   // written by the vector export, not by a writer of the table
};

struct TFormatoTrack {
  const char* nombre;
  const char* extensiones;  // joined by ","
  TLeeFormatoTrack lee;     // nullptr: not read
  TGuardaFormatoTrack guarda;  // nullptr: not written
  int fila_dialogo;         // row of the file dialog, -1 none
  bool reclama;             // the extension alone makes a file a track
  bool ajeno;               // "save as" offers TRK instead
  int dialogo;              // kDlgTrack_* flags
  int todos;                // place in the all-tracks entry, 0 none
};

// The extensions of each format, for the tables that list them (kExtTrack_PLT...).
#define VARNO_FORMATO_TRACK(nombre, ext, ...) constexpr const char* kExtTrack_##nombre = ext;
#include "MotorVarno/tracks/volgps_formatos_lista.h"
#undef VARNO_FORMATO_TRACK

// The format an extension (no dot, any case) names, nullptr none.
const TFormatoTrack* Formato_Track(const char* ext);
const TFormatoTrack* Formatos_Track(int& numero);
// The extensions of the all-tracks entry in their order, joined by ",".
const char* Extensiones_Todos_Tracks();
// The extension is written by the vector export (DGN, SHP...).
bool Es_Exportacion_Vectorial(const char* ext);

// The readers and writers of the rows.
bool Lee_Formato_TRK(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_BTRK(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_PLT(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_IGC(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_XML(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_CMP(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_TXT(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_HRM(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_CSV(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_APRS(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_NMEA(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Lee_Formato_LOG(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, bool);
bool Guarda_Formato_TRK(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_BTRK(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_PLT(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_IGC(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_XML(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_NMEA(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_LOG(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_JSON(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
bool Guarda_Formato_BORDER(TVolGPS&, const TStringNomFitx&, DString&, TMonitorProc*, const char*);
