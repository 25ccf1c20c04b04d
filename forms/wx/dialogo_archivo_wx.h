#pragma once
// The engine's file-name dialog over the toolkit's own file dialog (wxFileDialog), with the
// preview of the file under the cursor when the request lends a preview painter.
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>

#include "ModulosComunes/dibujo/idc.h"

struct TPeticionDialogoArchivo;
class TFileThumbPaint;
class wxDC;
class wxFileDialog;

bool Dialogo_Archivo_wx(TPeticionDialogoArchivo& peticion);
// The toolkit's chooser matches patterns case by case, while the same kind of file comes as
// "x.GPX" from a receiver and "x.gpx" from the web: every pattern with letters gets a twin
// that takes both cases, after the originals, so the first pattern of each entry (the one the
// toolkit may give a saved name) stays as it was.
wxString Filtro_Ambas_Cajas(const wxString& filtro);
// Binds Dialogo_Archivo_wx as the engine's file dialog.
void Enlaza_Dialogo_Archivo_wx();
// The file dialog being shown, null when none (the toolkit lists native dialogs nowhere else).
wxFileDialog* Dialogo_Archivo_Activo();

// The preview beside the file list: every 100 ms it asks which file is under the cursor and
// repaints when that changed or while the painter says its drawing is not final.
class TPanelVistaPrevia : public wxPanel {
 public:
  static const int kAncho = 200, kAlto = 150;
  // pintor: not owned; fichero: the path under the cursor (empty when none).
  TPanelVistaPrevia(wxWindow* padre, TFileThumbPaint* pintor, std::function<wxString()> fichero);
  ~TPanelVistaPrevia() override;

  // One look at the dialog: refreshes when needed.
  void Paso();
  // The painter's preview of the current file drawn into dc.
  void Pinta(wxDC& dc);
  // Whether the painter called the last drawing final.
  bool Completo() const { return completo; }
  // Repaints the panel asked for itself so far.
  int Refrescos() const { return refrescos; }

 private:
  TFileThumbPaint* pintor;
  std::function<wxString()> fichero;
  wxString actual;
  bool completo = false;
  bool visto = false;
  int refrescos = 0;
  wxTimer reloj;
  IDC idc;
  TDibIGrasterizable bmp;
};

// The dialog's extra-control maker: a preview panel for the painter of the dialog being
// shown, reading the dialog's current selection (the dialog is the parent).
wxWindow* Crea_Panel_Vista_Previa(wxWindow* padre);
