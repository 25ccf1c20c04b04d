/*
 * Holds one codec pointer for the whole program, atomic so that binding on one thread and reading
 * on another need no lock, and opens files for the line readers that use it.
 */
#include "MotorVarno/balizas/codec_nmea.h"

#include <atomic>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"

namespace {
std::atomic<const TCodecNMEA*> codec_enlazado{nullptr};
}

void Enlaza_Codec_NMEA(const TCodecNMEA* codec) { codec_enlazado.store(codec); }

const TCodecNMEA* Codec_NMEA() { return codec_enlazado.load(); }

const char* Error_Sin_Codec_NMEA() { return "NMEA sentences are not available"; }

bool Abre_Lectura_NMEA(const TStringNomFitx& fichero, TFicheroQRB& f, const TCodecNMEA*& codec,
                       DString& error) {
  codec = Codec_NMEA();
  // Checked before the open, so without a codec the file is not touched.
  if (!codec) {
    error = Error_Sin_Codec_NMEA();
    return false;
  }
  if (!f.Abre(fichero, mfLectura | mfTexto | mfCache, nullptr)) {
    Error_Fichero_Lengua(error, 50, fichero.c_str());
    return false;
  }
  return true;
}
