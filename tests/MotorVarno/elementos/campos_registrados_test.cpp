// Run-time fields: numbering, owner kinds from name prefixes, captions that follow the
// language, IGC three-letter codes, the L-record and the limits on names read from files.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/config/Utf16_Test.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/diccionario_prueba.h"

// Exercises fields registered at run time, from their numbering and captions to the text record
// that carries them in a flight file. Tests that register begin with RegistroNuevo, because
// expected numbers such as 10000 and counts such as 3 hold only for an empty registry. Fields
// enter through RegistraCampo or Lee_LZQJ_FIELD_Campo and are checked through CamposR, so the
// order of registration inside a test decides the numbers.
TEST(RegistraCampo, NumbersOwnerKindsAndSecondRegistrations) {
  RegistroNuevo r;
  EXPECT_EQ(RegistraCampo("A", "Cap A", (TEnumTipoMagnitudes)1, -1), 10000);
  EXPECT_EQ(RegistraCampo("B", "Cap B", (TEnumTipoMagnitudes)2, 5), 10001);
  // The name is the key: "A" gets its old number back, and the new caption and kind are dropped.
  EXPECT_EQ(RegistraCampo("A", "Other", (TEnumTipoMagnitudes)3, 7), 10000);
  TCampoRegistrado* a = CamposR->Busca(CAMPO_REGISTRADO_BASE);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ((int)a->magnitud, 3);  // the second magnitude replaces the first
  EXPECT_STREQ(a->titulo.c_str(), "Cap A");
  EXPECT_EQ(a->tipo, -1);
  // The text before the first colon overrides the kind in dado only when it matches an owner
  // exactly: "TrkPnt:velcad" turns -1 into 33, while "Trkx:y", ":Trk" and the colonless "TrkPnt"
  // keep what was given.
  struct Case {
    const char* nombre;
    int dado, tipo;
  } cases[] = {{"Trk:word", 12, 0},  {"TrkPnt:velcad", -1, 33}, {"Wpt:x", 3, 2},
               {":Trk", 12, 12},     {"Other:x", 4, 4},         {"Trkx:y", 9, 9},
               {"TrkPnt", 5, 5},     {"Wpt:a:b", 1, 2}};
  for (const Case& c : cases) {
    TEnumCampo n = RegistraCampo(c.nombre, "", (TEnumTipoMagnitudes)0, c.dado);
    EXPECT_EQ(CamposR->Busca(n)->tipo, c.tipo) << c.nombre;
  }
  // Leading digits are taken as the number itself, so a result here does not prove that the field
  // is registered.
  EXPECT_EQ(BuscaCampoRegistrado("123abc"), 123);
  EXPECT_EQ(BuscaCampoRegistrado("B"), 10001);
  EXPECT_EQ(BuscaCampoRegistrado("nobody"), -1);
  EXPECT_STREQ(IDCampoRegistrado(10001), "B");
  EXPECT_EQ(IDCampoRegistrado(9999), nullptr);
  // Ten names are registered by now, A, B and the eight cases, so this asks for 10010, one past
  // the last.
  EXPECT_EQ(CamposR->Busca(10000 + CamposR->Numero()), nullptr);
  TCampos l;
  l.Anyade(1);
  // Matching fields are appended after the existing entry, and only "TrkPnt:velcad" has kind 33,
  // so it lands at index 1.
  CamposR->Anyade_CamposR_tipo(l, 33);
  ASSERT_EQ(l.Numero(), 2);
  EXPECT_STREQ(IDCampoRegistrado(l[1].campo), "TrkPnt:velcad");
}

TEST(RegistraCampo, CaptionReferencesFollowTheLanguage) {
  RegistroNuevo r;
  varno_test::TempDir tmp;
  auto fichero = [&](const char* nombre, const char* texto) {
    std::string s = "[Idiomas]\n\"English|en\"\nFINIDIOMA\n";
    for (const char* sec : {"Windows", "Printer", "Macros", "DirizAVE", "Competicion", "Opciones",
                            "Menu", "Vuelos", "Rutas", "Mapas", "Balizas", "Comunicaciones",
                            "Relieves", "Race", "OLC", "Trailhub", "MovingMap", "Graphs",
                            "VarnoPocketComm", "Layers", "3D", "Fotos", "Video", "Project1",
                            "MapFactory"}) {
      s += std::string("[") + sec + "]\n";
      if (std::string(sec) == "Windows") {
        TIdiomaWindows w;
        s += "numero=17\n";
        for (int i = 0; i < 17; i++) s += std::string("\"") + w.Linea(i).titulo.c_str() + "\"\nFINIDIOMA\n";
      } else if (std::string(sec) == "Macros") {
        s += "numero=1\n%VUELO%=\n\"flight\"\nFINIDIOMA\n";
      } else if (std::string(sec) == "Vuelos") {
        // The varying text is the third of Vuelos, index 2, which is what the caption "{I2}"
        // resolves to.
        s += std::string("numero=3\n\"a\"\nFINIDIOMA\n\"b\"\nFINIDIOMA\n\"") + texto + "\"\nFINIDIOMA\n";
      } else {
        s += "numero=0\n";
      }
    }
    std::string f = tmp.file(nombre);
    varno_test::WriteFile(f, varno_test::Utf16LE(s));
    return f;
  };
  std::string uno = fichero("uno.def", "Pulse");
  std::string dos = fichero("dos.def", "Pulso");
  TEnumCampo c;
  {
    DiccionarioPrueba d(uno);
    c = RegistraCampo("Ref", "{I2}", (TEnumTipoMagnitudes)43, -1);
    EXPECT_STREQ(CamposR->Busca(c)->titulo.c_str(), "Pulse");
    EXPECT_STREQ(CamposR->Busca(c)->titulo_ref.c_str(), "{I2}");
  }
  TEnumCampo literal = RegistraCampo("Lit", "Plain", (TEnumTipoMagnitudes)0, -1);
  {
    DiccionarioPrueba d(dos);
    // The resolved caption is stored, so a language change needs this call to build it again from
    // titulo_ref.
    Campos_ReTranslate();
    EXPECT_STREQ(CamposR->Busca(c)->titulo.c_str(), "Pulso");
    EXPECT_STREQ(CamposR->Busca(literal)->titulo.c_str(), "Plain");
    DString t;
    Nombre_Campo(c, t, 0);
    EXPECT_STREQ(t.c_str(), "Pulso");
  }
}

