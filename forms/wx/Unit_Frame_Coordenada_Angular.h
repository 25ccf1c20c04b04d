#pragma once
// One coordinate value: a latitude or longitude typed in the user's degree notation with its
// hemisphere letter (kind 1, latitude/longitude), or a projected x or y in metres (any other kind).
#include "ModulosComunes/texto/DGstring.h"
#include "forms/wx/wx_vcl_Form.h"

class TEdit;
class TLabel;

class TFrame_Coordenada_Angular : public TFrame {
 public:
  explicit TFrame_Coordenada_Angular(TControl* parent = nullptr);
  void DeclareControls() override;

  // Shows valor when mostrar (else empty boxes). caption, when given, replaces "Lat"/"Lon" or
  // "x:"/"y:". A metric value shows whole metres rounded half away from zero, or two decimals
  // with "Coordenadas"/"Precision_Display" 2.
  void Activa(bool latitud, double valor, bool mostrar, int proyeccion, const char* caption);
  // False (valor untouched) when the text is no value of the frame's kind.
  bool Lee(double& valor, bool);
  bool Es_Metrico() const { return proyeccion != 1; }
  // The text of a metric value as Activa shows it.
  static DString Texto_Metrico(double valor);
  int CalcWidtMin() const { return 160; }

  TEdit* EditAngulo = nullptr;
  TLabel* LabelTipo = nullptr;
  bool latitud = true;
  int proyeccion = 1;
};
