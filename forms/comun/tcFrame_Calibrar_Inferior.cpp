/*
 * Runs a wizard that calibrates a map picture and keeps the map view in step with it. Leaving a
 * page through its buttons or tabs goes through Lee_Pagina, which writes the page into the map,
 * refreshes the defaults shared with the point pages and calls Recalcula_Pinta_Mapa. That call
 * decides whether the calibration holds and shows the map either projected or as a bare picture.
 * Map points, point frames and wizard pages run in parallel, offset by paginas_previas, so adding
 * or deleting a point must touch all three. Activate has to supply the map and the viewer first;
 * OK saves the result, and QueryClose discards an unfinished new picture.
 */
#include "forms/comun/tcFrame_Calibrar_Inferior.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"

namespace {

// Null until the toolkit layer binds a maker. Construct then creates no frame, which is why the
// methods test Frame() before using it.
TFnCrea_Frame_Calibrar crea_frame_Inferior = nullptr;

constexpr int kEstadoCalibracion = 1;
constexpr int kEstadoMarcos = 16;
// A release this far (|dx| + |dy|) from its press is a drag, not a pick.
constexpr int kToleranciaPick = 4;

int Caja(const DString& texto, int flags) {
  return Application_MessageBox(texto.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), flags);
}

// Drops the '&' accelerator marks of a menu or button text so that it can serve as a tab caption:
// "&Map" becomes "Map".
DString Sin_Ampersand(const DString& t) {
  DString r("");
  for (const char* c = t.c_str(); c && *c; c++)
    if (*c != '&') r << *c;
  return r;
}

// Takes the zero-based point index and shows it counted from one: index 0 ends in " 1".
DString Caption_Punto(int i) {
  DString t = Texto_Idioma("DirizAVE", 6);
  t << " " << (i + 1);
  return t;
}

}  // namespace

void Enlaza_Crea_Frame_Calibrar(TFnCrea_Frame_Calibrar f) { crea_frame_Inferior = f; }

TCFrame_Calibrar_Inferior::TCFrame_Calibrar_Inferior() : zona_mapa(new TMapaVectorial(nullptr)) {}

TCFrame_Calibrar_Inferior::~TCFrame_Calibrar_Inferior() {
  // The point frames go with their pages, the frame with the panel's window.
  frames_punto.Vacia(false);
  delete zona_mapa;
}

void TCFrame_Calibrar_Inferior::Construct() {
  // Point i lives on page i + 2, so page 3 edits point 1. Code that turns a page into a point
  // index subtracts this value.
  paginas_previas = 2;
  if (crea_frame_Inferior && Ventana()) frame = crea_frame_Inferior((wxWindow*)Ventana(), this);
}

void TCFrame_Calibrar_Inferior::GetTitle(DString& titulo) { titulo = Texto_Idioma("Mapas", 48, "Calibration"); }

void TCFrame_Calibrar_Inferior::GetRecomendedSizes(int& ancho, int& alto) {
  ancho = 0;
  alto = 185;
}

void TCFrame_Calibrar_Inferior::Pinta_2D(IDC&) {
  if (visor) visor->Pinta_Cruz_Ajustes();
}

int TCFrame_Calibrar_Inferior::Num_Puntos() const { return mapa ? mapa->Puntos.Numero() : 0; }

// Returning false keeps the panel open. The question is skipped once OK has saved; otherwise any
// answer but 6 refuses the close.
bool TCFrame_Calibrar_Inferior::QueryClose() {
  if (!confirmado && Caja(Texto_Idioma("Mapas", 41), 4) != 6) return false;
  if (!visor) return true;
  if (visor->vista) visor->vista->ImagenBitmap = false;
  if (visor->datos) {
    TCjtoCharts& charts = visor->datos->charts;
    TMapa* p = charts.VecCharts.Numero() > 0 ? charts.Primario() : nullptr;
    // A new picture leaves with its unfinished calibration.
    if (p && (p->Calibrando || p->nombre.strlen() == 0 || (p == mapa && mapa_nuevo && !confirmado))) {
      // The view lets go of its projection before the chart list is emptied. mapa is then cleared,
      // so the methods that test it return early instead of using the removed map.
      if (visor->vista) visor->vista->Proyeccion_NULL();
      charts.Vacia();
      mapa = nullptr;
    }
  }
  visor->Aborta2();
  return true;
}

