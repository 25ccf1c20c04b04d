#pragma once
// Value-to-colour tables: a value range with ordered colour stops, interpolated linearly.
// They colour tracks and reliefs by a value and draw their own colour scale; the global
// colores_hipsometricos holds the hypsometric tints.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"

#include <cstdint>
#include <memory>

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
  virtual ~TColorVariableParams();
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
  // Ten relative stops from -1 to 8, then eleven fixed stops 9 to 19 in random colours.
  void SetDegradadoEnteros();

  // The range in either order; the relative stops are spread over it.
  void SetExtremos(double a, double b);
  // Widens the range to hold every stop's value; never narrows it.
  void RecalculaExtremos();
  TColorIG ColorParam(double valor, const TColorIG& defecto);
  // The value's place in the range as 0..255; `defecto` when the range is too narrow.
  int ColorParam256(double valor, int defecto) const;
  // The row of a value on the scale Pinta_Escala_Colores draws with the same layout.
  int ParamAPixY(const TRectIG& r, double valor, int modo) const;

  // Fast integer lookup for per-pixel colouring. The caller takes Bloqueo() once, calls
  // InitFast() and colours a whole picture under it; ColorParamFi itself neither locks nor
  // allocates.
  TCriticalSectionQRB& Bloqueo() { return cs_degradado; }
  void InitFast();
  void VaciaFast();
  TColorIG ColorParamFi(int valor, const TColorIG& defecto) const;

  // The binary table file ("hipcolrs").
  // A missing, short or wrong-version file leaves the table as it was.
  bool LeeBin(const TStringNomFitx& nombre, DString& error);
  // Written under a temporary name: a failed write keeps the previous file.
  bool GuardaBin(const TStringNomFitx& nombre, DString& error);

  // The gradient bar of a field with its value labels. Layout 1: bar at the left with the
  // field's name and unit under it; other layouts: bar at the right, labels right-aligned.
  void Pinta_Escala_Colores(IDC& dc, const TRectIG& r, TEnumCampo campo, int modo, TDibIG* dib);
  void GetStringYLegend(TEnumCampo campo, float valor, float paso, DString& texto) const;
  // The scale's width: the wider label of the two ends plus 42 pixels.
  int GetWidthEscala(IDC& dc, TEnumCampo campo);

  // Replaces every stop (kept in value order); an empty list leaves the table as it was.
  void SetDegradado(const Vector<TColorDeg>& stops);
  int Numero() const { return degradado.Numero(); }
  const TColorDeg& operator[](int i) const { return degradado[i]; }
  // A stop's value (valor_fijo or valor_actual by its kind), the stops re-sorted at once.
  void CambiaValor(int i, double valor);
  // Drops stop i.
  void Borra(int i);
  double valor_max = 0, valor_min = 0;

 private:
  // Sorted by value; a stop goes after those of equal value.
  void Anyade_Ordenado(TColorDeg* d);
  void Reordena();

  VectorP<TColorDeg> degradado{0, 10, true};
  TCriticalSectionQRB cs_degradado;
  // Built by InitFast, dropped by every change of the stops. The weights are 64-bit with
  // an inverse of 2^40 / width: no overflow, and no colour lost on wide segments.
  struct TTablasFast {
    int n = 0;
    std::unique_ptr<int[]> rgb;        // four entries per stop: red, green, blue
    std::unique_ptr<int64_t[]> inv;    // 2^40 / width per pair of neighbours, 0 when flat
    std::unique_ptr<int[]> valor;      // each stop's value truncated toward zero
    double primero = 0;                // stop 0's value, for values below the table
  };
  std::unique_ptr<TTablasFast> fast;
};

// The hypsometric tints, read from the file the settings name in the application-data folder.
class TColorVariableHipsometrico : public TColorVariableParams {
 public:
  void SetDefault() override;
  // Writes the table to the file the settings name in the application-data folder.
  bool Guarda(DString& error) override;
  // Reads the file; without a readable file the default tints are set.
  void Lee();
};

extern TColorVariableHipsometrico colores_hipsometricos;
