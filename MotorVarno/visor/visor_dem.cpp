// The desktop viewer's commands on whole elevation models: merge, the screen cut, saving,
// the best DEM of a place, shifting, the picture export, contour lines and flattening
// inside a polygon.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/curvas_nivel.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/visor/visor_dem_comun.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Parameter blocks such as this one carry a command's input through the void* of a slow process to
// the func_ worker beside it, which casts it back to the same type. A command fills its block on
// its own stack and passes its address, and a worker such as func_dem_2_bmp also leaves its result
// in the block.
struct TDatosUnir {
  TStringNomFitx fichero;
  TRelieves* relieves = nullptr;
  TCjtoCharts* charts = nullptr;
  TRectCoord rect;
  bool con_rect = false;
  int paso = 0;
};

bool func_unir_dems(void* d, DString& error, TMonitorProc* monitor) {
  TDatosUnir& u = *static_cast<TDatosUnir*>(d);
  // The rectangle goes in only when con_rect is set; a null pointer stands for no limit given, so
  // an unfilled rect is never used by mistake. A paso of 0 is what a command without a step
  // passes.
  return u.relieves->Une_DEMS(u.fichero, error, monitor, u.charts, 0, u.con_rect ? &u.rect : nullptr, u.paso);
}

struct TDatosBMP {
  Tdem* dem = nullptr;
  TDibIG* dib = nullptr;  // the picture made
};

bool func_dem_2_bmp(void* d, DString& error, TMonitorProc* monitor) {
  TDatosBMP& b = *static_cast<TDatosBMP*>(d);
  b.dib = b.dem->Exporta_a_BMP(monitor);
  // Exporta_a_BMP reports failure only through a null picture, so the text for the user is
  // supplied here, unless error already holds one.
  if (!b.dib && error.strlen() == 0) error = "The DEM has no heights";
  return b.dib != nullptr;
}

struct TDatosCurvas {
  Tdem* dem = nullptr;
  TMapa* mapa = nullptr;
  // Replaced by the typed interval before the worker runs; the same 100 is offered in the
  // question.
  double intervalo = 100;
};

bool func_dem_conturs(void* d, DString& error, TMonitorProc* monitor) {
  TDatosCurvas& c = *static_cast<TDatosCurvas*>(d);
  // The contour lines go into the map's editable vector data, so a map without it fails here
  // before any height is read.
  TMapaVectorial* v = c.mapa->GetMapaVectorialEd();
  if (!v) {
    error = "The map has no editable vector data";
    return false;
  }
  return Crea_Curvas_Nivel_Vectorial(*c.dem, *v, c.intervalo, error, monitor);
}

struct TDatosPoligono {
  TRelieves* relieves = nullptr;
  const TPolilineaCoords* poligono = nullptr;
};

bool func_modif_dems_poligono(void* d, DString&, TMonitorProc* monitor) {
  TDatosPoligono& p = *static_cast<TDatosPoligono*>(d);
  // No relief is singled out: each existing one is given the polygon, and all share the one
  // monitor. The worker returns true in every case, so its result says nothing about whether a
  // height changed.
  for (int i = 0; i < p.relieves->Numero(); i++)
    if (p.relieves->Existe(i)) (*p.relieves)[i].Modifica_Alturas_Zona(*p.poligono, monitor);
  return true;
}

// The save dialog of elevation grids; false when cancelled.
bool Pide_Fichero_DEM(TStringNomFitx& fichero) {
  const DString titulo = Texto_Idioma("Relieves", 100, "Save DEM as");
  return Get_Nombre_Archivo(TA_DEM_ESCRIBIR, fichero, GNA_GUARDAR, titulo.c_str());
}

// A whole number typed or given to a command; "otro" for one beyond any count.
int Entero_DEM_Texto(const char* t, int otro) {
  const double v = Datof(t, false);
  // The limit keeps the cast to int within range, since converting a larger double is undefined.
  // The fraction is cut towards zero: "25.9" gives 25, while "3000000000" gives otro. A NaN also
  // gives otro, because its comparison is false.
  return std::fabs(v) < 1e9 ? (int)v : otro;
}

}  // namespace

// ------------------------------------------------------------------------------ shared with the retouching

