#pragma once
// The warnings panel: the numbered warnings of developer mode, one row each (the text as
// reported, its code kept beside it), in the order they arrived, the newest selected. The
// main window makes it on the first warning and docks it at the bottom. The rows and their
// context menu (remove, ignore a code until the program ends, mark it for the debugger, clear,
// copy) live in its layout frame, which the toolkit layer above makes through the maker it
// binds; the ignore and debug lists belong to the warning service and outlive the panel.
#include <type_traits>

#include <wx/weakref.h>
#include <wx/window.h>

#include "forms/comun/frame_flotante.h"

class TCFrame_Warnings;

// The layout frame as its panel sees it.
class TFrame_Warnings_Base {
 public:
  virtual ~TFrame_Warnings_Base() = default;
  virtual wxWindow* Ventana() = 0;
  // Appends a row and selects it.
  virtual void NewWarining(int codigo, const char* texto) = 0;
};

typedef TFrame_Warnings_Base* (*TFnCrea_Frame_Warnings)(wxWindow* padre, TCFrame_Warnings* panel);
void Enlaza_Crea_Frame_Warnings(TFnCrea_Frame_Warnings f);

class TCFrame_Warnings : public TFrameFlotante {
 public:
  TCFrame_Warnings() = default;
  ~TCFrame_Warnings() override;

  void NewWarining(int codigo, const char* texto);
  // Null until Construct, and once its window has gone with the panel's.
  TFrame_Warnings_Base* Frame() const { return ventana_frame.get() ? frame : nullptr; }

  void Construct() override;
  void OnSize() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameAbajo; }
  wxWindow* GetFrame() override { return ventana_frame.get(); }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  bool CanClose() override { return true; }

 private:
  void ReLayout();

  TFrame_Warnings_Base* frame = nullptr;  // its window is a child of the panel's
  wxWeakRef<wxWindow> ventana_frame;
};