// ---- the wizard

void TCFrame_Calibrar_Inferior::Activate(TMapa* m, TVisor_Varnoxis* v) {
  mapa = m;
  visor = v;
  if (!mapa || !visor) return;
  // Must be read before any recalculation: Recalcula_Pinta_Mapa sets Calibrando to 0 as soon as
  // the points calibrate, and QueryClose still needs to know how the map arrived.
  mapa_nuevo = mapa->Calibrando != 0;
  TFrame_Calibrar_Inferior_Base* f = Frame();
  if (f) {
    f->Caption_Control("TabSheet_Proyeccion", Sin_Ampersand(Texto_Idioma("Mapas", 20)).c_str());
    f->Init_Proyeccion(mapa->Proyeccion, mapa->Datum);
  }
  // Comes before the pages are made, because Activa hands each of them a pointer to these
  // defaults.
  Calcula_datos_defecto();
  if (f) {
    f->Caption_Control("TabSheet_Marcos", Texto_Idioma("Mapas", 79).c_str());
    f->Caption_Control("LabelDescripcionMarcos", "");
    f->Caption_Control("BotonStartMarcos", Texto_Idioma("Mapas", 80).c_str());
  }
  for (int i = 0; i < mapa->Puntos.Numero(); i++) Anyade_Pagina(i);
  pagina_actual = 0;
  if (f) {
    f->Muestra_Pagina(0);
    f->Caption_Control("BotSiguiente", Texto_Idioma("Windows", 9).c_str());
    f->Caption_Control("BotAtras", Texto_Idioma("Windows", 10).c_str());
    f->Caption_Control("BotCancelar", Texto_Idioma("Windows", 1).c_str());
    f->Caption_Control("BotOk", Texto_Idioma("DirizAVE", 9).c_str());
  }
  Actu_Botones();
  Revisa_Verticalidad();
}

// The new frame goes to the end of frames_punto, so points must be added in index order for frame
// i to edit point i. The point has to be in the map already, otherwise nothing is created.
void TCFrame_Calibrar_Inferior::Anyade_Pagina(int i) {
  TFrame_Calibrar_Inferior_Base* f = Frame();
  if (!f || !mapa || !mapa->Puntos.Existe(i)) return;
  DString nombre("Frame_Calibrar_Inferior_x");
  nombre << (i + 1);
  TFrame_Calibrar_Punto_Base* p = f->Anyade_Pagina(Caption_Punto(i).c_str(), nombre.c_str());
  if (!p) return;
  p->Activa(&mapa->Puntos[i], mapa, visor, this, &defecto);
  // A page made after the panel turned vertical would miss the change, since Revisa_Verticalidad
  // tells the frames only when the orientation flips.
  if (vertical) p->Set_Vertical(true);
  frames_punto.Anyade(*p);
}

