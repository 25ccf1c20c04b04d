// The 3D flight simulator: its motion over the terrain with wind and gravity, the arrow keys,
// the joystick and its 2D icon.
#include "MotorVarno/movingmap/simulador_3d.h"

#include <algorithm>
#include <cmath>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/numericos.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_iconos.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/coordenadas/rumbo_angulomat.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/config_joystick.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/vista/alt_server.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {
constexpr double kPi_Simulador = 3.14159265358979323846;
constexpr double kDiezGrados_Simulador = 0.17453292519943295;
constexpr double kGravedad_Simulador = 9.8;

// The terrain height under a position, when the server knows it.
bool Suelo_Simulador(TAltServer* servidor, const TPuntoCoord& p, double& suelo) {
  // Works on a copy because the server writes the terrain height into the altitude of the point it
  // gets; the caller's altitude must survive. When false is returned, suelo is left as it was.
  if (!servidor) return false;
  TPuntoCoord q = p;
  int pendientes = 0;
  if (!servidor->FillAltsCoord(q, pendientes)) return false;
  suelo = q.altura;
  return true;
}
}  // namespace

void TSimulador3D::Nom__Elemento(DString& texto) {
  texto = "{V9}";
  Sustituye_Referencias_Lengua(texto);
}

// Clears the speed, turn, pitch and bank left by an earlier flight. The altitude is the one that
// comes with the position, so a caller who wants another speed or altitude must set it afterwards.
void TSimulador3D::Empieza(const TTempsUTC& t, const TPuntoCoord& posicion, double rumbo) {
  Activo = true;
  arranques++;
  Posicion = posicion;
  Hora = t;
  Rumbo = rumbo;
  Velocidad = Velocidad_Vertical = Radio_Giro = Aceleracion = Cabeceo = Alabeo = 0;
  Cabeceo_Controla_Subida = 0;
  Track = nullptr;
  Grabando = false;
}

TSimulador3D::~TSimulador3D() {
  if (Modelo3D && Enlaces_Modelo_Movil().borra) Enlaces_Modelo_Movil().borra(Modelo3D);
}

void TSimulador3D::Load_3DI_icon() {
  // Set before anything can fail, and also when no model hook is bound. The hook must therefore be
  // in place before the first start from a view, or the aircraft stays without a model.
  Modelo_Cargado = true;
  const TEnlacesModeloMovil& e = Enlaces_Modelo_Movil();
  if (!e.lee) return;
  TStringNomFitx simbolos, fichero;
  simbolos.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols");
  fichero.Set_Path_y_Fitx(simbolos.c_str(), Config.iconos.Nom_Icono_Simulador_3D.Get().c_str());
  DString error;
  Modelo3D = e.lee(fichero, error);
  if (!Modelo3D) RegistraComun(error.c_str(), true);
}

void TSimulador3D::Empieza_3Dp(const TTempsUTC& t, IDC_Varnoxis& vista) {
  TPuntoCoord centro;
  float escala = 0;
  vista.Get_Centro_y_Escala(centro, escala);
  // A quarter turn is added to get an angle from east: a view angle of 0 gives a heading of pi/2,
  // which is north.
  Empieza(t, centro, vista.rumbo + kPi_Simulador / 2);
  if (!Modelo_Cargado) Load_3DI_icon();
  double suelo = 0;
  if (Suelo_Simulador(vista.altServer, Posicion, suelo)) {
    // In mode 1 over ground at 200 m, a centre at 250 m is raised to 700 m and one at 350 m stays
    // there. Where the terrain is not known the centre's altitude is kept in both modes.
    if (Config.vista3d.ModoSimulador3D.Get() != 1)
      Posicion.altura = (float)suelo;
    else if (Posicion.altura < suelo + 100)
      Posicion.altura = (float)(suelo + 500);
  }
  // Must follow Empieza, which sets the speed to 0.
  Velocidad = 13.88888888888889;  // 50 km/h
}

void TSimulador3D::GetNextPoint(double dt, TPuntoCoord& posicion, double& distancia) {
  // The speed stops at 0, so braking cannot make the aircraft fly backwards: 1 m/s with an
  // acceleration of -10 over 0.5 s gives 0, not -4.
  Velocidad = std::max(0.0, Aceleracion * dt + Velocidad);
  // The wind angle is used like the heading, from east and counter-clockwise, and points to where
  // the air carries the aircraft.
  const double viento = Config.vista3d.VelocidadViento.Get() * dt, rumbo_viento = Config.vista3d.RumboViento.Get();
  // Only the aircraft's own way through the air, without the wind; Avanza derives the turn from
  // it.
  distancia = Velocidad * dt;
  posicion = Posicion;
  TPuntoUTM u;
  // Without a usable position the result is the current one, but the distance and the new speed
  // still hold.
  if (!Posicion.Rellenado() || !Posicion.A_UTM(u)) return;
  u.x += viento * std::cos(rumbo_viento) + distancia * std::cos(Rumbo);
  u.y += viento * std::sin(rumbo_viento) + distancia * std::sin(Rumbo);
  posicion = u;
  posicion.altura = Posicion.altura;
}

