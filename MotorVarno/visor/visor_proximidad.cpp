// Waypoint proximity on the moving map: after each new position of a mobile the viewer looks
// for the waypoint in proximity; when it changes, the waypoint is written for other programs,
// the alarm sounds and its attachments are presented, quietly when a radar waypoint's speed
// limit is kept.
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

namespace {

// A question text is small; anything bigger is not one.
const int64_t kMaxTextoFichero = 1 << 20;

// The speed limit of a radar waypoint in units of 10 km/h (0: none).
int Limite_Velocidad(const TBaliza& w) { return (int)((w.presentacion.w >> 24) & 0xF); }

// A sound file named without folder lies in the program's sounds.
TStringNomFitx Fichero_Sonido(const DString& nombre) {
  TStringNomFitx f(nombre.c_str());
  if (!f.Path_Absoluto() && !f.npath().strlen()) {
    TStringNomFitx carpeta;
    carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/sounds");
    f.Set_Path_y_Fitx(carpeta.c_str(), nombre.c_str());
  }
  return f;
}

}  // namespace

TStringNomFitx TVisor_Varnoxis_Comun::Fichero_Wpt_Proximidad() {
  TStringNomFitx f("QUELBY_WPT_ACTUAL.wpt");
  f.Set_Path_AppData();
  return f;
}

void TVisor_Varnoxis_Comun::GetTextFile(TStringNomFitx& fichero, DString& texto) {
  DString sufijo("_");
  sufijo << (PtrIdiomaDef ? PtrIdiomaDef->NomCurtIdioma2(-1) : "en");
  fichero.StrcatNom(sufijo.c_str());
  // The texts are UTF-8 as the program's own strings: read as they stand, without the mark.
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfBinario, nullptr)) return;
  std::string leido;
  int64_t tam = f.FileSize64();
  if (tam < 0 || tam > kMaxTextoFichero || !f.LeeTokenBinCreciendo(leido, tam)) return;
  if (leido.compare(0, 3, "\xEF\xBB\xBF") == 0) leido.erase(0, 3);
  texto = leido.c_str();
}

void TVisor_Varnoxis_Comun::Verifica_Proximidad_Moving_Map(const TPuntoCoord& posicion, TDatosMovilMovingMap& movil) {
  if (!datos) return;
  TDatosGPSActual fix;
  movil.Ultimo(fix);
  TElementoGPS* hallado = datos->Busca_Proximidad(posicion, fix.rumbo, fix.velocidad, movil.distancia_proximidad);
  TBaliza* w = dynamic_cast<TBaliza*>(hallado);
  if (w == baliza_proximidad) return;

  const bool guardar = Config.tiempo_real.SaveNearWaypoints.Get();
  if (guardar) {
    TStringNomFitx fichero = Fichero_Wpt_Proximidad();
    if (w) {
      TBalizas uno(nullptr);
      uno.Anyade(*new TBaliza(*w), -1, false);
      DString error;
      if (!uno.GravateComo(fichero, error, nullptr, nullptr)) RegistraComun(error.c_str(), true);
    } else if (TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str())) {
      TFitxUtils::Delete_File(fichero.c_str());
    }
  }
  if (!w) {
    Oculta_Visor_Fotos_Contenedor();
    baliza_proximidad = nullptr;
    return;
  }
  TContenedor* c = w->GetContenedor(-1);
  baliza_proximidad = w;
  if (guardar && !c) return;

  const int limite = Limite_Velocidad(*w);
  DString mensaje;
  DString nombre(w->GetSubString(TBaliza::TXT_NOMBRE));
  if (limite > 0) {
    mensaje << limite * 10 << "km/h";
    if (nombre.strlen()) mensaje << " \r\n";
  }
  mensaje << nombre.c_str();

  if (Config.tiempo_real.Waypoint_Alarm.Get()) {
    TStringNomFitx alarma = Fichero_Sonido(Config.tiempo_real.Nombre_Fitx_Alarma2.Get());
    if (alarma.es_extension("WAV")) ThreadPitidos.Ejecuta_WAV(alarma, false, 3, 3);
  }

  const float margen = Config.tiempo_real.SpeedAlertRadar.Get();
  const bool dentro_limite = limite > 0 && margen >= 0 && limite * 10 >= fix.velocidad * 3.6f + margen;

  if (!c || !c->Hay_Tipo_Diferente_Para_Play(TipoCont_Logo_Grande)) return;
  if (Config.tiempo_real.AskForPlayAttached.Get() && (c->F_Busca_Tipo(TipoCont_Video) || c->F_Busca_Tipo(TipoCont_Sonido))) {
    TStringNomFitx f;
    f.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "autoplay.txt");
    DString pregunta;
    GetTextFile(f, pregunta);
    if (datos->MessageBoxGPS(pregunta.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 0x24, 0, nullptr) != 6) return;
  }
  DString error;
  Ejecuta_Contenedor(c, 2, error, dentro_limite ? -2 : -1, nullptr, mensaje.c_str());
}

void TVisor_Varnoxis_Comun::Verifica_Posiciones_Nuevas() {
  if (!datos || !datos->flota.EsActivo()) return;
  datos->flota.Adopta_Tracks_Pendientes();
  // One waypoint in proximity at a time: the one of the mobile the view follows.
  TDatosMovilMovingMap* m = datos->flota.MovilSeleccionado();
  if (!m) return;
  int n = m->registrados.load();
  if (n == m->registrados_vistos) return;
  m->registrados_vistos = n;
  TDatosGPSActual fix;
  if (m->Ultimo(fix) && fix.tiene_posicion && fix.posicion.Rellenado()) Verifica_Proximidad_Moving_Map(fix.posicion, *m);
  // The road route under the mobile follows each new fix.
  Actu_Thread_Routing(*m);
}
