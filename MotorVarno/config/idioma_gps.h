#pragma once
// TIdiomaDefGPS: the program's one language dictionary over "idioma.def", with its 26
// sections A to Z. Created before start-up (PtrIdiomaDef); the engine's start loads the
// language of "General"/"num_idioma" with Init2.
#include "ModulosComunes/config/idioma.h"

#define VARNO_SECCION_IDIOMA(Clase, nombre, letra) \
  class Clase : public TIdiomaSeccion {            \
   public:                                         \
    Clase() : TIdiomaSeccion(nombre, letra) {}     \
  };

VARNO_SECCION_IDIOMA(TIdiomaMacros, "Macros", 'D')
VARNO_SECCION_IDIOMA(TIdiomaGPS, "DirizAVE", 'E')
VARNO_SECCION_IDIOMA(TIdiomaVarno, "Competicion", 'F')
VARNO_SECCION_IDIOMA(TIdiomaOpciones, "Opciones", 'G')
VARNO_SECCION_IDIOMA(TIdiomaMenu, "Menu", 'H')
VARNO_SECCION_IDIOMA(TIdiomaVuelos, "Vuelos", 'I')
VARNO_SECCION_IDIOMA(TIdiomaRutas, "Rutas", 'J')
VARNO_SECCION_IDIOMA(TIdiomaMapas, "Mapas", 'K')
VARNO_SECCION_IDIOMA(TIdiomaBalizas, "Balizas", 'L')
VARNO_SECCION_IDIOMA(TIdiomaComm, "Comunicaciones", 'M')
VARNO_SECCION_IDIOMA(TIdiomaRelieves, "Relieves", 'N')
VARNO_SECCION_IDIOMA(TIdiomaRace, "Race", 'O')
VARNO_SECCION_IDIOMA(TIdiomaOLC, "OLC", 'P')
VARNO_SECCION_IDIOMA(TIdiomaTrailhub, "Trailhub", 'Q')
VARNO_SECCION_IDIOMA(TIdiomaMovingmap, "MovingMap", 'R')
VARNO_SECCION_IDIOMA(TIdiomaGraficas, "Graphs", 'S')
VARNO_SECCION_IDIOMA(TIdiomaPocketVarnoComm, "VarnoPocketComm", 'T')
VARNO_SECCION_IDIOMA(TIdiomaCapas, "Layers", 'U')
VARNO_SECCION_IDIOMA(TIdioma3D, "3D", 'V')
VARNO_SECCION_IDIOMA(TIdiomaFotos, "Fotos", 'W')
VARNO_SECCION_IDIOMA(TIdiomaVideo, "Video", 'X')
VARNO_SECCION_IDIOMA(TIdiomaProject1, "Project1", 'Y')
VARNO_SECCION_IDIOMA(TIdiomaMapFactory, "MapFactory", 'Z')
#undef VARNO_SECCION_IDIOMA

class TIdiomaDefGPS : public TIdiomaDef {
 public:
  TIdiomaDefGPS();
  explicit TIdiomaDefGPS(const char* fichero);

  bool Init2(int idioma, DString& error, int variante, int variante2) override;
  bool Lee(DString& error, bool primera) override;
  const char* NomCurtIdioma2(int idioma) const override;
  int NomCurt2Idioma(DString& codigo) const;
  int DeviceLanguage() const;
  void Revisa_Macros(TMacrosIdiomaDef& macros) override;
  void Error_Idioma(const char* texto) override;

  // The section of a name as the language file writes it; null when none.
  TIdiomaSeccion* Seccion_Nombre(const char* nombre);
  // E20, shown as the coordinates frame's caption; refreshed after every successful read.
  const char* Titulo_Coordenadas() const { return titulo_coordenadas; }

  TIdiomaWindows Windows;
  TIdiomaPrinter Printer;
  TIdiomaMacros Macros;
  TIdiomaGPS Gps;
  DString titulo_coordenadas;
  TIdiomaVarno Varno;
  TIdiomaOpciones Opciones;
  TIdiomaMenu Menu;
  TIdiomaVuelos Vuelos;
  TIdiomaRutas Rutas;
  TIdiomaMapas Mapas;
  TIdiomaBalizas Balizas;
  TIdiomaComm Comm;
  TIdiomaRelieves Relieves;
  TIdiomaRace Race;
  TIdiomaOLC OLC;
  TIdiomaTrailhub Trailhub;
  TIdiomaMovingmap Movingmap;
  TIdiomaGraficas Graficas;
  TIdiomaPocketVarnoComm PocketVarnoComm;
  TIdiomaCapas Capas;
  TIdioma3D V3D;
  TIdiomaFotos Fotos;
  TIdiomaVideo Video;
  TIdiomaProject1 Project1;
  TIdiomaMapFactory MapFactory;

 private:
  void Registra_Secciones();
};

extern TIdiomaDefGPS* PtrIdiomaDef;
// Text n of the loaded dictionary's section of that name, or defecto.
const char* Texto_Diccionario(const char* seccion, int n, const char* defecto);
// The program title by mode of use ("Varnoxis LAND" at start) and a product name that
// replaces "Varnoxis" in every text (empty: none).
extern const char* Titulo_Varno_GPS;
extern const char* Titulo_Varno_GPS_Dominant;
// The plotter mode of the program (macros name plots and charts).
extern bool Modo_Plotter_Varnoxis;

// Engine start: loads the dictionary for "General"/"num_idioma" and binds the geometry
// code's language texts to it. False with the read's error text.
bool Inicia_Idioma_Varnoxis(DString& error);
