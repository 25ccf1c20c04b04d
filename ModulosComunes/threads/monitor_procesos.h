#pragma once
// Progress and cancel monitors. A long operation borrows a TMonitorProc (possibly null) to
// report its progress and to learn whether it must stop; a sub-operation runs under a
// TMonitorProcHijo that stands for some of its parent's steps, so that nested operations add
// up to one percentage. One process-wide recursive lock guards the links and the texts.
#include <atomic>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"

// Called by Cancelar with the user data the operation installed.
typedef void (*TFuncCancelMonitor)(void* datos);

// The monitor lock: recursive, created before first use and kept until exit.
TCriticalSectionQRB2& MonitorCrit();
extern TCriticalSectionQRB2& moncrit;

// A text of a monitor: the worker changes it while the progress window reads it, so every
// change and every read takes the monitor lock, and a reader gets its own copy.
class TTextoMonitor {
 public:
  TTextoMonitor() = default;
  TTextoMonitor(const TTextoMonitor&) = delete;
  TTextoMonitor& operator=(const TTextoMonitor&) = delete;
  TTextoMonitor& operator=(const char* t);
  TTextoMonitor& operator=(const CDString& t);
  DString Texto() const;
  int strlen() const;
  // Empties it and gives its memory back.
  void Libera();

 private:
  DString texto;
};

class TMonitorProc {
 public:
  static const int MARCA_VERSION = 0xABCD;

  // Position, steps and stop are single words written without the lock from the worker and
  // the display; atomics keep those unlocked accesses well defined.
  std::atomic<int> pos;        // steps done; -1 after Reset
  std::atomic<int> npasos;     // steps of the process; 10 after Reset
  std::atomic<bool> stop;      // cancellation requested
  // The job is over: set by the slow-process task when its function returns (and by a
  // progress window that gave up on it); the window closes when it sees it.
  std::atomic<bool> finalizado{false};
  TTextoMonitor str_proceso;   // what the process does
  TTextoMonitor str_paso;      // the item being processed
  TTempsUTC t_inicio;          // null until the display first shows the monitor
  TMonitorProc* padre;         // the monitor a child reports into
  TMonitorProc* hijo;          // the child monitor now running under this one
  int npasos_padre;            // steps of the parent a child stands for
  int marca;                   // MARCA_VERSION
  void* datos_cancel;          // given to func_cancel
  TFuncCancelMonitor func_cancel;

  TMonitorProc();
  virtual ~TMonitorProc();
  TMonitorProc(const TMonitorProc&) = delete;
  TMonitorProc& operator=(const TMonitorProc&) = delete;

  // Sets stop, then calls the cancel callback and cancels the running child.
  virtual void Cancelar();
  // Position -1, 10 steps, empty texts, stop cleared. The links to parent and child stay, so
  // that an operation resetting the monitor it was given keeps its place in the chain.
  virtual void Reset();
  virtual void ActualizaBarras() {}
  // Progress in percent, the running child's share included; no upper bound; 0 on failure.
  virtual float Porcentaje();
  virtual void Start(int n);
  // Advances the position; false when the operation should stop.
  virtual bool Incre(int n = 1);
  // Sets the position, then refreshes.
  virtual void SetNpasos(int n);
  // Refresh hook for displays.
  virtual void Actu() {}

  // Whether this monitor or any monitor above it was cancelled.
  bool HayStop() const;
  // Process text, two blanks and the step text, then one blank and the child's text.
  DString Texto_Proceso(bool conHijo);
  // Whether the monitor carries the cancel callback fields.
  bool VersionFuncCancel() const { return marca == MARCA_VERSION; }
  void DeleteStr();

 protected:
  // A child's hand-back: its steps and its stop go to the parent, the links are cut.
  // Called holding the lock.
  void DevuelvePasos();
};

// Runs under a parent and stands for npasosPadre of its steps: on destruction the parent's
// position advances by them, and a stop is handed back to the parent.
class TMonitorProcHijo : public TMonitorProc {
 public:
  TMonitorProcHijo(TMonitorProc* padre, int npasosPadre);
  ~TMonitorProcHijo() override;
  void Actu() override;
};

// Scoped holder of the monitor lock, for displays walking a chain.
class TMonitorProcCritSect {
 public:
  TMonitorProcCritSect() { MonitorCrit().Entra(); }
  ~TMonitorProcCritSect() { MonitorCrit().Sale(); }
  TMonitorProcCritSect(const TMonitorProcCritSect&) = delete;
  TMonitorProcCritSect& operator=(const TMonitorProcCritSect&) = delete;
};
