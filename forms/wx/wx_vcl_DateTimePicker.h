#pragma once
// The date-time picker: a panel holding a date control (date kind) and an edit with the time
// as text (time kind), only the current kind's child shown. Its value is a date-time kept by
// the picker, into which the shown child's value is merged when it is read.
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/generic/datectrl.h>

#include "ModulosComunes/tiempo/tiempo.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

typedef int TDateTimeKind;  // 0 dtkDate, 1 dtkTime

// The generic toolkit date control with the control mixin.
class TDatePickerPriv : public wxDatePickerCtrlGeneric, public TControl {
 public:
  TDatePickerPriv();
  ~TDatePickerPriv() override;
  bool CreaEvento_WX(eTipoEventos k) override;
  void* Creat(TControl* parent) override;

 private:
  void OnChangeW(wxDateEvent&) { DoEvent(evOnChange); }
  bool conectado = false;
};

class TDateTimePicker : public TPanel {
 public:
  class TDateTimeMng {
   public:
    explicit TDateTimeMng(TDateTimePicker* p) : p(p) {}
    operator TTempsLocal() const;
    operator TTemps() const;
    TDateTimeMng& operator=(const TTemps& t) {
      p->SetTemps(t);
      return *this;
    }

   private:
    TDateTimePicker* p;
  };

  TDateTimePicker();
  ~TDateTimePicker() override;
  void* Creat(TControl* parent) override;
  bool CreaEvento_WX(eTipoEventos k) override { return TControl::CreaEvento_WX(k); }
  // A run-time handler goes to both children, so that a change in either reaches it.
  bool AddEvent_RunTime(TControl* owner, UEventFuncts f, eTipoEventos k) override;

  void SetKind(TDateTimeKind k);
  TDateTimeKind Kind() const { return kind; }
  // The date kind reads the day the control shows, at 03:00:00 UTC; with no date shown,
  // 02:59:59 of 1970-01-01. The time kind reads the edit's time onto the stored date.
  void GetTemps(TTemps& t) const;
  void SetTemps(const TTemps& t);

  TDateTimeMng DateTime{this};
  TOnEventMng OnChange{this, evOnChange};
  TEdit* editHora = nullptr;
  TDatePickerPriv* fecha = nullptr;

 private:
  TTemps valor;
  TDateTimeKind kind = 0;
};

void Registra_DateTimePicker_VCL();
