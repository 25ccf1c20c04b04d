#include "MotorVarno/programa/preguntas_usuario.h"

#include <atomic>

#include "MotorVarno/programa/procesos_lentos.h"

namespace {
std::atomic<TFuncPreguntaTexto> pregunta_texto{nullptr};
std::atomic<TFuncMessageBoxCheck> mensaje_check{nullptr};
}  // namespace

void Enlaza_Pregunta_Texto(TFuncPreguntaTexto f) { pregunta_texto.store(f); }

bool Pregunta_Texto(const char* texto, const char* titulo, DString& valor) {
  TFuncPreguntaTexto f = pregunta_texto.load();
  if (!f) return false;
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