DString Titulo_Cajas_DEM() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// The title is a temporary DString that lives until the whole call has ended, so its c_str() stays
// valid while the box is open.
void Muestra_Error_DEM(const char* texto) { MessageBox_Procesos_Lentos(texto, Titulo_Cajas_DEM().c_str(), 16); }

bool Ruta_Permitida_DEM(const char* fichero, DString& error) { return Ruta_Bajo_Carpetas_Usuario(fichero, error); }

// ------------------------------------------------------------------------------ 660

void TVisor_Varnoxis::Click_Command_Mapa3D_Unir(const char* param, DString* error_llamante) {
  // The parameter text is a comma list: file name, four rectangle numbers, a quiet flag and a
  // step. For example, "a.dem,40,1,41,2,1,3" gives seven words, so the rectangle comes from words
  // 1 to 4, the flag is on and paso is 3. With no words at all, the file name is asked for in a
  // dialog.
  if (!datos) return;
  Anula_ZoomPan();
  TDatosUnir u;
  u.relieves = &datos->relieves;
  u.charts = &datos->charts;
  DString texto(param ? param : "");
  Vector<DString> w;
  // Empty words between commas do not count.
  Vector<DString> todas;
  texto.Separa_En_Palabras_SinEspacios(",", todas, -1, true);
  for (int i = 0; i < todas.Numero(); i++)
    if (todas[i].strlen() > 0) w.Anyade(todas[i]);
  // True means that no boxes are shown and the merge runs directly on this thread. It starts out
  // true when the caller handed in an error text to receive the failure.
  bool llamante = error_llamante != nullptr;
  // The rectangle needs all four numbers. With fewer words after the file name they are ignored
  // and the merge runs without a rectangle.
  if (w.Numero() > 4) {
    u.rect.Importa_LatLon84(Datof(w[1].c_str(), false), Datof(w[2].c_str(), false), Datof(w[3].c_str(), false),
                            Datof(w[4].c_str(), false));
    u.con_rect = true;
  }
  // The sixth word can only switch quiet mode on; a zero there does not bring the boxes back for a
  // caller that passed its own error text.
  if (w.Numero() > 5 && Datof(w[5].c_str(), false) != 0) llamante = true;
  if (w.Numero() > 6) u.paso = Entero_DEM_Texto(w[6].c_str(), 0);
  DString error_propio;
  // Later code writes to one reference, whether the text belongs to the caller or is local and
  // dropped at the end.
  DString& error = error_llamante ? *error_llamante : error_propio;
  // Records the failure in every case and shows it only when not quiet. It returns nothing, so a
  // void command can leave with "return falla(...)".
  auto falla = [&](const char* t) {
    error = t;
    if (!llamante) Muestra_Error_DEM(t);
  };
  if (w.Numero() > 0) {
    // A name from a script or a page: only under the user's folders.
    DString e;
    if (!Ruta_Permitida_DEM(w[0].c_str(), e)) return falla(e.c_str());
    u.fichero = w[0].c_str();
  } else if (!Pide_Fichero_DEM(u.fichero)) {
    return;
  }
  // Cleared just before the work, because UnifyDems reads success from an empty text and an old
  // message would count as a failure.
  error = "";
  bool ok;
  if (llamante) {
    // There is no progress window on this path, so the monitor is null and the merge blocks the
    // calling thread until it ends.
    ok = func_unir_dems(&u, error, nullptr);
  } else {
    ok = Ejecuta_Proceso_Lento(func_unir_dems, &u, error, "Merging DEMs", Titulo_Cajas_DEM().c_str(), true);
  }
  if (!ok && !llamante) Muestra_Error_DEM(error.c_str());
}

bool UnifyDems(TVisor_Varnoxis& visor, const char* parametros, DString& error) {
  // The command returns nothing, so the result is judged by the text alone; it has to start empty,
  // since some paths of the command leave without touching it.
  error = "";
  visor.Click_Command_Mapa3D_Unir(parametros, &error);
  return error.strlen() == 0;
}

// ------------------------------------------------------------------------------ 611