// Derives how point coordinates are typed from the map's projection and its first point. A
// projection without a public coordinate system falls back to latitude and longitude.
void TCFrame_Calibrar_Inferior::Calcula_datos_defecto() {
  if (!mapa) return;
  const TProyeccion& proy = mapa->Proyeccion;
  defecto.sistema = proy.Get_Proyeccion();
  if (!proy.Proyeccion_Con_Sistema_Publico()) defecto.sistema = PROY_LATLON;
  if (defecto.sistema == PROY_UTM) {
    const TZona z = proy.Get_Zona_UTM();
    defecto.zona_numero = (uint8_t)z.numero;
    // The projection's own zone letter wins; without one the letter from an earlier pass stays,
    // and 'T' is used if there was none.
    if (z.letra) defecto.zona_letra = z.letra;
    if (!defecto.zona_letra) defecto.zona_letra = 'T';
  }
  defecto.hemisferio_lat = defecto.hemisferio_lon = 0;
  if (defecto.sistema == PROY_LATLON && mapa->Puntos.Existe(0) && mapa->Puntos[0].Correcto()) {
    TPuntoGrados g;
    if (mapa->Puntos[0].coordenadas.A_Grados(g, mapa->Datum)) {
      // Within 0.01 degrees of the equator or the zero meridian the hemisphere stays 0, as the
      // sign says too little there. Latitude 41.5 with longitude -3.7 gives 'N' and 'W'; latitude
      // 0.005 gives no letter.
      if (g.y < -0.01) defecto.hemisferio_lat = 'S';
      if (g.y > 0.01) defecto.hemisferio_lat = 'N';
      if (g.x < -0.01) defecto.hemisferio_lon = 'W';
      if (g.x > 0.01) defecto.hemisferio_lon = 'E';
    }
  }
}

void TCFrame_Calibrar_Inferior::Actu_Sistema_Coordenadas_Frames() {
  for (int i = 0; i < frames_punto.Numero(); i++)
    if (frames_punto.Existe(i)) frames_punto[i].Actu_Sistema_Coordenadas();
}

// Reads the current page into the map and recomputes even when the read fails, so the view follows
// what the page now holds. The result tells whether the page was complete: Next insists on it,
// while Back and the tabs ignore it.
bool TCFrame_Calibrar_Inferior::Lee_Pagina(bool mensajes) {
  if (!mapa) return false;
  // The zone page cannot fail, and it changes neither the projection nor the points, so the
  // defaults need no refresh.
  if (pagina_actual == 1 && paginas_previas == 2) {
    FinEditMarcos();
    Recalcula_Pinta_Mapa(false);
    return true;
  }
  bool ok = false;
  if (pagina_actual == 0) {
    // The datum is read into a local so that a failed read leaves the map's datum as it was.
    int datum = mapa->Datum;
    TFrame_Calibrar_Inferior_Base* f = Frame();
    ok = f && f->Lee_Proyeccion(datum);
    if (ok) mapa->Datum = datum;
    if (!ok && mensajes) Caja(Texto_Idioma("Mapas", 45), 16);
  } else if (TFrame_Calibrar_Punto_Base* p = Frame_Punto(pagina_actual - paginas_previas)) {
    ok = p->Lee(mensajes);
  }
  // The order matters: the point pages refresh from defecto, so it has to be recalculated first.
  Calcula_datos_defecto();
  Actu_Sistema_Coordenadas_Frames();
  Recalcula_Pinta_Mapa(false);
  return ok;
}

void TCFrame_Calibrar_Inferior::Set_Pagina_Activa(int pagina) {
  // Back on the first page asks for page -1 and ends here.
  if (pagina < 0 || !mapa) return;
  pagina_actual = pagina;
  TFrame_Calibrar_Inferior_Base* f = Frame();
  if (f) f->Muestra_Pagina(pagina);
  Actu_Botones();
  if (pagina == 0 && f) f->Init_Proyeccion(mapa->Proyeccion, mapa->Datum);
  if (pagina > paginas_previas)
    if (TFrame_Calibrar_Punto_Base* p = Frame_Punto(pagina - paginas_previas)) p->Set_Focus();
  // Negative on the first two pages, where no point is being edited: page 0 gives -2, page 1 gives
  // -1, page 3 gives point 1.
  mapa->Punto_Seleccionado = pagina - paginas_previas;
  // Point pages pick on the map: the cursor says so at once.
  if (visor) visor->Actu_Cursor_Arrow();
}

void TCFrame_Calibrar_Inferior::Actu_Botones() {
  TFrame_Calibrar_Inferior_Base* f = Frame();
  if (!f) return;
  // With two points the last page is 2 + 2 - 1 = 3. Next changes its caption there because it will
  // add a point instead of moving to an existing one.
  const bool ultima = pagina_actual == Num_Puntos() + paginas_previas - 1;
  f->Caption_Control("BotSiguiente",
                     ultima ? Texto_Idioma("Mapas", 40).c_str() : Texto_Idioma("Windows", 9).c_str());
  f->Enable_Control("BotOk", true);
  f->Enable_Control("BotAtras", pagina_actual > 0);
}

