#include "MotorVarno/documento/clipboard_varno.h"

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/elementos/elemento_gps.h"

bool TClipboardObjsVarno::Paste_Enabled_Text() {
  DString t;
  Clipboard_GetTextBuf(t);
  return t.strlen() > 0;
}

bool TClipboardObjsVarno::Copy(TElementoGPS* e, const char*) {
  if (!e) return false;
  DString texto;
  if (e->Tipo() == TContenedor::TIPO) {
    TContenedor& c = static_cast<TContenedor&>(*e);
    for (int i = 0; i < c.Numero_Archivos(); i++) {
      const TFitxCont& f = c.Archivo(i);
      if (texto.strlen()) texto << "\n";
      texto << (f.comentario.strlen() ? f.comentario : f.nombre);
    }
  } else {
    e->Nom__Elemento(texto);
  }
  if (!texto.strlen()) return false;
  Clipboard_SetTextBuf(texto);
  return true;
}
