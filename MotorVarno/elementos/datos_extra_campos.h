#pragma once
// TDatosExtraCampos: values of fields that the owning element's own code does not know (run-time
// fields read from a file, values a receiver reports). The owner hands such field queries and
// edits on to it; it answers them through the ordinary element interface.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TDatosExtraCampos : public TElementoGPS {
 public:
  struct TEntrada {
    TEnumCampo campo = -1;
    double numero = 0;
    DString texto;
  };

  explicit TDatosExtraCampos(TElementoGPS* propietario);
  // A copy keeps the owner of its source.
  TDatosExtraCampos(const TDatosExtraCampos& o);
  ~TDatosExtraCampos() override;
  // Replaces every entry by a copy of the other's; the owner stays.
  TDatosExtraCampos& operator=(const TDatosExtraCampos& o);

  int Busca(TEnumCampo campo) const;
  int Numero() const override { return entradas.Numero(); }
  const TEntrada& Entrada(int i) const { return entradas[i]; }

  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo) const override { return false; }
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Get_Lista_Campo(IDCcoord*, TEnumCampo, VectorP<TValCampo>&) override { return false; }
  int MemoriaUsada() override;

 private:
  VectorP<TEntrada> entradas{2, 10, true};
};
