#include "MotorVarno/visor/dibujos_vectoriales.h"

#include "MotorVarno/balizas/enlace_dibujo_vectorial.h"
#include "MotorVarno/mapas/mapas_dll.h"

bool Guarda_Dibujo_Vectorial(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo, TProyeccion&,
                             DString& error, int, TMonitorProc* monitor) {
  try {
    if (ListaMapasPlugIn.EsFicheroVectImport(fichero))
      return ListaMapasPlugIn.Guarda_Vectorial_Import(fichero, dibujo, error, monitor);
    if (fichero.es_extension("DXF") || fichero.es_extension("DWG")) {
      error = GetErrorAcad();
      return false;
    }
    error = " Guarda_Dibujo_Vectorial: extension no reconocida: ";
    error << fichero.nom_fitx_ext().c_str();
    return false;
  } catch (...) {
    error = "Undefined Error saving vector picture ";
    error << fichero.c_str();
    return false;
  }
}

DString GetErrorAcad() { return DString("File VarnoPlugIn_ACAD.so not found"); }

void Enlaza_Dibujo_Vectorial_Visor() { Enlaza_Guarda_Dibujo_Vectorial(Guarda_Dibujo_Vectorial); }
