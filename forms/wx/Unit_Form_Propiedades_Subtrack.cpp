#include "forms/wx/Unit_Form_Propiedades_Subtrack.h"

#include <cstdio>
#include <memory>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

// "label: value" with the label from the language file.
void Linea(DString& t, int n, const char* defecto, const DString& valor) {
  t += Texto_Idioma("Vuelos", n, defecto).c_str();
  t += ": ";
  t += valor.c_str();
  t += "\n";
}

}  // namespace

DString Texto_Propiedades_Subtrack(const TVolGPS& t) {
  DString s, v;
  s += t.nombre.nom_fitx_ext().c_str();
  s += "\n";
  v << t.NumeroPuntos();
  Linea(s, 347, "Points", v);
  v = "";
  v.Set_prec_float(2);
  v << t.distancia_total / 1000.0, v += " km";
  Linea(s, 348, "Distance", v);
  const double d = t.Duracion();
  const long segs = d > 0 ? (long)(d + 0.5) : 0;
  char hms[32];
  std::snprintf(hms, sizeof hms, "%ld:%02ld:%02ld", segs / 3600, (segs / 60) % 60, segs % 60);
  v = hms;
  Linea(s, 349, "Duration", v);
  v = "";
  v.Set_prec_float(1);
  v << (d > 0 ? t.distancia_total / d * 3.6 : 0.0), v += " km/h";
  Linea(s, 350, "Mean speed", v);
  return s;
}

TForm_Propiedades_Subtrack::TForm_Propiedades_Subtrack() : TForm(nullptr) { Create_wx(); }

void TForm_Propiedades_Subtrack::DeclareControls() {
  MemoDatos = Control<TMemo>("MemoDatos");
  if (MemoDatos) MemoDatos->SetEditable(false);
}

void TForm_Propiedades_Subtrack::Muestra(VectorP<TVolGPS>& tracks) {
  DString t;
  for (int i = 0; i < tracks.Numero(); i++) {
    if (!tracks.Existe(i)) continue;
    if (t.strlen()) t += "\n";
    t += Texto_Propiedades_Subtrack(tracks[i]).c_str();
  }
  if (t.strlen() == 0) t = Texto_Idioma("Vuelos", 351, "No track has a marked stretch.");
  if (MemoDatos) MemoDatos->SetValue(wxString::FromUTF8(t.c_str()));
}

DString TForm_Propiedades_Subtrack::Texto() const {
  DString t;
  if (MemoDatos) t = MemoDatos->GetValue().utf8_str().data();
  return t;
}

void TForm_Propiedades_Subtrack::Activa(TVisor_Varnoxis& visor) {
  VectorP<TVolGPS> partes(0, 10, true);
  TDatos_Varnoxis* datos = visor.datos;
  for (int i = 0; datos && !visor.intervalo_subtrack.Es_NULL() && i < datos->vuelos.Numero(); i++) {
    TVolGPS* t = datos->vuelos.Vuelo(i);
    if (!t) continue;
    std::unique_ptr<TVolGPS> sub(new TVolGPS(nullptr));
    if (t->Crea_Subvuelo(*sub, visor.intervalo_subtrack) && sub->NumeroPuntos() > 0) {
      sub->Recalculate(true, false);
      partes.Anyade(*sub.release());
    }
  }
  Muestra(partes);
  if (!IsShown()) Show();
  Raise();
}

void TForm_Propiedades_Subtrack::Ejecuta(VectorP<TVolGPS>& tracks) {
  Muestra(tracks);
  ModalResult = 0;
  ShowModal();
}

TForm_Propiedades_Subtrack& Form_Propiedades_Subtrack() {
  static TForm_Propiedades_Subtrack* f = new TForm_Propiedades_Subtrack;
  return *f;
}

void Activa_Form_Propiedades_Subtrack(TVisor_Varnoxis& visor) { Form_Propiedades_Subtrack().Activa(visor); }

void Ejecuta_Form_Propiedades_Subtrack(VectorP<TVolGPS>& tracks) { Form_Propiedades_Subtrack().Ejecuta(tracks); }
