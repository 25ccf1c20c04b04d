// The icon-list companion over a real list box: records and strings kept in step, reads out of
// range, a swap that leaves the strings alone.
#include "forms/comun/LisBox_Iconos.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include "../wx/EntornoWx.h"

// Builds a real list box in a frame, binds the companion to it with Init and adds two entries, so
// each test starts from "uno" at 0 and "dos" at 1. The tests then change the companion and compare
// two sides: its own records, read through items and GetItemStr, and the strings the control
// holds, read through Texto.
class ListBoxIconos : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    marco = new wxFrame(nullptr, wxID_ANY, "iconos");
    lista = new wxListBox(marco, wxID_ANY);
    c.Init(lista, nullptr);
    int dato = 0;
    c.Anyade_Imagen(-1, "uno", 3, &dato);
    c.Anyade_Imagen(-1, "dos", 4, nullptr);
  }
  void TearDown() override {
    // Destroying the frame also destroys the list box, its child. marco is still null if SetUp
    // ended before creating it.
    if (marco) marco->Destroy();
  }
  std::string Texto(int i) { return lista->GetString(i).ToStdString(); }
  wxFrame* marco = nullptr;
  wxListBox* lista = nullptr;
  TListBoxIconos c;
};

TEST_F(ListBoxIconos, BindingSetsTheColours) {
  TListBoxIconos suelto;
  EXPECT_EQ(suelto.colorFondo.color, 0u);
  EXPECT_EQ(suelto.lista, nullptr);
  EXPECT_EQ(c.colorFondo.color, 0xFFFFFFu);
  EXPECT_EQ(c.colorTexto.color, 0u);
}

TEST_F(ListBoxIconos, InsertDeleteAndReadKeepRecordsAndStringsInStep) {
  c.Anyade_Imagen(0, "cero", 1, nullptr);
  EXPECT_EQ(Texto(0), "cero");
  EXPECT_STREQ(c.GetItemStr(0).c_str(), "cero");
  // Inserting at 0 pushed "uno", with its image 3, from index 0 to 1.
  EXPECT_EQ(c.items[1].imagen, 3);
  EXPECT_EQ(c.items.Numero(), 3);
  c.Anyade_Icono(0, "icono", nullptr, true);
  EXPECT_EQ(c.items[3].imagen, -1);
  EXPECT_TRUE(c.items[3].flag);
  EXPECT_EQ(Texto(3), "icono");
  for (int i : {-1, 4, 99}) EXPECT_STREQ(c.GetItemStr(i).c_str(), "") << i;
  c.Elimina(0);
  EXPECT_EQ(c.items.Numero(), 3);
  EXPECT_EQ(Texto(0), "uno");
  // An index past the end removes nothing on either side.
  c.Elimina(10);
  EXPECT_EQ(c.items.Numero(), 3);
  EXPECT_EQ((int)lista->GetCount(), 3);
  EXPECT_EQ(c.GetSelIndex(), -1);
  lista->SetSelection(2);
  EXPECT_EQ(c.GetSelIndex(), 2);
  c.Vacia();
  EXPECT_EQ(c.items.Numero(), 0);
  EXPECT_EQ((int)lista->GetCount(), 0);
}

// After the swap the two sides differ on purpose: record 0 reads "dos" while the control still
// shows "uno" there. A swap with index 5, out of range, changes nothing.
TEST_F(ListBoxIconos, SwapMovesRecordsOnly) {
  c.Intercambia(0, 1);
  EXPECT_STREQ(c.GetItemStr(0).c_str(), "dos");
  EXPECT_STREQ(c.GetItemStr(1).c_str(), "uno");
  EXPECT_EQ(Texto(0), "uno");
  c.Intercambia(0, 5);
  EXPECT_STREQ(c.GetItemStr(0).c_str(), "dos");
}
