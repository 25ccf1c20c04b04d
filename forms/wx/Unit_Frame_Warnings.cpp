/*
 * Shows warnings as rows of a list box and applies the context menu's actions to the selected row.
 * The list is the only store of the warnings here: each row carries its code, and the ignore and
 * debug actions pass that code to CallbackWarningsVarnoxis, which is asked for the debug state
 * again when the menu opens.
 */
#include "forms/wx/Unit_Frame_Warnings.h"

#include <cstdint>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "ModulosComunes/texto/DGstring.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_vcl_ComboBox.h"

namespace {
// The pointer holds the number itself, so no memory is allocated or freed with a row. The step
// through intptr_t matches the pointer's width, and Codigo reverses it, for negative codes too.
void* Dato(int codigo) { return reinterpret_cast<void*>(static_cast<intptr_t>(codigo)); }
}  // namespace

TFrame_Warnings::TFrame_Warnings(wxWindow* padre) : TFrame(nullptr) {
  scale = 0;
  Create_WX(padre);
}

void TFrame_Warnings::DeclareControls() {
  ListBoxWarnings = Control<TListBox>("ListBoxWarnings");
  PopupMenuWarnings = Control<TPopupMenu>("PopupMenuWarnings");
  MenuQuitar = Control<TMenuItem>("MenuQuitar");
  MenuIgnorar = Control<TMenuItem>("MenuIgnorar");
  MenuDebugNextTime = Control<TMenuItem>("MenuDebugNextTime");
  MenuClearAll = Control<TMenuItem>("MenuClearAll");
  MenuCopy = Control<TMenuItem>("MenuCopy");
  DECLARA_EVENTO_VCL(TFrame_Warnings, MenuQuitarClick);
  DECLARA_EVENTO_VCL(TFrame_Warnings, MenuIgnorarClick);
  DECLARA_EVENTO_VCL(TFrame_Warnings, MenuDebugNextTimeClick);
  DECLARA_EVENTO_VCL(TFrame_Warnings, MenuClearAllClick);
  DECLARA_EVENTO_VCL(TFrame_Warnings, MenuCopyClick);
  DECLARA_EVENTO_VCL(TFrame_Warnings, ListBoxWarningsContextPopup);
}

// A null text gives an empty row that still carries its code.
void TFrame_Warnings::NewWarining(int codigo, const char* texto) {
  if (!ListBoxWarnings) return;
  const int fila = ListBoxWarnings->Items->InsertObject(-1, DString(texto ? texto : ""), Dato(codigo));
  // The newest warning is always the selected one.
  if (fila >= 0 && fila < Numero()) {
    ListBoxWarnings->SetSelection(fila);
    ListBoxWarnings->EnsureVisible(fila);
  }
}

// Zero without a list box, so the range checks in Linea and Codigo fail before they touch the null
// pointer.
int TFrame_Warnings::Numero() const { return ListBoxWarnings ? ListBoxWarnings->Items->GetCount() : 0; }

DString TFrame_Warnings::Linea(int fila) const {
  return fila >= 0 && fila < Numero() ? ListBoxWarnings->Items->GetString(fila) : DString();
}

// Returns 0 for a row out of range, which looks the same as a stored code of 0; callers here check
// the row first.
int TFrame_Warnings::Codigo(int fila) const {
  if (fila < 0 || fila >= Numero()) return 0;
  return static_cast<int>(reinterpret_cast<intptr_t>(ListBoxWarnings->Items->GetClientData(fila)));
}

int TFrame_Warnings::Seleccionada() const {
  if (!ListBoxWarnings) return -1;
  const int s = ListBoxWarnings->GetSelection();
  return s >= 0 && s < Numero() ? s : -1;
}

// Removes this one row only and does not silence its code.
void TFrame_Warnings::MenuQuitarClick(TvclObject*) {
  const int s = Seleccionada();
  if (s >= 0) ListBoxWarnings->Items->Delete(s);
}

void TFrame_Warnings::MenuIgnorarClick(TvclObject*) {
  const int s = Seleccionada();
  if (s < 0) return;
  // Read before the loop, which deletes the selected row as well. With codes 7, 3, 7 and the first
  // row selected, rows 2 and 0 go and the row with 3 stays.
  const int codigo = Codigo(s);
  // Backwards, so removals do not shift rows still to be visited.
  for (int i = Numero() - 1; i >= 0; i--)
    if (Codigo(i) == codigo) ListBoxWarnings->Items->Delete(i);
  CallbackWarningsVarnoxis.Ignora(codigo);
}

void TFrame_Warnings::MenuDebugNextTimeClick(TvclObject*) {
  const int s = Seleccionada();
  if (s >= 0) CallbackWarningsVarnoxis.Debuga(Codigo(s));
}

// Empties the list only; what was set for a code through ignore or debug is left as it is.
void TFrame_Warnings::MenuClearAllClick(TvclObject*) {
  if (ListBoxWarnings) ListBoxWarnings->Items->Clear();
}

void TFrame_Warnings::MenuCopyClick(TvclObject*) {
  const int s = Seleccionada();
  if (s >= 0) Clipboard_SetTextBuf(Linea(s));
}

// With no row selected, the check mark keeps its last state.
void TFrame_Warnings::ListBoxWarningsContextPopup(TvclObject*, TPointIG&, bool&) {
  const int s = Seleccionada();
  if (s >= 0 && MenuDebugNextTime) MenuDebugNextTime->Checked = CallbackWarningsVarnoxis.Debugado(Codigo(s));
}

void Enlaza_Frame_Warnings() {
  Enlaza_Crea_Frame_Warnings([](wxWindow* padre, TCFrame_Warnings*) -> TFrame_Warnings_Base* {
    return new TFrame_Warnings(padre);
  });
}