void TCFrame_Calibrar_Inferior::BotSiguienteClick() {
  if (!mapa || !Lee_Pagina(true)) return;
  const int siguiente = pagina_actual + 1 - paginas_previas;
  // From page 3 the next point index is 3 + 1 - 2 = 2, so with two points a third is created. Page
  // 0 is excluded because its index, -1, leads to the zone page and not to a point.
  if (pagina_actual > 0 && (siguiente < 0 || siguiente >= mapa->Puntos.Numero())) {
    auto* p = new TPuntoUnion;
    p->activo = 0;
    p->coordenadas.Set_Zona_UTM(zona_nuevos);
    mapa->Puntos.Anyade(*p);
    Anyade_Pagina(mapa->Puntos.Numero() - 1);
  }
  Set_Pagina_Activa(pagina_actual + 1);
}

void TCFrame_Calibrar_Inferior::BotAtrasClick() {
  Lee_Pagina(false);
  Set_Pagina_Activa(pagina_actual - 1);
}

// Runs while pagina_actual still names the page being left, so that is the page read.
void TCFrame_Calibrar_Inferior::PageControl_CalibrarChanging() { Lee_Pagina(false); }

void TCFrame_Calibrar_Inferior::PageControl_CalibrarChange(int nueva) { Set_Pagina_Activa(nueva); }

void TCFrame_Calibrar_Inferior::Frame_ProyeccionesComboBoxProyeccionesChange() {
  if (!mapa) return;
  mapa->Actu_Proyeccion_Calibrando();
  Lee_Pagina(false);
}

void TCFrame_Calibrar_Inferior::Frame_ProyeccionesComboBoxDatumsChange() { Lee_Pagina(false); }

void TCFrame_Calibrar_Inferior::EliminaPunto() {
  if (!mapa) return;
  const int i = pagina_actual - paginas_previas;
  // Two points always remain.
  if (i < 0 || !mapa->Puntos.Existe(i) || mapa->Puntos.Numero() < 3) return;
  if (!mapa->Puntos[i].VacioTodo() && Caja(Texto_Idioma("Mapas", 42), 4) != 6) return;
  EliminaPunto(i);
  Set_Pagina_Activa(pagina_actual - 1);
  Recalcula_Pinta_Mapa(false);
}

// Deletes without asking and without a minimum count; the overload without an index does both
// checks. The page goes before the point because its frame holds a pointer to that point.
void TCFrame_Calibrar_Inferior::EliminaPunto(int i) {
  if (!mapa || !mapa->Puntos.Existe(i)) return;
  TFrame_Calibrar_Inferior_Base* f = Frame();
  if (f) f->Elimina_Pagina(i + paginas_previas);
  frames_punto.Eliminado_Objeto(i);
  mapa->Puntos.Elimina(i);
  // Later points move down one place, so their captions are numbered again: after deleting the
  // second of three, the third becomes number 2.
  if (f)
    for (int k = 0; k < frames_punto.Numero(); k++) f->Caption_Pagina(k + paginas_previas, Caption_Punto(k).c_str());
  if (pagina_actual >= Num_Puntos() + paginas_previas) pagina_actual = Num_Puntos() + paginas_previas - 1;
}

