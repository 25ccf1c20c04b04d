// Extra field values: stored once per field in first-stored order, answered formatted by the
// field's magnitude, copied whole.
#include "MotorVarno/elementos/datos_extra_campos.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Pairs a number with a text, because an entry keeps both whatever the field's magnitude is. The
// tests use it for values to store, for expected results and for outputs that must stay untouched.
TValCampo Valor_Campos(double n, const char* t) { return TValCampo(n, t); }
}  // namespace

// Five stores over three fields leave three entries. Fields 701 and 12 come twice, and the second
// value overwrites the entry in place: position 0 ends as 3 with "second", position 1 as 5 with
// "c".
TEST(DatosExtraCampos, StoresOneEntryPerFieldInFirstStoredOrder) {
  TElementoGPS dueno(TIPO_OBJ_BALIZA, nullptr);
  TDatosExtraCampos d(&dueno);
  EXPECT_EQ(d.Tipo(), 255);
  EXPECT_EQ(d.Padre(), &dueno);
  DString error;
  struct Case {
    TEnumCampo campo;
    double numero;
    const char* texto;
  } cases[] = {{701, 1, "a"}, {12, 2, "b"}, {701, 3, "second"}, {10004, 4, ""}, {12, 5, "c"}};
  for (const Case& c : cases) {
    TValCampo v = Valor_Campos(c.numero, c.texto);
    EXPECT_TRUE(d.Modifica_Campo_Global2(c.campo, v, error));
  }
  ASSERT_EQ(d.Numero(), 3);
  EXPECT_EQ(d.Busca(701), 0);
  EXPECT_EQ(d.Busca(12), 1);
  EXPECT_EQ(d.Busca(10004), 2);
  EXPECT_EQ(d.Busca(13), -1);
  EXPECT_EQ(d.Entrada(0).numero, 3);
  EXPECT_STREQ(d.Entrada(0).texto.c_str(), "second");
  EXPECT_STREQ(d.Entrada(1).texto.c_str(), "c");
  // The list starts with one field of its own, so a call that emptied it first would show: 1 + 3
  // stored fields make 4, and the stored ones begin at index 1.
  TCampos l;
  l.Anyade(1);
  d.Obten_Campos_Props(l);
  ASSERT_EQ(l.Numero(), 4);
  EXPECT_EQ(l[1].campo, 701);
  EXPECT_EQ(l[2].campo, 12);
  EXPECT_EQ(l[3].campo, 10004);
  // The texts count by their length: "second" gives 6, "c" gives 1 and the empty text of 10004
  // nothing.
  EXPECT_EQ(d.MemoriaUsada(), 48 + 3 * 16 + 6 + 1);
  EXPECT_FALSE(d.Campo_Global_Editable(701));
  VectorP<TValCampo> lista;
  EXPECT_FALSE(d.Get_Lista_Campo(nullptr, 701, lista));
  EXPECT_FALSE(d.Hay_Lista_Campo(701));
}

TEST(DatosExtraCampos, QueriesAnswerStoredFieldsFormattedByMagnitude) {
  TCamposRegistrados* anterior = CamposR;
  CamposR = new TCamposRegistrados();
  TEnumCampo texto = RegistraCampo("Trk:note", "Note", MAG_TEXTO, -1);
  TEnumCampo distancia = RegistraCampo("Trk:gap", "Gap", MAG_DISTANCIA, -1);

  TDatosExtraCampos d(nullptr);
  DString error;
  TValCampo a = Valor_Campos(5, "text kept");
  TValCampo b = Valor_Campos(1234.5678, "");
  TValCampo c = Valor_Campos(281.15, "");
  d.Modifica_Campo_Global2(texto, a, error);
  d.Modifica_Campo_Global2(distancia, b, error);
  d.Modifica_Campo_Global2(11, c, error);  // a built-in temperature

  // Recognisable values go in, so that a miss which wrote to its output would be noticed.
  TValCampo v = Valor_Campos(-7, "untouched");
  EXPECT_FALSE(d.Retorna_Val_Campo_Global1(12, v, false, false));
  EXPECT_EQ(v.numero, -7);
  EXPECT_STREQ(v.texto.c_str(), "untouched");

  // A text field answers its stored text as it is, and the number stored beside it comes along.
  ASSERT_TRUE(d.Retorna_Val_Campo_Global1(texto, v, false, true));
  EXPECT_STREQ(v.texto.c_str(), "text kept");
  EXPECT_EQ(v.numero, 5);
  // Numeric magnitudes come back as the element formatting gives them.
  struct Case {
    TEnumCampo campo;
    TEnumTipoMagnitudes magnitud;
    double numero;
    bool crudo, unidad;
  } cases[] = {{distancia, MAG_DISTANCIA, 1234.5678, false, false},
               {distancia, MAG_DISTANCIA, 1234.5678, true, true},
               {11, MAG_TEMPERATURA, 281.15, false, true}};
  // The expected text comes from the element formatter with the same flags and magnitude, so no
  // unit or decimal is fixed here.
  for (const Case& k : cases) {
    TValCampo r;
    ASSERT_TRUE(d.Retorna_Val_Campo_Global1(k.campo, r, k.crudo, k.unidad));
    TValCampo esperado = Valor_Campos(k.numero, "");
    TParamsRetValCampo p;
    p.unidades_crudas = k.crudo;
    p.con_unidad = k.unidad;
    TElementoGPS::Prepara_String_Campo_S(k.campo, esperado, p, k.magnitud);
    EXPECT_STREQ(r.texto.c_str(), esperado.texto.c_str()) << k.campo;
    // Two empty texts would compare equal above.
    EXPECT_GT(r.texto.strlen(), 0);
  }

  // Must run before the pointer is put back, while CamposR still points at this test's registry.
  Campos_DeleteGlobals();
  CamposR = anterior;
}

TEST(DatosExtraCampos, CopiesAreWholeAndIndependent) {
  TElementoGPS dueno(TIPO_OBJ_TRACK, nullptr), otro(TIPO_OBJ_BALIZA, nullptr);
  TDatosExtraCampos a(&dueno);
  DString error;
  TValCampo v = Valor_Campos(1.5, "one");
  a.Modifica_Campo_Global2(3, v, error);
  v = Valor_Campos(2.5, "two");
  a.Modifica_Campo_Global2(4, v, error);

  TDatosExtraCampos b(&otro);
  v = Valor_Campos(9, "old");
  // Field 99 exists only in the target, so it shows whether assignment replaces the entries or
  // merges them.
  b.Modifica_Campo_Global2(99, v, error);
  b = a;
  // Unlike assignment, copy construction takes the owner over as well.
  TDatosExtraCampos c(a);
  EXPECT_EQ(b.Padre(), &otro);  // assignment keeps the owner
  EXPECT_EQ(c.Padre(), &dueno);
  for (TDatosExtraCampos* x : {&b, &c}) {
    ASSERT_EQ(x->Numero(), 2);
    EXPECT_EQ(x->Busca(99), -1);
    EXPECT_EQ(x->Entrada(1).campo, 4);
    EXPECT_EQ(x->Entrada(1).numero, 2.5);
    EXPECT_STREQ(x->Entrada(1).texto.c_str(), "two");
  }
  // Changing the source afterwards shows that the copies hold texts of their own.
  v = Valor_Campos(0, "changed");
  a.Modifica_Campo_Global2(3, v, error);
  EXPECT_STREQ(b.Entrada(0).texto.c_str(), "one");
  // Self-assignment must not empty the entries before they are read.
  TDatosExtraCampos& mismo = b;
  b = mismo;
  EXPECT_EQ(b.Numero(), 2);
}
