#pragma once
// TDatos_Varnoxis_PC: the desktop document the main window makes. It shows its messages in
// the toolkit message box and forwards the GUI notices to the viewer.
#include "MotorVarno/documento/datos_varnoxis.h"

class TVisor_Varnoxis;

class TDatos_Varnoxis_PC : public TDatos_Varnoxis {
 public:
  explicit TDatos_Varnoxis_PC(TElementoGPS* padre = nullptr) : TDatos_Varnoxis(padre) {}
  ~TDatos_Varnoxis_PC() override = default;

  int MessageBoxGPS(const char* texto, const char* titulo, int flags, int extra,
                    TCallbackVarno* callback) override;
  void Modificado_Objetos(bool b, TElementoGPS* e) override;
  void InvalidateAll(TTipoInvalidate* t) override;
  void Invalidate(TTipoInvalidate* t) override;
  double GetEscalaPorcent() override;
  bool Verifica_Objeto(const TElementoGPS* e) override;

  TVisor_Varnoxis* visor = nullptr;  // not owned
};
