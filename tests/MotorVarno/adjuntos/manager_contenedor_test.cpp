// The attachments editor shows a waypoint's or track point's files as rows of the property
// sheet and edits the owner's container through them.
#include "MotorVarno/adjuntos/manager_contenedor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/tracks/punt_vol.h"

namespace {

// Field 717 of an element yields its attachments editor as a plain TElementoGPS. The downcast
// relies on the Verifica_Objeto check, and the parent must be the element itself, since edits go
// to the owner through it.
TContenedorManager& Editor(TElementoGPS& e) {
  TElementoGPS* g = e.Retorna_Val_Campo_Elemento(717);
  EXPECT_TRUE(TContenedorManager::Verifica_Objeto(g));
  EXPECT_EQ(g->Padre(), &e);
  return *static_cast<TContenedorManager*>(g);
}

// Returns the field codes in list order. The list is indexed from Origen(), so i is an offset and
// not an index.
std::vector<int> Filas(TContenedorManager& m) {
  TCampos c;
  m.Obten_Campos_Props(c);
  std::vector<int> r;
  for (int i = 0; i < c.Numero(); i++) r.push_back((int)c[c.Origen() + i].campo);
  return r;
}

// Row i is field 2851 + i. The read has to succeed even for a row with no file behind it, which
// then gives an empty text.
std::string Fila(TContenedorManager& m, int i) {
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_TRUE(m.Retorna_Val_Campo_Global2(2851 + i, v, p));
  return v.texto.c_str();
}

// Hands back only whether the editor took the change; the error text is dropped.
bool Escribe(TContenedorManager& m, int i, const char* texto) {
  TValCampo v;
  v.texto = texto;
  DString error;
  return m.Modifica_Campo_Global2(2851 + i, v, error);
}

}  // namespace

TEST(TContenedorManager, RowsAreTheFilesWithOneEmptyRowToAddWhenEditable) {
  struct Caso {
    int ficheros;
    bool solo_lectura;
    // Codes expected: one per file plus the empty row, capped at ten. Nine files give 2851 to 2860
    // with the last one empty; twelve fill all ten and leave no empty row.
    std::vector<int> filas;
  } casos[] = {
      {0, false, {2851}},
      {0, true, {}},
      {2, false, {2851, 2852, 2853}},
      {2, true, {2851, 2852}},
      {9, false, {2851, 2852, 2853, 2854, 2855, 2856, 2857, 2858, 2859, 2860}},
      {12, false, {2851, 2852, 2853, 2854, 2855, 2856, 2857, 2858, 2859, 2860}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ficheros);
    TBaliza w;
    // CreateContenedor runs on each pass, so it must return the existing container after the first
    // call. With zero files it never runs.
    for (int i = 0; i < c.ficheros; i++)
      w.CreateContenedor()->Anyade_Archivo(("f" + std::to_string(i) + ".jpg").c_str(), "", 0);
    if (c.solo_lectura) w.flags |= FLAG_ELEM_SOLO_LECTURA;
    TContenedorManager& m = Editor(w);
    EXPECT_EQ(Filas(m), c.filas);
    EXPECT_EQ(m.Campo_Global_Editable(2851), !c.solo_lectura);
    if (c.ficheros > 1) {
      EXPECT_EQ(Fila(m, 1), "f1.jpg");
      EXPECT_TRUE(m.PropiedadDeleteable(2852));
    }
    if (c.ficheros < 10) {
      EXPECT_EQ(Fila(m, c.ficheros), "");  // past the last entry: empty
      EXPECT_FALSE(m.PropiedadDeleteable(2851 + c.ficheros));
    }
    EXPECT_TRUE(m.PropsGotoParentOk());
    EXPECT_TRUE(m.PuedeEmpilarPropUndo(2851));
    if (c.solo_lectura) {
      // A read-only waypoint keeps its files whatever the sheet sends.
      EXPECT_FALSE(Escribe(m, 0, "otro.jpg"));
      // With zero files no container was made beforehand, so a null one counts as zero.
      EXPECT_EQ(w.GetContenedor(0) ? w.GetContenedor(0)->Numero_Archivos() : 0, c.ficheros);
    }
  }
}

TEST(TContenedorManager, EditingRowsMakesRenamesAndEmptiesTheOwnersContainer) {
  TBaliza w;
  ASSERT_EQ(w.GetContenedor(0), nullptr);
  TContenedorManager& m = Editor(w);
  ASSERT_TRUE(Escribe(m, 0, "/fotos/cima.jpg"));
  TContenedor* c = w.GetContenedor(0);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Numero_Archivos(), 1);
  EXPECT_STREQ(c->Archivo(0).nombre.c_str(), "/fotos/cima.jpg");
  EXPECT_EQ(c->Archivo(0).Padre(), &w);
  EXPECT_TRUE(w.Modificado());
  EXPECT_EQ(Filas(m), (std::vector<int>{2851, 2852}));

  ASSERT_TRUE(Escribe(m, 1, "notas.txt"));
  ASSERT_TRUE(Escribe(m, 0, "/fotos/valle.jpg"));  // renames, keeps the place
  EXPECT_EQ(Fila(m, 0), "/fotos/valle.jpg");
  EXPECT_EQ(Fila(m, 1), "notas.txt");
  ASSERT_TRUE(Escribe(m, 0, ""));
  // The first empty text removed valle.jpg and moved notas.txt up to row 0, so the same row is
  // cleared again.
  ASSERT_TRUE(Escribe(m, 0, ""));
  EXPECT_EQ(w.GetContenedor(0), c);  // emptied, not removed
  EXPECT_EQ(c->Numero_Archivos(), 0);
  EXPECT_EQ(Filas(m), (std::vector<int>{2851}));
}

TEST(TContenedorManager, ATrackPointGetsItsContainerAndADeletedOwnerIsForgotten) {
  // Declared outside the block so that the pointer outlives the track point.
  TContenedorManager* m;
  {
    TPuntVol p(nullptr);
    m = &Editor(p);
    ASSERT_TRUE(Escribe(*m, 0, "voz.wav"));
    ASSERT_NE(p.GetContenedor(0), nullptr);
    EXPECT_STREQ(p.GetContenedor(0)->Archivo(0).nombre.c_str(), "voz.wav");
  }
  // The sheet may still hold the editor: it edits nothing now.
  EXPECT_EQ(m->Padre(), nullptr);
  // Without an owner even the empty row for adding goes away.
  EXPECT_EQ(Filas(*m), std::vector<int>{});
  EXPECT_FALSE(Escribe(*m, 0, "x.wav"));
}
