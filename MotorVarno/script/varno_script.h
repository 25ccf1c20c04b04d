#pragma once
// The script interpreter as the windows see it: bound to the main window and the viewer that
// run its commands. The language itself is not here yet.
class TVisor_Varnoxis;

class TVarnoScript {
 public:
  TVarnoScript() = default;
  TVarnoScript(const TVarnoScript&) = delete;
  TVarnoScript& operator=(const TVarnoScript&) = delete;

  void* ventana = nullptr;            // the main window, not owned
  TVisor_Varnoxis* visor = nullptr;   // not owned
};
