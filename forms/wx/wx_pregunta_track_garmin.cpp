#include "forms/wx/wx_pregunta_track_garmin.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "MotorVarno/config/idioma_gps.h"
#include "forms/wx/dialogo_input.h"

namespace {

std::string Texto_Comm(int n, const char* defecto) {
  const char* t = PtrIdiomaDef ? PtrIdiomaDef->Comm[n].c_str() : nullptr;
  return t && *t ? t : defecto;
}

bool Pregunta(DString& nombre) {
  return Execute_Dialog_Input(Texto_Comm(131, "Name of the track in the GPS:").c_str(),
                              Texto_Comm(132, "Send track to the GPS").c_str(), nombre);
}

// Shared by the waiting thread and the main thread's turn, whichever ends last frees it.
struct Respuesta {
  std::mutex m;
  std::condition_variable cv;
  bool hecha = false, ok = false;
  DString nombre;
};

}  // namespace

bool Pregunta_Nombre_Track_Garmin_wx(DString& nombre) {
  if (wxThread::IsMain()) return Pregunta(nombre);
  if (!wxTheApp) return false;
  auto r = std::make_shared<Respuesta>();
  r->nombre = nombre;
  wxTheApp->CallAfter([r] {
    DString n;
    {
      std::lock_guard<std::mutex> l(r->m);
      n = r->nombre;
    }
    const bool ok = Pregunta(n);
    std::lock_guard<std::mutex> l(r->m);
    r->nombre = n;
    r->ok = ok;
    r->hecha = true;
    r->cv.notify_all();
  });
  std::unique_lock<std::mutex> l(r->m);
  r->cv.wait(l, [&] { return r->hecha; });
  if (r->ok) nombre = r->nombre;
  return r->ok;
}
