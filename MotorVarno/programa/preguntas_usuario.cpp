/*
 * Passes the engine's questions to dialog functions bound at start-up and gives a fallback answer
 * when none is bound. Each pointer is atomic and read once per question, so the null test and the
 * call use the same function. The unit also registers a check that lists the dialogs still
 * unbound.
 */
#include "MotorVarno/programa/preguntas_usuario.h"

#include <atomic>

#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/programa/procesos_lentos.h"

namespace {
std::atomic<TFuncPreguntaTexto> pregunta_texto{nullptr};
std::atomic<TFuncMessageBoxCheck> mensaje_check{nullptr};
}  // namespace

void Enlaza_Pregunta_Texto(TFuncPreguntaTexto f) { pregunta_texto.store(f); }

bool Pregunta_Texto(const char* texto, const char* titulo, DString& valor) {
  TFuncPreguntaTexto f = pregunta_texto.load();
  if (!f) return false;
  // The dialog works on a copy, so cancelling leaves valor unchanged even if the dialog wrote to
  // its text.
  DString v(valor);
  if (!f(texto ? texto : "", titulo ? titulo : "", v)) return false;
  valor = v;
  return true;
}

void Enlaza_MessageBox_Check(TFuncMessageBoxCheck f) { mensaje_check.store(f); }

int MessageBox_Check(const char* texto, const char* titulo, int flags, bool& check) {
  if (TFuncMessageBoxCheck f = mensaje_check.load()) return f(texto ? texto : "", titulo ? titulo : "", flags, check);
  return MessageBox_Procesos_Lentos(texto, titulo, flags);
}

// ---- map commands: the choice dialog (begin)
namespace {
std::atomic<TFuncPreguntaRadios> pregunta_radios{nullptr};
}  // namespace

void Enlaza_Pregunta_Radios(TFuncPreguntaRadios f) { pregunta_radios.store(f); }

bool Pregunta_Radios(const Vector<DString>& opciones, int& elegido, const char* titulo, const char* texto) {
  TFuncPreguntaRadios f = pregunta_radios.load();
  if (!f || opciones.Numero() <= 0) return false;
  // With 3 choices, an elegido of 5 preselects 0, but elegido itself changes only on success.
  int n = (elegido >= 0 && elegido < opciones.Numero()) ? elegido : 0;
  if (!f(opciones, n, titulo ? titulo : "", texto ? texto : "")) return false;
  // An index outside the choices counts as cancelled, so callers can use elegido as an index after
  // true.
  if (n < 0 || n >= opciones.Numero()) return false;
  elegido = n;
  return true;
}
// ---- (end)

void Enlaza_Preguntas_Usuario(const TPreguntasUsuario& p) {
  // All three are overwritten: a field left null unbinds its dialog.
  Enlaza_Pregunta_Texto(p.pregunta_texto);
  Enlaza_MessageBox_Check(p.messagebox_check);
  Enlaza_Pregunta_Radios(p.pregunta_radios);
}

namespace {
void Sin_Enlazar_Preguntas(std::vector<std::string>& sin) {
  if (!pregunta_texto.load()) sin.push_back("pregunta_texto");
  if (!mensaje_check.load()) sin.push_back("messagebox_check");
  if (!pregunta_radios.load()) sin.push_back("pregunta_radios");
}
// The initialiser is there for its effect, registering the check during static initialisation.
[[maybe_unused]] const bool kRegistradoPreguntas = Registra_Enlaces_Arranque("preguntas", Sin_Enlazar_Preguntas);
}  // namespace
