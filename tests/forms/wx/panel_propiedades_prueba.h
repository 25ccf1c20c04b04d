#pragma once
// The properties panel in a real main window (shown under xvfb-run) on a waypoint of a
// waypoint file of the document, with the extra fields the tests need: a yes/no field, a hidden
// one, a group of nested fields and a 3D icon. Shared by the panel's tests and its oracle tests.
#include "forms/wx/wx_Frame_Propiedades.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "../../ModulosComunes/config/EntornoConfig.h"
#include "forms/wx/EntornoWx.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/property_controls.h"
#include "forms/comun/property_nav.h"
#include "forms/comun/property_table.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/property_controls_wx.h"
#include "forms/wx/Unit_Form_Show_Frame.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"

namespace props_prueba {

enum { kNombre = 701, kCheck = 5004, kOculto = 5005, kGrupo = 5006, kNota = 5007, kFichero = 5008, kImagen = 5009, kIcono3D = 170 };

std::vector<std::string>* cajas = nullptr;
int Caja(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  if (cajas) cajas->push_back(texto ? texto : "");
  return 1;
}

// A waypoint with a yes/no field, a secret one and, when asked, a refusal of every name.
class BalizaProps : public TBaliza {
 public:
  explicit BalizaProps(TElementoGPS* padre) : TBaliza(padre) {}
  void Obten_Campos_Props(TCampos& c) override {
    TBaliza::Obten_Campos_Props(c);
    if (c.Busca(kNombre) < 0) c.Anyade(kNombre);
    c.Anyade(kCheck);
    c.Anyade(kOculto);
    c.Anyade(kGrupo).Anyade(kNota);
    c.Anyade(kIcono3D);
    c.Anyade(kFichero);
    if (imagen) c.Anyade(kImagen);
  }
  TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo f) override {
    if (f == kCheck) return (TEnumTipoMagnitudes)22;
    if (f == kOculto) return (TEnumTipoMagnitudes)100;
    if (f == kFichero) return (TEnumTipoMagnitudes)29;
    return TBaliza::Magnitud_Campo(f);
  }
  bool Campo_Global_Editable(TEnumCampo f) const override {
    return f == kCheck || f == kOculto || TBaliza::Campo_Global_Editable(f);
  }
  bool PropiedadDeleteable(TEnumCampo f) override { return f == kCheck; }
  bool Retorna_Val_Campo_Global1(TEnumCampo f, TValCampo& v, bool crudo, bool unidad) override {
    if (f == kCheck) {
      v.numero = check;
      v.texto = "";
      v.texto << (int)check;
      return true;
    }
    if (f == kOculto) {
      v.texto = "s3cret";
      return true;
    }
    if (f == kImagen) {
      v.icono = imagen;
      v.texto = "icon";
      return true;
    }
    if (f == kNota || f == kGrupo || f == kIcono3D || f == kFichero) {
      v.texto = f == kNota ? nota.c_str() : f == kIcono3D ? icono3d.c_str() : f == kFichero ? "/no/such/photo.jpg" : "";
      return true;
    }
    return TBaliza::Retorna_Val_Campo_Global1(f, v, crudo, unidad);
  }
  bool Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, DString& error) override {
    if (f == kCheck) {
      check = v.numero;
      escritos.push_back(std::to_string((int)v.numero) + (v.texto.strlen() ? "" : " empty"));
      return true;
    }
    if (f == kNombre && motivo) {
      error = motivo;
      return false;
    }
    return TBaliza::Modifica_Campo_Global2(f, v, error);
  }
  bool Valida(DString& error) override {
    // This one has no position: only the test's reason makes it invalid.
    if (!invalido) return true;
    error = invalido;
    return false;
  }
  double check = 0;
  std::string nota = "note", icono3d;
  TDibIGyMask* imagen = nullptr;  // not owned
  const char* motivo = nullptr;
  const char* invalido = nullptr;
  std::vector<std::string> escritos;
};

using varno_test::Gira;

