#pragma once
// The settings of section [Video] of "gps.ini", reached as Config.video. Rows as in
// config_gps_filas.h; their order is the order in which they register.
#include "MotorVarno/config/config_gps_filas.h"

struct TAjustes_Video : TAjustesSeccion {
  using TAjustesSeccion::TAjustesSeccion;

  VARNO_INT(Capturadora_Video, "Video", "Capturadora_Video", 0)
  VARNO_INT(Capturadora_Audio, "Video", "Capturadora_Audio", 0)
  VARNO_INT(Canal_capturadora_Audio, "Video", "Canal_capturadora_Audio", -1)
  VARNO_STR(Modo_compresion, "Video", "Modo_compresion", "onthefly")
  VARNO_STR(Tipo_compresion, "Video", "Tipo_compresion", "AudioVideo")
  VARNO_FLOAT(Calidad_video, "Video", "Calidad_video", 1.0f)
  VARNO_INT(Codec_video, "Video", "Codec_video", 0)
  VARNO_INT(Codec_audio, "Video", "Codec_audio", 0)
  VARNO_INT(Frame_rate, "Video", "Frame_rate", 15)
  // The system player is started through an argument vector only, never a shell command line.
  VARNO_BOOL(reproductor_defecto, "Video", "reproductor_defecto", false)
  VARNO_BOOL(PlayVideosWithSameName, "Video", "PlayVideosWithSameName", true)
};
