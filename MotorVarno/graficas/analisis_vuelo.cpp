#include "MotorVarno/graficas/analisis_vuelo.h"

#include <cstring>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_analisis_vuelo.h"
#include "MotorVarno/graficas/graficas_barras.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// The analysis fields of a flight: thermals, climb, glides, wind.
const TEnumCampo kCamposAnalisis[] = {154, 155, 156, 166, 167, 168, CAMPO_SUBIDA_MEDIA, 104, 105, 124, 125, 119,
                                      CAMPO_PLANEOS, CAMPO_FINEZA_PLANEO, CAMPO_VELOCIDAD_PLANEO,
                                      CAMPO_VIENTO_VELOCIDAD, CAMPO_VIENTO_RUMBO};
// The logbook's columns.
const TEnumCampo kCamposLibro[] = {109, 102, 110, 108, 112, 148};

// The menu text of a command as a window title: its accelerator mark dropped.
DString Sin_Marca_Analisis(DString t) {
  t.Elimina_Caracter_Todos('&');
  return t;
}

DString Valor_Analisis(TElementoGPS& e, TEnumCampo campo) {
  TValCampo v;
  e.Retorna_Val_Campo_Global1(campo, v, false, true);
  return v.texto;
}

}  // namespace

void Informe_Analisis_Vuelo(TVolGPS& vol, TInformeVuelo& informe) {
  informe.titulo = Sin_Marca_Analisis(Texto_Idioma("Vuelos", 277, "Flight Analysis"));
  DString nombre;
  vol.Nom__Elemento(nombre);
  if (nombre.strlen()) informe.titulo << ": " << nombre;
  informe.cabecera = false;
  informe.filas.clear();
  if (vol.Numero_Tramos() == 0 && vol.NumeroPuntos() > 1) vol.RecalculateTodo();
  for (TEnumCampo campo : kCamposAnalisis) {
    DString n;
    Nombre_Campo(campo, n, 0);
    informe.filas.push_back({n, Valor_Analisis(vol, campo)});
  }
}

void Informe_Libro_Vuelos(TLibro_de_Vuelos& libro, TInformeVuelo& informe) {
  informe.titulo = Sin_Marca_Analisis(Texto_Idioma("Menu", 74, "Flight Logbook"));
  informe.cabecera = true;
  informe.filas.clear();
  std::vector<DString> cabecera;
  for (TEnumCampo campo : kCamposLibro) {
    DString n;
    Nombre_Campo(campo, n, 1);
    cabecera.push_back(n);
  }
  informe.filas.push_back(cabecera);
  for (int i = 0; i < libro.Vuelos.Numero(); i++) {
    if (!libro.Vuelos.Existe(i)) continue;
    std::vector<DString> fila;
    for (TEnumCampo campo : kCamposLibro) fila.push_back(Valor_Analisis(libro.Vuelos[i], campo));
    informe.filas.push_back(fila);
  }
}

bool Pinta_Estadisticas_Libro(TLibro_de_Vuelos& libro, int ancho, int alto, TDibIGrasterizable& imagen,
                              DString& titulo, DString& estadistica) {
  titulo = Texto_Idioma("Vuelos", 361, "Logbook statistics");
  TGraficasBarras g;
  TDatosGraficasBarras d;
  d.Campo = 1001;
  // Up to this month; a logbook of this month alone runs into the next, so that its bar
  // stands against an empty one.
  TTempsLocal ahora;
  ahora.Set_Ahora();
  d.Hasta = ahora;
  libro.Calcula_Graficas(g, d, nullptr);
  if (g.NumBarras == 1) {
    d.Hasta.SetSegs1970(ahora.Segs1970() + 32 * 86400.0);
    libro.Calcula_Graficas(g, d, nullptr);
  }
  estadistica = "";
  Nombre_Campo(d.Campo, estadistica, 0);
  if (g.NumBarras <= 0 || ancho < 50 || alto < 50 || !imagen.Crea(ancho, -alto)) return false;
  imagen.SetAllPixels(TColorIG(0xFFFFFF));
  g.Contexto.BeginPaint(imagen);
  g.Contexto.clientWidth = ancho;
  g.Contexto.clientHeight = alto;
  g.Pinta();
  g.Contexto.EndPaint();
  return true;
}
