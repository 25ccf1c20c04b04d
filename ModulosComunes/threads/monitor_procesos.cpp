#include "ModulosComunes/threads/monitor_procesos.h"

TCriticalSectionQRB2& MonitorCrit() {
  // Built on first use, so monitors living in other static objects find it ready; being a
  // local static it also outlives every monitor that used it.
  static TCriticalSectionQRB2 seccion;
  return seccion;
}

TCriticalSectionQRB2& moncrit = MonitorCrit();

// --- TTextoMonitor

TTextoMonitor& TTextoMonitor::operator=(const char* t) {
  TMonitorProcCritSect cs;
  texto = t;
  return *this;
}

TTextoMonitor& TTextoMonitor::operator=(const CDString& t) {
  TMonitorProcCritSect cs;
  texto = t;
  return *this;
}

DString TTextoMonitor::Texto() const {
  TMonitorProcCritSect cs;
  return DString(texto);
}

int TTextoMonitor::strlen() const {
  TMonitorProcCritSect cs;
  return texto.strlen();
}

void TTextoMonitor::Libera() {
  TMonitorProcCritSect cs;
  texto.Deletea();
}

// --- TMonitorProc

TMonitorProc::TMonitorProc()
    : pos(0),
      npasos(0),
      stop(false),
      padre(nullptr),
      hijo(nullptr),
      npasos_padre(0),
      marca(MARCA_VERSION),
      datos_cancel(nullptr),
      func_cancel(nullptr) {
  Reset();
}

TMonitorProc::~TMonitorProc() {
  TMonitorProcCritSect cs;
  DeleteStr();
  // A parent going first must not leave its child pointing at it.
  if (hijo && hijo->padre == this) hijo->padre = nullptr;
  hijo = nullptr;
  DevuelvePasos();
}

void TMonitorProc::DevuelvePasos() {
  if (!padre) return;
  padre->pos += npasos_padre;
  if (padre->hijo == this) padre->hijo = nullptr;
  // A stop is handed back, never taken away: the parent may have been cancelled on its own.
  if (stop.load()) padre->stop = true;
  padre = nullptr;
}

void TMonitorProc::Reset() {
  TMonitorProcCritSect cs;
  pos = -1;
  npasos = 10;
  str_proceso = "";
  str_paso = "";
  stop = false;
}

void TMonitorProc::Start(int n) {
  npasos = n;
  pos = 0;
  stop = false;
}

bool TMonitorProc::Incre(int n) {
  pos += n;
  return !HayStop();
}

void TMonitorProc::SetNpasos(int n) {
  pos = n;
  Actu();
}

bool TMonitorProc::HayStop() const {
  if (stop.load()) return true;
  TMonitorProcCritSect cs;
  for (const TMonitorProc* m = padre; m; m = m->padre)
    if (m->stop.load()) return true;
  return false;
}

void TMonitorProc::Cancelar() {
  stop = true;
  TMonitorProcCritSect cs;
  if (func_cancel) func_cancel(datos_cancel);
  if (hijo) hijo->Cancelar();
}

float TMonitorProc::Porcentaje() {
  try {
    TMonitorProcCritSect cs;
    int n = npasos.load();
    if (n <= 0) return 0;
    float parte = 0;
    if (hijo) {
      // Children report through the base computation; the direct call also spares reading
      // the vtable of a child that another thread is destroying (it waits on the lock).
      float ph = hijo->TMonitorProc::Porcentaje();
      parte = float(hijo->npasos_padre) * (ph > 0 ? ph : 0) / 100.0f;
    }
    float p = (float(pos.load()) + parte) / float(n);
    return p >= 0 ? p * 100.0f : 0;
  } catch (...) {
    return 0;
  }
}

DString TMonitorProc::Texto_Proceso(bool conHijo) {
  TMonitorProcCritSect cs;
  DString texto(str_proceso.Texto());
  const DString paso = str_paso.Texto();
  if (paso.strlen() > 0) texto << "  " << paso;
  if (conHijo && hijo) {
    DString th = hijo->Texto_Proceso(true);
    if (th.strlen() > 0) texto << " " << th;
  }
  return texto;
}

void TMonitorProc::DeleteStr() {
  str_proceso.Libera();
  str_paso.Libera();
}

// --- TMonitorProcHijo

TMonitorProcHijo::TMonitorProcHijo(TMonitorProc* p, int npasosPadre) {
  TMonitorProcCritSect cs;
  padre = p;
  npasos_padre = npasosPadre;
  if (!p) return;
  stop = p->stop.load();
  p->hijo = this;
}

// Unlinks here already, before the object stops being a child; the base would do it too.
TMonitorProcHijo::~TMonitorProcHijo() {
  TMonitorProcCritSect cs;
  DevuelvePasos();
}

void TMonitorProcHijo::Actu() {
  TMonitorProc* p;
  {
    TMonitorProcCritSect cs;
    p = padre;
  }
  if (p) p->Actu();
}
