#include "forms/wx/wx_pregunta_track_garmin.h"

#include <wx/thread.h>

#include <string>

#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/programa/hilo_principal.h"
#include "forms/wx/dialogo_input.h"

namespace {

bool Pregunta(DString& nombre) {
  return Execute_Dialog_Input(Texto_Diccionario("Comunicaciones", 131, "Name of the track in the GPS:"),
                              Texto_Diccionario("Comunicaciones", 132, "Send track to the GPS"), nombre);
}

struct Pregunta_Hilo {
  DString nombre;
  bool ok = false;
};

}  // namespace

// The question runs on the main thread through the queue the slow-process runner serves while
// it waits, so the worker never waits on an event loop that is not turning.
bool Pregunta_Nombre_Track_Garmin_wx(DString& nombre) {
  if (wxThread::IsMain()) return Pregunta(nombre);
  Pregunta_Hilo p;
  p.nombre = nombre;
  if (!Ejecuta_En_Hilo_Principal([](void* d) {
        auto* q = static_cast<Pregunta_Hilo*>(d);
        q->ok = Pregunta(q->nombre);
      }, &p))
    return false;
  if (p.ok) nombre = p.nombre;
  return p.ok;
}
