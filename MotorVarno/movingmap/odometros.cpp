/*
 * Accumulates distance and climb from successive steps and keeps the counts in step with the
 * stored settings. Init loads or clears a count, Incre adds steps and calls Guarda once the value
 * has drifted far enough, and Reset zeroes and saves. Init must run first, because the kind it
 * sets picks both the counting rule and the setting written. The run odometer has no setting; it
 * shares one process-wide flag that lets it reset once.
 */
#include "MotorVarno/movingmap/odometros.h"

#include <atomic>
#include <cstdlib>

#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"

namespace {

std::atomic<bool> resetMD{false};

// Null for the run odometer, so callers must deal with that kind before they dereference the
// result.
TfloatConfig* Ajuste(ETiposOdometro tipo) {
  switch (tipo) {
    case ODOMETRO_PARCIAL: return &Config.tiempo_real.Append_Odometro_Parcial;
    case ODOMETRO_TOTAL: return &Config.tiempo_real.Total_Odometer;
    case ODOMETRO_TOTAL_B: return &Config.tiempo_real.Total_Odometro_B;
    case ODOMETRO_ASCENSO: return &Config.tiempo_real.Append_Odometro_Ascenso;
    case ODOMETRO_DESCENSO: return &Config.tiempo_real.Append_Odometro_Descenso;
    case ODOMETRO_VELOCIDAD_MEDIA: return &Config.tiempo_real.Append_Odometro_VelocidadMedia_dist;
    default: return nullptr;
  }
}

bool De_Altura(ETiposOdometro t) { return t == ODOMETRO_ASCENSO || t == ODOMETRO_DESCENSO; }

}  // namespace

bool Odometro_Sesion_Reiniciado() { return resetMD.load(); }
void Olvida_Reinicio_Odometro_Sesion() { resetMD = false; }

void TOdometro::Init(ETiposOdometro tipo, bool restaurar) {
  Tipo = tipo;
  Valor = Distancia_Acumulada = Pendiente_Altura = Bajada_Seguida = 0;
  Descontando = false;
  Inicio = TTempsUTC();
  TfloatConfig* a = Ajuste(tipo);
  switch (tipo) {
    case ODOMETRO_PARCIAL:
    case ODOMETRO_ASCENSO:
    case ODOMETRO_DESCENSO:
      if (restaurar)
        Valor = a->Get();
      else
        *a = 0.0f;
      break;
    case ODOMETRO_TOTAL:
    case ODOMETRO_TOTAL_B: Valor = a->Get(); break;
    case ODOMETRO_VELOCIDAD_MEDIA: {
      const double duracion = Config.tiempo_real.Append_Odometro_VelocidadMedia_start.ReadValT().segs;
      if (restaurar && duracion > 0) {
        Valor = Distancia_Acumulada = a->Get();
      } else {
        *a = 0.0f;
        Config.tiempo_real.Append_Odometro_VelocidadMedia_start = TDifTemps(0);
      }
      break;
    }
    default: break;
  }
  Valor_Guardado = Valor;
}

void TOdometro::Incre(float distancia, float paso_altura, float velocidad) {
  if (Inicio.Es_NULL()) {
    Inicio.Set_Ahora();
    // The elapsed time goes on from the stored one.
    if (Tipo == ODOMETRO_VELOCIDAD_MEDIA) Inicio -= TDifTemps(Config.tiempo_real.Append_Odometro_VelocidadMedia_start.ReadValT().segs);
  }
  float incremento = 0;
  if (De_Altura(Tipo)) {
    const float f = Config.tracks.Minumum_Altitude_Acumulation.Get();
    const float g = Tipo == ODOMETRO_ASCENSO ? paso_altura : -paso_altura;
    // With a threshold of 10, steps of +4, +4, +4 leave 12 pending, which is counted whole and
    // starts again from 0. After +8, three steps of -4 bring the opposite run to 12, so the
    // pending part is dropped.
    if (g > -f) {
      Pendiente_Altura += g;
      if (g < 0)
        Bajada_Seguida -= g;
      else
        Bajada_Seguida = 0;
    }
    if (Pendiente_Altura > f) {
      incremento = Pendiente_Altura;
      Pendiente_Altura = 0;
    }
    if (g < -f || Bajada_Seguida > f || Pendiente_Altura < -f) Pendiente_Altura = 0;
    if (incremento < 0) incremento = 0;
  } else if (velocidad >= Config.tiempo_real.MinSpeed_Moving.GetValor()) {
    incremento = distancia;
  }
  Distancia_Acumulada += incremento;
  if (Descontando)
    Valor -= incremento;
  else
    Valor += incremento;
  // The cast drops the fraction, so a drift of 5000.9 does not save yet; the drift counts in both
  // directions.
  if (std::abs((int)(Valor_Guardado - Valor)) >= 5001) Guarda(false);
}

void TOdometro::Guarda(bool reset) {
  Valor_Guardado = Valor;
  if (Tipo == ODOMETRO_SESION) return;
  if (Tipo != ODOMETRO_VELOCIDAD_MEDIA) {
    *Ajuste(Tipo) = Valor;
    return;
  }
  if (reset) {
    Config.tiempo_real.Append_Odometro_VelocidadMedia_dist = 0.0f;
    Config.tiempo_real.Append_Odometro_VelocidadMedia_start = TDifTemps(0);
    return;
  }
  Config.tiempo_real.Append_Odometro_VelocidadMedia_dist = Valor;
  if (!Inicio.Es_NULL()) {
    TTempsUTC ahora;
    ahora.Set_Ahora();
    // Stores a duration, not a moment: Incre takes it off the current time after a restart, so 600
    // stored seconds put the start ten minutes back.
    Config.tiempo_real.Append_Odometro_VelocidadMedia_start = TDifTemps(ahora - Inicio);
  }
}

void TOdometro::Reset() {
  // exchange answers the previous flag, so the first call passes and later ones return. Other
  // kinds never touch the flag, as the kind is tested first.
  if (Tipo == ODOMETRO_SESION && resetMD.exchange(true)) return;
  Valor = Distancia_Acumulada = Pendiente_Altura = Bajada_Seguida = 0;
  Descontando = false;
  Inicio = TTempsUTC();
  Guarda(true);
}

float TOdometro::Speed() const {
  if (Distancia_Acumulada < 10 || Inicio.Es_NULL()) return 0;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  const double t = ahora - Inicio;
  if (t < 1) return 0;
  return (float)(Distancia_Acumulada / t);
}

float TOdometro::GetValue() const {
  if (!De_Altura(Tipo)) return Valor;
  // The pending climb shows before it is counted; with 0 counted and -3 pending the answer is 0,
  // unless counting down.
  const float v = Valor + Pendiente_Altura;
  return v < 0 && !Descontando ? 0 : v;
}
