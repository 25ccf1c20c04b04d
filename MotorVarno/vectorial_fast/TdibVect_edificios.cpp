// Buildings of the OpenGL view and street names along the wide lines of a cell.
#include "MotorVarno/vectorial_fast/TdibVect.h"

#include "ModulosComunes/dibujo/idc_var.h"

TStackLabelStreets::~TStackLabelStreets() { delete[] puntos; }

void TStackLabelStreets::Push_Pants_StreetName(IDC&, const TPointIG*, int, const char*, int, const TRectIG&, int,
                                               int, int) {}

bool TStackLabelStreets::Pinta_StreetName(IDC&, const TRectIG&, int) {
  Vacia();
  return false;
}

void Pinta_Flechas_y_Labels(IDC&, TPointIG*, int, int, double, TColorIG&, char, const char*, int) {}

void DeleteGlobals_StreetNames() {}

void TPolilineaFast::Pinta_Edificio_Poligono(IDCvar&, TDibVect&, TDatosPaintTDibVect&, int) {}