void TSimulador3D::Avanza(const TTempsUTC& t, TAltServer* servidor) {
  double dt = t.Segs1970() - Hora.Segs1970();
  // After a pause (or a clock put back) the aircraft does not jump.
  if (Hora.Es_NULL() || dt < 0 || dt > 100) dt = 0;
  // Stored even when the step was cancelled, so the next step is measured from this time.
  Hora = t;
  double distancia = 0;
  // A separate point is needed: with Posicion itself as the result, GetNextPoint would take the
  // altitude from the point it has just overwritten.
  TPuntoCoord p;
  GetNextPoint(dt, p, distancia);
  Posicion = p;
  // Pitch in radians serves as the slope of the climb: 50 m/s at 0.1 gives 5 m/s. While pitch
  // controls the climb, this replaces the rate that gravity left in the step before.
  if (Cabeceo_Controla_Subida == 1) Velocidad_Vertical = Velocidad * Cabeceo;
  Posicion.altura = (float)(Posicion.altura + Velocidad_Vertical * dt);
  // Distance over radius is the angle turned: 14 m on a radius of -100 m changes the heading by
  // -0.14, to the right. A radius of 0 means straight on and must not reach the division.
  if (Radio_Giro != 0) Rumbo += distancia / Radio_Giro;
  double suelo = 0;
  // Where the terrain height is not known, neither the minimum height nor gravity applies.
  if (!Suelo_Simulador(servidor, Posicion, suelo)) return;
  if (Config.vista3d.ModoSimulador3D.Get() == 1) {
    Posicion.altura = (float)std::max<double>(Posicion.altura, suelo + Config.vista3d.Minimum_Altitide_MovingMap.Get());
  } else if (Posicion.altura > suelo + 10) {
    // The altitude of this step is already set, so the added fall shows from the next step on.
    Velocidad_Vertical -= kGravedad_Simulador * dt;
  } else {
    // Within 10 m of the ground the aircraft is put down on it and its fall ends.
    Posicion.altura = (float)suelo;
    Velocidad_Vertical = 0;
  }
}

bool TSimulador3D::GetCoordsView(int, TPuntoCoord& p, float& rumbo, bool& parado, float& velocidad, int& modo,
                                 int transcurrido, float&) {
  if (!Activo) return false;
  modo = Modo_Vista != 0 ? 2 : 1;
  velocidad = -1;
  parado = false;
  rumbo = (float)AnguloMat_a_Rumbo(Rumbo);
  Normaliza_Angulo_Radianes(rumbo);
  // With elapsed milliseconds the view gets a position that much further on, 500 being half a
  // second of motion, while Posicion itself stays where Avanza left it.
  if (transcurrido != 0) {
    double d = 0;
    GetNextPoint(transcurrido / 1000.0, p, d);
    Posicion_Vista = p;
  } else {
    p = Posicion;
    Posicion_Vista = TPuntoCoord();
  }
  return true;
}

bool TSimulador3D::CursorFlechas_KeyUp(int, int tecla) {
  // Not flying, it takes no key: the view keeps its own arrow keys.
  if (!Activo) return false;
  // Headings grow counter-clockwise, so a turn to the right subtracts.
  if (tecla == 39) Rumbo -= kDiezGrados_Simulador;
  if (tecla == 37) Rumbo += kDiezGrados_Simulador;
  return true;
}

void TSimulador3D::Pinta(IDCcoord& dc) {
  if (!Activo) return;
  if (dc.IsOpenGLRequired()) {
    const TEnlacesModeloMovil& e = Enlaces_Modelo_Movil();
    IDCOpenGL* gl = dc.OpenGL();
    vector3D v;
    if (!Modelo3D || !e.pinta || !gl || !Posicion.Rellenado() || !dc.Coord_a_Proy(Posicion, v)) return;
    // An altitude below -9998 is drawn at height 0.
    v.z = Posicion.altura < -9998 ? 0 : Posicion.altura;
    float escala = dc.EscalaPunt3Di((int)v.x, (int)v.y, (int)v.z, 0);
    // The scale is a divisor below; written this way the test also catches a value that is not a
    // number.
    if (!(escala > 0)) escala = 1;
    const float z = Config.vista3d.Z_Proportion.Get();
    gl->SetDepthTest(true);
    dc.Set_Z_Level_OpenGL(2, 2);
    // The heading is already an angle from east, as the hook draws; pitch stays level.
    e.pinta(Modelo3D, v, *gl, (float)Rumbo, Config.vista3d.Escala_Objetos3D.Get() * dc.fontScale / escala, (float)Alabeo,
            z != 0 ? 1 / z : 1);
    return;
  }
  if (!icono_2d_buscado) {
    icono_2d_buscado = true;
    TStringNomFitx f;
    f.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/Helicoptero2D.png");
    icono_2d = CacheBMP.Carga_DIB_nomfitx(f, false);
  }
  TPointIG p;
  if (!icono_2d || !Posicion.Rellenado() || !dc.cvar(Posicion, p)) return;
  const float escala = Config.tiempo_real.Cursor_Size.Get();
  // Half the scaled size, so that the icon is centred on the position: 64 pixels at a size of 1.5
  // reach 48 to each side.
  const int mw = (int)(icono_2d->Width() * escala) / 2, mh = (int)(icono_2d->AHeight() * escala) / 2;
  const TRectIG destino(p.x - mw, p.y - mh, p.x + mw, p.y + mh);
  const TRectIG origen = icono_2d->dib.Rect();
  // Heading pi/2 (north) gives a rotation of 0, so the picture is used as drawn; heading 0 (east)
  // gives pi/2.
  TMatriz3RodAdv matriz(destino, origen, (float)-(Rumbo - kPi_Simulador / 2));
  TAdvStetchDIBitsData o;
  o.flags = 33;
  o.alpha = 255;
  o.matrix = &matriz;
  dc.StretchDIBits_Adv(destino, origen, icono_2d->dib, &o);
}

