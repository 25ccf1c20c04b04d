#include "forms/wx/Unit_Form_DescargadorMapasInternet.h"

#include <cstdio>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_DescargadorMapasInternet::TForm_DescargadorMapasInternet(TVisor_Varnoxis& v) : TForm(nullptr), visor(v) {
  Create_wx();
}

void TForm_DescargadorMapasInternet::DeclareControls() { LabelTexto = Control<TLabel>("LabelTexto"); }

void TForm_DescargadorMapasInternet::Prepara(int t, const TRectCoord& r, double m) {
  tipo = t;
  rect = r;
  metros_pixel = m;
  fichero = "";
  DString texto = Texto_Idioma("Mapas", 235, "Downloading the map of the area");
  if (rect.lleno) {
    double lon_w, lat_s, lon_e, lat_n;
    rect.Exporta_LatLon84(lon_w, lat_s, lon_e, lat_n);
    char b[160];
    std::snprintf(b, sizeof b, "\n%.5f, %.5f - %.5f, %.5f", lat_s, lon_w, lat_n, lon_e);
    texto << b;
  }
  if (LabelTexto) LabelTexto->Caption = texto;
  SetTitle(wxString::FromUTF8(Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str()));
}

bool TForm_DescargadorMapasInternet::Descarga() {
  ocupado = true;
  DString f;
  const bool ok = visor.Descarga_Zona_Internet(tipo, rect, metros_pixel, f);
  ocupado = false;
  if (ok) {
    fichero = f;
    visor.nom_mapa_descargando = f;
  }
  return ok;
}

bool TForm_DescargadorMapasInternet::Ejecuta(int t, const TRectCoord& r, double m, DString& salida) {
  if (ocupado) return false;
  Prepara(t, r, m);
  ModalResult = 0;
  bool hecho = false, ok = false;
  // A queued answer (tests) runs no loop: an accepted one downloads at once.
  if (TForm::Resultados_Modales_Pendientes() == 0)
    CallAfter([this, &hecho, &ok] {
      if (!IsModal()) return;
      ok = Descarga();
      hecho = true;
      ModalResult = ok ? kDescargado : kCancelar;
      EndModal(ModalResult);
    });
  const int res = ShowModal();
  if (!hecho && res == kDescargado) ok = Descarga();
  if (!ok || res != kDescargado) return false;
  salida = fichero;
  return true;
}

bool TForm_DescargadorMapasInternet::Ejecuta_Modeless(int t, const TRectCoord& r, double m, DString& salida, void*) {
  if (ocupado || IsShown()) return false;
  Prepara(t, r, m);
  salida = "";
  Show();
  CallAfter([this] {
    Descarga();
    Hide();
  });
  return true;
}

bool Descargador_Mapas_Form(TVisor_Varnoxis& visor, int tipo, const TRectCoord& rect, double metros_pixel,
                            DString& fichero, bool modal) {
  static TForm_DescargadorMapasInternet* f = nullptr;
  if (!f) f = new TForm_DescargadorMapasInternet(visor);
  return modal ? f->Ejecuta(tipo, rect, metros_pixel, fichero) : f->Ejecuta_Modeless(tipo, rect, metros_pixel, fichero, nullptr);
}
