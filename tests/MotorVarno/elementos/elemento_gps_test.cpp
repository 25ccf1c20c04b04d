// The element base: state of a new element, flags, the modification mark, tree queries,
// the default answers of its operations and the search of elements under a point.
#include "MotorVarno/elementos/elemento_gps.h"

#include <gtest/gtest.h>

#include "MotorVarno/coordenadas/punto_coord.h"

namespace {
// An element with sub-objects and an inside test given by the test.
class Prueba : public TElementoGPS {
 public:
  // The links go upwards only: a parent made this way does not get the new element into its subs.
  explicit Prueba(TElementoGPS* padre = nullptr, int tipo = 7) : TElementoGPS(tipo, padre) {}
  // Ignores the point and the radius, so each test decides the answer through dentro.
  bool Punto_Interior(const TPuntoCoord&, float) override { return dentro; }
  int Numero() const override { return (int)subs.size(); }
  // Valid for 0 to Numero() - 1. The pointers are not owned; the tests keep the elements on the
  // stack.
  TElementoGPS* ElemN(int n) override { return subs[n]; }
  void Visible_Modificado() override { avisos++; }
  bool dentro = false;
  std::vector<TElementoGPS*> subs;
  int avisos = 0;
};
}  // namespace

TEST(TElementoGPS, NewElementAndFlags) {
  Prueba e;
  EXPECT_TRUE(e.IsVisible());
  EXPECT_FALSE(e.Modificado());
  EXPECT_EQ(e.flags, FLAG_ELEM_VISIBLE);
  EXPECT_EQ(e.bloqueos_escritura, 0);
  EXPECT_EQ(e.bloqueos_lectura, 0);
  EXPECT_EQ(e.Tipo(), 7);
  // A type of -1 reads back as 255, the value of its low byte.
  EXPECT_EQ(Prueba(nullptr, -1).Tipo(), 255);
  // Emptying does not count as a modification, but it sets the GUARDAR_COMO flag, which TeGuarde
  // clears below together with the modification mark.
  e.Vacia();
  EXPECT_FALSE(e.Modificado());
  EXPECT_TRUE(e.flags & FLAG_ELEM_GUARDAR_COMO);
  e.TeModifique();
  EXPECT_TRUE(e.Modificado());
  e.TeGuarde();
  EXPECT_EQ(e.flags, FLAG_ELEM_VISIBLE);
  // By default, unloading and loading only hide and show the element, which makes two visibility
  // changes.
  EXPECT_TRUE(e.UnLoad());
  EXPECT_FALSE(e.IsVisible());
  EXPECT_TRUE(e.Load());
  EXPECT_TRUE(e.IsVisible());
  EXPECT_EQ(e.avisos, 2);  // every change of visibility goes through the hook
  e.flags |= 0x80 | 0x02;  // kind flags are left alone
  e.TeModifique();
  e.TeGuarde();
  EXPECT_EQ(e.flags, FLAG_ELEM_VISIBLE | 0x80 | 0x02);
}

TEST(TElementoGPS, ModificationStopsAtAReadOnlyElement) {
  Prueba raiz, medio(&raiz), hoja(&medio);
  medio.flags |= FLAG_ELEM_SOLO_LECTURA;
  // The mark climbs from the leaf through its parents. The read-only medio neither takes it nor
  // passes it on, so raiz stays unmarked.
  hoja.TeModifique();
  EXPECT_TRUE(hoja.Modificado());
  EXPECT_FALSE(medio.Modificado());
  EXPECT_FALSE(raiz.Modificado());
  medio.TeModifique();
  EXPECT_FALSE(medio.Modificado());
  // Read-only reaches downwards: hoja counts as such through medio, while raiz above is
  // unaffected.
  EXPECT_TRUE(hoja.EsSoloLectura());
  EXPECT_TRUE(medio.EsSoloLectura());
  EXPECT_FALSE(raiz.EsSoloLectura());
  medio.flags &= (uint8_t)~FLAG_ELEM_SOLO_LECTURA;
  // hoja carries the mark already, yet the call still climbs; stopping at a marked element would
  // leave raiz unmarked.
  hoja.TeModifique();
  EXPECT_TRUE(raiz.Modificado());
}

TEST(TElementoGPS, TreeQueries) {
  Prueba raiz(nullptr, 59), medio(&raiz, 0), hoja(&medio, 33);
  // The search begins with the element itself and then goes up, so a leaf can be its own answer.
  EXPECT_EQ(hoja.GetPadreTipo(TIPO_OBJ_PUNTO_TRACK), &hoja);
  EXPECT_EQ(hoja.GetPadreTipo(TIPO_OBJ_TRACK), &medio);
  EXPECT_EQ(hoja.GetPadreTipo(TIPO_OBJ_CONJUNTO), &raiz);
  EXPECT_EQ(hoja.GetPadreTipo(TIPO_OBJ_MAPA), nullptr);
  EXPECT_EQ(hoja.GetMain(), &raiz);
  EXPECT_EQ(raiz.GetMain(), &raiz);
  EXPECT_EQ(hoja.GetPersistentElem(), nullptr);
}

