#pragma once
// The internet elevation-map download: the source picks a downloader, the dialog shows its
// title, description and addresses, runs its download on a task thread with progress and
// cancel, and hands the file to the viewer (a modal run) or adds and opens it itself (a
// modeless one). Other sources go to the program's map server through the viewer.
#include <wx/timer.h>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/raster/descargadores_dem.h"
#include "forms/wx/wx_vcl_Form.h"

class TButton;
class TLabel;
class TProgressBar;
class TTareaProcesosLentos;
class TVisor_Escritorio;
class TVisor_Varnoxis;

class TForm_DescargadorMapasInternet : public TForm {
 public:
  explicit TForm_DescargadorMapasInternet(TVisor_Varnoxis& visor);
  ~TForm_DescargadorMapasInternet() override;
  void DeclareControls() override;

  // True when a file of the kind was downloaded for the area; its name in fichero.
  bool Ejecuta(int tipo, const TRectCoord& rect, double metros_pixel, DString& fichero);
  // Shows the dialog and answers at once; false while it is already shown. A downloaded file
  // is added to the catalogue and opened when the download ends.
  bool Ejecuta_Modeless(int tipo, const TRectCoord& rect, double metros_pixel, DString& fichero, void* owner);

  // The downloader of a source for a rectangle; null for sources outside the table.
  TDescargadorMapas* Decide_Descargador(int tipo, const TRectCoord& rect);
  TDescargadorMapas* Descargador() const { return descargador; }

  void BotonDescargarClick(TvclObject*);
  void BotCancelClick(TvclObject*);
  void BotImportarClick(TvclObject*) {}
  void LabelInternet1Click(TvclObject*);
  void LabelInternet2Click(TvclObject*);
  void TimerProcesoTimer();
  void OnCloseBajarMapa(TvclObject*);
  void Actu_Descripcion(bool avisa);

  TLabel* LabelDescripcion = nullptr;
  TLabel* LabelInternet1 = nullptr;
  TLabel* LabelInternet2 = nullptr;
  TLabel* lblStatus = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TButton* BotonDescargar = nullptr;
  TButton* BotCancel = nullptr;
  TButton* BotImportar = nullptr;

  static const int kDescargado = 1, kCancelar = 2;

 private:
  void Prepara(int tipo, const TRectCoord& rect, double metros_pixel);
  void Activa();
  void Finalizado_Ok();
  void Para_Tarea();
  static bool func_descarga_mapas(void* datos, DString& error, TMonitorProc* monitor);
  void Descarga_InternetQRB();
  // Sources without a downloader: the program's map server, through the viewer.
  void Prepara_Servidor(int tipo, const TRectCoord& rect, double metros_pixel);
  bool Descarga_Servidor();
  bool Ejecuta_Servidor(DString& salida);

  TVisor_Escritorio& visor;
  TDescargador_Dem_Nima nima;
  TDescargador_Dem_HGT100 hgt100;
  TDescargador_Dem_HGT30 hgt30;
  TDescargadorMapas* descargador = nullptr;
  int tipo = 0;
  TRectCoord rect;
  double metros_pixel = 0;
  TStringNomFitx fichero;
  DString error;
  bool resultado = false, finalizado = false, modeless = false, ocupado = false, cancelando = false;
  TTareaProcesosLentos* tarea = nullptr;
  wxTimer timer;
};

// The viewer's download dialog hook (for TVisor_Varnoxis::Enlaza_Descargador_Mapas): one dialog
// for the run, made on first use with the first viewer that asks.
bool Descargador_Mapas_Form(TVisor_Varnoxis& visor, int tipo, const TRectCoord& rect, double metros_pixel,
                            DString& fichero, bool modal);
// That dialog, once made (tests).
TForm_DescargadorMapasInternet* Form_DescargadorMapasInternet();