void TVisor_Varnoxis::Click_Command_Mapa3D_Crear_SubDem(const char* param) {
  if (!datos) return;
  TRectCoord rect;
  // The cut works on a single model only: there must be exactly one relief and it must exist at
  // index 0. Otherwise the command ends without a message.
  if (!Obten_Rect_Pantalla(rect, 1.0f) || datos->relieves.Numero() != 1 || !datos->relieves.Existe(0)) return;
  // -1 stands for no limit on the number of points. Only developer mode asks for another value,
  // and cancelling that question cancels the whole command.
  int maximo = -1;
  if (Modo_Desarrollador()) {
    DString t("-1");
    if (!Pregunta_Texto("Número máximo de puntos? (-1 =ilimitado)", Titulo_Cajas_DEM().c_str(), t)) return;
    maximo = Entero_DEM_Texto(t.c_str(), -1);
  }
  TStringNomFitx fichero;
  const bool con_nombre = param && *param;
  // A given name is checked before the cut is computed, so a refused one costs no work.
  if (con_nombre) {
    DString e;
    if (!Ruta_Permitida_DEM(param, e)) return Muestra_Error_DEM(e.c_str());
    fichero = param;
  }
  TRectCoordi ri;
  ri.Importa_RectCoord(rect);
  Tdem sub;
  DString error;
  // The cut is made in memory before a name is asked for, so the user does not choose a file for a
  // cut that then fails.
  if (!datos->relieves[0].Exporta_subDEM(ri, sub, maximo, nullptr, error)) return Muestra_Error_DEM(error.c_str());
  if (!con_nombre && !Pide_Fichero_DEM(fichero)) return;
  if (!sub.GravateComo(fichero, error, nullptr, nullptr)) Muestra_Error_DEM(error.c_str());
}

// ------------------------------------------------------------------------------ 603, 651

