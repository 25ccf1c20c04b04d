// The air edition's flight commands: the analysis of the selected flight (its window and the
// thermal columns of the 3D view), entering flights in the logbook from the document, the
// GPS receiver or the handheld, and the logbook's window.
#include <filesystem>
#include <strings.h>

#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/graficas/analisis_vuelo.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// The flight a command works on: the selected track, the track of a selected point or
// segment, or the only track open.
TVolGPS* Vuelo_Seleccionado_Analisis(TDatos_Varnoxis* datos, TElementoGPS* e) {
  for (TElementoGPS* p = e; p; p = p->padre)
    if (p->Tipo() == TIPO_OBJ_TRACK) return dynamic_cast<TVolGPS*>(p);
  if (!datos) return nullptr;
  TVolGPS* unico = nullptr;
  for (int i = 0; i < datos->vuelos.vuelos.Numero(); i++) {
    if (!datos->vuelos.vuelos.Existe(i)) continue;
    if (unico) return nullptr;
    unico = &datos->vuelos.vuelos[i];
  }
  return unico;
}

// Enters a copy of the flight: the logbook renames what it enters after its own file.
// False when the logbook holds the flight already.
bool Anota_Vuelo_Libro(const TVolGPS& vol) {
  TVolGPS copia(nullptr);
  if (!vol.Clonate(TIPO_OBJ_TRACK, static_cast<TElementoGPS*>(&copia))) return false;
  copia.RecalculateTodo();
  if (Libro_de_Vuelos.Busca(copia) >= 0) return false;
  DString error;
  int id = -1;
  Libro_de_Vuelos.Anyade(copia, error, id, nullptr, nullptr);
  return true;
}

bool Es_Fichero_Vuelo(const std::filesystem::path& p) {
  const std::string e = p.extension().string();
  for (const char* x : {".igc", ".igz", ".trk", ".gpx", ".plt"})
    if (strcasecmp(e.c_str(), x) == 0) return true;
  return false;
}

DString Texto_Vuelos_Analisis(int n, const char* defecto) { return Texto_Idioma("Vuelos", n, defecto); }

}  // namespace

void TVisor_Varnoxis::Muestra_Informe(const TInformeVuelo& informe) {
  if (fn_Muestra_Informe) fn_Muestra_Informe(ctx_GUI, informe);
}

void TVisor_Varnoxis::Aviso_Analisis(const DString& texto, int flags) {
  if (!datos) return;
  DString titulo = Texto_Idioma("Vuelos", 277, "Flight Analysis");
  titulo.Elimina_Caracter_Todos('&');
  datos->MessageBoxGPS(texto.c_str(), titulo.c_str(), flags, 0, nullptr);
}

namespace {

bool Cmd_Vuelos_Analisis_Vuelo(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  TVolGPS* vol = Vuelo_Seleccionado_Analisis(v.datos, e);
  if (!vol || vol->NumeroPuntos() < 2) {
    v.Aviso_Analisis(Texto_Vuelos_Analisis(358, "Select a flight with points to analyse it."), 48);
    return true;
  }
  TInformeVuelo informe;
  Informe_Analisis_Vuelo(*vol, informe);
  // The 3D view shows the flight's thermal columns from now on.
  Config.vista3d.See_3d_Thermals = true;
  v.Invalidate(&InvTodo);
  v.Muestra_Informe(informe);
  return true;
}

bool Cmd_Vuelos_Anyadir_a_Libro(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  TVolGPS* vol = Vuelo_Seleccionado_Analisis(v.datos, e);
  if (!vol || vol->NumeroPuntos() < 2) {
    v.Aviso_Analisis(Texto_Vuelos_Analisis(358, "Select a flight with points to analyse it."), 48);
    return true;
  }
  const bool nuevo = Anota_Vuelo_Libro(*vol);
  v.Modificado_Objetos(false, &Libro_de_Vuelos);
  DString t = nuevo ? Texto_Vuelos_Analisis(359, "The flight was entered in the logbook:")
                    : Texto_Vuelos_Analisis(366, "The logbook already holds this flight:");
  DString nombre;
  vol->Nom__Elemento(nombre);
  t << " " << nombre;
  v.Aviso_Analisis(t, 64);
  return true;
}

bool Cmd_Vuelos_Libro_Vuelos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  if (Libro_de_Vuelos.Vuelos.Numero() == 0) {
    v.Aviso_Analisis(Texto_Vuelos_Analisis(360, "The logbook holds no flight yet: add one with Add to Logbook."), 64);
    return true;
  }
  TInformeVuelo informe;
  Informe_Libro_Vuelos(Libro_de_Vuelos, informe);
  v.Muestra_Informe(informe);
  return true;
}

