#pragma once
// The track-animation web page: one HTML file that replays the loaded tracks over a picture
// of the map (a sprite per track moving in simulated time, with play, pause, stop, step and
// loop buttons, a speed list, a progress bar and a clock). Beside the page lie the map
// picture (the caller writes it), the track icons and the fixed button images, copied from
// the "web" folder of the program's symbols. Every position is a pixel of the map picture,
// x to the right and y down.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"

class TVolGPS;

// One sample of a track: its pixel in the map picture and its time.
struct TPuntAnimacioWeb {
  explicit TPuntAnimacioWeb(const TTemps& t) : temps(t) {}
  int32_t x = 0, y = 0;
  TTemps temps;
};

// One track of the page, its samples in time order.
class TVolAnimacioWeb {
 public:
  // Takes the pilot name and the 2D icon name of the track.
  explicit TVolAnimacioWeb(const TVolGPS& track);
  TVolAnimacioWeb(const DString& piloto, const TStringNomFitx& icono) : piloto(piloto), icono(icono) {}
  void Anyade_Punt(TPuntAnimacioWeb& p) { puntos.Anyade(p); }
  // The interpolated pixel at a time (seconds since 1970); -1, -1 outside the track or
  // for a track of fewer than 2 points.
  void Calcula_Posicion_Tiempo(double t, int& x, int& y) const;

  VectorP<TPuntAnimacioWeb> puntos{300, 300, true};
  DString piloto;
  TStringNomFitx icono;
  DString icono_pagina{"p1.gif"};  // the icon's name in the page
};

class TPaginaAnimacion {
 public:
  TPaginaAnimacion() = default;
  // The map picture's file; the page keeps its name and extension only.
  void Imagen_JPEG(const TStringNomFitx& fichero) { imagen = fichero.nom_fitx_ext(); }
  void Anyade_Vuelo(TVolAnimacioWeb& v) { vuelos.Anyade(v); }
  // Writes the page and copies the fixed images beside it. False with the error text when
  // the page cannot be written or an image is missing or not copied (the page then stays).
  bool Create(const TStringNomFitx& fichero, DString& error);
  // The time base: the span of the tracks of more than 2 points in samples of intervalo
  // seconds, at most 3000 (the interval grows to fit).
  void Calcula_Tiempos_IniFin();
  // The folder the fixed images come from ("symbols/web" of the program folder unless set).
  static TStringNomFitx Carpeta_Web();

  VectorP<TVolAnimacioWeb> vuelos{50, 10, true};
  int num_muestras = 0;
  double inicio = 0;  // seconds since 1970 of the first sample; 0 unset
  int intervalo = 10;  // seconds between samples
  DString imagen;
  TStringNomFitx nombre;
  static inline TStringNomFitx carpeta_web;  // tests point it elsewhere

 private:
  void Escribe_Pagina(DString& t);
  bool Copia_Archivo(const char* archivo, DString& error);
};
