// The element undo stack with the real document and viewer: removals put back at their
// places, additions, modifications, field values, undo objects, trimming and re-entry.
#include "MotorVarno/elementos/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "tests/MotorVarno/elementos/elemento_prueba.h"

using prueba::TElemPrueba;

namespace {

// A list of tracks that puts a child where it is asked to.
class TListaPrueba : public TElementoGPS {
 public:
  TListaPrueba() : TElementoGPS(TIPO_OBJ_LISTA_TRACKS, nullptr) {}
  int Indice_Subobjeto(const TElementoGPS* e) const override {
    for (int i = 0; i < hijos.Numero(); i++)
      if (&hijos[i] == e) return i;
    return -1;
  }
  bool Inserta_Hijo(TElementoGPS& h, TPosInsertaHijo pos, DString&) override {
    h.Set_Padre(this);
    hijos.Anyade(h, pos.pos > hijos.Numero() ? -1 : pos.pos);
    return true;
  }
  bool Saca_Hijo(TElementoGPS& h) override { return hijos.EliminaP_sinDelete(&h); }
  bool TieneHijos() const override { return hijos.Numero() > 0; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override {
    return &e == this || Indice_Subobjeto(&e) >= 0;
  }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& l, TObtenHijosParams*) override {
    for (int i = 0; i < hijos.Numero(); i++) l.Anyade(hijos[i]);
    return hijos.Numero();
  }
  std::string Nombres() const {
    std::string r;
    for (int i = 0; i < hijos.Numero(); i++) r += std::string(hijos[i].nombre.c_str()) + " ";
    return r;
  }
  VectorP<TElementoGPS> hijos{0, 10, true};
};

struct Escena {
  Escena() {
    visor.SetDatos(&doc);
    Al_Documento(*lista);
  }
  // Elements of kinds the lists do not take go to the document's root group.
  void Al_Documento(TElementoGPS& e) {
    DString error;
    doc.GetConjuntoRaiz().Inserta_Hijo(e, TPosInsertaHijo(), error);
  }
  TVolGPS& Track(const char* nom, int puntos) {
    TVolGPS* t = static_cast<TVolGPS*>(doc.CreaElementoGPS(TIPO_OBJ_TRACK, lista));
    t->nombre = nom;
    for (int i = 0; i < puntos; i++) t->Anyade_Punto(*new TPuntVol);
    DString e;
    lista->Inserta_Hijo(*t, TPosInsertaHijo(), e);
    return *t;
  }
  TVolGPS& Hijo(int i) { return static_cast<TVolGPS&>(lista->hijos[i]); }

  TDatos_Varnoxis doc;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TListaPrueba* lista = new TListaPrueba;  // the document's
  TUndoEditElementoGPS& pila = doc.Undo();
};

// Counts its runs and its deletion.
struct TUndoCuenta : TUndoVirtual {
  TUndoCuenta(int* borrados, int* hechos) : borrados(borrados), hechos(hechos) {}
  ~TUndoCuenta() override { ++*borrados; }
  bool Undo() override {
    ++*hechos;
    return true;
  }
  int* borrados;
  int* hechos;
};

}  // namespace

