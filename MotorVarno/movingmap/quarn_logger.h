#pragma once
// TQuarnLogger: the log of navigation events for later analysis of journeys, one file a local
// day ("log/dataYYYYMMDD.txt" in the application-data folder). It writes only while a file is
// open, and opens none by itself: InitLogger opens the first; from then on the first line of
// a new day goes to that day's file.
#include <mutex>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"

class TDatos_Varnoxis;
class TRegistra;

class TQuarnLogger {
 public:
  TQuarnLogger() = default;
  ~TQuarnLogger();
  TQuarnLogger(const TQuarnLogger&) = delete;
  TQuarnLogger& operator=(const TQuarnLogger&) = delete;

  // Opens today's file (its folder made when missing).
  void InitLogger();
  // "QNV", the device identifier, the local date "%02d%02d%04d", the local time and a blank;
  // a new local day changes file first.
  void Head(DString& linea);
  // The identifier's characters from length - 7 up to length - 3.
  void SetNDIdentifier(DString& id);
  // "%c%03d"; E1, the program title, changes nothing. Any thread that fetches a text sets it.
  void SetWarningCode(char letra, int n);
  DString PendingWarningCode() const {
    std::lock_guard<std::recursive_mutex> g(cerrojo);
    return Codigo_Aviso;
  }

  void LogJourneyStart(bool a, bool b, int n);
  void LogJourneyEnd(int n);
  void LogNavigationMode(int modo);
  void LogRouteRecalculated(int n);
  void LogFunctionOnOff(bool on, int n, bool i);
  void LogWarningMessage(DString texto);
  void LogWarningMessage() { LogWarningMessage(PendingWarningCode()); }
  // The route-data line from the document's fields 198, 199, 90, 21, 99, 218 and 22.
  void LogRouteData(TDatos_Varnoxis* documento);
  // The route-data line at most once every 9.9 s of local time.
  void NewTrackPoint(TDatos_Varnoxis* documento);
  // How the logger reads a document's field (the document binds it); false: no value.
  static void Enlaza_Campos(bool (*campo)(TDatos_Varnoxis* d, int campo, double& valor));
  bool UsaBoolLogger(int) const;

  // The compass word of a course in radians, as the route-data line writes it.
  static const char* Rumbo_Texto(double rumbo);
  // Local time for the lines (tests set their own; null: the clock).
  void (*reloj)(TTempsLocal& ahora) = nullptr;

 private:
  void Ahora(TTempsLocal& t) const;
  void Escribe(const DString& resto);
  void Abre(const TTempsLocal& dia);
  void Cierra();

  mutable std::recursive_mutex cerrojo;
  TTempsLocal Ultimo_Punto;
  TTempsLocal Dia_Log;
  TRegistra* Log = nullptr;  // owned; null: logging off
  DString Id_Dispositivo{"0001"};
  DString Codigo_Aviso;
};

// Created by a static initialiser, so it is never null when texts are fetched.
extern TQuarnLogger* QuarnLogger;

// Makes the language dictionary hand the code of every text it gives out to the logger, as
// its pending warning code (at start-up).
void Enlaza_QuarnLogger_Idioma();
