#pragma once
// Joystick configurations: for each use (0 3D simulator, 1 3D playback, 2 3D view, 3 2D view)
// a function per axis and per button, stored in the settings and edited as option fields.
// The device readers find no joystick on this platform, so the assignments can be edited but
// nothing reads a joystick.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

class TValCampo;

typedef int TComandasJoystick;

class TConfigJoystick {
 public:
  static const int NumEjes = 6;
  static const int NumBotones = 4;

  explicit TConfigJoystick(int tipo);

  // Reads the assignments and "Activated" once.
  void Init();
  // Writes the ten assignments and "Activated".
  void Graba();
  // Init, then whether the joystick is used for this configuration.
  bool Activado() {
    Init();
    return activado;
  }
  bool ComandaActivada(TComandasJoystick c) const { return Busca(c) >= 0; }
  int Busca(TComandasJoystick c) const;
  // Settings section of the configuration.
  DString Seccion() const;

  static void GetListaComandas(Vector<DString>& lista);
  static void GetListaComandasBots(Vector<DString>& lista);

  int32_t Ejes[NumEjes];
  int32_t Botones[NumBotones];
  bool Leido = false;
  int32_t Tipo;
  bool activado = true;  // "Activated"
};

extern TConfigJoystick ConfigJoystickSiml3D;
extern TConfigJoystick ConfigJoystickPlay3D;
extern TConfigJoystick ConfigJoystickView3D;
extern TConfigJoystick ConfigJoystickView2D;

// The device reader: on this platform no joystick answers.
class TJoystickVarno {
 public:
  bool Init() { return false; }
  // The state of the axes and buttons (now and before); no state is read here.
  bool GetStateEx(float* ejes, int n, uint32_t& botones, uint32_t& previos) { return false; }
  int num_ejes = 0;
  int num_botones = 0;
};
extern TJoystickVarno Joystick;

// Option fields of the joystick, by character code 'P' (80) to '[' (91) and configuration kind.
bool Get_Lista_Campo_Raro_Joystick(int codigo, VectorP<TValCampo>& lista);
bool Retorna_Val_Campo_Global0_Raro_Joystick(int codigo, TValCampo& v, int tipo);
bool Modifica_Campo_Global_Raro_Joystick(int codigo, TValCampo& v, int tipo);
bool EsVisible_Raro_Joystick(int codigo, int tipo);
bool Campo_Global_Editable_Raro_Joystick(int codigo, int tipo);