void TVisor_Varnoxis::Click_Command_Mapa3D_Guardar() {
  if (!datos) return;
  Anula_ZoomPan();
  // Only the range counted by Numero_Propios is saved, and entries for which Relieve_Propio gives
  // null are passed over. The modified state is reset after the loop, once all of them have been
  // through the save.
  for (int i = 0; i < datos->relieves.Numero_Propios(); i++)
    if (TMapa* r = datos->relieves.Relieve_Propio(i)) ElemsIO.Guarda_Elemento(*r);
  Modificado_Objetos(false, nullptr);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapa3D_Buscar_Mejor() {
  TPuntoCoord p;
  // The screen point of the popup is turned into a coordinate here; the qualified call then
  // selects the common class's overload, which takes that coordinate.
  if (vista && vista->cvar_inv(punto_popup, p) && p.Rellenado())
    TVisor_Varnoxis_Comun::Click_Command_Popup_Mapa3D_Buscar_Mejor(p);
}

// The two results together tell three cases apart. True means a DEM was loaded; false with none
// set means a search was made and brought nothing; false with none clear means no search was made,
// because there was no data, no screen rectangle, or a relief was already present.
bool TVisor_Varnoxis::Carga_Mejor_DEM_Aqui_I(bool& none) {
  none = false;
  TRectCoord rect;
  if (!datos || !Obten_Rect_Pantalla(rect, 1.0f)) return false;
  if (datos->relieves.Numero() > 0) return false;
  if (Carga_Mejor_DEM_Aqui(rect)) return true;
  none = true;
  return false;
}

// ------------------------------------------------------------------------------ 659, 657

void TVisor_Varnoxis::Click_Command_Popup_Mapa3D_Desplazar(TElementoGPS* e) {
  TRelieve* r = datos ? datos->Busca_Relieve(e) : nullptr;
  if (!r) return;
  double dx = -1, dy = -1, dz = 0;
  const bool sin_grid = r->Dem() == nullptr;
  // The dialog is a function pointer that the GUI may not have set, so null is treated like a
  // cancel. It is told when the relief has no grid, and it fills the offsets by reference.
  if (!fn_Dialogo_Offset_Relieve || !fn_Dialogo_Offset_Relieve(ctx_GUI, "Move Landscape", sin_grid, dx, dy, dz)) return;
  // The grid is tested again after the dialog because a relief without one can still reach this
  // point; it is then left as it is and only the view is repainted.
  if (r->Dem()) {
    r->Dem()->Efectua_Offset(vector3D(dx, dy, dz));
    r->TeModifique();
  }
  Invalidate(&InvTodo);
}

void TVisor_Varnoxis::Click_Command_Popup_Mapa3D_Exportar_a_2D(TElementoGPS* e) {
  TRelieve* r = datos ? datos->Busca_Relieve(e) : nullptr;
  if (!r) return;
  if (!r->Dem()) return Muestra_Error_DEM(Texto_Idioma("Relieves", 83, "The relief has no elevation grid.").c_str());
  TDatosBMP b;
  b.dem = r->Dem();
  DString error;
  if (!Ejecuta_Proceso_Lento(func_dem_2_bmp, &b, error, "Export to BMP", Titulo_Cajas_DEM().c_str(), true)) {
    // The worker may have left a picture in the block even though the process as a whole is
    // reported as failed, so it is released here; deleting null does nothing.
    delete b.dib;
    return Muestra_Error_DEM(error.c_str());
  }
  // From here on the picture is freed on every way out, including a missing projection and a
  // cancelled save.
  std::unique_ptr<TDibIG> dib(b.dib);
  // A map of its own that carries the picture while it is saved.
  TMapa mapa(nullptr);
  // The proposed map name is the relief's own with the extension changed: "hill.dem" is offered as
  // "hill.imp".
  TStringNomFitx n(r->nombre.c_str());
  n.Cambia_Ext("imp");
  mapa.nombre = n.c_str();
  // The calibration is made before the save dialog, so a DEM that cannot be georeferenced stops
  // before any file is written.
  if (!r->Dem()->Crea_Chart_Calibrado(mapa)) return Muestra_Error_DEM("The DEM has no projection or datum");
  if (!ElemsIO.Guarda_Elemento_Como(mapa, -1)) return;
  // Now that the name is known, the calibration names its picture.
  TStringNomFitx bmp(mapa.nombre.c_str());
  bmp.Cambia_Ext("BMP");
  mapa.Bitmap = bmp.nom_fitx_ext().c_str();
  DString e_mapa;
  // The map was already written by the save above, but without the picture's name. This second
  // write puts the Bitmap field into the file.
  mapa.GravateI(e_mapa, nullptr);
  SetCursor(1);
  const bool ok = dib->SaveFile_BMP(bmp.c_str(), nullptr);
  // The cursor is set back before the result is looked at, so it is restored on failure too and
  // before the error box opens.
  SetCursor(0);
  if (!ok) {
    DString t("The file cannot be written: ");
    t << bmp.c_str();
    Muestra_Error_DEM(t.c_str());
  }
}

// ------------------------------------------------------------------------------ 661

void TVisor_Varnoxis::Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel(TElementoGPS* e) {
  TRelieve* r = datos ? datos->Busca_Relieve(e) : nullptr;
  if (!r || !r->Dem()) return;
  TStringNomFitx fichero;
  if (!Get_Nombre_Archivo(TA_MAPAS_VECTORIALES, fichero, GNA_GUARDAR,
                          Texto_Idioma("Mapas", 78, "Save the vector map as").c_str()))
    return;
  TMapa* mapa = Crea_Mapa_Vectorial(fichero);
  if (!mapa) return;
  DString t("100");
  if (!Pregunta_Texto("Select altitude between contours", Titulo_Cajas_DEM().c_str(), t)) return;
  // Text beyond the accepted range becomes 0 and is then refused with zero and negative values,
  // since contours need a positive spacing. Fractions are cut, so "0.5" also ends the command,
  // while "20.7" gives contours every 20.
  const int intervalo = Entero_DEM_Texto(t.c_str(), 0);
  if (intervalo <= 0) return;
  TDatosCurvas c;
  c.dem = r->Dem();
  c.mapa = mapa;
  c.intervalo = intervalo;
  DString error;
  if (!Ejecuta_Proceso_Lento(func_dem_conturs, &c, error, "Creating Conturs", Titulo_Cajas_DEM().c_str(), true))
    return Muestra_Error_DEM(error.c_str());
  // The map is saved only after the contours were created in full; a failed or cancelled run
  // returns above without writing it.
  ElemsIO.Guarda_Elemento_Directo(fichero, *mapa, nullptr);
  Invalidate(&InvTodo);
}

// ------------------------------------------------------------------------------ 1631

void TVisor_Varnoxis::Click_Command_EditPol_Modificar_Dem_Poligono() {
  if (!datos || !polilineas_editando) return;
  TCjtoPolilineasCoords& cj = *polilineas_editando;
  // linea_select is negative when no line is selected, and it may also point at a slot that no
  // longer exists, so both are tested before it is used as an index.
  if (cj.linea_select < 0 || !cj.lineas.Existe(cj.linea_select)) return;
  TDatosPoligono p;
  p.relieves = &datos->relieves;
  // The worker gets a pointer to the line inside the edited set, not a copy, so that set must not
  // change while the process runs.
  p.poligono = &cj.lineas[cj.linea_select];
  DString error;
  Ejecuta_Proceso_Lento(func_modif_dems_poligono, &p, error, "Modificando DEM", Titulo_Cajas_DEM().c_str(), true);
  Invalidate(&InvTodo);
}

// ------------------------------------------------------------------------------ dispatch

namespace {

bool Cmd_Mapa3D_Unir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapa3D_Unir(x.param);
  // The handler answers true whatever came of the command: true says that the command was taken,
  // not that the merge succeeded.
  return true;
}

bool Cmd_Mapa3D_Crear_SubDem(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapa3D_Crear_SubDem(x.param);
  return true;
}

bool Cmd_Mapa3D_Guardar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Mapa3D_Guardar();
  return true;
}

