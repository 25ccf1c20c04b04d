// Field values merged over a selection and ordered; field lists, their text form, search,
// sorting by name and flattening.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/diccionario_prueba.h"

namespace {
// The constructor leaves the kind at 0, and the merge picks its rule by kind, so it is set here.
TValCampo Valor(int tipo, double n, const char* t, TDibIGyMask* icono = nullptr) {
  TValCampo v(n, t, icono);
  v.tipo = tipo;
  return v;
}

// An empty DString may give a null pointer, which std::string cannot be built from.
std::string Texto(const TCampos& l) {
  DString t;
  l >> t;
  return t.c_str() ? t.c_str() : "";
}

std::vector<int> Campos(const TCampos& l) {
  std::vector<int> r;
  for (int i = 0; i < l.Numero(); i++) r.push_back(l[i].campo);
  return r;
}
}  // namespace

TEST(TValCampo, DefaultsAndIntegerForm) {
  TValCampo v;
  EXPECT_EQ(v.icono, nullptr);
  EXPECT_EQ(v.objeto, nullptr);
  EXPECT_EQ(v.tipo, 0);
  EXPECT_EQ(v.unidad, 0);
  EXPECT_FALSE(v.alarma);
  EXPECT_TRUE(v.comun);
  struct Case {
    double n;
    int32_t i;
  } cases[] = {{2.9, 2}, {-2.9, -2}, {0, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
  // The fraction is cut toward zero, so -2.9 gives -2, and values out of range stop at the int32
  // limits, where a bare cast would be undefined.
  for (const Case& c : cases) EXPECT_EQ(TValCampo(c.n, "").AsInteger(), c.i) << c.n;
}

TEST(Fusiona_ValCampos, MergeByKind) {
  // A made-up address that must never be followed; the merge may only carry it or set it to null.
  TDibIGyMask* icono = reinterpret_cast<TDibIGyMask*>(0x10);
  // The kind picks the comparison. Kind 4 compares texts. Kind 16 compares whole parts: 2.9 and
  // 2.1 are both 2, 3.1 is not. Kind 1 allows a small difference: 0.0000004 passes, 0.00001 does
  // not. Kind 0 merges even 1 and 2.
  struct Case {
    TValCampo a, b;
    bool comun;
    const char* texto;
    bool con_icono;
  } cases[] = {
      {Valor(4, 0, "abc", icono), Valor(4, 0, "abc"), true, "abc", true},
      {Valor(4, 0, "abc", icono), Valor(4, 0, "abd"), false, "", false},
      {Valor(16, 2.9, "x", icono), Valor(16, 2.1, "y"), true, "x", true},
      {Valor(16, 2.9, "x", icono), Valor(16, 3.1, "y"), false, "x", true},
      {Valor(1, 3.0000005, "r", icono), Valor(1, 3.0000009, "s"), true, "r", true},
      {Valor(1, 3.0, "r", icono), Valor(1, 3.00001, "s"), false, "", true},
      {Valor(0, 1, "a", icono), Valor(0, 2, "b"), true, "a", true},
  };
  // What a mismatch clears depends on the kind too: kind 4 loses text and icon, kind 1 only the
  // text, kind 16 neither. When values agree, the first one's text and icon stay.
  for (const Case& c : cases) {
    TValCampo v = c.a;
    EXPECT_EQ(Fusiona_ValCampos(v, c.b), c.comun) << c.a.texto.c_str();
    EXPECT_EQ(v.comun, c.comun);
    EXPECT_STREQ(v.texto.c_str() ? v.texto.c_str() : "", c.texto);
    EXPECT_EQ(v.icono != nullptr, c.con_icono);
  }
  // Once mixed it stays mixed, untouched.
  TValCampo v = Valor(4, 0, "abc");
  v.comun = false;
  EXPECT_FALSE(Fusiona_ValCampos(v, Valor(4, 0, "zzz")));
  EXPECT_STREQ(v.texto.c_str(), "abc");
}

TEST(TValCampo, OrdenaValCampoSortsByTextKeepingEqualOnesInOrder) {
  VectorP<TValCampo> l{0, 10, true};
  const char* textos[] = {"pear", "apple", "fig", "apple", "Zebra"};
  std::vector<TValCampo*> ptr;
  for (int i = 0; i < 5; i++) {
    // The number records the place of insertion, so the order after sorting shows that apple 1
    // stays ahead of apple 3.
    TValCampo* v = new TValCampo(i, textos[i]);
    ptr.push_back(v);
    l.Anyade(*v);
  }
  TValCampo::OrdenaValCampo(l);
  std::vector<double> orden;
  for (int i = 0; i < l.Numero(); i++) orden.push_back(l[i].numero);
  EXPECT_EQ(orden, (std::vector<double>{4, 1, 3, 2, 0}));  // byte order: "Z" before "a"
  EXPECT_EQ(&l[0], ptr[4]);  // pointers move, values are not copied
}

TEST(TDatosCampo, DeepCopyOfSubFields) {
  TDatosCampo d(5);
  d.ancho = 30;
  d.titulo = "t";
  // Anyade returns the new child, so 7 goes under 6 and not beside it: 5 {6 {7}}. That is why the
  // copy has one direct child.
  d.Anyade(6).Anyade(7);
  TDatosCampo c(d);
  ASSERT_NE(c.subcampos, d.subcampos);
  ASSERT_EQ(c.GetCampos().Numero(), 1);
  EXPECT_EQ(c.GetCampos()[0].campo, 6);
  // The children must be separate objects, or a change through one copy would show in the other.
  EXPECT_NE(&c.GetCampos()[0], &d.GetCampos()[0]);
  EXPECT_EQ(c.GetCampos()[0].GetCampos()[0].campo, 7);
  EXPECT_EQ(c.ancho, 30);
  TDatosCampo e(1);
  e = d;
  EXPECT_EQ(e.GetCampos()[0].GetCampos()[0].campo, 7);
}

TEST(TCampos, TextFormReadWriteAndEdgeCases) {
  struct Case {
    const char* entrada;
    std::vector<int> campos;
    std::vector<int> anchos;
    const char* salida;
  } cases[] = {
      {"6,102:70,", {6, 102}, {-1, 70}, "6,102:70,"},
      {"0,1,2,6,23,3,", {0, 1, 2, 6, 23, 3}, {-1, -1, -1, -1, -1, -1}, "0,1,2,6,23,3,"},
      {"6,,7", {6, 7}, {-1, -1}, "6,7,"},
      {"5:0,", {5}, {0}, "5,"},
      {"-4,8", {8}, {-1}, "8,"},
      {"abc,9:12:x:y", {0, 9}, {-1, 12}, "0,9:12,"},
      {"", {}, {}, ""},
      {"12345:-1", {12345}, {-1}, "12345:-1,"},  // unregistered run-time numbers keep the width
  };
  // A missing width reads as -1, and for these program fields only a width above 0 is written, so
  // "5:0," comes back as "5,". Empty pieces and negative numbers are skipped, text that is no
  // number reads as 0, and the parts after the width in "9:12:x:y" are ignored.
  for (const Case& c : cases) {
    TCampos l;
    l << c.entrada;
    EXPECT_EQ(Campos(l), c.campos) << c.entrada;
    std::vector<int> anchos;
    for (int i = 0; i < l.Numero(); i++) anchos.push_back(l[i].ancho);
    EXPECT_EQ(anchos, c.anchos) << c.entrada;
    EXPECT_EQ(Texto(l), c.salida) << c.entrada;
  }
  // Reading appends; writing appends to the text given.
  TCampos l;
  l << "6,102:70,";
  l << "6,102:70,";
  EXPECT_EQ(l.Numero(), 4);
  DString t("x=");
  l >> t;
  EXPECT_STREQ(t.c_str(), "x=6,102:70,6,102:70,");
}

TEST(TCampos, LongFormOfRunTimeFields) {
  TCampos l;
  // The parts are number, width, name, caption, magnitude and kind, with ";" standing for ":"
  // inside the name. The number in the text is not binding, so the test looks the field up by the
  // number the list received.
  l << "10000:-1:TrkPnt;HRlist:Heart:43:33,";
  ASSERT_EQ(l.Numero(), 1);
  TCampoRegistrado* r = CamposR->Busca(l[0].campo);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->nombre.c_str(), "TrkPnt:HRlist");
  EXPECT_STREQ(r->titulo.c_str(), "Heart");
  EXPECT_EQ((int)r->magnitud, 43);
  EXPECT_EQ(r->tipo, 33);
  std::string esperado = std::to_string(l[0].campo) + ":-1:TrkPnt;HRlist:Heart:43:33,";
  EXPECT_EQ(Texto(l), esperado);
  // The same name again reuses its number whatever number the piece starts with.
  TCampos m;
  m << "99999:40:TrkPnt;HRlist:Other:43:33";
  ASSERT_EQ(m.Numero(), 1);
  EXPECT_EQ(m[0].campo, l[0].campo);
  EXPECT_EQ(m[0].ancho, 40);
  // Five parts: read as a long form without owner kind.
  TCampos cinco;
  // Number 1, width 5, name, caption and magnitude 3; with no sixth part the kind becomes -1.
  cinco << "1:5:Cinco;Partes:Five:3";
  ASSERT_EQ(cinco.Numero(), 1);
  ASSERT_NE(CamposR->Busca(cinco[0].campo), nullptr);
  EXPECT_EQ(CamposR->Busca(cinco[0].campo)->tipo, -1);
  EXPECT_STREQ(CamposR->Busca(cinco[0].campo)->nombre.c_str(), "Cinco:Partes");
  // Names that a file may not register are skipped, and register nothing.
  int antes = CamposR->Numero();
  TCampos mala;
  // The first name is too long at 65 characters and the second holds a control character. The
  // plain 7 after them shows that the reading goes on past a refused piece.
  std::string largo(65, 'n');
  mala << ("1:5:" + largo + ":C:3:-1,2:5:bad\x01name:C:3:-1,7").c_str();
  EXPECT_EQ(Campos(mala), (std::vector<int>{7}));
  EXPECT_EQ(CamposR->Numero(), antes);
}

TEST(TCampos, SeparatorsInNamesAndCaptionsSurviveTheTextForm) {
  TCamposRegistrados* anterior = CamposR;
  // A fresh registry in the global pointer keeps these names from the other tests. It must be
  // cleared at the end while CamposR still points to it, and only then is the earlier one put
  // back.
  CamposR = new TCamposRegistrados();
  // "," is written as %2C, ";" as %3B and ":" as ";". A "%" becomes %25 only where it would
  // otherwise read as an escape: pct%2Cx turns into pct%252Cx, while 100% stays. In %%25 only the
  // second sign is escaped, giving %%2525.
  struct Caso {
    const char* nombre;
    const char* titulo;
    const char* escrito;  // name and caption parts as written
  } casos[] = {
      {"Trk:a,b", "x,y", "Trk;a%2Cb:x%2Cy"},
      {"semi;colon", "a;b:c", "semi%3Bcolon:a%3Bb;c"},
      {"pct%2Cx", "100%", "pct%252Cx:100%"},
      {"p%;q%3", "%%25", "p%%3Bq%3:%%2525"},
      {",,", ":", "%2C%2C:;"},
  };
  for (const Caso& c : casos) {
    TEnumCampo n = RegistraCampo(c.nombre, c.titulo, MAG_DISTANCIA, -1);
    TCampos l;
    l.Anyade(n);
    std::string t = Texto(l);
    // The kind is taken from the registry, so the test does not assume what was stored for the -1
    // passed in.
    EXPECT_EQ(t, std::to_string(n) + ":-1:" + c.escrito + ":1:" + std::to_string(CamposR->Busca(n)->tipo) + ",");
    int antes = CamposR->Numero();
    TCampos leida;
    leida << t.c_str();
    EXPECT_EQ(Campos(leida), (std::vector<int>{n})) << c.nombre;
    // Reading back finds the same name and so must not register a second field.
    EXPECT_EQ(CamposR->Numero(), antes) << c.nombre;
    EXPECT_EQ(Texto(leida), t);
  }
  // Stored lists of before read as they always did: ";" is ":", a lone "%" is itself.
  TCampos viejo;
  viejo << "10000:-1:Old;Name%:Cap 50%:1:-1,";
  ASSERT_EQ(viejo.Numero(), 1);
  EXPECT_STREQ(IDCampoRegistrado(viejo[0].campo), "Old:Name%");
  EXPECT_STREQ(CamposR->Busca(viejo[0].campo)->titulo.c_str(), "Cap 50%");
  // A number nobody registered reads back as itself and registers nothing.
  int antes = CamposR->Numero();
  TCampos suelto;
  suelto << "11822";
  EXPECT_EQ(Texto(suelto), "11822:-1,");
  TCampos otra;
  otra << Texto(suelto).c_str();
  EXPECT_EQ(Campos(otra), (std::vector<int>{11822}));
  EXPECT_EQ(CamposR->Numero(), antes);
  // A name registered by the program that a list could not carry is written as its number.
  TEnumCampo largo = RegistraCampo(std::string(70, 'n').c_str(), "", MAG_TEXTO, -1);
  TCampos l;
  l.Anyade(largo);
  EXPECT_EQ(Texto(l), std::to_string(largo) + ":-1,");
  Campos_DeleteGlobals();
  CamposR = anterior;
}

TEST(TCampos, RandomListsSurviveTheirTextForm) {
  // A registry of its own: the random names stay out of the program's.
  TCamposRegistrados* anterior = CamposR;
  CamposR = new TCamposRegistrados();
  // A fixed seed with mt19937 and % gives the same sequence on every standard library, so a
  // failing list can be produced again.
  std::mt19937 rnd(1234);
  auto azar = [&](int n) { return (int)(rnd() % (unsigned)n); };
  // Besides the separators it holds the characters of %2C and %25, so names that look like escapes
  // turn up by chance.
  const char letras[] = "abcXYZ019 _-.:/,;%2CB5";
  std::vector<TEnumCampo> registrados;
  for (int i = 0; i < 40; i++) {
    std::string nombre = (i % 3 == 0 ? "TrkPnt:" : i % 3 == 1 ? "Rnd:" : "") + std::string("r");
    std::string titulo;
    // The - 1 leaves out the closing zero of the array. Names stay at 20 characters or fewer, 7 +
    // 1 + 12, well below the length that the reader refuses.
    for (int k = 0, n = 1 + azar(12); k < n; k++) nombre += letras[azar(sizeof(letras) - 1)];
    for (int k = 0, n = azar(12); k < n; k++) titulo += letras[azar(sizeof(letras) - 1)];
    registrados.push_back(
        RegistraCampo(nombre.c_str(), titulo.c_str(), (TEnumTipoMagnitudes)azar(47), azar(60) - 1));
  }
  for (int vuelta = 0; vuelta < 1000; vuelta++) {
    TCampos l;
    for (int i = 0, n = azar(30); i < n; i++) {
      int tipo = azar(3);
      // Three sorts of number: low program ones, the registered ones, and numbers from 20000 drawn
      // without registering them.
      TEnumCampo c = tipo == 0 ? azar(3110) : tipo == 1 ? registrados[azar(40)] : 20000 + azar(50);
      int ancho = azar(4) == 0 ? -1 : azar(400);
      l.Anyade(c).ancho = ancho;
    }
    std::string t = Texto(l);
    TCampos leida;
    leida << t.c_str();
    ASSERT_EQ(leida.Numero(), l.Numero()) << t;
    for (int i = 0; i < l.Numero(); i++) {
      ASSERT_EQ(leida[i].campo, l[i].campo) << t;
      // A width above 0 always survives. A 0 is not written for a program field and reads back as
      // -1, but run-time fields write their width as it is, so their 0 stays 0.
      int esperado = l[i].ancho > 0 || l[i].campo >= CAMPO_REGISTRADO_BASE ? l[i].ancho : -1;
      ASSERT_EQ(leida[i].ancho, esperado) << t;
    }
    ASSERT_EQ(Texto(leida), t);
  }
  Campos_DeleteGlobals();
  CamposR = anterior;
}

TEST(TCampos, SearchRemoveSwapFillAssignAndFlatten) {
  TCampos l;
  EXPECT_EQ(l.Busca(6), -1);
  const int valores[] = {6, 3, 10, 3, -1, 99};
  // -1 ends the array early: four fields go in although six are allowed, and 99 is not reached.
  l.Rellenate(valores, 6);
  EXPECT_EQ(Campos(l), (std::vector<int>{6, 3, 10, 3}));
  // Filling adds to what is there, so 4 + 2 = 6.
  l.Rellenate(valores, 2);
  EXPECT_EQ(l.Numero(), 6);
  EXPECT_EQ(l.Busca(3), 1);
  // Only the first 3 goes: 6,3,10,3,6,3 becomes 6,10,3,6,3. Removing the absent 77 changes
  // nothing.
  l.Elimina(3);
  l.Elimina(77);
  EXPECT_EQ(Campos(l), (std::vector<int>{6, 10, 3, 6, 3}));
  l.Swap(0, 2);
  l.Swap(1, 1);
  EXPECT_EQ(Campos(l), (std::vector<int>{3, 10, 6, 6, 3}));
  l[0].ancho = 80;
  l[0].titulo = "T";
  l[0].Anyade(5);
  TCampos copia;
  copia.Anyade(1);
  // Assigning a list replaces the old content but takes only part of each field: the caption comes
  // over, the width goes back to -1 and the children are left out. Assigning a single TDatosCampo,
  // in contrast, copies the children.
  copia = l;
  EXPECT_EQ(Campos(copia), Campos(l));
  EXPECT_STREQ(copia[0].titulo.c_str(), "T");
  EXPECT_EQ(copia[0].ancho, -1);
  EXPECT_EQ(copia[0].subcampos, nullptr);

  // A tree: 1 {2, 3 {4}}, 5 {6, 7}, 8.
  TCampos arbol;
  TDatosCampo& uno = arbol.Anyade(1);
  uno.Anyade(2);
  uno.Anyade(3).Anyade(4);
  TDatosCampo& cinco = arbol.Anyade(5);
  cinco.Anyade(6);
  cinco.Anyade(7);
  arbol.Anyade(8);
  // Only one level is raised: 4 stays under 3, which is now at position 2.
  arbol.Cancela_Forma_Arbol();
  EXPECT_EQ(Campos(arbol), (std::vector<int>{1, 2, 3, 5, 6, 7, 8}));
  EXPECT_EQ(arbol[0].GetCampos().Numero(), 0);
  EXPECT_EQ(arbol[2].GetCampos().Numero(), 1);  // deeper levels move with their own lists
  TCampos plana;
  plana << "4,5,6";
  plana.Cancela_Forma_Arbol();
  EXPECT_EQ(Campos(plana), (std::vector<int>{4, 5, 6}));
}

TEST(TCampos, ReordenaAlphaSortsARangeByFullName) {
  DiccionarioPrueba dic;
  TCampos l;
  l << "94,6,3,11,56,2,9";  // RPM, Altitude, Speed, Temperature, Heart rate, Time (UTC), Wind direction
  // Both ends are included: positions 1 to 5 are sorted by name, not by number, while 94 and 9
  // keep their places.
  l.ReordenaAlpha(1, 5);
  EXPECT_EQ(Campos(l), (std::vector<int>{94, 6, 56, 3, 11, 2, 9}));
  // Over the whole list RPM moves between Heart rate and Speed, so 94 lands at position 2.
  l.ReordenaAlpha(0, l.Numero() - 1);
  EXPECT_EQ(Campos(l), (std::vector<int>{6, 56, 94, 3, 11, 2, 9}));
}
