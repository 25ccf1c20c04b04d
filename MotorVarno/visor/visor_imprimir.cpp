// Print set-up and the export of the view image: the viewer proposes a scale and an area to
// the print window and frames the area on the map; the view's last picture goes to an image
// file chosen by its extension.
#include <cmath>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {
// Fits the view's picture for writing: 24 bits, as every writer takes.
void A_24_Bits(TDibIG& dib, int formato_16) {
  if (dib.Bits_Per_Pixel() == 32) dib.ConvertDIB_32_24(nullptr);
  if (dib.Bits_Per_Pixel() == 16 && (formato_16 == -1 || dib.GetPixelFormat() == 565)) dib.ConvertDIB_16_24(formato_16);
}
}  // namespace

namespace {

bool Cmd_Archivo_Imprimir(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Archivo_Imprimir();
  return true;
}

bool Cmd_Archivo_ExportarImagen(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  v.Click_Command_Archivo_ExportarImagen(x.param);
  return true;
}

}  // namespace

TTablaComandas Comandas_Imprimir() {
  static const TRegistroComanda filas[] = {
      {Command_Archivo_Imprimir, Cmd_Archivo_Imprimir, kCaminoPlano},
      {Command_Archivo_ExportarImagen, Cmd_Archivo_ExportarImagen, kCaminoPlano},
  };
  return Tabla_Comandas(filas, "Imprimir");
}

void TVisor_Varnoxis::Click_Command_Archivo_Imprimir() {
  TRectCoord r;
  if (Obten_Rect_Pantalla(r, 1) && r.lleno) Imprimir_Rect(r);
}

void TVisor_Varnoxis::Imprimir_Rect(const TRectCoord& rect) {
  TRectCoord area = rect;
  if (datos) {
    TRectCoord datos_rect;
    datos->Incre_Extremos(datos_rect, false);
    TProyeccion* p = vista ? vista->Proyeccion() : nullptr;
    if (datos_rect.lleno && p && p->proy) {
      TRectCoord comun = Interseccion_Rect_Coord(datos_rect, rect, *p->proy);
      // Nothing of the data inside: the whole rectangle asked for.
      if (comun.lleno) area = comun;
    }
  }
  const double escala = vista ? vista->Escala() : 0;
  const double propuesta = escala > 1e-7 ? 2000.0 / escala : -1;
  if (!marcos_print) marcos_print = std::make_unique<TMarcosPaginasPrint>();
  marcos_print->paginas.Vacia();
  marcos_print->marco = area;
  if (fn_Prepara_Imprimir) fn_Prepara_Imprimir(ctx_GUI, propuesta, true, false);
  Invalidate(&InvTodo);
}

// Pages are neither split nor printed in this version: the print window gets no pages.
bool TVisor_Varnoxis::Calcula_Paginas_Print(IDC_Varnoxis&, TMarcosPaginasPrint&, bool, double, bool, int&, int&,
                                            double&, TRectIG&) {
  return false;
}

bool TVisor_Varnoxis::func_Imprimir(void*, DString&, TMonitorProc*) { return false; }

void TVisor_Varnoxis::Click_Command_Archivo_ExportarImagen(const char* param) {
  TStringNomFitx fichero(param ? param : "");
  if (!fichero.strlen()) {
    const DString titulo = Texto_Idioma("Relieves", 92, "Export Image");
    if (!Get_Nombre_Archivo(TA_EXPORTAR_IMAGEN, fichero, GNA_GUARDAR, titulo.c_str()) || !fichero.strlen()) return;
  }
  DString error;
  bool ok = false;
  {
    TRelojTierra reloj;
    TRelojTierra::Activa();
    TDibIGformat dib;
    if (!vista || !vista->SavePaintDBuffer(dib, false)) {
      error = "Error creating Bitmap";
    } else {
      A_24_Bits(dib, 565);
      ok = dib.Guarda(fichero.c_str(), error, nullptr);
      if (!ok && !error.strlen()) {
        error = "Error saving image: ";
        error << fichero.nom_fitx_ext();
      }
    }
  }
  if (!ok && datos) datos->MessageBoxGPS(error.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16, 0, nullptr);
}

bool TVisor_Varnoxis::Exporta_Imagen(const TStringNomFitx& fichero, DString& error) {
  TRelojTierra reloj;
  TRelojTierra::Activa();
  TDibIGformat dib;
  if (!vista || !vista->SavePaintDBuffer(dib, true)) return false;
  A_24_Bits(dib, -1);
  return dib.Guarda(fichero.c_str(), error, nullptr);
}