// Recomputes the calibration and redraws the view. A valid one projects the map and tries to keep
// the centre and scale the user had; an invalid one shows the plain picture. forzar brings that
// picture back even if the previous pass was already invalid.
void TCFrame_Calibrar_Inferior::Recalcula_Pinta_Mapa(bool forzar) {
  if (!mapa || !visor || !visor->vista) return;
  IDC_Varnoxis& vista = *visor->vista;
  bool antes = calibracion_valida;
  DString error;
  const bool valida = mapa->Calcula_Proyecciones_Calibracion(error);
  if (forzar) antes = valida;

  // The picture positions under the view's centre and corner, by the calibration in force.
  const TRectIG cliente = vista.GetClientRect();
  const TPointIG centro((cliente.left + cliente.right) / 2, (cliente.top + cliente.bottom) / 2);
  vector2D bmp_centro(0, 0), bmp_esquina(0, 0);
  bool hay_centro = false, hay_esquina = false;
  // A conversion that throws leaves its flag false, and the code below then does without that
  // position.
  try {
    hay_centro = mapa->CVar_WIN_a_BMP(vista, centro.vec2D(), bmp_centro);
    hay_esquina = mapa->CVar_WIN_a_BMP(vista, vector2D(0, 0), bmp_esquina);
  } catch (...) {
  }

  calibracion_valida = valida;
  mapa->Calibrando = valida ? 0 : 1;
  // LButtonUp relies on this flag: while it is set, a pick carries a picture position but no
  // coordinates.
  vista.ImagenBitmap = !valida;

  if (valida) {
    mapa->Calcula_Proyecciones_Calibracion(error);
    mapa->Crea_Matriz();
    visor->Set_IDC_Projection();
    TPuntoCoord c_centro, c_esquina;
    if (!hay_centro || !mapa->bitmap_a_Coord(bmp_centro, c_centro, -1)) {
      Warning_Varnoxis(22001, "Projection Error!  (TFrame_Calibrar_Inferior::Recalcula_Pinta_Mapa)", 1);
      // Without a usable centre the view goes to the first calibration point, converted from the
      // map's datum to the one requested of bitmap_a_Coord above.
      if (mapa->Puntos.Existe(0)) {
        c_centro = mapa->Puntos[0].coordenadas.coord(mapa->Datum);
        c_centro.Convierte_Datum(mapa->Datum, -1);
      }
    }
    double metros = 0;
    if (hay_esquina && mapa->bitmap_a_Coord(bmp_esquina, c_esquina, -1)) {
      try {
        metros = Distancia(c_centro, c_esquina, DIST_CIRCULO_MAXIMO);
      } catch (...) {
        metros = 0;
      }
    }
    // Scale is pixels per metre, measured from the view's corner to its centre. In an 800 x 600
    // view the centre is (400, 300), 500 pixels from the corner; if that spans 2500 m the scale is
    // 0.2. A distance of a metre or less, or a failed one, gives 1.
    const double pixeles = std::hypot((double)centro.x, (double)centro.y);
    const float escala = metros > 1.0 ? (float)(pixeles / metros) : 1.0f;
    mapa->Crea_Matriz();
    visor->Set_IDC_Projection();
    vista.Recalcula_Topleft();
    vista.Calcula_Matrices();
    visor->Cambio_View();
    visor->Modificado_Objetos(false, nullptr);
    if (c_centro.Rellenado()) vista.Posiciona_Centro_y_Escala(c_centro, escala);
  } else {
    mapa->Actu_Proyeccion_Calibrando();
    // Resets the view when the calibration has just been lost or the caller forces it; a pass that
    // finds it still invalid skips this setup.
    if (forzar || antes) {
      // The bare picture, at one pixel per pixel, whole.
      vista.ImagenBitmap = true;
      vista.escala = 1.0f;
      vista.rectExtension = TRectCoord();
      mapa->Incre_Extremos(vista.rectExtension);
      int ancho = mapa->BitmapWidth, alto = std::abs(mapa->BitmapHeight);
      // A loaded picture's own size takes precedence over the size noted in the map, whose height
      // may be negative.
      if (mapa->Dib) {
        ancho = mapa->Dib->Width();
        alto = mapa->Dib->AbsHeight();
      }
      vista.extension = TRectIG(0, 0, ancho, alto);
      vista.topleft = vector2D(0, 0);
      TProyeccion mercator;
      mercator.Set_Proyeccion(PROY_MERCATOR);
      vista.Set_Proyeccion(mercator);
      vista.RepintarBase = true;
      visor->Cambio_View();
      visor->VerTodo(true, false);
      vista.Invalidate(&InvTodo);
    }
  }
  mapa->Crea_Matriz();
  visor->Set_IDC_Projection();
  vista.Recalcula_Topleft();
  vista.Calcula_Matrices();
  visor->Cambio_View();
  visor->Zoom_To_it(mapa, -1, 100, false);
  visor->Invalidate(&InvTodo);
}

