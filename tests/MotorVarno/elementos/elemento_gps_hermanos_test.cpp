// Numbered names, sorting, sibling steps, moving between parents and the stream wrapper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "support/TestSupport.h"

namespace {

// A container that keeps its children in order and can be told to refuse taking one in or
// letting one go.
class Caja : public TElementoGPS {
 public:
  // Adds nothing to the parent's list; Nuevo does that step itself for the children it makes.
  explicit Caja(TElementoGPS* padre = nullptr) : TElementoGPS(TIPO_OBJ_NINGUNO, padre) {}
  // Appends to lista without emptying it. An empty box answers 0, which differs from the -1 of the
  // base element.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) override {
    for (int i = 0; i < hijos.Numero(); i++) lista.Anyade(hijos[i]);
    return hijos.Numero();
  }
  // Refuses before touching anything, so a refused element keeps its parent link. On success the
  // list and the link change together, and pos.pos lets an element return to its former index.
  bool Inserta_Hijo(TElementoGPS& h, TPosInsertaHijo pos, DString&) override {
    if (rechaza_entrada) return false;
    hijos.Anyade(h, pos.pos);
    h.Set_Padre(this);
    return true;
  }
  // Takes the element out without deleting it, since it lives on under another parent. Its parent
  // link is left alone here; the Inserta_Hijo that receives it sets the new one.
  bool Saca_Hijo(TElementoGPS& h) override {
    return !rechaza_salida && hijos.EliminaP_sinDelete(&h);
  }
  TElementoGPS& Nuevo(const char* nombre) {
    TElementoGPS* e = new TElementoGPS(TIPO_OBJ_TRACK, this);
    e->nombre = nombre;
    hijos.Anyade(*e);
    return *e;
  }
  // Compares addresses, not names, and answers -1 once the element has left this box.
  int Indice(const TElementoGPS& e) const {
    for (int i = 0; i < hijos.Numero(); i++)
      if (&hijos[i] == &e) return i;
    return -1;
  }
  VectorP<TElementoGPS> hijos{0, 10, true};
  bool rechaza_entrada = false;
  bool rechaza_salida = false;
};

void Anyade(VectorP<TElementoGPS>& l, const char* nombre) {
  TElementoGPS* e = new TElementoGPS(TIPO_OBJ_TRACK, nullptr);
  e->nombre = nombre;
  l.Anyade(*e);
}

std::string Nombres(VectorP<TElementoGPS>& l) {
  std::string r;
  for (int i = 0; i < l.Numero(); i++) r += std::string(l[i].nombre.c_str()) + " ";
  return r;
}

// The name must begin with prefijo. Reading stops at the first character that is no digit, so
// "12.gpx" after the prefix gives 12.
int Numero_En(const TElementoGPS& e, const std::string& prefijo) {
  std::string n = e.nombre.c_str();
  return std::stoi(n.substr(prefijo.size()));
}

}  // namespace

