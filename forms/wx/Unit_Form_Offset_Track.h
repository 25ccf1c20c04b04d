#pragma once
// The offset of a track or another element: metres east and north (or a distance and a
// bearing), altitude, barometric altitude and time. It changes nothing itself: the caller
// moves the element by what comes back.
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TDifTemps;
class TEdit;
class TLabel;
class vector2D;

class TForm_Offset_Track : public TForm {
 public:
  TForm_Offset_Track();
  void DeclareControls() override;

  // d: in, the proposed offset (both -1: none yet, the fields start at 0); out, metres east
  // and north. dz and dz_baro in metres, dt in seconds. posicion enables the position; baro
  // and tiempo show their rows, and a row not shown gives 0; polar asks the position as a
  // distance and a bearing in degrees. True on OK with every field a number; nothing
  // changes otherwise.
  bool Ejecuta(vector2D& d, float& dz, float& dz_baro, TDifTemps& dt, const char* titulo, bool posicion,
               bool baro, bool tiempo, bool polar);

  // A time offset as typed: seconds, or [-]h:mm[:ss]. False for anything else.
  static bool Lee_Tiempo(const char* texto, double& segundos);
  // A field that is no number keeps the dialog open, with the field focused.
  void BotOkClick(TvclObject*);

  TLabel* LabelEste = nullptr;
  TLabel* LabelNorte = nullptr;
  TEdit* EditEste = nullptr;
  TEdit* EditNorte = nullptr;
  TEdit* EditAltura = nullptr;
  TEdit* EditBaro = nullptr;
  TEdit* EditTiempo = nullptr;
};

// The one instance of the run, made on first use (main thread).
TForm_Offset_Track& Form_Offset_Track();
