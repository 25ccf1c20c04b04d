#include "MotorVarno/balizas/guarda_temporal.h"

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"

bool Guarda_Texto_Por_Temporal(const TStringNomFitx& fichero, DString& error,
                               const std::function<bool(TFicheroQRB&)>& escribe) {
  TFicheroQRB f;
  DString razon;
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfTemporal, &razon)) {
    Error_Fichero_Lengua(error, 51, fichero.c_str());
    if (razon.strlen() > 0) error << " (" << razon.c_str() << ")";
    return false;
  }
  bool ok = escribe(f);
  DString cierre;
  bool cerrado = f.CierraEx(ok, &cierre);
  if (!ok) return false;
  if (!cerrado) {
    error = cierre;
    return false;
  }
  return true;
}