TEST(ElementoNombres, NumberedNamesSkipExistingFilesAndRefuseWhenAllExist) {
  varno_test::TempDir dir;
  TElementoGPS e(TIPO_OBJ_TRACK, nullptr);
  e.nombre = "original";
  // A pattern without "%d" has no place for the number: the call is refused and the name kept.
  EXPECT_FALSE(e.SetNewNameAutoNumeric(TStringNomFitx(dir.file("sin_numero.gpx").c_str())));
  EXPECT_STREQ(e.nombre.c_str(), "original");

  // A "%" of the folder or name other than "%d" stays as it is.
  std::string base = dir.file("p%s_");
  TStringNomFitx patron((base + "%d.gpx").c_str());
  ASSERT_TRUE(e.SetNewNameAutoNumeric(patron));
  // The counter is shared by the whole program, so its first value can't be assumed; all later
  // expectations are relative to n.
  int n = Numero_En(e, base);
  EXPECT_EQ(std::string(e.nombre.c_str()), base + std::to_string(n) + ".gpx");

  // The next two numbers name files already: the counter goes past them.
  for (int k = 1; k <= 2; k++) varno_test::WriteFile(base + std::to_string(n + k) + ".gpx", "x");
  ASSERT_TRUE(e.SetNewNameAutoNumeric(patron));
  // With n = 4, files 5 and 6 exist and 7 is handed out.
  EXPECT_EQ(Numero_En(e, base), n + 3);
  // Program-wide: an unsaved name still uses its number up.
  ASSERT_TRUE(e.SetNewNameAutoNumeric(patron));
  EXPECT_EQ(Numero_En(e, base), n + 4);

  // All 101 tried names exist: refused, the name kept, no existing file's name handed out.
  int desde = n + 5;
  // Covers desde to desde + 100, every number one call tries. With n = 4 those are 9 to 109.
  for (int k = 0; k < 101; k++) varno_test::WriteFile(base + std::to_string(desde + k) + ".gpx", "x");
  e.nombre = "kept";
  EXPECT_FALSE(e.SetNewNameAutoNumeric(patron));
  EXPECT_STREQ(e.nombre.c_str(), "kept");
  // The refused call used its numbers up too, so the next one starts at desde + 101, the first
  // without a file.
  ASSERT_TRUE(e.SetNewNameAutoNumeric(patron));
  EXPECT_EQ(Numero_En(e, base), desde + 101);
}

TEST(ElementoNombres, SortsByNameAndByVisibility) {
  VectorP<TElementoGPS> l{0, 10, true};
  for (const char* n : {"b", "A", "c"}) Anyade(l, n);
  // The pair -1, -1 sorts the whole list.
  TElementoGPS::Ordena_Por_Nombre(l, -1, -1);
  EXPECT_EQ(Nombres(l), "A b c ");

  VectorP<TElementoGPS> v{0, 10, true};
  for (const char* n : {"a", "z", "B", "y"}) Anyade(v, n);
  // These indexes refer to the order before sorting.
  v[0].Modifica_Visible(false);  // a
  v[2].Modifica_Visible(false);  // B
  TElementoGPS::Ordena_Por_Visible_Nombre(v, -1, -1);
  // Visible elements come first, each group sorted by name. "a" before "B" shows that case is
  // ignored, as byte order would put "B" first.
  EXPECT_EQ(Nombres(v), "y z a B ");
  // A range: the first stays where it is.
  TElementoGPS::Ordena_Por_Nombre(v, 1, -1);
  EXPECT_EQ(Nombres(v), "y a B z ");
}

TEST(ElementoHermanos, StepsWrapAndPositionsCount) {
  Caja caja;
  TElementoGPS& a = caja.Nuevo("a");
  TElementoGPS& b = caja.Nuevo("b");
  TElementoGPS& c = caja.Nuevo("c");
  struct Caso {
    TElementoGPS* desde;
    int paso;
    TElementoGPS* esperado;
  } casos[] = {{&a, 1, &b}, {&c, 1, &a}, {&a, -1, &c}, {&b, -1, &a}, {&b, 2, nullptr},
               {&b, 0, nullptr}};
  // Steps of 1 and -1 wrap round the ends: from c forward to a, from a back to c. Steps of 0 and 2
  // give null.
  for (const Caso& k : casos)
    EXPECT_EQ(k.desde->Siguiente_Elem(k.paso), k.esperado) << k.desde->nombre.c_str() << k.paso;
  TElementoGPS huerfano(0, nullptr);
  EXPECT_EQ(huerfano.Siguiente_Elem(1), nullptr);

  // The position is appended to the text already there and counts from 1, so b, at index 1 of
  // three, reads "2/3".
  DString t("at ");
  bool ant = false, sig = false;
  ASSERT_TRUE(b.Siguientes_Info(t, ant, sig));
  EXPECT_STREQ(t.c_str(), "at 2/3");
  EXPECT_TRUE(ant);
  EXPECT_TRUE(sig);
  t = "";
  ASSERT_TRUE(c.Siguientes_Info(t, ant, sig));
  EXPECT_STREQ(t.c_str(), "3/3");
  EXPECT_TRUE(ant);
  // There is no next at the last element, although Siguiente_Elem(1) wraps from here to a.
  EXPECT_FALSE(sig);

  Caja sola;
  TElementoGPS& unico = sola.Nuevo("u");
  // An only child has no siblings to count: the answer is false and the text stays as it was.
  t = "same";
  EXPECT_FALSE(unico.Siguientes_Info(t, ant, sig));
  EXPECT_STREQ(t.c_str(), "same");
  EXPECT_FALSE(huerfano.Siguientes_Info(t, ant, sig));
}

