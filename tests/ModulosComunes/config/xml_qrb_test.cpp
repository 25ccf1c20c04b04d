// XML tree and writer: node operations, the written form, safe saving, GPX dates and the
// plain text of HTML descriptions.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "support/TestSupport.h"

namespace {

// Writes the tree through TGestorXML into a string, without the XML declaration unless asked. A
// failed write marks the test as failed but does not stop it, so the caller still gets whatever
// was written.
std::string Escribe(TItemXML& root, bool declaracion = false) {
  TGestorXML g;
  g.GuardaDeclaracion = declaracion;
  DString out, error;
  EXPECT_TRUE(g.Guarda_aStr(out, root, error));
  return out.c_str();
}

// Sets the code page shared by all strings for one scope. The destructor puts the old one back
// even when an ASSERT leaves the block early, so later checks do not run under a foreign code
// page.
struct CodepageDefecto {
  int antes;
  explicit CodepageDefecto(int cp) : antes(DUString::default_codepage) {
    DUString::default_codepage = cp;
  }
  ~CodepageDefecto() { DUString::default_codepage = antes; }
};

}  // namespace

TEST(XmlArbol, WrittenForms) {
  {
    TItemXML trk("trk");
    // The last argument picks the form: false adds a child element, true an attribute.
    trk.AddStr("name", "A & B", false);
    EXPECT_EQ(Escribe(trk), "<trk>\r\n  <name>A &amp; B</name>\r\n</trk>\r\n");
  }
  {
    TItemXML p("p");
    p.AddStr("a", "1", true);
    EXPECT_EQ(Escribe(p), "<p a=\"1\"/>\r\n");
    TItemXML vacio("p");
    EXPECT_EQ(Escribe(vacio), "<p></p>\r\n");
  }
  {
    // Attributes, a value and element children together; empty slots are skipped.
    TItemXML r("r");
    r.AddStr("k", "<\"'>", true);
    r.valor = "v";
    TItemXML& h = r.NewItem("h");
    // Clearing simple makes a node without children come out as an element instead of an
    // attribute. h needs no such change, because it holds a child.
    h.NewItem("leaf").simple = false;
    TItemXML* tarde = new TItemXML("late");
    tarde->simple = false;
    // k is at 0 and h at 1, so position 5 leaves 2 to 4 empty. k shares this list with the
    // elements, yet it is written inside the start tag.
    r.hijos->Anyade(*tarde, 5);
    EXPECT_EQ(Escribe(r, true),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
              "<r k=\"&lt;&quot;&apos;&gt;\">v\r\n  <h>\r\n    <leaf></leaf>\r\n  </h>\r\n"
              "  <late></late>\r\n</r>\r\n");
  }
  {
    // What was read is written back in its own form: leaf elements stay elements,
    // attributes stay attributes.
    TItemXML root;
    DString error, t("<a c=\"2\"><b>1</b></a>");
    ASSERT_TRUE(TGestorXML().Lee_Str(t, root, error));
    EXPECT_EQ(Escribe(root), "<a c=\"2\">\r\n  <b>1</b>\r\n</a>\r\n");
  }
  {
    CodepageDefecto cp(1252);
    TItemXML a("a");
    a.valor = "1<2 \xE9";
    // The byte E9 is read in code page 1252 and written as the UTF-8 pair C3 A9, so the guard has
    // to span the write as well as the assignment.
    EXPECT_EQ(Escribe(a), "<a>1&lt;2 \xC3\xA9</a>\r\n");
  }
  {
    // Bytes XML cannot carry are left out; tabs and line ends stay.
    TItemXML a("a");
    a.valor = "x\x01\x0B\ty\n";
    EXPECT_EQ(Escribe(a), "<a>x\ty\n</a>\r\n");
  }
}

TEST(XmlArbol, TabsAndLineEndsInAttributesComeBack) {
  // Any XML reader turns them into blanks when written as they are (a tab as a column
  // separator would come back as a blank).
  TItemXML r("r");
  r.AddStr("sep", "\t;", true);
  r.AddStr("lineas", "a\r\nb", true);
  // The first semicolon after &#9 closes the reference and the second belongs to the value. In
  // element text the same characters are written as they are.
  EXPECT_EQ(Escribe(r), "<r sep=\"&#9;;\" lineas=\"a&#13;&#10;b\"/>\r\n");
  TItemXML leido;
  DString error, t(Escribe(r).c_str());
  ASSERT_TRUE(TGestorXML().Lee_Str(t, leido, error)) << error.c_str();
  EXPECT_STREQ(leido["sep"].c_str(), "\t;");
  EXPECT_STREQ(leido["lineas"].c_str(), "a\r\nb");
}

