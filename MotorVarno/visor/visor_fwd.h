#pragma once
// The viewers' names, for the units and headers that hold a viewer only through a pointer or
// a reference: they need not rebuild with every change to the viewer's header.
class TVisor_Varnoxis;
class TVisor_Varnoxiswx;
