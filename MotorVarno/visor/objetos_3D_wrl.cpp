// VRML and KML import of 3D objects.
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/visor/objetos_3D.h"

static bool Abre_Para_Leer(const TStringNomFitx& nombre, DString& error) {
  TFicheroQRB f;
  if (f.Abre(nombre, mfLectura | mfTexto)) return true;
  error = "Error, File %s not found";
  error.Sustituye("%s", nombre.c_str());
  return false;
}

bool TObjeto3D::Lee_WRL(const TStringNomFitx& nombre, DString& error, TMonitorProc*) {
  if (!Abre_Para_Leer(nombre, error)) return false;
  error = "Format unknown: ";
  error << nombre;
  return false;  // VRML shapes are not read yet
}

// A KML file names a model placed on the map; the object itself takes nothing from it.
bool TObjeto3D::Lee_KML(const TStringNomFitx& nombre, DString& error, TMonitorProc*) {
  return Abre_Para_Leer(nombre, error);
}
