#pragma once
// Values of fields an element's own code does not know (run-time fields read from a file):
// pairs of field and value kept for one element, answered through the element interface.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TDatosExtraCampos : public TElementoGPS {
 public:
  struct TEntrada {
    TEnumCampo campo = 0;
    double numero = 0;
    DString texto;
  };

  explicit TDatosExtraCampos(TElementoGPS* propietario) : TElementoGPS(255, propietario) {}
  TDatosExtraCampos& operator=(const TDatosExtraCampos& o);
  TDatosExtraCampos(const TDatosExtraCampos&) = delete;

  int Busca(TEnumCampo campo) const;
  int NumeroEntradas() const { return entradas.Numero(); }
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo) const override { return false; }
  bool Get_Lista_Campo(IDCcoord*, TEnumCampo, VectorP<TValCampo>&) override { return false; }
  int MemoriaUsada() override;

 private:
  VectorP<TEntrada> entradas{2, 10, true};
};