TEST(TElementoGPS, DefaultAnswers) {
  Prueba e;
  e.nombre = "/data/tracks/flight.igc";
  TValCampo v;
  TParamsRetValCampo p;
  // Field 2701 answers the whole name, 2707 below only the part after the last slash.
  ASSERT_TRUE(e.Retorna_Val_Campo_Global2(2701, v, p));
  EXPECT_STREQ(v.texto.c_str(), "/data/tracks/flight.igc");
  ASSERT_TRUE(e.Retorna_Val_Campo_Global1(2707, v, true, true));
  EXPECT_STREQ(v.texto.c_str(), "flight.igc");
  EXPECT_FALSE(e.Retorna_Val_Campo_Global2(6, v, p));
  DString t("x");
  // Replaces the text passed in rather than appending to it.
  e.Nom__Elemento(t);
  EXPECT_STREQ(t.c_str(), "flight.igc");
  DString err;
  EXPECT_FALSE(e.GravateI(err, nullptr));
  EXPECT_STREQ(err.c_str(), "Save: Command not implemented");
  EXPECT_FALSE(e.LeeEx("f", err, nullptr, false, nullptr));
  EXPECT_STREQ(err.c_str(), "Load: Command not implemented");
  VectorP<TElementoGPS> hijos{0, 10, false};
  // The answer is -1 rather than 0, so an element without a child list differs from an empty
  // container.
  EXPECT_EQ(e.ObtenHijos_Adv(hijos, nullptr), -1);
  EXPECT_EQ(hijos.Numero(), 0);
  // Both outputs start with other values, because a refused GetIcon must still reset them to -1
  // and an empty text.
  int icono = 5;
  TStringNomFitx f("x");
  EXPECT_FALSE(e.GetIcon(icono, f));
  EXPECT_EQ(icono, -1);
  EXPECT_EQ(f.strlen(), 0);
  DString param("p");
  EXPECT_EQ(e.GetComandaCampo(701, param), -1);  // no command to run
  EXPECT_STREQ(param.c_str(), "p");
  EXPECT_FALSE(e.Campo_Global_Editable(6));
  EXPECT_FALSE(e.PropsGotoParentOk());
  EXPECT_FALSE(e.Busca_Elemento_GPS(e));
  EXPECT_EQ(e.Tipo_Obj_Hijo(), -1);
  EXPECT_EQ(e.GetScaleMPixZooms(), -1);
  EXPECT_STREQ(e.StrForComparations().c_str(), "/data/tracks/flight.igc");
  EXPECT_EQ(e.GetPathIcons().strlen(), 0);
  Vector<TStringNomFitx> a{2, 2}, b{2, 2};
  e.Lista_Todos_Archivos(a, b);
  ASSERT_EQ(a.Numero(), 1);
  EXPECT_STREQ(a[0].c_str(), "/data/tracks/flight.igc");
  // Goes through the field numbers 0 to 3109: a field is painted exactly when its magnitude is one
  // of the seven listed.
  for (int c = 0; c <= 3109; c++) {
    int m = (int)Magnitud_Campo(c);
    bool pinta = m == 14 || m == 19 || m == 38 || m == 39 || m == 40 || m == 42 || m == 45;
    ASSERT_EQ(e.HayPintaPropiedad(c), pinta) << c;
  }
}

TEST(TElementoGPS, ObjectsUnderAPoint) {
  Prueba e, a(&e), b(&e);
  // The parent links alone don't fill subs, so the sub-objects are given here.
  e.subs = {&a, &b};
  TPuntoCoord p;
  VectorP<TElementoGPS> l{0, 10, false};
  e.dentro = true;
  EXPECT_TRUE(e.Busca_Objetos_en(p, 1, l));
  ASSERT_EQ(l.Numero(), 1);
  EXPECT_EQ(&l[0], &e);
  // Empties the list without deleting its elements, which live on the stack.
  l.Vacia(false);
  // e.dentro is still true, so both would match, and only the sub-object may be listed.
  b.dentro = true;
  EXPECT_TRUE(e.Busca_Objetos_en(p, 1, l));
  ASSERT_EQ(l.Numero(), 1);
  EXPECT_EQ(&l[0], &b);  // a sub-object answered: the element itself is not added
  l.Vacia(false);
  e.dentro = b.dentro = false;
  EXPECT_FALSE(e.Busca_Objetos_en(p, 1, l));
  EXPECT_EQ(l.Numero(), 0);
}