TEST(IGC, ThreeLetterCodes) {
  struct Case {
    TEnumCampo campo;
    const char* escrito;
  } cases[] = {{3, "GSP"},  {4, "IAS"},  {8, "WVE"},  {9, "WDI"},  {10, "VAR"},
               {11, "TMP"}, {13, "SIU"}, {14, "DST"}, {16, "HDT"}, {50, "ACX"},
               {51, "ACY"}, {52, "ACZ"}, {56, "PUL"}, {94, "RPM"}, {12, "XXX"}, {-1, "XXX"}};
  for (const Case& c : cases) {
    DString t;
    Set_Campo_IGC3(c.campo, t);
    EXPECT_STREQ(t.c_str(), c.escrito) << c.campo;
    // "XXX" stands for a field without a code and reads back as -1, so those rows have no round
    // trip.
    if (c.escrito[0] != 'X') {
      EXPECT_EQ(Busca_Campo_IGC3(c.escrito), c.campo);
    }
  }
  // Reading accepts more codes than writing produces: "TAS" reads as 4, which is written as "IAS".
  EXPECT_EQ(Busca_Campo_IGC3("TAS"), 4);
  EXPECT_EQ(Busca_Campo_IGC3("SIV"), 13);
  EXPECT_EQ(Busca_Campo_IGC3("HDM"), 16);
  EXPECT_EQ(Busca_Campo_IGC3("tas"), -1);
  EXPECT_EQ(Busca_Campo_IGC3("XXX"), -1);
  EXPECT_EQ(Busca_Campo_IGC3(""), -1);
}

TEST(IGC, FieldRecordWrittenAndRead) {
  RegistroNuevo r;
  TEnumCampo c = RegistraCampo("TrkPnt:HR", "Heart|HR", (TEnumTipoMagnitudes)43, 33);
  DString t;
  Guarda_LZQJ_FIELD_Campo(c, t);
  EXPECT_STREQ(t.c_str(), "LZQJ FIELD:TrkPnt:HR,Heart,43");
  Guarda_LZQJ_FIELD_Campo(55555, t);
  EXPECT_STREQ(t.c_str(), "LZQJ FIELD:,Error (55555),0");
  EXPECT_EQ(Lee_LZQJ_FIELD_Campo("LZQJ FIELD:TrkPnt:HR,Heart,44"), c);
  EXPECT_EQ((int)CamposR->Busca(c)->magnitud, 44);
  int antes = CamposR->Numero();
  // A record needs three non-empty pieces and a name without control characters; a refused one
  // leaves the registry count unchanged.
  for (const char* malo : {"LZQJ FIELD:OnlyName,Caption", "LZQJ FIELD", "", "LZQJ FIELD:,,,",
                           "LZQJ FIELD:bad\tname,C,3"}) {
    EXPECT_EQ(Lee_LZQJ_FIELD_Campo(malo), -1) << malo;
  }
  EXPECT_EQ(CamposR->Numero(), antes);
  // The prefix is not checked; empty pieces are skipped; further pieces ignored.
  TEnumCampo n = Lee_LZQJ_FIELD_Campo("XXXXXXXXXXXNew,,Cap,2,extra");
  ASSERT_GE(n, 10000);
  EXPECT_STREQ(CamposR->Busca(n)->titulo.c_str(), "Cap");
  // The record holds no kind, and "New" has no owner prefix to supply one.
  EXPECT_EQ(CamposR->Busca(n)->tipo, -1);
}

TEST(IGC, ALimitOnTheFieldsOneFileRegisters) {
  RegistroNuevo r;
  {
    TLimiteRegistrosCampos limite(3);
    for (int i = 0; i < 5; i++) {
      std::string rec = "LZQJ FIELD:F" + std::to_string(i) + ",C,1";
      TEnumCampo c = Lee_LZQJ_FIELD_Campo(rec.c_str());
      // F0 to F2 use up the limit of three, so F3 and F4 return -1.
      EXPECT_EQ(c >= 0, i < 3) << i;
    }
    EXPECT_GE(Lee_LZQJ_FIELD_Campo("LZQJ FIELD:F1,C,1"), 0);  // known names still read
  }
  EXPECT_EQ(CamposR->Numero(), 3);
  EXPECT_TRUE(Nombre_Campo_Fichero_Valido(std::string(64, 'a').c_str()));
  EXPECT_FALSE(Nombre_Campo_Fichero_Valido(std::string(65, 'a').c_str()));
  EXPECT_FALSE(Nombre_Campo_Fichero_Valido(""));
  EXPECT_FALSE(Nombre_Campo_Fichero_Valido("a\nb"));
  // The literal is split because the "a" after \xAD would otherwise be read as another hex digit.
  EXPECT_TRUE(Nombre_Campo_Fichero_Valido("Ritmo card\xC3\xAD" "aco"));
}
