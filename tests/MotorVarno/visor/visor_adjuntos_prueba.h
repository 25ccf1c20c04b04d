#pragma once
// A common viewer whose attachment viewers, external program and lists only write down what
// they were asked, over a document whose questions answer as the test says; the sounds are
// read back from the sound thread's record of what would have played.
#include <string>
#include <vector>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_video.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

namespace adjuntos_prueba {

struct Documento : TDatos_Varnoxis {
  using TDatos_Varnoxis::TDatos_Varnoxis;
  int respuesta = 7;  // No
  std::vector<std::string> preguntas;
  int MessageBoxGPS(const char* texto, const char* titulo, int flags, int, TCallbackVarno*) override {
    preguntas.push_back(std::string(texto) + "|" + std::to_string(flags));
    return respuesta;
  }
};

struct Visor : TVisor_Varnoxis_Comun {
  std::vector<std::string> hechos;
  static std::string Nombre(const TStringNomFitx& f) { return f.nom_fitx_ext().c_str(); }
  bool Ejecuta_Visor_Fotos_Contenedor(TContenedor*, const TStringNomFitx& f, DString&, TDifTemps*,
                                      const char* titulo) override {
    hechos.push_back("foto " + Nombre(f) + " [" + (titulo ? titulo : "") + "]");
    return true;
  }
  bool Ejecuta_Visor_Textos_Contenedor(TContenedor*, const TStringNomFitx& f, DString&, TDifTemps*,
                                       const char* titulo) override {
    hechos.push_back("texto " + Nombre(f) + " [" + (titulo ? titulo : "") + "]");
    return true;
  }
  bool Ejecuta_Archivo_Externo(const TStringNomFitx& f, const DString*, DString&) override {
    hechos.push_back("externo " + Nombre(f));
    return true;
  }
  void MostrarListaElementoGPS(TElementoGPS*, int tipo) override { hechos.push_back("lista " + std::to_string(tipo)); }
  void Oculta_Visor_Fotos_Contenedor() override { hechos.push_back("oculta"); }
};

// What would have played since the last call: file names with their type and subtype.
inline std::vector<std::string> Sonidos() {
  std::vector<std::string> s;
  for (const std::string& l : ThreadPitidos.Recientes()) {
    size_t barra = l.rfind('/');
    s.push_back(barra == std::string::npos ? l : l.substr(barra + 1));
  }
  ThreadPitidos.Olvida_Recientes();
  return s;
}

// The play settings, all on (their defaults), put back afterwards.
struct AjustesPlay {
  bool sonidos = Config.tiempo_real.PlaySoundsAttached.Get(), fotos = Config.tiempo_real.PlayImagesAttached.Get();
  bool videos = Config.tiempo_real.PlayVideosAttached.Get(), textos = Config.tiempo_real.PlayTextsAttached.Get();
  bool externo = Config.video.reproductor_defecto.Get(), mute = ThreadPitidos.Mute();
  AjustesPlay() {
    Config.tiempo_real.PlaySoundsAttached = true;
    Config.tiempo_real.PlayImagesAttached = true;
    Config.tiempo_real.PlayVideosAttached = true;
    Config.tiempo_real.PlayTextsAttached = true;
    Config.video.reproductor_defecto = false;
    ThreadPitidos.Set_Mute(false);
    ThreadPitidos.Olvida_Recientes();
  }
  ~AjustesPlay() {
    Config.tiempo_real.PlaySoundsAttached = sonidos;
    Config.tiempo_real.PlayImagesAttached = fotos;
    Config.tiempo_real.PlayVideosAttached = videos;
    Config.tiempo_real.PlayTextsAttached = textos;
    Config.video.reproductor_defecto = externo;
    ThreadPitidos.Set_Mute(mute);
  }
};

}  // namespace adjuntos_prueba
