#pragma once
// The sentence object of this layer as the engine's NMEA codec (MotorVarno/balizas/codec_nmea.h).

// Binds the codec for the waypoint, route and track files (at start-up).
void Registra_Codec_NMEA();
