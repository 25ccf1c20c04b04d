#pragma once
// The viewers' names, for the units and headers that hold a viewer only through a pointer or
// a reference: they need not rebuild with every change to the viewer's header.
class TVisor_Varnoxis;
class TVisor_Varnoxiswx;
class TVisor_Varnoxis_Comun;
class TVisor_Escritorio;

// The common viewer that a desktop viewer is (null for null), for a unit that reaches only the
// common viewer's members through a desktop viewer's pointer.
TVisor_Varnoxis_Comun* Comun_Visor(TVisor_Varnoxis* visor);
TVisor_Varnoxis_Comun* Comun_Visor(TVisor_Varnoxiswx* visor);

// The main window's viewer as the desktop viewer it is, for a unit that hands it on.
TVisor_Varnoxis* Visor_Varnoxis(TVisor_Varnoxiswx* visor);

// The same viewer as the narrow desktop face (visor_escritorio.h), for a unit that calls only
// what that face holds.
TVisor_Escritorio* Escritorio_Visor(TVisor_Varnoxis* visor);
TVisor_Escritorio* Escritorio_Visor(TVisor_Varnoxiswx* visor);