TEST(TUndoEditElementoGPS, OneUndoPutsBackThreeGroupedRemovalsAtTheirPlaces) {
  // The selected track is removed by the action's first entry, by a later one, or kept.
  for (int seleccion : {1, 3, 5}) {
    SCOPED_TRACE(seleccion);
    Escena s;
    for (int i = 0; i < 6; i++) s.Track(("t" + std::to_string(i)).c_str(), i + 1);
    EXPECT_EQ(s.pila.Propietario(), &s.visor);
    TElementoGPS* elegido = &s.Hijo(seleccion);
    s.doc.SetElemSelect(elegido);
    s.visor.subobjeto_select = 0x180000005LL;  // only the low 32 bits are kept

    // One user action: the first removal ungrouped, the others grouped with it.
    const char* quitar[] = {"t1", "t3", "t4"};
    for (int k = 0; k < 3; k++) {
      int i = 0;
      while (std::string(s.Hijo(i).nombre.c_str()) != quitar[k]) i++;
      ASSERT_TRUE(s.pila.Empila(s.Hijo(i), UNDO_ELEM_BORRADO, k > 0));
      EXPECT_EQ(s.pila[k].posicion, k == 0 ? 1 : 2);
      // The engine's plain removal: the user's removal would record its own entry.
      s.visor.TVisor_Varnoxis_Comun::Elimina_Objeto(s.Hijo(i), false);
    }
    EXPECT_EQ(s.lista->Nombres(), "t0 t2 t5 ");
    s.visor.subobjeto_select = 7;

    EXPECT_TRUE(s.pila.Undo());
    EXPECT_EQ(s.lista->Nombres(), "t0 t1 t2 t3 t4 t5 ");
    EXPECT_EQ(s.pila.Numero(), 0);
    for (int i = 0; i < 6; i++) {
      EXPECT_EQ(s.Hijo(i).NumeroPuntos(), i + 1) << i;
      EXPECT_EQ(s.Hijo(i).Padre(), s.lista);
    }
    // The selection saved by the action's first entry; a removed track stands as its copy.
    EXPECT_EQ(s.doc.GetElemSelect(), &s.Hijo(seleccion));
    if (seleccion == 5) EXPECT_EQ(s.doc.GetElemSelect(), elegido);
    EXPECT_EQ(s.visor.subobjeto_select, (int64_t)(int32_t)0x80000005u);
    EXPECT_FALSE(s.pila.Undo());  // empty
  }
}

TEST(TUndoEditElementoGPS, OnlyTheRecordedKindsWithAParentAndACopyArePushed) {
  Escena s;
  TElemPrueba* mapa = new TElemPrueba(TIPO_OBJ_MAPA, s.lista, "m");
  TElemPrueba* linea = new TElemPrueba(TIPO_OBJ_POLILINEA, s.lista, "p");
  TElemPrueba* baliza = new TElemPrueba(TIPO_OBJ_BALIZA, s.lista, "w");  // no maker for it
  DString e;
  for (TElementoGPS* x : {(TElementoGPS*)mapa, (TElementoGPS*)linea, (TElementoGPS*)baliza})
    s.lista->Inserta_Hijo(*x, TPosInsertaHijo(), e);
  TVolGPS suelto(nullptr);
  for (TElementoGPS* x : {(TElementoGPS*)mapa, (TElementoGPS*)linea, (TElementoGPS*)baliza,
                          (TElementoGPS*)&suelto})
    for (int tipo : {0, 1, 2}) EXPECT_FALSE(s.pila.Empila(*x, tipo, false)) << x->Tipo() << tipo;
  TVolGPS& t = s.Track("t", 1);
  EXPECT_FALSE(s.pila.Empila(t, 3, false));
  EXPECT_EQ(s.pila.Numero(), 0);
  EXPECT_FALSE(s.pila.UndoCancel(t));
  EXPECT_TRUE(s.pila.Empila(t, UNDO_ELEM_MODIFICADO, false));
  EXPECT_TRUE(s.pila.UndoCancel(t));
  EXPECT_EQ(s.pila.Numero(), 0);
  EXPECT_EQ(s.pila.MemoriaUsada(), 0);
}

TEST(TUndoEditElementoGPS, AdditionsAndModificationsGoBack) {
  Escena s;
  TVolGPS& a = s.Track("a", 2);
  ASSERT_TRUE(s.pila.Empila(a, UNDO_ELEM_MODIFICADO, false));
  a.nombre = "renamed";
  a.Anyade_Punto(*new TPuntVol);
  TVolGPS& b = s.Track("b", 1);
  ASSERT_TRUE(s.pila.Empila(b, UNDO_ELEM_ANYADIDO, false));
  EXPECT_EQ(s.pila.MemoriaUsada(), 8);

  EXPECT_TRUE(s.pila.Undo());  // the addition: removed and deleted by the viewer
  EXPECT_EQ(s.lista->Nombres(), "renamed ");
  EXPECT_TRUE(s.pila.Undo());  // the modification: the copy's content goes back
  EXPECT_EQ(s.lista->Nombres(), "a ");
  EXPECT_EQ(a.NumeroPuntos(), 2);
  EXPECT_EQ(&s.Hijo(0), &a);
}

