#pragma once
// The preview painter a file dialog is lent: it draws a small picture of the file under the
// cursor. The dialog sees only this interface; the engine's painter is TFileThumbPaintVarno.
class IDC;
class TRectCoord;
class TStringNomFitx;
struct TRectIG;

class TFileThumbPaint {
 public:
  virtual ~TFileThumbPaint() = default;
  // Draws the preview of the file into rect of dc. option 0 draws the contents, any other
  // value the background only; an unset area means the file's own extent. True when the
  // drawing is of this very request and finished: the dialog may stop repainting.
  virtual bool Paint(TRectIG& /*rect*/, IDC& /*dc*/, const TStringNomFitx& /*file*/, int /*option*/,
                     const TRectCoord& /*area*/) {
    return false;
  }
  // The dialog is done with the painter.
  virtual void Fin() {}
};
