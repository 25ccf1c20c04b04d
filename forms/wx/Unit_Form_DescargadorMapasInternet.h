#pragma once
// The map-download dialog: it names the area and the kind being fetched and offers only to
// cancel; the viewer does the download (through its download progress window) while it shows.
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "forms/wx/wx_vcl_Form.h"

class TLabel;
class TVisor_Varnoxis;

class TForm_DescargadorMapasInternet : public TForm {
 public:
  explicit TForm_DescargadorMapasInternet(TVisor_Varnoxis& visor);
  void DeclareControls() override;

  // True when a file of the kind was downloaded for the area; its name in fichero.
  bool Ejecuta(int tipo, const TRectCoord& rect, double metros_pixel, DString& fichero);
  // Shows the dialog and downloads when the event loop next turns; answers at once (true when
  // the dialog could be shown). The downloaded name goes to the viewer's nom_mapa_descargando.
  bool Ejecuta_Modeless(int tipo, const TRectCoord& rect, double metros_pixel, DString& fichero, void* flag);

  static const int kDescargado = 1, kCancelar = 2;

 private:
  void Prepara(int tipo, const TRectCoord& rect, double metros_pixel);
  bool Descarga();

  TVisor_Varnoxis& visor;
  TLabel* LabelTexto = nullptr;
  int tipo = 0;
  TRectCoord rect;
  double metros_pixel = 0;
  DString fichero;
  bool ocupado = false;
};

// The viewer's download dialog hook (for TVisor_Varnoxis::Enlaza_Descargador_Mapas): one dialog
// for the run, made on first use with the first viewer that asks.
bool Descargador_Mapas_Form(TVisor_Varnoxis& visor, int tipo, const TRectCoord& rect, double metros_pixel,
                            DString& fichero, bool modal);
