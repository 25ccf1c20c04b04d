#pragma once
// The system's own IGC signature: an MD5 digest over the bytes of the file before the G
// record, followed by a constant built into the program, written as one G line. It marks a
// file the system wrote and tells a later change of it; anyone holding the program can
// compute it, so it is an integrity mark and proves nothing about who wrote the file.
#include "ModulosComunes/codecs/md5_QRB.h"
#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;

// The tag that opens the system's G line; the older tag is recognised but never verifies.
extern const char* const kEtiquetaFirmaIGC;
extern const char* const kEtiquetaFirmaIGCAntigua;

// Digest accumulator: fed by hand or by the output hook of a file.
class TDatosFirmaIGC_md5_FicheroQRB {
 public:
  TDatosFirmaIGC_md5_FicheroQRB() { Reset(); }

  // From now on every block the file writes also enters the digest.
  void ConnectToFitx(TFicheroQRB& f);
  static void DisconnectFitx(TFicheroQRB& f);
  void Anyade(const char* bytes, int n);
  void Reset();
  // The G line (41 characters) for the bytes so far; the digest itself keeps running.
  DString Fin() const;

  int posicion = -1;  // live save: where the file's G line starts

 private:
  MD5Context contexto;
};

// The hook installed by ConnectToFitx.
void func_out_firma_IGC(void* datos, const void* bytes, int n);

class TFirmaVarnoIGC {
 public:
  static bool EsFirma_Varnoxis(const DString& g);
  // Whether g is the system's G text for exactly these bytes.
  static bool Verifica_Firma_Fichero(const void* bytes, int longitud, const DString& g);
  // The same over a digest already fed with the bytes (a file read in blocks).
  static bool Verifica_Firma(const TDatosFirmaIGC_md5_FicheroQRB& acumulado, const DString& g);
  // Splits g into G lines of 70 characters.
  static void Firma_Fichero(void* bytes, int longitud, DString& g);
};