// Ends any tracing first, then takes the traced line as the map's useful zone and derives its
// picture positions. With no line the zone stays as it was. The viewer returns to the calibration
// state either way.
void TCFrame_Calibrar_Inferior::FinEditMarcos() {
  if (!mapa || !visor) return;
  if (visor->estado == kEstadoMarcos || visor->polilineas_editando) visor->SetEditMarcosMapa(nullptr, *mapa);
  auto* v = dynamic_cast<TMapaVectorial*>(zona_mapa);
  if (v && v->cjto.lineas.Numero() > 0 && v->cjto.lineas.Existe(0)) {
    mapa->ZonaUtil = v->cjto.lineas[0];
    mapa->ZonaUtil_a_BMP();
  }
  visor->estado = kEstadoCalibracion;
}

void TCFrame_Calibrar_Inferior::EvBotonStartMarcos() {
  if (!mapa || !visor) return;
  mapa->CreaPoligonoZonaUtil();
  for (int i = 0; i < mapa->ZonaUtil.Numero_Vertices(); i++) mapa->ZonaUtil.Punto(i).altura = -1;
  auto* v = dynamic_cast<TMapaVectorial*>(zona_mapa);
  if (!v) return;
  while (v->cjto.lineas.Numero() > 0) v->cjto.Elimina_Linea(v->cjto.lineas.Numero() - 1);
  auto* copia = new TPolilineaCoords(nullptr);
  *copia = mapa->ZonaUtil;
  v->cjto.Anyade_Linea(*copia);
  visor->SetEditMarcosMapa(zona_mapa, *mapa);
}

// The view handles the release first, and a temporary pan ends even if the view took it, or the
// map would stay in pan mode. What remains is a pick only on a point page and close to its press:
// a move of (2, 2) adds up to 4 and counts, (2, 3) does not.
void TCFrame_Calibrar_Inferior::LButtonUp(const TPointIG& p) {
  if (!mapa || !visor || !visor->vista) return;
  IDC_Varnoxis& vista = *visor->vista;
  const bool hecho = vista.LButtonUp(0, p, 0, false);
  // A drag on the empty map panned until this release.
  if (visor->pan_temporal) {
    visor->pan_temporal = false;
    vista.modo = vista.modoDefecto;
  }
  if (hecho) return;
  if (std::abs(p.x - visor->punto_pulsado.x) + std::abs(p.y - visor->punto_pulsado.y) > kToleranciaPick) return;
  if (pagina_actual < paginas_previas) return;
  vector2D bmp(0, 0);
  try {
    if (!mapa->CVar_WIN_a_BMP(vista, p.vec2D(), bmp)) return;
  } catch (...) {
    return;
  }
  TPuntoCoordE coords;
  bool hay = false;
  if (!vista.ImagenBitmap) {
    try {
      hay = mapa->bitmap_a_Coord(bmp, coords, -1);
    } catch (...) {
      hay = false;
    }
  }
  TFrame_Calibrar_Punto_Base* f = Frame_Punto(pagina_actual - paginas_previas);
  // Null coordinates tell the page that just the picture position is known. A pick it accepts is
  // read back at once, so the calibration and the view follow.
  if (f && f->Click_Punto(bmp.x, bmp.y, hay ? &coords : nullptr)) {
    Lee_Pagina(false);
    Actu_Botones();
  }
}

