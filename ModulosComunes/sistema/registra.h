#pragma once
// TRegistra: a text log file that any thread may write to. Each entry starts on a new line
// (CR LF), optionally with the local date-time and an indentation; entries are flushed at
// once and never interleave. A log that grows past about half a megabyte is moved to the
// name with the extension ".OLD" and started again.
//
// The first log constructed in the process becomes the common log that foundation code
// writes to through RegistraComun.
#include <atomic>

#include <cstdint>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TCriticalSectionQRB;
class TFicheroQRB;

class TRegistra {
 public:
  // Position at which a log is rotated: an entry that brings the file to this size or beyond
  // moves it to the ".OLD" name.
  static const int64_t TamanyoMaximo = 499998;

  // noHeaders: no banner and no "End" entry; keepFolder: a non-empty name stays where it
  // is (otherwise it goes to the application-data folder); noRotation: the log grows without
  // limit; numbered: when the log cannot be opened, entries go to name-01.ext ... name-99.ext.
  TRegistra(const char* nombre, bool noHeaders = false, bool keepFolder = false,
            bool noRotation = false, bool numbered = false);
  virtual ~TRegistra();
  TRegistra(const TRegistra&) = delete;
  TRegistra& operator=(const TRegistra&) = delete;

  void Init();
  void Reg(const char* texto, bool stamp = false);
  void operator()(const char* texto, bool stamp = false) { Reg(texto, stamp); }
  TRegistra& operator<<(const char* texto);
  TRegistra& operator<<(char c);
  TRegistra& operator<<(int n);

  // Local date-time as written in stamps: "2024-05-06 07:08:09".
  static DString Hora_Actual();

  // Time-stamped entries are indented by three blanks per level.
  int Indentacion = 0;

  const TStringNomFitx& Nombre() const { return nombre; }
  uint32_t TickInicio() const { return tick_inicio; }

  static TRegistra* Comun() { return comun.load(); }
  // Makes log the common log (null: none), replacing the one registered before.
  static void SetComun(TRegistra* log) { comun.store(log); }

 private:
  bool AbreFichero();
  bool AbreNumerado();
  void PreparaFichero();
  void Rota();

  bool sinCabeceras;
  bool mantieneCarpeta;
  bool sinRotacion;
  bool numerados;

  bool activo = false;
  TFicheroQRB* fichero;  // open between entries unless an entry closed it
  bool nombre_old_listo = false;
  bool cabecera_pendiente = false;  // banner not yet in the file (no folder was known)
  uint32_t tick_inicio = 0;
  TStringNomFitx nombre;
  TStringNomFitx nombre_old;
  TCriticalSectionQRB* seccion = nullptr;

  static std::atomic<TRegistra*> comun;
};

// An entry on the common log when one is registered; otherwise nothing.
void RegistraComun(const char* texto, bool stamp = false);