void TSimulador3D::Trata_Eje_Joystick(int funcion, double valor) {
  switch (funcion) {
    case 1: {
      const double angulo = valor * kDiezGrados_Simulador;
      // Full deflection is 10 degrees, and 1 gives a radius of about -23 m, a turn to the right
      // because the heading then falls. Near the centre the sine approaches 0, so the aircraft
      // flies straight instead.
      Radio_Giro = std::fabs(angulo) < 0.001 ? 0 : -4 / std::sin(angulo);
      Alabeo = 0;
      if (Config.vista3d.ModoSimulador3D.Get() == 1) {
        Alabeo = angulo;
        // Above 30 m/s the turn widens with the speed: at 60 m/s the 23 m become 46.
        if (Velocidad > 30) Radio_Giro *= Velocidad / 30;
      }
      break;
    }
    // The axis runs backwards, -1 being full throttle (4) and 1 none. It adds to the drag and the
    // other axes, so the caller must reset the acceleration before each reading.
    case 2: Aceleracion += (1 - valor) * 0.5 * 4; break;
    // Full brake, at -1, takes off 10; at 1 it takes off nothing.
    case 3: Aceleracion += (1 - valor) * -0.5 * 10; break;
    case 4:
      Cabeceo_Controla_Subida = 1;
      // Full deflection is 40 degrees.
      Cabeceo = valor * 4 * kDiezGrados_Simulador;
      break;
    case 5: Freno_Izquierdo = valor; break;
    case 6: Freno_Derecho = valor; break;
    default: break;
  }
}

void TSimulador3D::Lee_Joystick(TJoystickVarno& joystick, Vector<int>& pulsados, Vector<int>& soltados) {
  joystick.Init();
  // Throttle, brake and buttons add to this value, so it starts from 0 at each reading; without a
  // joystick it stays 0.
  Aceleracion = 0;
  double ejes[TConfigJoystick::NumEjes] = {0};
  unsigned botones = 0, previos = 0;
  Joystick_Presente = joystick.GetStateEx(ejes, TConfigJoystick::NumEjes, botones, previos);
  if (!Joystick_Presente) return;
  TConfigJoystick& c = ConfigJoystickSiml3D;
  c.Init();
  Cabeceo_Controla_Subida = c.ComandaActivada(4) ? 1 : 0;
  // Drag grows with speed and so limits it: against the full throttle of 4 the speed settles at 80
  // m/s.
  if (c.ComandaActivada(2)) Aceleracion = Velocidad * -0.05;  // drag
  // Both brakes start as released, and a brake axis then overwrites its own value in the loop.
  Freno_Izquierdo = Freno_Derecho = -1;
  for (int i = 0; i < 3; i++) Trata_Eje_Joystick(c.Ejes[i], ejes[i]);
  // Runs after the loop because it needs both brake values. Their difference replaces the turn of
  // the bank axis: 1 against -1 counts as 2, or 20 degrees, and equal brakes fly straight.
  if (c.ComandaActivada(5) && c.ComandaActivada(6)) Trata_Eje_Joystick(1, Freno_Izquierdo - Freno_Derecho);
  for (int i = 0; i < TConfigJoystick::NumBotones && i < joystick.num_botones; i++) {
    const int f = c.Botones[i];
    const bool ahora = (botones >> i) & 1u, antes = (previos >> i) & 1u;
    if (ahora) {
      // Functions 4, 5 and 6 act at each reading while the button is held; the others are reported
      // once, when it goes down. Here 5 and 6 move the altitude, unlike the axis functions with
      // the same numbers.
      if (f == 6)
        Posicion.altura -= 10;
      else if (f == 5)
        Posicion.altura += 10;
      else if (f == 4)
        Aceleracion -= 10;
      else if (!antes)
        pulsados.Vector<int>::Anyade(f, -1);
    }
    // Releases are reported for every function, those that act while held included.
    if (!ahora && antes) soltados.Vector<int>::Anyade(f, -1);
  }
}
