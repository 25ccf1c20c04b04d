// The map calibration commands: a new picture brought into calibration, the calibration of a
// loaded map reopened or shifted, the frame polygons of a map edited, and the view's
// projection changed. The calibration itself is done in the main window's panel.
#include <cstring>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial/zona_mapa.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Small handlers in a command table pass each menu command to a method of TVisor_Varnoxis. A
// picture to calibrate becomes a chart of the document flagged Calibrando, and
// fn_Set_Modo_Calibracion hands it to the window; a loaded map is reopened through the same
// callback. The viewer's own mode lives in estado and polilineas_editando, which the start methods
// set and Fin_Calibracion_Mapa, a failed load or the end of frame editing put back to normal. The
// callbacks are optional, so they are tested before use.
const TEnumEstadoWinMapa kNormal = 0, kCalibrando = 1, kMarcos = 16;

DString Titulo() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// The only loaded map, or null.
TMapa* Unico_Mapa(TDatos_Varnoxis& d) {
  // A slot of the list can be empty, so a count of one does not yet prove there is a map. With two
  // or more loaded the choice would be ambiguous, and null is returned.
  if (d.charts.VecCharts.Numero() != 1 || !d.charts.VecCharts.Existe(0)) return nullptr;
  return &d.charts.VecCharts[0];
}

// The map the element is or lies in.
TMapa* Mapa_De(TElementoGPS* e) {
  // The element itself is tested before its parents, so a map gives itself and something inside a
  // map gives the map around it. A null element gives null.
  for (; e; e = e->Padre())
    if (e->Tipo() == TIPO_OBJ_MAPA) return static_cast<TMapa*>(e);
  return nullptr;
}

}  // namespace

namespace {

bool Cmd_Mapas_Calibrar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Calibrar();
  return true;
}

bool Cmd_Mapas_Revisar_Calibracion(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Revisar_Calibracion();
  return true;
}

bool Cmd_Mapas_Cambiar_Proy_Actual(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapas_Cambiar_Proy_Actual();
  return true;
}

bool Cmd_Popup_Mapas_Recalibrar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // May be null or something other than a map; the method called then falls back to the only
  // loaded map.
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_Recalibrar(e);
  return true;
}

bool Cmd_Popup_Mapas_MoverCalibracion(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  v.Click_Command_Popup_Mapas_MoverCalibracion(e);
  return true;
}

}  // namespace

TTablaComandas Comandas_Calibracion() {
  static const TRegistroComanda filas[] = {
      {Command_Mapas_Calibrar, Cmd_Mapas_Calibrar},
      {Command_Mapas_Revisar_Calibracion, Cmd_Mapas_Revisar_Calibracion},
      {Command_Mapas_Cambiar_Proy_Actual, Cmd_Mapas_Cambiar_Proy_Actual},
      {Command_Popup_Mapas_Recalibrar, Cmd_Popup_Mapas_Recalibrar},
      {Command_Popup_Mapas_MoverCalibracion, Cmd_Popup_Mapas_MoverCalibracion},
  };
  return Tabla_Comandas(filas, "Calibracion");
}

void TVisor_Varnoxis::Click_Command_Mapas_Calibrar() {
  Anula_ZoomPan();
  // A refusal to clear ends the command before a file is asked for. Calibrar_Mapa clears again
  // because it can also be called directly.
  if (!Clear_All_b(false)) return;
  TStringNomFitx fichero;
  const DString titulo = Texto_Idioma("Mapas", 23, "Calibrate a picture");
  const DString carpeta(Config.directorios.Mapas_Import.c_str());
  if (!Get_Nombre_Archivo(TA_IMAGEN_CALIBRAR, fichero, GNA_ABRIR, titulo.c_str(), nullptr, carpeta.c_str()))
    return;
  // Stored before the picture is read, so the folder is remembered even when the calibration
  // fails.
  Config.directorios.Mapas_Import = fichero.npath();
  Calibrar_Mapa(fichero);
}

