#pragma once
// Value-to-colour tables: a value range with ordered colour stops, interpolated linearly.
// They colour tracks and reliefs by a value and draw their own colour scale; the global
// colores_hipsometricos holds the hypsometric tints.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"

typedef int TEnumCampo;
class IDC;
class TDibIG;
class TStringNomFitx;

// One colour stop: a fixed stop keeps valor_fijo, a relative one follows the range.
class TColorDeg {
 public:
  TColorIG color{0xFFFFFF};
  double valor_fijo = 0;
  double valor_actual = 0;
  bool fijo = true;

  TColorDeg() = default;
  TColorDeg(TColorIG c, bool fijo, double v) : color(c), valor_fijo(v), valor_actual(v), fijo(fijo) {}
  double Valor() const { return fijo ? valor_fijo : valor_actual; }
};

class TColorVariableParams {
 public:
  TColorVariableParams();
  virtual ~TColorVariableParams() = default;
  TColorVariableParams(const TColorVariableParams&) = delete;
  TColorVariableParams& operator=(const TColorVariableParams& o);

  virtual void SetDefault() {}
  virtual bool Guarda(DString& error) { return false; }

  // Presets: the stops are replaced; the range is kept (callers follow with SetExtremos).
  void SetDegradadoNormalInv();
  void SetDegradadoNormal() { SetDegradadoNormalInv(); }
  void SetDegradadoMarMontanya(bool mar_montanya);
  // Blue to cyan below zero, yellow to red above it, with a hard edge at zero.
  void SetDegreadadoVario();
  // Red through yellow at zero to green.
  void SetDegradadoDifSpeedToFly();

  // The range in either order; the relative stops are spread over it.
  void SetExtremos(double a, double b);
  TColorIG ColorParam(double valor, const TColorIG& defecto);

  // The binary table file ("hipcolrs").
  bool LeeBin(const TStringNomFitx& nombre, DString& error);

  // The gradient bar of a field with its value labels. Layout 1: bar at the left with the
  // field's name and unit under it; other layouts: bar at the right, labels right-aligned.
  void Pinta_Escala_Colores(IDC& dc, const TRectIG& r, TEnumCampo campo, int modo, TDibIG* dib);
  void GetStringYLegend(TEnumCampo campo, float valor, float paso, DString& texto) const;

  // Replaces every stop (kept in value order); an empty list leaves the table as it was.
  void SetDegradado(const Vector<TColorDeg>& stops);
  int Numero() const { return degradado.Numero(); }
  const TColorDeg& operator[](int i) const { return degradado[i]; }
  double valor_max = 0, valor_min = 0;

 private:
  // Sorted by value; a stop goes after those of equal value.
  void Anyade_Ordenado(TColorDeg* d);
  void Reordena();

  VectorP<TColorDeg> degradado{0, 10, true};
  TCriticalSectionQRB cs_degradado;
};

// The hypsometric tints, read from the file the settings name in the application-data folder.
class TColorVariableHipsometrico : public TColorVariableParams {
 public:
  void SetDefault() override;
  // Reads the file; without a readable file the default tints are set.
  void Lee();
};

extern TColorVariableHipsometrico colores_hipsometricos;
