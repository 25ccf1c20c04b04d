#pragma once
// The button with a glyph and a caption. The toolkit's bitmap button shows one picture per
// state, so the button renders glyph and caption together, enabled and disabled, with the
// drawing kernel. The glyph comes from the layout's Glyph.Data or, for the standard kinds, from
// the stock bitmaps in "dfm.zip"; the kind also gives the modal result of OK, Cancel and Close.
#include <wx/bmpbuttn.h>

#include "forms/comun/wx_vcl_controls.h"

class TDibIG;

typedef int TBitBtnKind;  // 1 bkOK, 2 bkCancel, 5 the cancel glyph only, 6 bkClose

class TBitBtn : public wxBitmapButton, public TControl {
 public:
  class TKindMng {
   public:
    explicit TKindMng(TBitBtn* b) : b(b) {}
    TKindMng& operator=(TBitBtnKind k);
    operator TBitBtnKind() const { return b->dfm.Kind; }

   private:
    TBitBtn* b;
  };
  class TModalResultMng {
   public:
    explicit TModalResultMng(TBitBtn* b) : b(b) {}
    TModalResultMng& operator=(int v) {
      b->dfm.ModalResult = v;
      return *this;
    }
    operator int() const { return b->dfm.ModalResult; }

   private:
    TBitBtn* b;
  };

  TBitBtn();
  ~TBitBtn() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;
  void SetCaption(const char* t) override;

  // The stock file of a kind ("" for none) and the modal result it gives (0 for none).
  static const char* Fichero_Stock(TBitBtnKind k);
  static int ModalResult_Kind(TBitBtnKind k);
  void Calcula_ModalResult();
  void Carga_Dibs_Data();
  void Render_Dibs();
  void Render_Dib_Text(wxBitmap& normal, wxBitmap& deshabilitado);
  void OnClickW(wxCommandEvent&);

  TKindMng Kind{this};
  TModalResultMng ModalResult{this};
  TOnEventMng OnClick{this, evOnClick};
  TDibIG* glifo = nullptr;              // enabled
  TDibIG* glifoDeshabilitado = nullptr;

 private:
  void Render_Dib_Text_2(const TDibIG* g, bool habilitado, wxBitmap& out);
  bool Lee_Glyph_Data();
  bool clickConectado = false;
  bool creado = false;  // the toolkit button exists
};

void Registra_BitBtn_VCL();