bool Cmd_LibroVuelo_Estadisticas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = Elemento_Seleccionado(v, x);
  // The statistics of the logbook as a chart; a flight's own statistics stay its fields.
  if (e && e->Tipo() == TIPO_OBJ_LIBRO_VUELO) {
    // The logbook's own statistics are the fields of its properties.
    v.Click_Command_Popup_Vistas_Ver_Propiedades(&Libro_de_Vuelos);
    return true;
  }
  TDibIGrasterizable imagen;
  DString titulo, estadistica;
  if (!Pinta_Estadisticas_Libro(Libro_de_Vuelos, 640, 360, imagen, titulo, estadistica)) {
    v.Aviso_Analisis(Texto_Vuelos_Analisis(360, "The logbook holds no flight yet: add one with Add to Logbook."), 64);
    return true;
  }
  if (v.fn_Muestra_Imagen) v.fn_Muestra_Imagen(v.ctx_GUI, titulo.c_str(), estadistica.c_str(), imagen);
  return true;
}

bool Cmd_LibroVuelo_Sync_GPS(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The receiver's track log, each flight entered unless the logbook holds it.
  VectorP<TVolGPS> lista(0, 10, true);
  int cuenta = -1;
  auto* bajar = Enlaces_Documento_Protocolos().bajar_track;
  if (!bajar || !bajar(lista, false, cuenta) || lista.Numero() == 0) {
    v.Aviso_Analisis(Texto_Vuelos_Analisis(363, "No flight came from the GPS receiver."), 48);
    return true;
  }
  int nuevos = 0;
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && lista[i].NumeroPuntos() > 1 && Anota_Vuelo_Libro(lista[i])) nuevos++;
  v.Modificado_Objetos(false, &Libro_de_Vuelos);
  DString t = Texto_Vuelos_Analisis(365, "Flights entered in the logbook:");
  t << " " << nuevos;
  v.Aviso_Analisis(t, 64);
  return true;
}

bool Cmd_LibroVuelo_Sync_PDA(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The flight files in the handheld's track folder.
  TListStorageElementsBase* lista = v.datos ? v.datos->GetStorage() : nullptr;
  TStorageElementDocumento* mano = lista ? lista->Get_iPhone() : nullptr;
  TStringNomFitx carpeta;
  if (!mano || !mano->GetPathDestino(TIPO_OBJ_TRACK, carpeta) || !carpeta.strlen()) {
    v.Aviso_Analisis(Texto_Vuelos_Analisis(364, "No handheld with a track folder is connected."), 48);
    return true;
  }
  int nuevos = 0;
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(carpeta.c_str(), ec)) {
    if (!f.is_regular_file(ec) || !Es_Fichero_Vuelo(f.path())) continue;
    TVolGPS vol(nullptr);
    DString error;
    if (vol.LeeEx(TStringNomFitx(f.path().c_str()), error, nullptr, false, nullptr) && vol.NumeroPuntos() > 1 &&
        Anota_Vuelo_Libro(vol))
      nuevos++;
  }
  v.Modificado_Objetos(false, &Libro_de_Vuelos);
  DString t = Texto_Vuelos_Analisis(365, "Flights entered in the logbook:");
  t << " " << nuevos;
  v.Aviso_Analisis(t, 64);
  return true;
}

}  // namespace

TTablaComandas Comandas_Analisis_Vuelo() {
  static const TRegistroComanda filas[] = {
      {Command_Vuelos_Libro_Vuelos, Cmd_Vuelos_Libro_Vuelos},
      {Command_Vuelos_Anyadir_a_Libro, Cmd_Vuelos_Anyadir_a_Libro},
      {Command_Vuelos_Analisis_Vuelo, Cmd_Vuelos_Analisis_Vuelo},
      {Command_LibroVuelo_Sync_GPS, Cmd_LibroVuelo_Sync_GPS}, {Command_LibroVuelo_Sync_PDA, Cmd_LibroVuelo_Sync_PDA},
      {Command_LibroVuelo_Estadisticas, Cmd_LibroVuelo_Estadisticas},
  };
  return Tabla_Comandas(filas, "Analisis_Vuelo");
}
