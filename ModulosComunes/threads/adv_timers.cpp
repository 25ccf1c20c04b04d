/*
 * Offers the tick count as integer and double, and a stopwatch whose readings all derive from one
 * unsigned subtraction.
 */
#include "ModulosComunes/threads/adv_timers.h"

#include "ModulosComunes/threads/Thread_QRB.h"

uint32_t GetTickCountAdv() { return GetTickCount(); }

double GetTickCountAdvD() { return (double)GetTickCount(); }

void TCronometro::Start() { inicio = GetTickCountAdvD(); }

// A start at 4294967290 read at 10, after the wrap, gives 16.
uint32_t TCronometro::Transcurrido() const { return GetTickCountAdv() - (uint32_t)inicio; }

double TCronometro::TiempoPasado() const { return Transcurrido() / 1000.0; }

float TCronometro::TiempoPasadoMs() const { return (float)Transcurrido(); }
