// Track segments, thermals and flight values. Least forms until the segment list lands.
#include "MotorVarno/tracks/volgps.h"

TListaTtramosVol* Crea_Lista_Tramos(TVolGPS&) { return nullptr; }
void Borra_Lista_Tramos(TListaTtramosVol*) {}
void Borra_Polar(TPolar*) {}

int TVolGPS::Punto_Inicio_Tramo(int p) const {
  // An empty track answers 0, which is then not the index of a real point; a caller has to check
  // the number of points itself.
  if (puntos.Numero() == 0) return 0;
  // A position past the end counts as the last point: with 10 points, p = 25 becomes 9. A negative
  // p is left as it is, skips the loop below and gives 0.
  if (p > puntos.Numero() - 1) p = puntos.Numero() - 1;
  // Walks back to the nearest point that carries a tramo, p itself included. With tramos on points
  // 0 and 40, p = 55 gives 40 and p = 39 gives 0. Empty slots are stepped over, since they cannot
  // be indexed.
  for (int i = p; i >= 0; i--)
    if (puntos.Existe(i) && puntos[i].tramo) return i;
  return 0;
}
int TVolGPS::Punto_Final_Tramo(int p) const { return puntos.Numero() - 1 < p ? p : puntos.Numero() - 1; }
bool TVolGPS::BuscaTramoPunto(int p, int& primero, int& ultimo) const {
  primero = 0;
  ultimo = p;
  return true;
}
TTramoTrack* TVolGPS::Busca_Tramo_Punt(int) { return nullptr; }
DString TVolGPS::Comentario_Tramo_2(int, int) const { return DString(); }
void TVolGPS::Calcula_Tramos() {}
void TVolGPS::Calcula_Termicas(int, int) {}
bool TVolGPS::Calcula_Balizas_Termicas(TBalizas&) const { return false; }
void TVolGPS::Crea_Nuevo_Tramo(int) {}
void TVolGPS::Elimina_Tramo(int) {}
bool TVolGPS::Cancela_Tramos(bool) { return false; }
void TVolGPS::Tramos_Cancelar_Microcortes() {}
float TVolGPS::Vario(int i) const {
  // An empty slot gives 0, the same value as level flight, so the result alone does not tell the
  // two apart.
  if (!puntos.Existe(i)) return 0;
  // Values of -100 or less stand for no reading and come out as 0; -99.5 is still returned as it
  // is.
  return puntos[i].vario > -100 ? puntos[i].vario : 0;
}
float TVolGPS::Calcula_Vario(int i, int) const { return Vario(i); }
float TVolGPS::Min_Vario() const { return (float)vario_min; }
float TVolGPS::Max_Vario() const { return (float)vario_max; }
float TVolGPS::Calcula_Fineza_Punto(int) const { return 0; }
float TVolGPS::Calcula_Fineza_Punto_Media(int, int) const { return 0; }
float TVolGPS::Calcula_Pendiente_Punto(int) const { return 0; }
bool TVolGPS::CalculaPendientes_Ruta(int, double, double, double, double, float&, float&,
                                     float&) const {
  // The three float references are not written, so a caller may use them only after a true result.
  return false;
}
float TVolGPS::Calcula_Potencia_Tramo(int, int) { return 0; }
float TVolGPS::Potencia_Punto(int) const { return 0; }
bool TVolGPS::Calcula_Vientos() { return true; }
float TVolGPS::Dir_Viento_Punto(int) const { return 0; }
float TVolGPS::Vel_Viento_Punto(int) const { return -1; }
float TVolGPS::Calcula_VelocidadMcCready(int) { return 0; }
float TVolGPS::Calcula_Angulo_Giro(int) const { return 0; }
bool TVolGPS::Calcula_Vueltas(int, int, int& izquierda, int& derecha, bool& fiable) const {
  // The outputs are set even though the result is false, so a caller that ignores the result still
  // reads defined values.
  izquierda = derecha = 0;
  fiable = false;
  return false;
}
float TVolGPS::Calcula_Ascension_Acumulada(int, int, bool) const { return 0; }
bool TVolGPS::Obten_Velocidad_vec3D(vector3D&, int) const { return false; }
bool TVolGPS::AceleracionesRadios_Punto(int, float& radio, float& lateral, float& longitudinal,
                                        bool, vector3D&) {
  // The three radio and acceleration outputs are zeroed before the false result; the vector3D is
  // left as the caller passed it.
  radio = lateral = longitudinal = 0;
  return false;
}
bool TVolGPS::Calcula_Aceleraciones_Puntos() { return true; }
double TVolGPS::Area_Track() const { return 0; }
void TVolGPS::Crea_Pk_Punt(int, double) {}
void TVolGPS::Calcula_Pk_Punt(int) {}
double TVolGPS::Duracion_Entre_Posiciones(float, float) const { return 0; }
int TVolGPS::Numero_Tramos() const { return 0; }
int TVolGPS::Anyade_Tramos_Hijos(VectorP<TElementoGPS>&) const { return 0; }
bool TVolGPS::Tramos_Contiene(const TElementoGPS&) const { return false; }
bool TVolGPS::Tramos_FF_Next(TTempsUTC&) const { return false; }
bool TVolGPS::Tramos_Rew_Previus(TTempsUTC&) const { return false; }
void TVolGPS::Vacia_Tramos() {}