void TCFrame_Calibrar_Inferior::BotOkClick() {
  if (!mapa || !visor) return;
  // The result is ignored on purpose of the checks below: a valid calibration and no half-filled
  // points are what allow saving.
  Lee_Pagina(true);
  if (!calibracion_valida) {
    Caja(Texto_Idioma("Mapas", 43), 16);
    return;
  }
  // Goes backwards because each deletion shifts the later points down. Completely empty points are
  // dropped here; a partly filled one stops the save in the next loop.
  for (int i = mapa->Puntos.Numero() - 1; i >= 0; i--)
    if (mapa->Puntos.Existe(i) && !mapa->Puntos[i].Correcto() && mapa->Puntos[i].VacioTodo()) EliminaPunto(i);
  for (int i = 0; i < mapa->Puntos.Numero(); i++)
    if (mapa->Puntos.Existe(i) && !mapa->Puntos[i].Correcto()) {
      Caja(Texto_Idioma("Mapas", 44), 16);
      return;
    }
  mapa->ZonaUtil_a_Coords();
  const TStringNomFitx antes(mapa->nombre);
  TStringNomFitx fichero(mapa->nombre);
  // A map without a name takes its picture's path with the extension changed, so "sheet.png" is
  // saved as "sheet.IMP".
  if (fichero.strlen() == 0) fichero = mapa->Bitmap;
  fichero.Cambia_Ext("IMP");
  mapa->nombre = fichero;
  if (!ElemsIO.Guarda_Elemento_Como(*mapa, 25)) {
    // Not saved: the map keeps the name it had.
    mapa->nombre = antes;
    return;
  }
  std::string texto(Texto_Idioma("Mapas", 9).c_str());
  // The translated text may place the file name with "%s"; a text without it gets the name
  // appended after a space.
  const size_t s = texto.find("%s");
  if (s != std::string::npos)
    texto.replace(s, 2, mapa->nombre.c_str());
  else
    texto += std::string(" ") + mapa->nombre.c_str();
  Caja(DString(texto.c_str()), 0);
  visor->Modificado_Objetos(false, nullptr);
  if (visor->datos) visor->datos->Anyade_Chart_Lista_Marcos(mapa->nombre);
  // Set before closing so that QueryClose neither asks for confirmation nor treats the map as an
  // unfinished new picture.
  confirmado = true;
  CloseFrame8_delay();
}

void TCFrame_Calibrar_Inferior::BotCancelarClick() { CloseFrame8_delay(); }

// Vertical means taller than wide; a square panel counts as horizontal. Nothing is moved unless
// the orientation changed, so this can be called at any resize.
void TCFrame_Calibrar_Inferior::Revisa_Verticalidad() {
  TFrame_Calibrar_Inferior_Base* f = Frame();
  if (!f) return;
  int ancho = 0, alto = 0;
  f->Tamanyo(ancho, alto);
  const bool v = alto > ancho;
  if (v == vertical) return;
  vertical = v;
  Revisa_Vert_Panel_Inferior();
  f->Set_Vertical_Proyeccion(v);
  for (int i = 0; i < frames_punto.Numero(); i++)
    if (frames_punto.Existe(i)) frames_punto[i].Set_Vertical(v);
}

void TCFrame_Calibrar_Inferior::Revisa_Vert_Panel_Inferior() {
  TFrame_Calibrar_Inferior_Base* f = Frame();
  if (!f) return;
  struct Sitio {
    const char* nombre;
    int top, left, top_v, left_v;
  };
  static const Sitio sitios[] = {{"BotCancelar", 2, 8, 2, 8},
                                 {"BotAtras", 2, 96, 30, 8},
                                 {"BotSiguiente", 2, 256, 30, 110},
                                 {"BotOk", 2, 416, 62, 8}};
  // Horizontally the four buttons share one row at top 2. Vertically they take three rows, at 2,
  // 30 and 62, with Back and Next side by side in the second, hence the height of 90 instead of
  // 25.
  f->Alto_Control("Panel_Inferior", vertical ? 90 : 25);
  for (const Sitio& s : sitios) f->Coloca_Control(s.nombre, vertical ? s.top_v : s.top, vertical ? s.left_v : s.left);
}
