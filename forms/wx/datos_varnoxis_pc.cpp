/*
 * Passes the document's change and repaint notices to the desktop viewer held in visor, and its
 * messages to the application's message box. visor may be null: the notices are then dropped, the
 * scale reads 1.0 and the object check falls to the base document.
 */
#include "forms/wx/datos_varnoxis_pc.h"

#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"

// The callback and the extra number go unused: the answer comes only as the return value.
int TDatos_Varnoxis_PC::MessageBoxGPS(const char* texto, const char* titulo, int flags, int, TCallbackVarno*) {
  return Application_MessageBox(texto, titulo, flags);
}

void TDatos_Varnoxis_PC::Modificado_Objetos(bool b, TElementoGPS* e) {
  if (visor) Escritorio_Visor(visor)->Modificado_Objetos(b, e);
}

void TDatos_Varnoxis_PC::InvalidateAll(TTipoInvalidate*) {
  if (visor) Escritorio_Visor(visor)->InvalidateAll();
}

void TDatos_Varnoxis_PC::Invalidate(TTipoInvalidate*) {
  if (visor) Escritorio_Visor(visor)->Invalidate();
}

double TDatos_Varnoxis_PC::GetEscalaPorcent() { return visor ? Escritorio_Visor(visor)->GetEscalaPorcent() : 1.0; }

bool TDatos_Varnoxis_PC::Verifica_Objeto(const TElementoGPS* e) {
  // The viewer's check covers its own objects and asks the document's.
  return visor ? Escritorio_Visor(visor)->Verifica_Objeto(e) : TDatos_Varnoxis::Verifica_Objeto(e);
}
