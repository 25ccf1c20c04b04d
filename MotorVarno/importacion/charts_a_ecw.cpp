/*
 * Converts a list of maps one by one inside a slow process. Convierte_Charts copies the list and
 * the settings into one heap object, asks for the compression ratio while the caller still waits,
 * and then starts func_guardar_todos_ecw on that object. The body reads each map, builds its
 * picture and writes the result under the source's name with a new extension. It stops at the
 * first failure or cancel, and files already written stay on disk.
 */
#include "MotorVarno/importacion/charts_a_ecw.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"

namespace {

void Texto_Monitor(TMonitorProc* monitor, const char* prefijo, const TStringNomFitx& fichero) {
  if (!monitor) return;
  DString t(prefijo);
  t << fichero.nom_fitx_ext().c_str();
  monitor->str_proceso = t;
}

}  // namespace

double Pregunta_Compresion() {
  DString valor;
  // The cast drops the fraction: a kept ratio of 12.5 is offered as 12, and accepting it unchanged
  // stores 12.
  valor << (long long)Config.mapa.ECW_Compresion.Get();
  if (!Pregunta_Texto(Texto_Idioma("Mapas", 97, "Compression ratio").c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(),
                      valor))
    return -1;
  char* fin = nullptr;
  const double r = std::strtod(valor.c_str(), &fin);
  while (fin && (*fin == ' ' || *fin == '\t')) fin++;
  // The whole text has to be one number: "10 " passes because trailing blanks were skipped, "10:1"
  // stops at the colon and gives -1, and an empty text leaves fin at its start. strtod also
  // accepts "inf" and "nan", so isfinite is needed. The setting changes only after this test.
  if (!fin || fin == valor.c_str() || *fin != 0 || !std::isfinite(r) || r <= 0) return -1;
  Config.mapa.ECW_Compresion = (float)r;
  return r;
}

namespace {
// One run handed to a slow process: a job the user gives up on may run on after the call
// returns, so it owns a copy of the list and is deleted by the job.
struct TConversionCharts : TObjetoProcesoLento {
  Vector<TStringNomFitx> ficheros{4, 16};
  TDatosGuardarTodosECW datos;
};
}  // namespace

bool Convierte_Charts(const Vector<TStringNomFitx>& ficheros, const char* formato, const char* opciones) {
  TConversionCharts* c = new TConversionCharts;
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i)) c->ficheros.Anyade(ficheros[i]);
  TDatosGuardarTodosECW& d = c->datos;
  // Points at the copy inside the same object, so it stays valid as long as the job's data does.
  d.ficheros = &c->ficheros;
  d.formato = formato ? formato : "";
  // Both this function and the job compare the format with strcmp against upper-case names, so
  // "jp2" has to become "JP2" first.
  d.formato.A_Mayusculas();
  d.opciones = opciones ? opciones : "";
  if (std::strcmp(d.formato.c_str(), "ECW") == 0 || std::strcmp(d.formato.c_str(), "JP2") == 0) {
    d.compresion = Pregunta_Compresion();
    if (d.compresion < 0) {
      // The object has not been handed to a process yet, so it is freed here.
      delete c;
      return false;
    }
  }
  // These are named locals because p keeps only their c_str() pointers, which must hold until
  // Ejecuta returns.
  const DString caption = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  const DString titulo = Texto_Idioma("Mapas", 66, "Converting maps...");
  TProcesosLentos p;
  p.funcion = func_guardar_todos_ecw;
  p.datos = &c->datos;
  p.objeto = c;
  p.titulo = titulo.c_str();
  p.texto = caption.c_str();
  p.usar_thread = true;
  const bool ok = p.Ejecuta();
  delete p.objeto;  // still ours when the job ran on this thread
  if (!ok) MessageBox_Procesos_Lentos(p.error.c_str(), caption.c_str(), 16);
  return ok;
}

bool func_guardar_todos_ecw(void* datos, DString& error, TMonitorProc* monitor) {
  TDatosGuardarTodosECW& d = *static_cast<TDatosGuardarTodosECW*>(datos);
  const int n = d.ficheros ? d.ficheros->Numero() : 0;
  if (monitor) monitor->Start(n);
  const bool rmap = std::strcmp(d.formato.c_str(), "RMAP") == 0;
  const bool jp2 = std::strcmp(d.formato.c_str(), "JP2") == 0;
  for (int i = 0; i < n; i++) {
    if (!d.ficheros->Existe(i)) continue;
    const TStringNomFitx& fichero = (*d.ficheros)[i];
    if (monitor && !monitor->Incre()) {
      error = "Cancelled";
      return false;
    }
    // Only the own raster format has a writer: any other target would end "converted" with
    // nothing written.
    if (!rmap && !jp2) {
      error = d.formato;
      error << " files cannot be written: " << fichero.c_str();
      return false;
    }
    TMapa mapa(nullptr);
    if (!mapa.Lee(fichero, error, nullptr)) return false;
    Texto_Monitor(monitor, "Loading map ", fichero);
    {
      TMonitorProcHijo hijo(monitor, 1);
      if (!mapa.Crea__TDib(error, false, monitor ? &hijo : nullptr, nullptr)) return false;
    }
    TStringNomFitx salida(fichero);
    if (jp2) {
      salida.Cambia_Ext("jp2");
      Texto_Monitor(monitor, "Saving to JPEG 2000: ", salida);
      DString opciones(d.opciones);
      opciones << (opciones.strlen() ? " " : "") << "/compresion=" << d.compresion;
      if (!mapa.GravateComo(salida, error, nullptr, opciones.c_str())) return false;
      // The picture's calibration beside it; named apart when it would replace the source.
      TStringNomFitx imp(salida);
      imp.Cambia_Ext("imp");
      // Happens when the source is itself an IMP: "costa.imp" gives the picture "costa.jp2" and
      // the calibration "costa_jp2.imp".
      if (imp == fichero) {
        DString n(salida.nom_fitx_sinext());
        n << "_jp2.imp";
        imp.Set_Path_y_Fitx(salida.npath().c_str(), n.c_str());
      }
      // Set between the two saves, so the calibration is written with the map already naming the
      // new picture.
      mapa.Bitmap = salida;
      if (!mapa.GravateComo(imp, error, nullptr, "")) return false;
      continue;
    }
    salida.Cambia_Ext("RMAP");
    Texto_Monitor(monitor, "Saving to RMAP: ", salida);
    if (!mapa.GravateComo(salida, error, nullptr, d.opciones.c_str())) return false;
  }
  return true;
}
