// Drawing one cell of a fast vector map: lines, polygons, points and tunnel entrances.
#include "MotorVarno/vectorial_fast/TdibVect.h"

#include "ModulosComunes/dibujo/idc_var.h"
#include "MotorVarno/vista/IDC_coord.h"

TPantCoordsFast::TPantCoordsFast(int num_polilineas, int num_punts)
    : pintar(new uint8_t[num_polilineas > 0 ? num_polilineas : 1]()),
      puntos(new TPointIG[num_polilineas + num_punts + 1]),
      visibles(new char[num_polilineas + num_punts + 1]()),
      num_polilineas(num_polilineas),
      num_slots(num_polilineas + num_punts) {}

void TStackBocaTunel::Push_Points(const TPointIG*, int, const TRectIG&) {}
void TStackBocaTunel::Pinta(IDC&) { num = 0; }

void TDibVect::Pinta(IDCcoord&, TDatosPaintTDibVect&) {}
void TDibVect::PintaSelect(IDCvar&, int, int, int) {}
void TDibVect::CalculaPantsCoords(IDCvar&, TDatosPaintTDibVect&, int, int) {}

void TPolilineaFast::CalculaPantsCoords(IDCvar&, TDibVect&, TDatosPaintTDibVect&, int) {}
void TPolilineaFast::Pinta(IDCvar&, TDibVect&, TDatosPaintTDibVect&, int, int) {}
void TPolilineaFast::Pinta_Poligono(IDCvar&, TDibVect&, TDatosPaintTDibVect&, int, int) {}
void TPolilineaFast::Pinta_Label(IDCvar&, TDibVect&, TDatosPaintTDibVect&, int, int) {}
void TPolilineaFast::Pinta_Polilinea_3D_OpenGL(IDCvar&, TDibVect&, TDatosPaintTDibVect&, int, int, int) {}
void TPolilineaFast::SetFontPois(IDC&) {}