bool Cmd_Popup_Mapa3D_Buscar_Mejor(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Popup_Mapa3D_Buscar_Mejor();
  return true;
}

bool Cmd_EditPol_Modificar_Dem_Poligono(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_EditPol_Modificar_Dem_Poligono();
  return true;
}

bool Cmd_Popup_Mapa3D_Exportar_a_2D(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // Without an element the element request answers false and goes no further.
  if (!e) {
    // A request that was not made for an element returns false and so stays open. One made for an
    // element returns true, which ends it, with the negative answer in respuesta. When there is an
    // element, respuesta is not touched.
    if (!x.de_elemento) return false;
    x.respuesta = false;
    return true;
  }
  v.Click_Command_Popup_Mapa3D_Exportar_a_2D(e);
  return true;
}

bool Cmd_Popup_Mapa3D_Arreglar_Agujeros(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // Without an element the element request answers false and goes no further.
  if (!e) {
    if (!x.de_elemento) return false;
    x.respuesta = false;
    return true;
  }
  v.Click_Command_Popup_Mapa3D_Arreglar_Agujeros(e);
  return true;
}

bool Cmd_Popup_Mapa3D_Desplazar(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // Without an element the element request answers false and goes no further.
  if (!e) {
    if (!x.de_elemento) return false;
    x.respuesta = false;
    return true;
  }
  v.Click_Command_Popup_Mapa3D_Desplazar(e);
  return true;
}

bool Cmd_Popup_Mapa3D_Crear_Curvas_Nivel(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  TElementoGPS* e = x.elemento;
  // Without an element the element request answers false and goes no further.
  if (!e) {
    if (!x.de_elemento) return false;
    x.respuesta = false;
    return true;
  }
  v.Click_Command_Popup_Mapa3D_Crear_Curvas_Nivel(e);
  return true;
}

}  // namespace

TTablaComandas Comandas_DEM() {
  // The rows are static, so they are built once and outlive this call, whatever the returned table
  // keeps of them.
  static const TRegistroComanda filas[] = {
      {Command_Mapa3D_Guardar, Cmd_Mapa3D_Guardar},
      {Command_Mapa3D_Crear_SubDem, Cmd_Mapa3D_Crear_SubDem},
      {Command_Popup_Mapa3D_Buscar_Mejor, Cmd_Popup_Mapa3D_Buscar_Mejor},
      {Command_Popup_Mapa3D_Exportar_a_2D, Cmd_Popup_Mapa3D_Exportar_a_2D},
      {Command_Popup_Mapa3D_Arreglar_Agujeros, Cmd_Popup_Mapa3D_Arreglar_Agujeros},
      {Command_Popup_Mapa3D_Desplazar, Cmd_Popup_Mapa3D_Desplazar},
      {Command_Mapa3D_Unir, Cmd_Mapa3D_Unir},
      {Command_Popup_Mapa3D_Crear_Curvas_Nivel, Cmd_Popup_Mapa3D_Crear_Curvas_Nivel},
      {Command_EditPol_Modificar_Dem_Poligono, Cmd_EditPol_Modificar_Dem_Poligono},
  };
  return Tabla_Comandas(filas, "DEM");
}
