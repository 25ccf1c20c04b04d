#include "MotorVarno/balizas/codec_nmea.h"

#include <atomic>

namespace {
std::atomic<const TCodecNMEA*> codec_enlazado{nullptr};
}

void Enlaza_Codec_NMEA(const TCodecNMEA* codec) { codec_enlazado.store(codec); }

const TCodecNMEA* Codec_NMEA() { return codec_enlazado.load(); }

const char* Error_Sin_Codec_NMEA() { return "NMEA sentences are not available"; }
