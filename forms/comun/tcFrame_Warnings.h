#pragma once
// The warnings panel: the numbered warnings of developer mode, one line each ("code: text"),
// in the order they arrived. The main window makes it on the first warning and docks it at
// the bottom.
#include <string>
#include <vector>

#include "forms/comun/frame_flotante.h"

class wxListBox;

class TCFrame_Warnings : public TFrameFlotante {
 public:
  TCFrame_Warnings() = default;

  // Lists a warning (kept until the window exists).
  void NewWarining(int codigo, const char* texto);
  int Numero() const { return (int)lineas.size(); }
  const std::string& Linea(int i) const { return lineas[i]; }
  wxListBox* Lista() const { return lista; }

  void Construct() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameAbajo; }
  wxWindow* GetFrame() override;
  void GetRecomendedSizes(int& ancho, int& alto) override;

 private:
  std::vector<std::string> lineas;
  wxListBox* lista = nullptr;  // a child of the panel's window
};
