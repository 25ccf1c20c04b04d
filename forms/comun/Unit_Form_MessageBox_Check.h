#pragma once
// A message box with a check box under its text ("show this again" and the like): the caller
// sets the box and reads back what the user left in it.
#include <wx/dialog.h>

class wxBoxSizer;
class wxCheckBox;
class wxStaticBitmap;
class wxStaticText;

class TForm_MessageBox_Check : public wxDialog {
 public:
  explicit TForm_MessageBox_Check(wxWindow* padre = nullptr);

  // flags: Windows-style buttons and icon, as Application_MessageBox. check: in, the box's
  // initial state; out, its state when the box closed. grande: a wider text for long texts.
  // Answers 1 OK, 2 Cancel, 6 Yes, 7 No, 0 otherwise.
  int Ejecuta(const char* texto, const char* titulo, int flags, bool& check, bool grande);

  // The same, the box's state kept in the setting "Windows"/"MessageCheck_" + nombre (default
  // true: show). When the setting says not to show, no window appears and the answer is the
  // affirmative one: 6 (Yes) for flags 0 to 4, 1 (OK) for any other.
  int Ejecuta2(const char* texto, const char* titulo, int flags, const char* nombre, bool grande);

  wxCheckBox* CheckBox() const { return check_box; }

 private:
  void Botones(int flags);
  void Pulsado(wxCommandEvent& e);

  wxStaticBitmap* icono;
  wxStaticText* label_texto;
  wxCheckBox* check_box;
  wxBoxSizer* sizer_botones;
};

// The one instance of the run, made on first use (main thread).
TForm_MessageBox_Check& Form_MessageBox_Check();
int Form_MessageBox_Check_Ejecuta2(const char* texto, const char* titulo, int flags, const char* nombre, bool grande);
