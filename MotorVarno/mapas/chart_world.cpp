// World files (both ways), APRS ".INF" calibrations and ".prj" companions.
#include <cstdio>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/chart_formatos.h"

using namespace chart_formatos;

bool TMapa::Lee_Calibracion_TFW(const TStringNomFitx& fichero, DString& error, int ancho, int alto) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto)) {
    error = No_Abierto(fichero.c_str());
    return false;
  }
  // A, D, B, E, C, F in line order, as every GIS program writes them (line 2 is the y step
  // per column, line 3 the x step per row); missing lines read as 0.
  double v[6] = {0, 0, 0, 0, 0, 0};
  DString linea;
  for (double& x : v) {
    linea = "";
    f.get_linea(linea);
    x = Lee_Numero(linea);
  }
  Crea_Puntos_De_Matrix(v[0], v[2], v[1], v[3], v[4], v[5], ancho, alto);
  // The picture reader sets the real size.
  BitmapWidth = BitmapHeight = -1;
  return true;
}

bool TMapa::Gravate_TFW(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  (void)monitor;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfSinBOM | mfTemporal)) {
    error = No_Escrito(fichero.c_str());
    return false;
  }
  f.SeparadorSalida = 0;
  // World files of latitude/longitude maps are in degrees.
  const bool a_grados = Proyeccion.Get_Proyeccion() == PROY_LATLON && Proyeccion.GetUsaMetros();
  if (a_grados) {
    Proyeccion.SetUnidadMetros(false);
    DString e;
    Calcula_Proyecciones_Calibracion(e);
    Crea_Matriz();
  }
  const TMatriz3& m = Matriz_BMP_Proy;
  const double A = m.m[0][0], B = -m.m[0][1], D = m.m[1][0], E = -m.m[1][1];
  // The numbers name the centre of the top-left pixel, whose corner is picture (0, 0).
  const double C = m.m[0][2] + 0.5 * A + 0.5 * B, F = m.m[1][2] + 0.5 * D + 0.5 * E;
  for (double x : {A, D, B, E, C, F}) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15f\r\n", x + 0.0);  // no "-0"
    f << b;
  }
  if (a_grados) {
    Proyeccion.SetUnidadMetros(true);
    DString e;
    Calcula_Proyecciones_Calibracion(e);
    Crea_Matriz();
  }
  DString e;
  if (!f.Cierra(&e)) {
    error = e.strlen() ? e : No_Escrito(fichero.c_str());
    return false;
  }
  return true;
}

bool TMapa::Lee_Calibracion_APRS(const TStringNomFitx& fichero, DString& error) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto)) {
    error = No_Abierto(fichero.c_str());
    return false;
  }
  TPuntoGrados esquina[2];
  DString linea;
  for (TPuntoGrados& g : esquina) {
    linea = "";
    f.get_linea(linea);
    if (!g.Lee_X_Y_APRS(linea.c_str())) return false;
  }
  TStringNomFitx dib(fichero);
  dib.Cambia_Ext("GIF");
  int w = -1, h = -1, bits = 24;
  if (!TDibIGformat::Lee_Cabecera_File(dib.c_str(), w, h, bits)) {
    // The picture reader says why.
    TDibIGformat d;
    error = "";
    if (d.Lee(dib.c_str(), error, nullptr, nullptr) && d.Width() > 0) {
      w = d.Width();
      h = d.AbsHeight();
    } else {
      if (error.strlen() == 0) error = No_Abierto(dib.c_str());
      return false;
    }
  }
  Bitmap = dib;
  BitmapWidth = w;
  BitmapHeight = h < 0 ? -h : h;
  Puntos.Vacia(true);
  TPuntoUnion* p0 = new TPuntoUnion;
  p0->x = 0;
  p0->y = 0;
  p0->coordenadas = esquina[0];
  Puntos.Anyade(*p0);
  TPuntoUnion* p1 = new TPuntoUnion;
  p1->x = (float)BitmapWidth;
  p1->y = (float)BitmapHeight;
  p1->coordenadas = esquina[1];
  Puntos.Anyade(*p1);
  Modo_Transf = 0;
  Puntos_En_Proyeccion = 0;
  return true;
}

bool TMapa::Lee_Mapa_Prj(const TStringNomFitx& fichero, DString& error) {
  // Either file whatever the letter case of its name.
  TStringNomFitx prj(fichero), hallado;
  prj.Cambia_Ext("prj");
  int datum = Datum;
  DString e;
  bool ok = Busca_Archivo_Sin_Caja(prj, hallado) && Proyeccion.Lee_PRJ(hallado, e, datum);
  if (!ok) {
    TStringNomFitx defecto("default.prj");
    defecto.Set_Path_del_Fitx(fichero);
    datum = Datum;
    ok = Busca_Archivo_Sin_Caja(defecto, hallado) && Proyeccion.Lee_PRJ(hallado, e, datum);
  }
  if (ok) {
    Datum = datum;
    error = "";
    return true;
  }
  error = Texto("Mapas", 76, "The map projection could not be read.");
  error << "\r\nmap=" << fichero.c_str();
  return false;
}

bool TMapa::Reproyecta(const char* proyeccion, const char* sinUso) {
  (void)sinUso;
  TProyeccion nueva;
  DString texto(proyeccion ? proyeccion : ""), e;
  if (!nueva.Lee_IMP(texto, e)) return false;
  // Only vector data is carried into another projection; a picture keeps its own.
  if (!MapaVectorial) return false;
  return false;
}