class PanelPropiedades : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    varno_test::Carga_PlugIns_Imagen();
    Enlaza_Iconos_Skin_Cache();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Config.vistas.View_Tree = false;
    Enlaza_Controles_Editor_Wx();
    Enlaza_Modifica_Campo_Props([](TVisor_Varnoxis* v, TElementoGPS& e, TEnumCampo c, TValCampo& x) {
      return v && Escritorio_Visor(v)->Modifica_Campo_Global3(e, c, x);
    });
    marco = new MyFrame();
    marco->SetSize(1000, 700);
    marco->Show();
    Gira();
    cajas = &vistas;
    SetCallbackProcesosLentos(nullptr, Caja, nullptr);
    datos = Comun_Visor(&marco->Visor())->datos;
    fichero = new TBalizas(nullptr);
    fichero->nombre = "/tmp/props.wpt";
    ASSERT_TRUE(datos->Anyade_Objeto(*fichero));
    w = new BalizaProps(fichero);
    w->SetSubString(TBaliza::TXT_NOMBRE, "cima");
    fichero->Anyade(*w);
    ASSERT_TRUE(marco->EvMuestraPropiedades(w, false, -1, false, nullptr));
    panel = marco->Gestor()->Busca<TCFrame_Propiedades>();
    ASSERT_NE(panel, nullptr);
    Gira();
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    cajas = nullptr;
    Enlaza_Modifica_Campo_Props(nullptr);
    if (marco) marco->Destroy();
    Gira(3);
    Config.vistas.View_Tree.ResetValor();
  }
  // Paints the table, so the rows have their rectangles, and answers the row of a field.
  TPropertyItemQRB* Fila(int campo) {
    auto* f = dynamic_cast<TFrame_Propiedades*>(panel->Frame());
    if (!f || !f->PaintBoxProps_) return nullptr;
    f->PaintBoxProps_->PintaAhora();
    for (int i = 0; i < panel->Tabla().Numero(); i++)
      if (panel->Tabla().Item(i).id == campo) return &panel->Tabla().Item(i);
    return nullptr;
  }
  static TPointIG Centro(const TRectIG& r) { return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
  void Click(const TRectIG& r) {
    panel->OnMouseDown(Centro(r), 1);
    panel->OnMouseUp(Centro(r), 0);
  }
  int Undo() const { return datos->Undo().Numero(); }
  TFrame_Propiedades* Frame() const { return dynamic_cast<TFrame_Propiedades*>(panel->Frame()); }
  // Exports the page through the frame's menu item into fichero ("" cancels the file dialog).
  static std::string& Elegido() {
    static std::string e;
    return e;
  }
  void Exporta(const std::string& fichero) {
    Elegido() = fichero;
    NomArchivos_SetCallbackFileOpen(
        [](void*, TOpenFileNameVarno& p) {
          p.aceptado = !Elegido().empty();
          p.nombre = Elegido().c_str();
          return 1;
        },
        nullptr);
    Frame()->MenuExportWEBClick(nullptr);
    NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
  }
  // Double click on the name row, type, Enter.
  void Escribe_Nombre(const char* texto) {
    TPropertyItemQRB* fila = Fila(kNombre);
    ASSERT_NE(fila, nullptr);
    const TPointIG p = Centro(fila->rectValor);
    panel->OnMouseDown(p, 1);
    panel->OnMouseUp(p, 0);
    panel->OnMouseDblClk(p, 1);
    TPropertyEditorQRB& ed = panel->Editor();
    ASSERT_TRUE(ed.IsActive());
    ed.controles->Memo_SetText(texto, false);
    unsigned short tecla = 13;
    ed.MemoPropKeyDown(nullptr, tecla, TShiftState());
  }

  varno_test::EntornoConfig entorno;
  MyFrame* marco = nullptr;
  TDatos_Varnoxis* datos = nullptr;
  TBalizas* fichero = nullptr;
  BalizaProps* w = nullptr;
  TCFrame_Propiedades* panel = nullptr;
  std::vector<std::string> vistas;
};

}  // namespace props_prueba
