#pragma once
// The warnings panel: the numbered warnings of developer mode, one row each (the text as
// reported, its code kept beside it), in the order they arrived, the newest selected. The
// main window makes it on the first warning and docks it at the bottom. Its context menu
// removes rows, silences a code until the program ends or marks it for the debugger; those
// two lists belong to the warning service and outlive the panel.
#include <string>
#include <vector>

#include "forms/comun/frame_flotante.h"

class wxCommandEvent;
class wxContextMenuEvent;
class wxListBox;
class wxMenu;

class TCFrame_Warnings : public TFrameFlotante {
 public:
  // The context menu's entries.
  enum { kMenuQuitar = 1, kMenuIgnorar, kMenuDebugNextTime, kMenuClearAll, kMenuCopy };

  TCFrame_Warnings() = default;
  ~TCFrame_Warnings() override;

  // Appends a row and selects it (rows are kept until the window exists).
  void NewWarining(int codigo, const char* texto);
  int Numero() const { return (int)filas.size(); }
  const std::string& Linea(int i) const { return filas[i].texto; }
  int Codigo(int i) const { return filas[i].codigo; }
  // The selected row, -1 for none.
  int Seleccionada() const { return seleccion; }
  void Selecciona(int fila);
  wxListBox* Lista() const { return lista; }
  // The context menu (made with the list); its debug entry is a check entry.
  wxMenu* Menu() const { return menu; }

  // Each acts on the selected row and does nothing with none selected, except clear all.
  void MenuQuitarClick();
  // Removes every row of the selected row's code and silences that code.
  void MenuIgnorarClick();
  void MenuDebugNextTimeClick();
  void MenuClearAllClick();
  void MenuCopyClick();
  // Before the menu opens: the debug check follows the selected row's code.
  void ListBoxWarningsContextPopup();

  void Construct() override;
  void OnSize() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameAbajo; }
  wxWindow* GetFrame() override;
  void GetRecomendedSizes(int& ancho, int& alto) override;
  bool CanClose() override { return true; }

 private:
  struct Fila {
    std::string texto;
    int codigo;
  };
  void ReLayout();
  void Quita(int fila);
  void Muestra_Seleccion();
  void AlElegir(wxCommandEvent& e);
  void AlMenuContexto(wxContextMenuEvent& e);

  std::vector<Fila> filas;
  int seleccion = -1;
  wxListBox* lista = nullptr;  // a child of the panel's window
  wxMenu* menu = nullptr;
};
