// dBase tables read record by record: sizes in the header are checked against the file.
#include "MotorVarno/polilineas/shapes_dbf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/elementos/campos.h"
#include "support/TestSupport.h"

namespace {

// Low byte first, as dBase headers store numbers; the casts drop higher bits. U16(97) gives the
// bytes 97 and 0.
std::string U16(int v) { return std::string{(char)v, (char)(v >> 8)}; }
std::string U32(uint32_t v) { return U16((int)(v & 0xFFFF)) + U16((int)(v >> 16)); }

// Two fields, NAME (C 6) and N (N 3): records of 10 bytes.
std::string Tabla(uint32_t cuenta, int registros, int largo_cab = 97, int largo_reg = 10) {
  // The fixed part is 4 + 4 + 2 + 2 + 20 = 32 bytes; two 32-byte descriptors and the closing '\r'
  // make the default 97. The count and both lengths are written as given, not computed, so a
  // caller can make the header disagree with the data.
  std::string h = std::string("\3zAA") + U32(cuenta) + U16(largo_cab) + U16(largo_reg) + std::string(20, '\0');
  for (auto c : {std::make_pair("NAME", 6), std::make_pair("N", 3)}) {
    std::string d(32, '\0');
    std::memcpy(&d[0], c.first, std::strlen(c.first));
    // In a descriptor, byte 11 is the type and byte 16 the width. The type is picked from the
    // width, so a width other than 6 becomes numeric.
    d[11] = c.second == 6 ? 'C' : 'N';
    d[16] = (char)c.second;
    h += d;
  }
  h += '\r';
  // Each row is the blank deletion mark, a 6-wide name and a 3-wide number: " row2    2" is 1 + 6
  // + 3 = 10 bytes. The padding is fixed, so it fits for i below 10; "row10" would make the record
  // 11 bytes long.
  for (int i = 0; i < registros; i++) h += " row" + std::to_string(i) + "    " + std::to_string(i % 10);
  return h + "\x1A";
}

TEST(TParserDBF, OpensTablesWhoseSizesFitTheFile) {
  varno_test::TempDir t;
  const std::string f = t.file("a.dbf");
  varno_test::WriteFile(f, Tabla(3, 3));
  TParserDBF d;
  DString e;
  ASSERT_TRUE(d.Abre(f.c_str(), e)) << e.c_str();
  EXPECT_EQ(d.Numero(), 3);
  EXPECT_EQ(d.LongitudCabecera(), 97);
  EXPECT_EQ(d.LongitudRegistro(), 10);
  ASSERT_EQ(d.Campos().size(), 2u);
  EXPECT_STREQ(d.Campos()[1].nombre, "N");
  // The offset counts the deletion mark: 1 + 6 for NAME puts N at 7.
  EXPECT_EQ(d.Campos()[1].desplazamiento, 7);
  std::string r;
  ASSERT_TRUE(d.LeeRegistro(2, r));
  EXPECT_EQ(r, " row2    2");
  // Records are numbered from 0, so 3 is already past the end of a three-row table.
  EXPECT_FALSE(d.LeeRegistro(3, r));
  d.Cierra();

  // The count written back into a table opened for writing.
  ASSERT_TRUE(d.Abre(f.c_str(), e, true));
  // SetNumero needs the table opened with the last argument true. The reopening below shows the
  // count reached the file, and that a table holding more rows than its header counts still opens.
  ASSERT_TRUE(d.SetNumero(2));
  d.Cierra();
  ASSERT_TRUE(d.Abre(f.c_str(), e));
  EXPECT_EQ(d.Numero(), 2);

  // Each entry breaks one size. Tabla(1, 1) is 97 + 10 + 1 = 108 bytes, so a header of 60000 runs
  // past the file, while 20 is shorter than the fixed 32 bytes. A record of 8 cannot hold the 10
  // bytes of mark and fields. The count 0xFFFFFFFF would turn negative if it were read as a signed
  // number.
  const struct {
    std::string bytes;
    const char* why;
  } malas[] = {
      {Tabla(4, 3), "more records than the file holds"},
      {Tabla(0xFFFFFFFFu, 3), "more records than the file holds"},
      {Tabla(1, 1, 60000), "bad header or record length"},
      {Tabla(1, 1, 20), "bad header or record length"},
      {Tabla(0, 0, 97, 0), "bad header or record length"},
      {Tabla(1, 3, 97, 8), "fields longer than the record"},
      {Tabla(1, 1).substr(0, 20), "header cut short"},
  };
  for (const auto& m : malas) {
    varno_test::WriteFile(f, m.bytes);
    TParserDBF x;
    // Cleared so that the reason found below comes from this opening and not from the previous
    // case.
    e = "";
    EXPECT_FALSE(x.Abre(f.c_str(), e)) << m.why;
    EXPECT_NE(std::string(e.c_str()).find(m.why), std::string::npos) << e.c_str();
  }
}

// A table of fields (name, type, width) and rows of texts, numbers right-aligned.
struct TCol {
  const char* nombre;
  char tipo;
  int ancho;
};
// Unlike Tabla, this computes the lengths from the columns: 33 + 32 per column for the header and
// 1 plus the widths for a record. kColumnas gives 161 and 25, so six rows make 161 + 150 + 1 = 312
// bytes. Every row needs at least as many texts as there are columns.
std::string Dbf(const std::vector<TCol>& cols, const std::vector<std::vector<std::string>>& filas) {
  int largo = 1;
  for (const TCol& c : cols) largo += c.ancho;
  std::string h = std::string("\3zAA") + U32((uint32_t)filas.size()) + U16(33 + 32 * (int)cols.size()) + U16(largo) +
                  std::string(20, '\0');
  for (const TCol& c : cols) {
    std::string d(32, '\0');
    std::memcpy(&d[0], c.nombre, std::strlen(c.nombre));
    d[11] = c.tipo;
    d[16] = (char)c.ancho;
    h += d;
  }
  h += '\r';
  for (const auto& f : filas) {
    h += ' ';
    for (size_t i = 0; i < cols.size(); i++) {
      // Cutting the text to the column's width first keeps the unsigned subtraction for the
      // padding from wrapping round.
      const std::string v = f[i].substr(0, (size_t)cols[i].ancho);
      const std::string pad((size_t)cols[i].ancho - v.size(), ' ');
      h += cols[i].tipo == 'C' ? v + pad : pad + v;
    }
  }
  return h + "\x1A";
}

// Both parser tests depend on these rows and their order: ID 10 appears three times with different
// SEQ values, Delta has a blank ID, and Zeta has a leading space and a SEQ that is no number. A
// changed row changes the expected lists below.
const std::vector<TCol> kColumnas = {{"NAME", 'C', 10}, {"ID", 'N', 10}, {"ONEWAY", 'C', 1}, {"SEQ", 'N', 3}};
const std::vector<std::vector<std::string>> kFilas = {
    {"Gamma", "10", "Y", "2"}, {"Alpha", "9", "N", "1"}, {"Beta", "10", "", "1"},
    {"Delta", "", "y", "5"},   {"Eps", "10", "n", "0"},  {" Zeta  x", "-3.75", "Y", "x"}};

TEST(TShapesDBFParser, RegistersColumnsAndReadsRecordsFromFileOrMemory) {
  varno_test::TempDir t;
  const std::string f = t.file("a.dbf");
  varno_test::WriteFile(f, Dbf(kColumnas, kFilas));
  // The same checks run against the file and against memory, so both ways of reading must give
  // identical results.
  for (bool memoria : {false, true}) {
    TShapesDBFParser p(nullptr);
    DString e;
    ASSERT_TRUE(p.Abre(f.c_str(), e, nullptr, true)) << e.c_str();
    if (memoria) {
      ASSERT_TRUE(p.Cache_To_Ram(nullptr, -1));
      EXPECT_TRUE(p.EnCache());
    }
    EXPECT_EQ(p.Numero(), 6);
    const TEnumCampo name = BuscaCampoRegistrado("ShapesDBF::NAME"), id = BuscaCampoRegistrado("ShapesDBF::ID"),
                     ow = BuscaCampoRegistrado("ShapesDBF::ONEWAY"), seq = BuscaCampoRegistrado("ShapesDBF::SEQ");
    ASSERT_GE(name, 0);
    ASSERT_GE(id, 0);
    EXPECT_EQ(BuscaCampoRegistrado("ShapesDBF::NOPE"), -1);
    // Columna turns the registered field into its position in this table, counted from 0.
    EXPECT_EQ(p.Columna(seq), 3);

    TDatosShapeDBF d;
    // Binds d to a record and returns its index, or -1 when there is no such record. The same d is
    // bound again and again below.
    EXPECT_EQ(p.NuevoDatosShape(d, 5), 5);
    EXPECT_STREQ(d.Extrae_Campo_DString(name, true).c_str(), "Zeta  x");
    EXPECT_EQ(d.Extrae_Campo_Int64(id, true), -3);  // decimals are cut
    EXPECT_THROW(d.Extrae_Campo_Int64(seq, true), const char*);  // "x" is no number
    // The last argument chooses what a failed read does: true throws a const char*, false gives 0
    // or an empty text. A blank number is no failure and reads as 0 even with true.
    EXPECT_EQ(d.Extrae_Campo_Int64(seq, false), 0);
    EXPECT_EQ(p.NuevoDatosShape(d, 3), 3);
    EXPECT_EQ(d.Extrae_Campo_Int64(id, true), 0);  // blank
    const TEnumCampo ruta[] = {name, ow, id, seq};
    // The two numbers are the first and last positions in ruta, both included. Positions 0 to 3
    // give Delta, y, a blank ID and 5, and the blank one still leaves its separator. A last
    // position before the first gives an empty path.
    EXPECT_STREQ(d.Extrae_OrderPath(ruta, 0, 3).c_str(), "Delta\\y\\\\5");
    EXPECT_STREQ(d.Extrae_OrderPath(ruta, 2, 1).c_str(), "");

    // Y and N flags, table of (record, Bool_Y, Bool_N) over the texts "Y" "N" "" "y" "n".
    const int casos[][3] = {{0, 1, 1}, {1, 0, 0}, {2, 0, 1}, {3, 1, 1}, {4, 0, 0}};
    for (const auto& c : casos) {
      p.NuevoDatosShape(d, c[0]);
      // The two readings differ on a blank: Bool_Y needs a Y or y, while Bool_N is true unless the
      // text is N or n. Record 2 therefore gives false and true.
      EXPECT_EQ(d.Extrae_Campo_Bool_Y(ow), c[1] != 0) << c[0];
      EXPECT_EQ(d.Extrae_Campo_Bool_N(ow), c[2] != 0) << c[0];
    }

    // A column the table lacks, a record beyond it, an unbound record.
    const char* texto = nullptr;
    try {
      d.Extrae_Campo_DString(BuscaCampoRegistrado("Wpt:Fake"), true);
    } catch (const char* x) {
      texto = x;
    }
    EXPECT_STREQ(texto, "Error Obteniento String");
    texto = nullptr;
    // The failed binding does not leave d on record 3: the next read throws with true and gives an
    // empty text with false.
    EXPECT_EQ(p.NuevoDatosShape(d, 6), -1);
    try {
      d.Extrae_Campo_Int64(id, true);
    } catch (const char* x) {
      texto = x;
    }
    EXPECT_STREQ(texto, "Error Obteniento Int64");
    EXPECT_STREQ(d.Extrae_Campo_DString(name, false).c_str(), "");
  }
}

TEST(TShapesDBFParser, SortsAndFindsEqualRows) {
  varno_test::TempDir t;
  const std::string f = t.file("a.dbf");
  varno_test::WriteFile(f, Dbf(kColumnas, kFilas));
  TMonitorProc m;
  for (bool memoria : {false, true}) {
    TShapesDBFParser p(nullptr);
    DString e;
    ASSERT_TRUE(p.Abre(f.c_str(), e, nullptr, false));
    if (memoria) ASSERT_TRUE(p.Cache_To_Ram(&m, 100000));
    const TEnumCampo name = BuscaCampoRegistrado("ShapesDBF::NAME"), id = BuscaCampoRegistrado("ShapesDBF::ID"),
                     seq = BuscaCampoRegistrado("ShapesDBF::SEQ");
    // With a null pointer it lists the whole table through NuevoDatosShape, whose indexes follow
    // the current sort; otherwise it lists the found rows in their own order.
    auto nombres = [&](VectorP<TDatosShapeDBF>* filas) {
      std::string r;
      TDatosShapeDBF d;
      for (int i = 0; i < (filas ? filas->Numero() : p.Numero()); i++) {
        if (filas) d = (*filas)[i];
        else p.NuevoDatosShape(d, i);
        r += d.Extrae_Campo_DString(name, true).c_str();
        r += ",";
      }
      return r;
    };
    // Unsorted: a scan in file order.
    DString diez("10");
    VectorP<TDatosShapeDBF> filas;
    EXPECT_EQ(p.CreateDataSetWhereEqual(id, diez, filas), 3);
    EXPECT_EQ(nombres(&filas), "Gamma,Beta,Eps,");

    // Numbers by value (9 before 10), blank first, equal values in file order.
    ASSERT_TRUE(p.Sort(id, m, true));
    // Blank, -3.75, 9, then the three tens, which stay in file order: Gamma, Beta, Eps.
    EXPECT_EQ(nombres(nullptr), "Delta,Zeta  x,Alpha,Gamma,Beta,Eps,");
    filas.Vacia();
    // The search compares by value too: the spaces and decimals of " 10.000 " do not stop it from
    // matching "10".
    DString diez_decimal(" 10.000 ");
    EXPECT_EQ(p.CreateDataSetWhereEqual(id, diez_decimal, filas), 3);
    EXPECT_EQ(nombres(&filas), "Gamma,Beta,Eps,");
    filas.Vacia();
    DString ninguno("11");
    EXPECT_EQ(p.CreateDataSetWhereEqual(id, ninguno, filas), 0);

    const TEnumCampo dos[] = {id, seq};
    // SEQ breaks the ties between equal IDs: Eps 0, Beta 1, Gamma 2. The search below uses ID
    // alone, the first of the two sort fields, and returns its rows in this new order.
    ASSERT_TRUE(p.Sort2(dos, 2, m, false));
    EXPECT_EQ(nombres(nullptr), "Delta,Zeta  x,Alpha,Eps,Beta,Gamma,");
    filas.Vacia();
    EXPECT_EQ(p.CreateDataSetWhereEqual(id, diez, filas), 3);
    EXPECT_EQ(nombres(&filas), "Eps,Beta,Gamma,");

    // Texts by bytes; a field the table lacks leaves the order.
    ASSERT_TRUE(p.Sort(name, m, false));
    // Zeta is stored with a leading space, which would sort first as a byte; it comes last because
    // the surrounding spaces do not count.
    EXPECT_EQ(nombres(nullptr), "Alpha,Beta,Delta,Eps,Gamma,Zeta  x,");
    EXPECT_FALSE(p.Sort(BuscaCampoRegistrado("Wpt:Fake"), m, false));
    EXPECT_EQ(nombres(nullptr), "Alpha,Beta,Delta,Eps,Gamma,Zeta  x,");
  }

  // A text padded with NULs ends at the first one, when read and when searched.
  varno_test::WriteFile(f, Dbf({{"NAME", 'C', 6}}, {{std::string("Ab\0cd", 5)}, {"Ab"}, {"Abc"}}));
  TShapesDBFParser p(nullptr);
  DString e;
  ASSERT_TRUE(p.Abre(f.c_str(), e, nullptr, false));
  const TEnumCampo name = BuscaCampoRegistrado("ShapesDBF::NAME");
  ASSERT_TRUE(p.Sort(name, m, false));
  DString ab("Ab");
  VectorP<TDatosShapeDBF> filas;
  // The explicit length 5 keeps the NUL inside the first text. Cut there, it equals "Ab" and
  // matches together with the second row, while "Abc" does not.
  EXPECT_EQ(p.CreateDataSetWhereEqual(name, ab, filas), 2);
  EXPECT_STREQ(filas[0].Extrae_Campo_DString(name, true).c_str(), "Ab");
}

TEST(TShapesDBFParser, LoadsIntoMemoryOnlyWithinTheLimit) {
  varno_test::TempDir t;
  const std::string f = t.file("a.dbf");
  const std::string bytes = Dbf(kColumnas, kFilas);
  varno_test::WriteFile(f, bytes);
  TShapesDBFParser p(nullptr);
  DString e;
  ASSERT_TRUE(p.Abre(f.c_str(), e, nullptr, false));
  // The limit is in bytes and includes the exact file size: 311 refuses this 312-byte table and
  // 312 takes it. A refusal leaves the parser reading from the file.
  EXPECT_FALSE(p.Cache_To_Ram(nullptr, (int)bytes.size() - 1));
  EXPECT_FALSE(p.EnCache());
  EXPECT_TRUE(p.Cache_To_Ram(nullptr, (int)bytes.size()));
  // The records come from memory now: the file may go.
  std::remove(f.c_str());
  TDatosShapeDBF d;
  p.NuevoDatosShape(d, 1);
  EXPECT_STREQ(d.Extrae_Campo_DString(BuscaCampoRegistrado("ShapesDBF::NAME"), true).c_str(), "Alpha");
  p.DeleteCache();
  EXPECT_FALSE(p.EnCache());

  TShapesDBFParser q(nullptr);
  EXPECT_FALSE(q.Abre(t.file("none.dbf").c_str(), e, nullptr, false));
  EXPECT_GT(e.strlen(), 0);
  EXPECT_EQ(q.Numero(), 0);
}

TEST(TDatosPRT, TranslatesThroughTheRelationAndItsFallbacks) {
  varno_test::TempDir t;
  TDatosPRT prt;
  EXPECT_FALSE(prt.Lee_PRT(t.file("none.prt").c_str()));
  const std::string f = t.file("poi.prt");
  // Three of these lines become entries. The comment, the empty line, the line without '=' and the
  // one with nothing before it are skipped; CRLF and LF endings may be mixed, and spaces around
  // '=' are dropped.
  varno_test::WriteFile(f, "; POI kinds\r\nPPL = 12\r\nPPLA=13\n\nbad line\n=7\nEMPTY VALUE=40\n");
  ASSERT_TRUE(prt.Lee_PRT(f.c_str()));
  EXPECT_EQ(prt.relacion.Numero(), 3);
  const struct {
    const char* antes;
    const char* despues;
    bool cambia;
  } casos[] = {{"PPL", "12", true}, {" PPLA ", "13", true}, {"", "40", true}, {"XYZ", "XYZ", false}};
  for (const auto& c : casos) {
    DString v(c.antes);
    // TranslateData rewrites v in place and tells whether it did. An empty value takes the EMPTY
    // VALUE entry, and an unknown one stays as it was while there is no NOT FOUND VALUE entry.
    EXPECT_EQ(prt.relacion.TranslateData(v), c.cambia) << c.antes;
    EXPECT_STREQ(v.c_str(), c.despues);
  }
  // 23 is the length of the text: 4 for the first line and 19 for the second.
  ASSERT_TRUE(prt.Lee_PRT_Texto("A=1\nNOT FOUND VALUE=99\n", 23));
  DString v("XYZ");
  EXPECT_TRUE(prt.relacion.TranslateData(v));
  EXPECT_STREQ(v.c_str(), "99");
  // Emptying the relation drops the fallbacks as well, so an empty value is left alone.
  prt.relacion.Vacia();
  v = "";
  EXPECT_FALSE(prt.relacion.TranslateData(v));
  EXPECT_STREQ(v.c_str(), "");
}

}  // namespace