TEST(XmlArbol, NodeOperations) {
  TItemXML r("r");
  EXPECT_TRUE(r.Simple());
  EXPECT_EQ(r.Numero(), 0);
  EXPECT_TRUE(r["x"].Es_Null());
  try {
    // An index outside the children throws, while a name that is not found gives a null string.
    r[0];
    ADD_FAILURE() << "no throw";
  } catch (const TXErrorVectoresDG& e) {
    EXPECT_EQ(e.Codigo(), 7);
  }
  TItemXML& a = r.NewItem("a");
  // Two nodes are called n: this one inside a, and an attribute of r added later. Access by name
  // and CuentaItems see direct children only, so they find "late" and count 1. Busca_Item starts
  // at the node itself and goes down into a before it reaches the attribute, so it finds "deep".
  a.NewItem("n").valor = "deep";
  r.AddStr("n", "late", true);
  r.AddInt("i", -42, true);
  r.AddFloat("f", 2.5f, 3, true);
  EXPECT_FALSE(r.Simple());
  EXPECT_EQ(r.Numero(), 4);
  EXPECT_STREQ(r["i"], "-42");
  EXPECT_STREQ(r["f"], "2.500");
  EXPECT_STREQ(r["n"], "late");
  EXPECT_EQ(r.CuentaItems("n"), 1);
  EXPECT_STREQ(r.Busca_Item("n")->valor, "deep");
  EXPECT_EQ(r.Busca_Item("r"), &r);
  EXPECT_EQ(r.Busca_Item("zz"), nullptr);

  TItemXML copia;
  // Set before the copy to show that CloneTo leaves the target's contexto alone.
  copia.contexto = &r;
  r.CloneTo(copia);
  EXPECT_EQ(Escribe(copia), Escribe(r));
  EXPECT_EQ(copia.contexto, &r);
  // Six nodes count here: r, a, the n inside it, and the attributes n, i and f. The limit is only
  // a loose lower bound.
  EXPECT_GT(r.MemoriaUsada(), 6 * 20);

  TItemXML otro("o");
  otro.Swap(copia);
  EXPECT_STREQ(otro.nombre, "r");
  EXPECT_EQ(copia.Numero(), 0);

  otro.valor = "v";
  // Vacia drops the name and the children but keeps valor, so EsVacio stays false until valor is
  // cleared too.
  otro.Vacia();
  EXPECT_STREQ(otro.valor, "v");
  EXPECT_STREQ(otro.nombre, "");
  EXPECT_EQ(otro.Numero(), 0);
  EXPECT_FALSE(otro.EsVacio());
  otro.valor = "";
  EXPECT_TRUE(otro.EsVacio());
}

TEST(XmlArbol, SaveReplacesOnlyWhenComplete) {
  varno_test::TempDir dir;
  TStringNomFitx nombre(dir.file("o.xml").c_str());
  TItemXML r("r");
  r.AddStr("k", "\xC3\xA9", true);
  TGestorXML g;
  DString error;
  ASSERT_TRUE(g.Guarda(nombre, r, error)) << error.c_str();
  std::string escrito = varno_test::ReadFile(nombre.c_str());
  // The file starts with the UTF-8 byte order mark, which Guarda_aStr does not put in its string.
  // The declaration is written although GuardaDeclaracion was never set here.
  EXPECT_EQ(escrito, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
                     "<r k=\"\xC3\xA9\"/>\r\n");
  TItemXML leido;
  ASSERT_TRUE(g.Lee(nombre, leido, error)) << error.c_str();
  EXPECT_STREQ(leido["k"], "\xC3\xA9");

  // A folder in the way of the temporary name: the save fails and the old file stays.
  ::mkdir((std::string(nombre.c_str()) + ".$$$").c_str(), 0755);
  r.AddStr("j", "2", true);
  // The tree now holds j as well, so any write that reached the file would show up in the
  // comparison with the bytes read earlier.
  EXPECT_FALSE(g.Guarda(nombre, r, error));
  EXPECT_STRNE(error.c_str(), "");
  EXPECT_EQ(varno_test::ReadFile(nombre.c_str()), escrito);
}