TEST(TUndoEditElementoGPS, AFieldValueComesBackAndTheSelectionIsCleared) {
  Escena s;
  TElemPrueba* w = new TElemPrueba(TIPO_OBJ_BALIZA, nullptr, "w", 5);
  w->texto = "five";
  s.Al_Documento(*w);
  ASSERT_TRUE(s.pila.Empila_Propiedad(*w, prueba::CAMPO_PRUEBA));
  w->valor = 9;
  w->texto = "nine";
  s.doc.SetElemSelect(w);
  s.visor.subobjeto_select = 3;
  EXPECT_TRUE(s.pila.Undo());
  EXPECT_EQ(w->valor, 5);
  EXPECT_STREQ(w->texto.c_str(), "five");
  EXPECT_EQ(s.doc.GetElemSelect(), nullptr);
  EXPECT_EQ(s.visor.subobjeto_select, -1);

  // An element that no longer exists: the step fails and the entry goes all the same.
  TElemPrueba* x = new TElemPrueba(TIPO_OBJ_BALIZA, nullptr, "x", 1);
  s.Al_Documento(*x);
  ASSERT_TRUE(s.pila.Empila_Propiedad(*x, prueba::CAMPO_PRUEBA));
  s.visor.TVisor_Varnoxis_Comun::Elimina_Objeto(*x, false);
  EXPECT_FALSE(s.pila.Undo());
  EXPECT_EQ(s.pila.Numero(), 0);
}

TEST(TUndoEditElementoGPS, OnlyUndoObjectsTrimTheStackToTwenty) {
  Escena s;
  TElemPrueba* w = new TElemPrueba(TIPO_OBJ_BALIZA, nullptr, "w", 0);
  s.Al_Documento(*w);
  for (int i = 0; i < 30; i++) {
    w->valor = i;
    s.pila.Empila_Propiedad(*w, prueba::CAMPO_PRUEBA);
  }
  EXPECT_EQ(s.pila.Numero(), 30);
  int borrados = 0, hechos = 0;
  ASSERT_TRUE(s.pila.Empila_UndoV(new TUndoCuenta(&borrados, &hechos)));
  ASSERT_EQ(s.pila.Numero(), 20);
  EXPECT_EQ(s.pila[0].valor.numero, 11);  // the eleven oldest went
  for (int i = 0; i < 25; i++) s.pila.Empila_UndoV(new TUndoCuenta(&borrados, &hechos));
  EXPECT_EQ(s.pila.Numero(), 20);
  EXPECT_EQ(borrados, 6);
  EXPECT_EQ(s.pila[0].tipo, UNDO_ELEM_OBJETO);
  EXPECT_TRUE(s.pila.Undo());
  EXPECT_EQ(hechos, 1);
  EXPECT_EQ(borrados, 7);
  EXPECT_FALSE(s.pila.Empila_UndoV(nullptr));
}

namespace {
// An undo object that calls back into the stack while it runs.
struct TUndoReentrante : TUndoVirtual {
  TUndoReentrante(TUndoEditElementoGPS& p, int* dentro) : pila(p), dentro(dentro) {}
  bool Undo() override {
    *dentro = pila.Undo() ? 1 : 0;
    return true;
  }
  TUndoEditElementoGPS& pila;
  int* dentro;
};
}  // namespace

TEST(TUndoEditElementoGPS, AnUndoInsideAnUndoDoesNothing) {
  Escena s;
  int borrados = 0, hechos = 0, dentro = -1;
  s.pila.Empila_UndoV(new TUndoCuenta(&borrados, &hechos));
  s.pila.Empila_UndoV(new TUndoReentrante(s.pila, &dentro));
  EXPECT_TRUE(s.pila.Undo());
  EXPECT_EQ(dentro, 0);
  EXPECT_EQ(s.pila.Numero(), 1);  // the inner call undid nothing
  EXPECT_EQ(hechos, 0);
  EXPECT_TRUE(s.pila.Undo());
  EXPECT_EQ(hechos, 1);
}