// The new map belongs to this method until Anyade_Chart takes it, which decides how it is released
// on failure. True means the chart was added and no error text was left.
bool TVisor_Varnoxis::Calibrar_Mapa(const TStringNomFitx& fichero) {
  if (!datos || !Clear_All_b(false)) return false;
  TMapa* mapa = new TMapa(&datos->charts);
  mapa->nombre = fichero;
  DString proyeccion(Config.coordenadas.Default_Projection.c_str()), e;
  // An empty or unreadable projection setting falls back to PROY_DEFAULT, so the map has a
  // projection before it is read.
  if (proyeccion.strlen() == 0 || !mapa->Proyeccion.Lee_IMP(proyeccion, e))
    mapa->Proyeccion.Set_Proyeccion(PROY_DEFAULT);
  DString error;
  // A failed read is not the end. Its message is cleared because any text left in error counts as
  // a failure after Anyade_Chart, and the attempts below write to strings of their own for the
  // same reason.
  if (!mapa->Lee(fichero, error, nullptr)) {
    // A bare picture: a calibration beside it, or none at all.
    error = "";
    mapa->nombre = fichero;
    bool sdw = false;
    DString e2;
    if (mapa->Busca_Calibraciones(fichero, e2, sdw)) {
      DString e3;
      mapa->Lee_Mapa_Prj(fichero, e3);
      // A datum still negative after the calibration was read takes the configured one, before the
      // coordinates are calculated.
      if (mapa->Datum < 0) mapa->Datum = Config.coordenadas.Datum.Get();
      DString e4;
      mapa->Calcula_Coordenadas_Calibracion(e4);
    } else {
      mapa->Bitmap = fichero;
      mapa->Proyeccion.Set_Proyeccion(PROY_LATLON);
      mapa->Proyeccion.SetUnidadMetros(true);
      // With no calibration found, the points start inactive until the user sets them; empty slots
      // are skipped.
      for (int i = 0; i < mapa->Puntos.Numero(); i++)
        if (mapa->Puntos.Existe(i)) mapa->Puntos[i].activo = 0;
    }
  }
  // Fin_Calibracion_Mapa recognises an unfinished map by this flag.
  mapa->Calibrando = 1;
  const bool anyadido = datos->charts.Anyade_Chart(*mapa, error, nullptr, nullptr);
  datos->Anyade_Chart_Lista_Marcos(fichero);
  if (mapa->Dib) {
    // AbsHeight is used because a DIB stored top down carries a negative height.
    mapa->BitmapWidth = mapa->Dib->Width();
    mapa->BitmapHeight = mapa->Dib->AbsHeight();
  }
  if (anyadido && error.strlen() == 0) {
    mapa->Crea_Matriz();
    if (fn_Set_Modo_Calibracion) fn_Set_Modo_Calibracion(ctx_GUI, true, mapa, false);
    VerTodo(true, false);
    return true;
  }
  datos->MessageBoxGPS(error.strlen() ? error.c_str() : "Error", Titulo().c_str(), 0, 0, nullptr);
  // A chart can be added and still report an error. Once in the list it must be closed through the
  // list, since deleting it here would leave a dangling entry; otherwise nobody else holds it.
  if (anyadido)
    datos->charts.Cierra_Chart(*mapa, true);
  else
    delete mapa;
  estado = kNormal;
  polilineas_editando = nullptr;
  return false;
}

// Puts only the viewer in calibration mode, with the view in the map's own projection; it loads
// nothing.
void TVisor_Varnoxis::Calibrar_Mapa(TMapa* mapa) {
  if (!mapa) return;
  if (vista) vista->Set_Proyeccion(mapa->Proyeccion);
  estado = kCalibrando;
  SetStatusBar1(TColorIG(0u), "");
  Invalidate(&InvTodo);
  SetTitulo();
}

