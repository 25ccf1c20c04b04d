#pragma once
// A desktop viewer made, attached and driven in visor_prueba.cpp, where its class is known: a test
// that holds it by pointer, or reaches it only through the common viewer, does not read the
// desktop viewer's header and does not rebuild with every change to it.
#include <memory>

#include "MotorVarno/visor/visor_fwd.h"

class IDC_Varnoxis;
class TDatos_Varnoxis;
class TElementoGPS;
class TInterfaceGraficoGPSwin;
struct TPointIG;

namespace visor_prueba {

TVisor_Varnoxis* Crea_Visor(IDC_Varnoxis* vista);  // null: the viewer's own view
struct Borra_Visor {
  void operator()(TVisor_Varnoxis* v) const;
};
using VisorPropio = std::unique_ptr<TVisor_Varnoxis, Borra_Visor>;
inline VisorPropio Nuevo_Visor(IDC_Varnoxis* vista = nullptr) { return VisorPropio(Crea_Visor(vista)); }
// The main window's viewer (TVisor_Varnoxiswx), held as the desktop viewer it is.
TVisor_Varnoxis* Crea_Visor_Ventana();
inline VisorPropio Nuevo_Visor_Ventana() { return VisorPropio(Crea_Visor_Ventana()); }

TVisor_Varnoxis_Comun& Comun(TVisor_Varnoxis& v);
// The map panel's view of the main window's viewer.
TInterfaceGraficoGPSwin& Vista_Ventana(TVisor_Varnoxiswx& v);
void Pon_Datos(TVisor_Varnoxis& v, TDatos_Varnoxis* d);
TElementoGPS* Abre_Archivo(TVisor_Varnoxis& v, const char* fichero, const TPointIG* punto, const char* opciones,
                           bool zoom, int filtro);
void Mueve_Puntero(TVisor_Varnoxis& v, const TPointIG& p, int botones);
void Pulsa(TVisor_Varnoxis& v, const TPointIG& p);
void Suelta(TVisor_Varnoxis& v, const TPointIG& p);
bool Reloj(TVisor_Varnoxis& v, int ms);  // a tick of the window's timer
bool Reloj(TVisor_Varnoxis& v, int ms, bool& actividad);
int Avisos_Modificados(TVisor_Varnoxis& v);  // the document notices the viewer received
void Pon_StartTimerPlay(TVisor_Varnoxis& v, bool (*f)(void*, bool));

}  // namespace visor_prueba
