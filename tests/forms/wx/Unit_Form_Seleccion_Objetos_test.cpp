// The object selection dialog over a real document with empty slots in its route and track
// lists: every entry answers its own route or track; OK without a choice keeps it open.
#include "forms/wx/Unit_Form_Seleccion_Objetos.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/TestSupport.h"

namespace {

// Most runs queue a dialog result with a callback that acts on the open list, then check what the
// call returns; one later run goes through a real modal loop.
TEST(FormSeleccionObjetos, EntriesAnswerTheirOwnObjectPastEmptySlots) {
  VARNO_REQUIRE_WX();
  const std::string exe = TStringNomFitx::Ret_Path_Exe().c_str();
  TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
  // A result left queued by an earlier test would answer one of the calls below.
  TForm::Vacia_Resultados_Modales();
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& visor = *visor_propio;
  TDatos_Varnoxis datos(&visor_prueba::Comun(visor));
  visor_prueba::Pon_Datos(visor, &datos);
  // Routes R1, (hole), R2; tracks T1, (hole), T2, T3.
  for (const char* n : {"R1", "gone", "R2"}) {
    TRuta* r = new TRuta(&datos.rutas);
    r->nombre = (std::string("/tmp/") + n + ".rte").c_str();
    datos.rutas.rutas.Anyade(*r);
  }
  for (const char* n : {"T1", "gone", "T2", "T3"}) {
    TVolGPS* t = volgps_prueba::Crea(&datos.vuelos);
    volgps_prueba::nombre(*t) = (std::string("/tmp/") + n + ".trk").c_str();
    datos.vuelos.vuelos.Anyade(*t);
  }
  // The slot is emptied without closing the gap: R2 keeps slot 2, and T2 and T3 keep slots 2 and
  // 3. From the second entry of a list on, position and slot therefore differ.
  datos.rutas.rutas.Elimina_sinDesp(1);
  volgps_prueba::Elimina_sinDesp(datos.vuelos.vuelos, 1);
  TForm_Seleccion_Objetos f;
  ASSERT_NE(f.ListBoxObjetos, nullptr);
  std::string vistas;
  // n is a position in the list, not a slot; a negative n leaves the selection alone. vistas is
  // refilled on each queued run, so it holds the last list seen there.
  auto elige = [&](int n) {
    return [&, n](TForm&) {
      vistas.clear();
      for (unsigned i = 0; i < f.ListBoxObjetos->GetCount(); i++)
        vistas += f.ListBoxObjetos->GetString(i).ToStdString() + " ";
      if (n >= 0) f.ListBoxObjetos->SetSelection(n);
    };
  };
  // Routes come before tracks and holes take no line, so entry 3 less the two routes is track
  // entry 1, which is T2 in slot 2.
  const struct {
    int entrada;
    const char* nombre;
  } combinados[] = {{3, "T2.trk"}, {1, "R2.rte"}, {4, "T3.trk"}, {0, "R1.rte"}};
  for (const auto& c : combinados) {
    TForm::Encola_Resultado_Modal(1, elige(c.entrada));
    TTrackRutaBase* e = f.EjecutaTrackRutas(&visor, false);
    ASSERT_NE(e, nullptr) << c.entrada;
    DString n;
    e->Nom__Elemento(n);
    EXPECT_STREQ(n.c_str(), c.nombre) << c.entrada;
  }
  EXPECT_EQ(vistas, "R1.rte R2.rte T1.trk T2.trk T3.trk ");
  TForm::Encola_Resultado_Modal(1, elige(1));
  EXPECT_EQ(f.EjecutaTracks(&visor, false), 2) << "T2 stands in slot 2";
  EXPECT_EQ(vistas, "T1.trk T2.trk T3.trk ");
  TForm::Encola_Resultado_Modal(1, elige(1));
  EXPECT_EQ(f.EjecutaRutas(&visor, false), 2);
  // A cancel answers -1, or null for the combined list, although an entry was selected.
  TForm::Encola_Resultado_Modal(2, elige(1));
  EXPECT_EQ(f.EjecutaRutas(&visor, false), -1);
  TForm::Encola_Resultado_Modal(2, elige(1));
  EXPECT_EQ(f.EjecutaTrackRutas(&visor, false), nullptr);

  // A real run: OK with no entry chosen does nothing; then a choice closes it.
  bool seguia = false;
  // With no result queued, EjecutaTracks blocks in its own loop, so the clicks are posted
  // beforehand and run from inside it.
  wxTheApp->CallAfter([&] {
    f.ListBoxObjetos->SetSelection(wxNOT_FOUND);
    wxCommandEvent ev(wxEVT_BUTTON, f.BotOk->GetId());
    ev.SetEventObject(f.BotOk);
    f.BotOk->ProcessWindowEvent(ev);
    // The handler has already run when ProcessWindowEvent returns, so this tells whether the first
    // OK ended the dialog.
    seguia = f.IsModal();
    f.ListBoxObjetos->SetSelection(2);
    f.BotOk->ProcessWindowEvent(ev);
  });
  EXPECT_EQ(f.EjecutaTracks(&visor, false), 3);
  EXPECT_TRUE(seguia);

  // An empty document offers nothing.
  visor_prueba::VisorPropio vacio_propio = visor_prueba::Nuevo_Visor();
  TVisor_Varnoxis& vacio = *vacio_propio;
  TDatos_Varnoxis nada(&visor_prueba::Comun(vacio));
  visor_prueba::Pon_Datos(vacio, &nada);
  // vistas still holds five names from the cancelled combined run, so finding it empty afterwards
  // also proves that the callback saw a list without entries.
  TForm::Encola_Resultado_Modal(1, elige(-1));
  EXPECT_EQ(f.EjecutaTrackRutas(&vacio, false), nullptr);
  EXPECT_EQ(vistas, "");
  TForm::Vacia_Resultados_Modales();
  TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
}

}  // namespace
