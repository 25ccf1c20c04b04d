#pragma once
// TSimulador3D: the 3D flight simulator element (kind 22), held by the document. Flown with
// the arrow keys or a joystick over the map and the terrain, watched by the view's camera:
// a speed, an acceleration, a heading (mathematical angle, counter-clockwise from east, in
// radians), a turn radius and a climb rate, with the configured wind. With
// "3D"/"ModoSimulador3D" 1 it keeps a minimum height above the terrain; otherwise it falls
// under gravity until it lands.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

class IDCcoord;
class IDC_Varnoxis;
class TAltServer;
class TDibIGyMask;
class TJoystickVarno;
class TObjeto3D;
class TVolGPS;

class TSimulador3D : public TElementoGPS {
 public:
  explicit TSimulador3D(TElementoGPS* padre) : TElementoGPS(TIPO_OBJ_SIMULADOR_3D, padre) {}
  ~TSimulador3D() override;
  TSimulador3D(const TSimulador3D&) = delete;
  TSimulador3D& operator=(const TSimulador3D&) = delete;
  // The aircraft's model, "Iconos"/"Nom_Icono_Simulador_3D" of the symbols folder, read once
  // through the mobiles' model hook (a file that does not read is not tried again).
  void Load_3DI_icon();

  void Nom__Elemento(DString& texto) override;
  // Starts at the view's centre and heading at 50 km/h; over known terrain the altitude
  // follows "ModoSimulador3D" (1: at least 100 m up, else 500 m up; other: on the ground).
  void Empieza_3Dp(const TTempsUTC& t, IDC_Varnoxis& vista);
  // The same start at a position and heading, at rest.
  void Empieza(const TTempsUTC& t, const TPuntoCoord& posicion, double rumbo);
  // One step to the time; a step backwards or of more than 100 s moves nothing.
  void Avanza(const TTempsUTC& t, TAltServer* servidor);
  // The motion over dt seconds from the current position (the speed change is kept).
  void GetNextPoint(double dt, TPuntoCoord& posicion, double& distancia);
  bool GetCoordsView(int n, TPuntoCoord& p, float& rumbo, bool& parado, float& velocidad, int& modo,
                     int transcurrido, float& f) override;
  // While flying, right arrow (39) turns 10 degrees clockwise, left arrow (37) anticlockwise;
  // false when not flying.
  bool CursorFlechas_KeyUp(int, int tecla);
  // In a 3D view the model, turned by heading and bank; in 2D the icon "Helicoptero2D.png"
  // of the symbols folder, read once (a failure is kept).
  void Pinta(IDCcoord& dc);
  // The joystick of the simulator's configuration; the pressed and released button
  // functions are appended to the lists.
  void Lee_Joystick(TJoystickVarno& joystick, Vector<int>& pulsados, Vector<int>& soltados);
  // One axis value (-1 to 1) with its function: 1 bank, 2 throttle, 3 brake, 4 pitch, 5 and
  // 6 the left and right brakes.
  void Trata_Eje_Joystick(int funcion, double valor);

  TTempsUTC Hora;
  TPuntoCoord Posicion;
  double Velocidad = 0;           // m/s
  double Velocidad_Vertical = 0;  // m/s
  double Rumbo = 0;
  double Radio_Giro = 0;  // metres; 0 flies straight
  double Aceleracion = 0;
  double Cabeceo = 0;
  double Alabeo = 0;
  TVolGPS* Track = nullptr;  // nothing attaches one yet
  bool Activo = false;
  bool Grabando = false;
  bool Joystick_Presente = false;
  int32_t Cabeceo_Controla_Subida = 0;
  int32_t Modo_Vista = 2;
  TPuntoCoord Posicion_Vista;
  double Freno_Izquierdo = 0, Freno_Derecho = 0;
  bool Modelo_Cargado = false;
  TObjeto3D* Modelo3D = nullptr;  // owned; freed through the model hook
  int arranques = 0;  // simulations started

 private:
  TDibIGyMask* icono_2d = nullptr;
  bool icono_2d_buscado = false;  // read once; a missing file is not tried again
};
