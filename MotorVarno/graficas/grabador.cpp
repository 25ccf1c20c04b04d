#include "MotorVarno/graficas/grabador.h"

#include "ModulosComunes/dibujo/TDibIG.h"

TGrabador::TGrabador() : imagen(new TDibIG) {}
TGrabador::~TGrabador() { delete imagen; }
void TGrabador::Graba(const TRectIG&, IDC&) {}
void TGrabador::Restore(IDC&) {}
void TGrabador::Vacia() {}
