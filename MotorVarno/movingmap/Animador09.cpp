#include "MotorVarno/movingmap/Animador09.h"

#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/config/ajustes_play.h"
#include "MotorVarno/config/config_gps.h"

TAnimador09::TAnimador09() = default;

double TAnimador09::Get_Velocidad_Anim() const {
  if (pausado) return 0;
  double v = Config.play.Velocidad.Get();
  if (periodo > 0) v /= periodo;
  if (rebobinando || avance_rapido) v *= 20;
  return rebobinando ? -v : v;
}

void TAnimador09::Avanza(double ms) {
  double s = ms * Get_Velocidad_Anim() / 1000.0;
  if (s != 0) reloj += TDifTemps(s);
}

TTempsUTC TAnimador09::TempsVol(const TTrackRutaBase& track) const {
  TTempsUTC t = reloj;
  const TElementoGPS* propio = &track;
  if (Config.play.Animation_Time_Mode.Get() != 0 && animado && animado != propio) {
    const TTrackRutaBase* ref = dynamic_cast<const TTrackRutaBase*>(animado);
    if (ref) t = track.Hora__Salida() + TDifTemps(reloj - ref->Hora__Salida());
  }
  return t;
}