TEST(ElementoHermanos, ChangeParentKeepsTheElementInAContainer) {
  Caja origen, destino;
  origen.Nuevo("a");
  TElementoGPS& b = origen.Nuevo("b");
  origen.Nuevo("c");

  // The old parent keeps it.
  origen.rechaza_salida = true;
  EXPECT_FALSE(b.ChangeParent(destino));
  EXPECT_EQ(origen.Indice(b), 1);
  origen.rechaza_salida = false;

  // The new parent refuses it: back in its place, the answer false.
  destino.rechaza_entrada = true;
  EXPECT_FALSE(b.ChangeParent(destino));
  EXPECT_EQ(b.Padre(), &origen);
  // Index 1 lies between a and c; an element merely appended on its return would be at 2.
  EXPECT_EQ(origen.Indice(b), 1);
  EXPECT_EQ(destino.hijos.Numero(), 0);
  destino.rechaza_entrada = false;

  // An element cannot go inside itself.
  Caja* dentro = new Caja(&b);
  EXPECT_FALSE(b.ChangeParent(*dentro));
  EXPECT_FALSE(b.ChangeParent(b));
  EXPECT_EQ(origen.Indice(b), 1);
  // It was never put in a list, so the test deletes it itself.
  delete dentro;

  ASSERT_TRUE(b.ChangeParent(destino));
  EXPECT_EQ(b.Padre(), &destino);
  EXPECT_EQ(origen.Indice(b), -1);
  EXPECT_EQ(destino.Indice(b), 0);
  TElementoGPS huerfano(0, nullptr);
  // Without a current parent there is nothing to move from, and the call is refused.
  EXPECT_FALSE(huerfano.ChangeParent(destino));
}

TEST(ElementoStream, ACopyKeepsFileFormAndVersionButNotItsTexts) {
  TFicheroQRB f;
  TFicheroStreamElementoGPS s(f);
  EXPECT_EQ(s.fichero, &f);
  EXPECT_EQ(s.tipo_stream, 1);
  EXPECT_EQ(s.version, 0);
  EXPECT_EQ(s.monitor, nullptr);
  // Each member gets a value unlike its initial one, so the checks can tell what was copied from
  // what started afresh.
  s.tipo_stream = STREAM_ELEM_BLOQUES;
  s.version = 7;
  s.valor_llevado = 11;
  s.valor_escritor = 5;
  s.error = "bad";
  s.texto2 = "other";
  // The copy takes the monitor's address, not a monitor of its own, so m must outlive both
  // wrappers.
  TMonitorProc m;
  TMonitorProc* monitor = &m;
  s.monitor = monitor;
  TFicheroStreamElementoGPS c(s);
  EXPECT_EQ(c.fichero, &f);
  EXPECT_EQ(c.tipo_stream, 2);
  EXPECT_EQ(c.version, 7);
  EXPECT_EQ(c.valor_llevado, 11);
  EXPECT_EQ(c.monitor, monitor);
  // This value starts again at 0 like the texts, while valor_llevado is carried over.
  EXPECT_EQ(c.valor_escritor, 0);
  EXPECT_EQ(c.error.strlen(), 0);
  EXPECT_EQ(c.texto2.strlen(), 0);
}