void TVisor_Varnoxis::Fin_Calibracion_Mapa() {
  if (datos) {
    TMapa* p = datos->charts.Primario();
    // Vacia empties the whole chart list, not just the primary. A named map without the Calibrando
    // flag is kept, and Ini_Revisa_Calibracion does not set that flag.
    if (p && (p->Calibrando || p->nombre.strlen() == 0)) datos->charts.Vacia();
  }
  estado = kNormal;
  polilineas_editando = nullptr;
  Aborta();
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_Mapas_Revisar_Calibracion() {
  if (!datos || !datos->MsgUnSoloMapaRaster()) return;
  if (TMapa* p = datos->charts.Primario()) Ini_Revisa_Calibracion(*p);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_Recalibrar(TElementoGPS* e) {
  if (!datos) return;
  // Only the element itself counts here, unlike Mapa_De: something inside a map falls back to the
  // only loaded map.
  TMapa* mapa = e && e->Tipo() == TIPO_OBJ_MAPA ? static_cast<TMapa*>(e) : Unico_Mapa(*datos);
  if (!mapa) return;
  Set_Mapa_Primario(*mapa);
  Ini_Revisa_Calibracion(*mapa);
}

void TVisor_Varnoxis::Ini_Revisa_Calibracion(TMapa& mapa) {
  if (!mapa.EsRecalibrable()) {
    if (datos)
      datos->MessageBoxGPS(Texto_Idioma("DirizAVE", 94, "This map cannot be recalibrated").c_str(), Titulo().c_str(),
                           0, 0, nullptr);
    return;
  }
  // Reopening discards a shift entered with the move command. A map refused above keeps its shift.
  mapa.Offset = vector2D(0, 0);
  if (fn_Set_Modo_Calibracion) fn_Set_Modo_Calibracion(ctx_GUI, true, &mapa, false);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapas_MoverCalibracion(TElementoGPS* e) {
  if (!datos) return;
  TMapa* mapa = Mapa_De(e);
  if (!mapa) mapa = Unico_Mapa(*datos);
  if (!mapa) return;
  // The dialog edits a copy, so cancelling leaves the map as it was.
  vector2D offset = mapa->Offset;
  const DString titulo = Texto_Idioma("Mapas", 142, "Move calibration");
  if (!fn_Pregunta_Offset_Mapa || !fn_Pregunta_Offset_Mapa(ctx_GUI, offset, titulo.c_str())) return;
  mapa->Offset = offset;
  mapa->TeModifique();
  Invalidate(&InvTodo);
}

// Null marcos ends the editing. Frames that are not a TMapaVectorial still enter the frames state,
// but with no polylines to edit.
void TVisor_Varnoxis::SetEditMarcosMapa(TZonaMapa* marcos, TMapa& mapa) {
  if (marcos) {
    TMapaVectorial* v = dynamic_cast<TMapaVectorial*>(marcos);
    polilineas_editando = v ? &v->cjto : nullptr;
    estado = kMarcos;
    if (v && v->cjto.lineas.Numero() > 0 && v->cjto.lineas.Existe(0)) {
      TPolilineaCoords& l = v->cjto.lineas[0];
      l.tipo_linea = 6;
      l.hay_attr = true;
      // The low byte is red: FF red, 80 green, 80 blue.
      l.attr.color = 0x008080FFu;  // light red
    }
    if (vista) vista->RepintarBase = true;
  } else {
    polilineas_editando = nullptr;
    estado = kNormal;
  }
  Invalidate(&InvTodo);
  Datos_Modificados(&mapa);
}

bool TVisor_Varnoxis::Seleccionado_PuntoCal_Mapa() const {
  const TElementoGPS* e = datos ? datos->GetElemSelect() : nullptr;
  // Index 0 is a valid point; a negative index means none is pointed at.
  return e && e->Tipo() == TIPO_OBJ_MAPA && indice_senyalado >= 0;
}

void TVisor_Varnoxis::Click_Command_Mapas_Cambiar_Proy_Actual() {
  if (!vista || !vista->Proyeccion()) return;
  // The question works on a copy, so a cancelled or null answer leaves the view's projection
  // alone.
  TProyeccion p = *vista->Proyeccion();
  int datum = Config.coordenadas.Datum.Get();
  if (!ElemsIO_Pregunta_Proyeccion(p, datum) || p.Es_NULL()) return;
  Cambia_Proyeccion_Vista(p);
}
