// VRML and KML import of 3D objects.
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/objetos_3D_vrml.h"

static bool Abre_Para_Leer(const TStringNomFitx& nombre, DString& error) {
  TFicheroQRB f;
  if (f.Abre(nombre, mfLectura | mfTexto)) return true;
  error = "Error, File %s not found";
  error.Sustituye("%s", nombre.c_str());
  return false;
}

bool TObjeto3D::Lee_WRL(const TStringNomFitx& nombre, DString& error, TMonitorProc*) {
  return Lee_WRL_Objeto3D(*this, nombre, error);
}

// A KML file names a model placed on the map; the object itself takes nothing from it.
bool TObjeto3D::Lee_KML(const TStringNomFitx& nombre, DString& error, TMonitorProc*) {
  error = "";
  return Abre_Para_Leer(nombre, error);
}
