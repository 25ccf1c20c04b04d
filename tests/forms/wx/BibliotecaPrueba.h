#pragma once
// The image library's layout form in a real window over the program folder a test names; the
// shared image lists are made when no window of the test program made them yet.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/wx/wx_Frame_Image_Library.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_Recursos.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "support/TestSupport.h"

namespace biblioteca_prueba {

inline void Gira() {
  if (!::varno_test::EntornoWx::Listo()) return;
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

// The library over the program folder `programa` (its "symbols" folder), for a viewer.
class Biblioteca {
 public:
  Biblioteca(const std::string& programa, TVisor_Varnoxis* visor) {
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    if (!Form_Recursos) {
      TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
      recursos.reset(new TRecursosVarnoxis);
      Form_Recursos = recursos.get();
    }
    TStringNomFitx::Set_this_Path_Exe((programa + "/varnoxis").c_str());
    marco = new wxFrame(nullptr, wxID_ANY, "biblioteca", wxDefaultPosition, wxSize(240, 320));
    f = new TFrame_Image_Library(marco, visor);
    marco->Show();
    Gira();
  }
  ~Biblioteca() {
    marco->Destroy();
    Gira();
    if (recursos) Form_Recursos = nullptr;
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  std::string Colecciones() const {
    std::string r;
    for (unsigned i = 0; i < f->ComboBoxSelectColection->GetCount(); i++)
      r += f->ComboBoxSelectColection->GetString(i).ToStdString() + " ";
    return r;
  }
  std::string Elegida() const {
    const int i = f->ComboBoxSelectColection->GetSelection();
    return i < 0 ? "" : f->ComboBoxSelectColection->GetString(i).ToStdString();
  }
  // The entries' names in row order; each row shows the image of its own index.
  std::string Filas() const {
    std::string r;
    TListView& lv = *f->ListView16;
    for (int i = 0; i < lv.GetItemCount(); i++) {
      auto* item = reinterpret_cast<TListItem*>(lv.GetItemData(i));
      EXPECT_EQ((int)item->ImageIndex, i);
      EXPECT_EQ(item->Data, &f->Entrada(i));
      r += std::string(f->Entrada(i).nombre.c_str()) + " ";
    }
    return r;
  }

  std::string exe_antes;
  std::unique_ptr<TRecursosVarnoxis> recursos;
  wxFrame* marco = nullptr;
  TFrame_Image_Library* f = nullptr;  // a child of marco
};

// A pack made with zip from members of the program's own symbol pack, in the order given
// ("name=member of the program's pack"; a name ending ".txt" becomes a text member).
inline void Haz_Pack(const std::string& zip, const std::vector<std::string>& miembros) {
  varno_test::TempDir tmp;
  const std::string origen = varno_test::DataDir() + "/symbols/varnoxis.zip";
  std::string lista;
  for (const std::string& m : miembros) {
    const size_t igual = m.find('=');
    const std::string nombre = m.substr(0, igual);
    if (igual == std::string::npos)
      varno_test::WriteFile(tmp.file(nombre), "not a picture\n");
    else
      ASSERT_EQ(varno_test::Run("unzip -p '" + origen + "' '" + m.substr(igual + 1) + "' > '" + tmp.file(nombre) + "'").status, 0);
    lista += " '" + nombre + "'";
  }
  ASSERT_EQ(varno_test::Run("cd '" + tmp.path() + "' && zip -q -X '" + zip + "'" + lista).status, 0);
}

}  // namespace biblioteca_prueba
