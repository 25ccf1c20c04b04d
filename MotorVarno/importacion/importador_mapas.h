#pragma once
// ImportadorMapas: brings files that are not yet maps of the program in. A georeferenced
// picture gets an IMP calibration beside it and joins the map catalogue; a DEM of another
// program becomes a "hdr" grid with its BIL heights; the waypoints of the loaded waypoint
// files become the points of a new editable vector map of speed radars.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/proyecciones/proyeccion.h"

class TDatos_Varnoxis;
class TDibujoVectorial;
class TMonitorProc;
class TRelieve;
class Tdem;
class TVisor_Escritorio;

// The data of one DEM import (the body of its slow process).
struct TDatosImportarDEM {
  Tdem* dem = nullptr;  // the grid to fill, not owned
  TStringNomFitx entrada;
  TStringNomFitx salida;
  bool falta_proyeccion = false;
  TProyeccion proyeccion;  // empty: the file's own
  int32_t datum = -2;      // of proyeccion
  bool lote = false;       // every file of the input's folder with its extension
};

// The header of a vector file to import.
struct TDatosImportarMPV {
  TRectIGd extension;
  TProyeccion proyeccion;
  TStringNomFitx fichero;
  DString texto_proyeccion;
  bool flag = false;
  int32_t valor1 = -1, valor2 = -1;
  DString nombre_datum;
  int32_t datum = -1;
};

class TImportadorMapas {
 public:
  // A picture whose calibration was not found, for the user to calibrate by hand.
  typedef void (*TFuncCalibrar)(const TStringNomFitx& imagen);
  // A notice or question: text, title, message-box flags; answers the button pressed.
  typedef int (*TFuncMensaje)(const char* texto, const char* titulo, int flags);
  // Both empty: nothing of this program installs them. Without the message hook the message
  // box of slow processes shows the texts; without the calibration hook nobody is asked.
  TFuncCalibrar calibrar = nullptr;
  TFuncMensaje mensaje = nullptr;

  // Command 316. With a parameter "picture|description|projection (IMP form)|datum name" the
  // picture is imported with that projection; any other parameter does nothing. Without one
  // the user picks the files.
  void Click_Command_Mapas_Importar_Mapa(TVisor_Escritorio& visor, const char* parametro);
  // Files of one kind: vector files go to Importa_Mapa_Vectorial; a calibrated picture gets
  // its IMP file, joins the catalogue and opens. Answers false.
  bool Importar_Mapa(TVisor_Escritorio& visor, TDatos_Varnoxis& datos, const Vector<TStringNomFitx>& ficheros,
                     bool flag);
  // Writes the IMP calibration beside the picture with the projection and datum given and
  // catalogues it; the map is not opened. The description is not used.
  bool Importa_Mapa_Raster(TVisor_Escritorio& visor, TDatos_Varnoxis& datos, const char* descripcion,
                           const TStringNomFitx& imagen, int datum, const TProyeccion& proyeccion);
  // Reads the header of the first file through the plug-ins and shows it. Answers false.
  bool Importa_Mapa_Vectorial(TVisor_Escritorio& visor, TDatos_Varnoxis& datos,
                              const Vector<TStringNomFitx>& ficheros, bool flag1, bool flag2);
  // Command 608: a DEM of another program into a "hdr" grid, then opened.
  void Click_Command_Mapa3D_Importar(TVisor_Escritorio& visor);
  // The slow-process body of the DEM import (datos: a TDatosImportarDEM).
  static bool func_Importar_DEM(void* datos, DString& error, TMonitorProc* monitor);
  // Command 346: the radar map from the loaded waypoint files.
  void Click_Command_Mapas_Crear_Mapa_Radares(TVisor_Escritorio& visor);
  // Command 610: a 3DR relief into a DEM; no relief is editable, so nothing happens.
  void Click_Command_Mapa3D_3DR_a_DEM(TVisor_Escritorio& visor);
  // Every line and point of the drawing into one new layer of that name (id 1).
  static void Establece_Capa(TDibujoVectorial& dibujo, const char* capa);
  bool Pregunta_Resolucion_Crear_DEM(double& resolucion, bool& flag) { return true; }
  void Convierte_3DR_DEM(TVisor_Escritorio& visor, TRelieve& relieve) {}
  static bool func_Guarda_MPV(void* datos, DString& error, TMonitorProc* monitor) { return false; }

  // The notice or question through the message hook, else the message box of slow processes.
  int Mensaje(const char* texto, const char* titulo, int flags) const;
};

extern TImportadorMapas ImportadorMapas;

// Commands 316, 346, 608 and 610 of the viewer reach ImportadorMapas (at start-up).
void Enlaza_ImportadorMapas_Visor();
