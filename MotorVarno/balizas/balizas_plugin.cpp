// Waypoint files read through format plug-ins, and waypoints exported as vector drawings.
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/enlace_dibujo_vectorial.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/mapas/datos_plugin.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/polilineas/dibujo_vectorial.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/proyecciones/proyeccion_export.h"

namespace {

// The context must be a TBalizas, as set by Lee_Wpts_PlugIn. A null list or point, or a point that
// cannot be read, gives false.
bool VarnoPCallbackNewWpt(const TDataLoaderPlugIn* loader, const TDataHeaderPlugIn*, const TDataPointPlugIn* punto) {
  TBalizas* lista = static_cast<TBalizas*>(loader->contexto);
  return lista && punto && lista->Anyade_Punto_PlugIn(*punto);
}

}  // namespace

// The waypoint is read before it joins the list, so a point that fails is deleted here and leaves
// the list untouched. After Anyade the list holds it.
bool TBalizas::Anyade_Punto_PlugIn(const TDataPointPlugIn& punto) {
  TBaliza* w = new TBaliza(this);
  if (!w->Lee_PlugIn(punto, 0)) {
    delete w;
    return false;
  }
  Anyade(*w, -1, true);
  return true;
}

// A plug-in can answer in two ways: point by point through the callback, or with a whole waypoint
// text left in texto. The text goes through the ordinary WPT reader, which for plain WPT content
// empties the list first; otherwise the extents are worked out here from the points received.
bool TBalizas::Lee_Wpts_PlugIn(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  TDataLoaderPlugIn loader;
  loader.contexto = this;
  loader.punto_callback = VarnoPCallbackNewWpt;
  DString texto;
  if (!ListaMapasPlugIn.Lee_Wpts(fichero, texto, error, loader)) return false;
  bool ok = true;
  if (texto.strlen() > 0) {
    TFicheroQRBdatos f(mfLectura | mfTexto, texto.c_str(), texto.strlen());
    ok = Lee_WPT(f, error, monitor, false);
  } else {
    extremos.Vacia();
    Incre_Extremos(extremos);
    TeGuarde();
  }
  // The plug-in's format is not written here: saving asks for a name of our own.
  if (ok) {
    nombre = fichero;
    flags |= FLAG_ELEM_GUARDAR_COMO;
  }
  return ok;
}

bool TBalizas::Guarda_Export_Vectorial(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  Verifica_ProyeccionExport();
  ProyeccionExport.SetUnidadMetros(false);
  const int datum = DatumExport;
  const bool cruces = fichero.es_extension("DXF") || fichero.es_extension("DWG");
  // Half the width of a cross in units of the projection, hence a far smaller number for latitude
  // and longitude.
  const double brazo = ProyeccionExport.Get_Proyeccion() == PROY_LATLON ? 0.0001 : 5;
  TDibujoVectorial dibujo;
  // Only waypoints that could be projected enter, in drawing order, so row n of the DBF table
  // describes shape n of the SHP file.
  VectorP<TElementoGPS> exportadas(0, 10, false);
  for (int i = 0; i < balizas.Numero(); i++) {
    if (!balizas.Existe(i)) continue;
    TBaliza& w = balizas[i];
    vector3D p;
    if (!ProyeccionExport.Coords_a_Proyeccion(w.posicion, p, datum)) continue;
    exportadas.Anyade(w);
    if (cruces) {
      dibujo.Anyade_Texto(p, w.Nombre(), 0);
      TPolilinea9& cruz = dibujo.Anyade_Polilinea(0, 0);
      // One stroke draws the whole cross by returning to the centre between arms: even points stay
      // at p and odd ones move. With p = (100, 200) and an arm of 5 the odd points are (100, 195),
      // (105, 200), (100, 205) and (95, 200).
      cruz.puntos.assign(8, p);
      cruz.puntos[1].y -= brazo;
      cruz.puntos[3].x += brazo;
      cruz.puntos[5].y += brazo;
      cruz.puntos[7].x -= brazo;
    } else {
      dibujo.Anyade_Punto(p, 0);
    }
  }
  if (!Guarda_Dibujo_Vectorial_Enlace(fichero, dibujo, ProyeccionExport, error, datum, monitor)) return false;
  if (!fichero.es_extension("SHP")) return true;
  // A shapefile keeps its attributes in a DBF of the same base name, so the table is written
  // beside the drawing and only once that has succeeded.
  TStringNomFitx dbf(fichero);
  dbf.Cambia_Ext("dbf");
  TCampos campos;
  for (int c : {701, 702, 704, 707}) campos.Anyade(c);
  TShapesDBFParser tabla(this);
  return tabla.Crea(dbf, campos, exportadas, error, monitor);
}