TEST(XmlArbol, GpxDates) {
  TTemps t(2009, 3, 5, 7, 4, 9.9);
  // Seconds are cut, not rounded: 9.9 is written as 09.
  EXPECT_STREQ(Set_Temps_GPX(t), "2009-03-05T07:04:09Z");
  TTemps l;
  ASSERT_TRUE(Lee_Temps_GPX(DString("2011-12-31T23:59:58.5Z"), l));
  EXPECT_EQ(l.anyo, 2011);
  EXPECT_EQ(l.mes, 12);
  EXPECT_EQ(l.dia, 31);
  EXPECT_EQ(l.hora, 23);
  EXPECT_EQ(l.minuto, 59);
  EXPECT_EQ((int)l.segundos, 58);
  // The fraction is kept: fixes a fifth of a second apart stay apart.
  EXPECT_NEAR(l.segundos, 58.5f, 1e-3);
  TTemps a, b;
  ASSERT_TRUE(Lee_Temps_GPX(DString("2023-05-01T11:00:00.200Z"), a));
  ASSERT_TRUE(Lee_Temps_GPX(DString("2023-05-01T11:00:00.400+01:00"), b));
  // 11:00:00.4 at +01:00 is 10:00:00.4 UTC, an hour less 0.2 seconds before the other time.
  EXPECT_NEAR(b.Segs1970() - a.Segs1970(), 0.2 - 3600, 1e-3);
  EXPECT_FALSE(Lee_Temps_GPX(DString("yesterday"), l));
  // Offsets bring the clock back to UTC; "Z" and bare times are taken as they stand.
  struct Caso {
    const char* texto;
    int anyo, mes, dia, hora, minuto, segundo;
  } const casos[] = {
      {"2010-03-04T05:06:07+02:00", 2010, 3, 4, 3, 6, 7},
      {"2010-03-04T22:06:07.9-05:00", 2010, 3, 5, 3, 6, 7},
      {"2010-01-01T01:30:00+0530", 2009, 12, 31, 20, 0, 0},
      {"2010-03-04T05:06:07Z", 2010, 3, 4, 5, 6, 7},
      {"2010-03-04T05:06:07", 2010, 3, 4, 5, 6, 7},
      {"10-03-04T05:06:07Z", 2010, 3, 4, 5, 6, 7},
      {"75-03-04T05:06:07Z", 1975, 3, 4, 5, 6, 7},
  };
  // An offset can carry into the date: 22:06 at -05:00 is 03:06 the next day, and 01:30 at +0530
  // is 20:00 on the last day of the year before. Two-digit years land in either century: 10 gives
  // 2010 and 75 gives 1975.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    TTemps x;
    ASSERT_TRUE(Lee_Temps_GPX(DString(c.texto), x));
    EXPECT_EQ(x.anyo, c.anyo);
    EXPECT_EQ(x.mes, c.mes);
    EXPECT_EQ(x.dia, c.dia);
    EXPECT_EQ(x.hora, c.hora);
    EXPECT_EQ(x.minuto, c.minuto);
    EXPECT_EQ((int)x.segundos, c.segundo);
  }
  TItemXML n("n");
  n.AddTempsX("time", t, false);
  EXPECT_STREQ(n["time"], "2009-03-05T07:04:09Z");
  TTemps r;
  ASSERT_TRUE(n[0].GetValorTempsX(r));
  EXPECT_EQ(r.dia, 5);
}

TEST(XmlArbol, HtmlToPlainText) {
  struct Case {
    const char *html, *texto;
  } cases[] = {
      {"<p>Caf&eacute;</p><br>x", "Caf\xC3\xA9\n\nx"},
      {"a &foo; b", "a _ b"},
      {"Tom &amp; Jerry; yes", "Tom _ yes"},
      {"&#65;&#x42;&rdquo;&circ;", "AB\xE2\x80\x9D\xCB\x86"},
      {"<b>bold</b>   and <i>it", "bold and it"},
      {"  line1\r\nline2 ", "line1 line2"},
      {"<h1>T</h1><p>a</p><p>b</p><p>c</p>", "T\na\n\nb\n\nc"},
      {"&#38;amp;", "&"},
      {"", ""},
  };
  // Decoded text is read again: "&#38;amp;" turns into "&amp;" and then "&". For the same reason
  // "&amp; Jerry;" becomes "& Jerry;", an unknown entity, which is replaced by "_". Runs of blanks
  // shrink to one, and blanks and breaks at the ends go.
  for (const Case& c : cases) {
    DString s(c.html);
    Remove_HTML_Tags_Str(s);
    EXPECT_STREQ(s, c.texto) << c.html;
  }
  TItemXML n("n");
  n.valor = "<b>x</b>";
  n.AddStr("<i>name</i>", "&lt;y&gt;", false);
  Remove_HTML_Tags(n);
  EXPECT_STREQ(n.valor, "x");
  // The value decodes to "<y>", which is then removed as a tag. Names are left untouched.
  EXPECT_STREQ(n[0].valor, "");
  EXPECT_STREQ(n[0].nombre, "<i>name</i>");
  {
    CodepageDefecto cp(1252);
    DString s("Caf&eacute;");
    Remove_HTML_Tags_Str(s);
    // The result follows the default code page: one byte here, two in the first case above.
    EXPECT_STREQ(s, "Caf\xE9");
  }
}
