/*
 * Writes text files through a temporary, where the flag given to CierraEx tells whether the text
 * is complete. One way hands the open file to a callback; the other gathers text between Abre and
 * Cierra and writes it in pieces, keeping a failed write in ok until Cierra reports it.
 */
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
  // The callback has to fill error itself; the close's reason is not passed on here.
  if (!ok) return false;
  if (!cerrado) {
    error = cierre;
    return false;
  }
  return true;
}

namespace {

// The text is written in pieces of this size.
const int kTrozoEscritura = 1 << 20;

}  // namespace

bool TEscrituraPorTemporal::Abre(const TStringNomFitx& fichero, DString& error) {
  nombre = fichero;
  DString razon;
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfTemporal | mfSinBOM, &razon)) {
    Error_Fichero_Lengua(error, 51, fichero.c_str());
    if (razon.strlen() > 0) error << " (" << razon.c_str() << ")";
    return false;
  }
  abierto = true;
  return true;
}

void TEscrituraPorTemporal::Vacia_Si_Lleno() {
  if (texto.strlen() >= kTrozoEscritura) Vacia();
}

bool TEscrituraPorTemporal::Cierra(DString& error) {
  Vacia();
  DString cierre;
  bool cerrado = f.CierraEx(ok, &cierre);
  abierto = false;
  if (ok && cerrado) return true;
  error = cierre.strlen() > 0 ? cierre : DString("Error writing ");
  if (cierre.strlen() == 0) error << nombre.c_str();
  return false;
}

TEscrituraPorTemporal::~TEscrituraPorTemporal() {
  // Destroyed without Cierra, the write counts as abandoned and the text still gathered is
  // dropped.
  if (abierto) f.CierraEx(false, nullptr);
}

void TEscrituraPorTemporal::Vacia() {
  // After one failure the later pieces are discarded, so no text follows a gap.
  if (ok && texto.strlen() > 0) ok = f.PonTokenBin(texto.c_str(), texto.strlen());
  texto = "";
}
