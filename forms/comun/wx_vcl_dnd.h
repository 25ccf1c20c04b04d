#pragma once
// The drop target a control gets when it binds OnDragOver or OnDragDrop. Files dropped from
// outside go to the application's file-drop callback whatever control received them; drags of
// the program's own reach the control's handlers, which learn the source control from
// Source_DnD (the dragged text is only a placeholder).
#include <wx/dataobj.h>
#include <wx/dnd.h>

class TControl;

// A composite that tells which of its simple objects received the data.
class wxDataObjectComposite2 : public wxDataObjectComposite {
 public:
  wxDataObjectComposite2();
  wxDataObjectSimple* GetReceivedObject() const { return GetObject(GetReceivedFormat()); }

  wxFileDataObject* ficheros;  // owned by the composite
  wxTextDataObject* texto;
};

class TDropTargetVCL : public wxDropTarget {
 public:
  // The target owns its composite (through the toolkit's base); the window owns the target.
  explicit TDropTargetVCL(TControl* c);
  ~TDropTargetVCL() override;

  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult propuesto) override;
  bool OnDrop(wxCoord x, wxCoord y) override;
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult propuesto) override;

  wxDataObjectComposite2* Composite() const { return composite; }
  TControl* Control() const { return control; }
  // The control goes before its window: the target then answers alone.
  void Suelta_Control() { control = nullptr; }

 private:
  TControl* control;
  wxDataObjectComposite2* composite;
};
