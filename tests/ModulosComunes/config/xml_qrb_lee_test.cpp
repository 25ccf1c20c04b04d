// XML reader: trees from text, errors with their numbers and lines, encodings, streaming
// callbacks, cancellation and hostile input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "support/TestSupport.h"
#include "tests/ModulosComunes/ficheros/TamanyosFalsos.h"

namespace {

// name="value"{children;...}
std::string Dump(const TItemXML& n) {
  // Attributes and child elements are both children of the node, so they print alike: <a k="v"/>
  // and <a><k>v</k></a> give the same dump. An empty value is left out, which makes <c/> and c=""
  // print as a bare c.
  std::string r = n.nombre.c_str();
  if (n.valor.strlen()) r += "=\"" + std::string(n.valor.c_str()) + "\"";
  if (n.Numero()) {
    r += "{";
    for (int i = 0; i < n.Numero(); i++) {
      if (i) r += ";";
      r += Dump(n[i]);
    }
    r += "}";
  }
  return r;
}

bool Lee_Xml(const std::string& text, TItemXML& root, DString& error) {
  TGestorXML g;
  // The text goes in as a C string, so it ends at its first zero byte. The mutation test can put
  // one there, and the reader then sees only what comes before it.
  DString t(text.c_str());
  return g.Lee_Str(t, root, error);
}

std::string LeeDump(const std::string& text) {
  TItemXML root;
  DString error;
  // The error text takes the place of the dump, so a failed comparison shows why the read was
  // refused.
  if (!Lee_Xml(text, root, error)) return std::string("ERROR ") + error.c_str();
  return Dump(root);
}

// Sets the process-wide default code page for one scope and restores it on leaving, so that the
// expectations after the scope, and later tests, are unaffected.
struct CodepageDefecto {
  int antes;
  explicit CodepageDefecto(int cp) : antes(DUString::default_codepage) {
    DUString::default_codepage = cp;
  }
  ~CodepageDefecto() { DUString::default_codepage = antes; }
};

}  // namespace

TEST(XmlLee, Trees) {
  // 300 characters in all, with the run of four blanks starting at offset 270. The run must come
  // back exactly as written, tab included.
  std::string largo_con_blancos = std::string(270, 'a') + "  \t " + std::string(26, 'b');
  // The rows fix the rules for blanks: those leading an element's text are dropped, those inside
  // or trailing are kept, and a line end or tab inside an attribute becomes a space. CDATA text
  // still has its references decoded, so &lt; gives "<" there. What follows the root's end tag is
  // ignored, even when it is malformed.
  struct Case {
    std::string xml, dump;
  } cases[] = {
      {"<a><b>x</b><c/></a>", "a{b=\"x\";c}"},
      {"<a k='v' j = \"w\"/>", "a{k=\"v\";j=\"w\"}"},
      {"<a k = \"v\" j= \"w\" l =\"x\"/>", "a{k=\"v\";j=\"w\";l=\"x\"}"},
      {"<a k='v  w'/>", "a{k=\"v  w\"}"},
      {"<a k='v\n\tw'/>", "a{k=\"v  w\"}"},
      {"<a>  hello   world  </a>", "a=\"hello   world  \""},
      {"<a>  a  b\n c  </a>", "a=\"a  b\n c  \""},
      {"<a>v\r\n  <b/>\r\n</a>", "a=\"v\"{b}"},
      {"<a>x<!-- c -->y</a>", "a=\"xy\""},
      {"<a>x<!-- a > b -- c -->y</a>", "a=\"xy\""},
      {"<a><![CDATA[1 < 2]]></a>", "a=\"1 < 2\""},
      {"<a><![CDATA[&lt;]]></a>", "a=\"<\""},
      {"<a><![CDATA[<]]></a>", "a=\"<\""},
      {"<a><![CDATA[x]]]></a>", "a=\"x]\""},
      {"<a>/usr/bin</a>", "a=\"/usr/bin\""},
      {"<a>what?</a>", "a=\"what?\""},
      {"<a>?why</a>", "a=\"?why\""},
      {"<a>why? because</a>", "a=\"why? because\""},
      {"<a>? yes\n\t no</a>", "a=\"? yes\n\t no\""},
      {"<gpx:trk xml:lang=\"en\" a-b.c_9=\"1\"/>", "gpx:trk{xml:lang=\"en\";a-b.c_9=\"1\"}"},
      {"<a>&foo; &amp</a>", "a=\"   amp\""},
      {"<a>&lt;&gt;&amp;&apos;&quot;</a>", "a=\"<>&'\"\""},
      {"<a>&#233;&#xE9;&#0;&#xD800;</a>", "a=\"\xC3\xA9\xC3\xA9  \""},
      {"<a t=\"&#x1F600;\"/>", "a{t=\"\xF0\x9F\x98\x80\"}"},
      {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>t</a>", "a=\"t\""},
      {"<!DOCTYPE a SYSTEM \"http://127.0.0.1:1/x.dtd\"><a>&e;</a>", "a=\" \""},
      {"<?xml version=\"1.0\"?><?xml-stylesheet href=\"s.xsl\"?><r/>", "r"},
      {"<?xml version=\"1.0\"?>\n<!-- before -->\n<r>1</r>trailing <junk", "r=\"1\""},
      {"<a>\xFF\xFE</a>", "a=\"\xFF\xFE\""},
      {"\xEF\xBB\xBF<a>x</a>", "a=\"x\""},
      {"<a>" + largo_con_blancos + "</a>", "a=\"" + largo_con_blancos + "\""},
      {"<a>a  b" + std::string(300, 'c') + "</a>", "a=\"a  b" + std::string(300, 'c') + "\""},
  };
  // A reference that cannot be resolved becomes one space. In "&foo; &amp" the unknown name gives
  // a space, the blank between stays, and the "&" with no semicolon gives another, so three spaces
  // come before the letters "amp". &#0; and the surrogate &#xD800; also give a space each.
  for (const Case& c : cases) EXPECT_EQ(LeeDump(c.xml), c.dump) << c.xml;
}

TEST(XmlLee, EncodingsAndCodePages) {
  {
    // ISO-8859-1 declared: every byte is a character, 0xFF included.
    EXPECT_EQ(LeeDump("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a n=\"\xE9\">\xFF</a>"),
              "a=\"\xC3\xBF\"{n=\"\xC3\xA9\"}");
  }
  {
    // With 1252 as the default, values are converted to that page only if the document says what
    // it is written in. The same two bytes C3 A9 become E9 under a UTF-8 declaration but stay as
    // two characters without one.
    CodepageDefecto cp(1252);
    EXPECT_EQ(LeeDump("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>"), "a=\"\xE9\"");
    EXPECT_EQ(LeeDump("<a>\xC3\xA9</a>"), "a=\"\xC3\xA9\"");
    // A mark says UTF-8 as well as a declaration does.
    EXPECT_EQ(LeeDump("\xEF\xBB\xBF<a>\xC3\xA9&#233;</a>"), "a=\"\xE9\xE9\"");
  }
  // UTF-16 files (both byte orders) are read as their text.
  varno_test::TempDir dir;
  // U+1F600 takes two char16_t units here, D83D and DE00, so the loop writes a surrogate pair that
  // the reader has to join again.
  const char16_t* texto = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a n=\"\u00e9\">\U0001F600</a>";
  for (bool be : {false, true}) {
    std::string bytes = be ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t* p = texto; *p; p++) {
      // Shifting and masking give the two halves whatever the byte order of the machine. U+00E9
      // splits into 00 and E9, written as E9 00 for little endian and 00 E9 for big endian. The
      // braces build a two-character string, so the zero byte is kept.
      char hi = (char)(*p >> 8), lo = (char)(*p & 0xFF);
      bytes += be ? std::string{hi, lo} : std::string{lo, hi};
    }
    std::string nombre = dir.file(be ? "be.xml" : "le.xml");
    varno_test::WriteFile(nombre, bytes);
    TItemXML root;
    DString error;
    TGestorXML g;
    ASSERT_TRUE(g.Lee(TStringNomFitx(nombre.c_str()), root, error)) << error.c_str();
    EXPECT_EQ(Dump(root), "a=\"\xF0\x9F\x98\x80\"{n=\"\xC3\xA9\"}");
  }
}

TEST(XmlLee, ErrorsNumberedWithLines) {
  struct Case {
    std::string xml;
    const char* esperado;  // part of the error text
  } cases[] = {
      {"<a></b>", "</a> was expected here, not </b>"},
      {"<a k/>", "is not an attribute written as name='value'"},
      {"<a k=v/>", "the value in 'k=v/' must be in quotes"},
      {"<a/ x>", "'>' was expected after '/'"},
      {"<>", "an element name must follow '<'"},
      {"<<\"=\"\"\"/>", "an element name must follow"},
      {"<1a/>", "an element name must follow"},
      {"<a;b/>", "an element name must follow"},
      {"<a 1b=\"x\"/>", "'1b=\"x\"' is not an attribute"},
      {"<a b<c=\"x\"/>", "Line 1: "},
      {"<a></a x>", "'>' was expected to end </a>"},
      {"text<a/>", "text stands outside any element"},
      {"<a k=\"v\"", "the text ends before its elements are closed"},
      {"<a><![CDATA[x", "the text ends before"},
      {"<a>x", "the text ends before"},
      {"<a>x<!-- y", "the text ends before"},
      {"", "the text ends before"},
      {"<a>\n<b>\n</c>", "Line 3: </b> was expected here, not </c>"},
      {"<a>\n\n<b k=\"1\"\nj=2/>", "Line 4: the value in 'j=2/' must be in quotes"},
      {std::string(2000, '<'), "Line 1: "},
      {[] {
         // None of these elements is closed, so the text also ends too early. The depth error must
         // win, which means the reader has to stop while still going down.
         std::string s;
         for (int i = 0; i < 100000; i++) s += "<a>";
         return s;
       }(),
       "the elements are nested too deep"},
  };
  for (const Case& c : cases) {
    TItemXML root;
    DString error;
    EXPECT_FALSE(Lee_Xml(c.xml, root, error)) << c.xml.substr(0, 40);
    EXPECT_NE(std::string(error.c_str()).find(c.esperado), std::string::npos)
        << c.xml.substr(0, 40) << " -> " << error.c_str();
  }
  // Nesting up to the limit is fine.
  std::string hondo;
  // All the elements are closed, so a refusal here could come only from the depth.
  for (int i = 0; i < TGestorXML::MaxProfundidad - 1; i++) hondo += "<a>";
  hondo += "x";
  for (int i = 0; i < TGestorXML::MaxProfundidad - 1; i++) hondo += "</a>";
  TItemXML root;
  DString error;
  EXPECT_TRUE(Lee_Xml(hondo, root, error)) << error.c_str();

  // One reader serves both failing reads below, so the first failure must not spoil the second. A
  // file that cannot be opened has no line to report, and its path is what the message must hold.
  TGestorXML g;
  EXPECT_FALSE(g.Lee(TStringNomFitx("/nonexistent/x.xml"), root, error));
  EXPECT_NE(std::string(error.c_str()).find("/nonexistent/x.xml"), std::string::npos);
  // A file's error names the file before the line.
  varno_test::TempDir dir;
  const std::string gpx = dir.file("bad.gpx");
  varno_test::WriteFile(
      gpx, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<wpt lat=\"1\" lon=\"2\"><name>a</name>\n</gpx>\n");
  EXPECT_FALSE(g.Lee(TStringNomFitx(gpx.c_str()), root, error));
  EXPECT_STREQ(error.c_str(), (gpx + ", line 4: </wpt> was expected here, not </gpx>").c_str());
}

namespace {

// The three callbacks receive this record as their user pointer and append to sucesos, so the
// vector shows the order of calls among them. texto must be the very text given to the reader,
// because byte offsets are used to cut pieces from it. It has to outlive the read.
struct Registro {
  std::vector<std::string> sucesos;
  std::string texto;
  // When set, the element named "stop" cancels the read through it.
  TMonitorProc* monitor = nullptr;
};

void* NuevoItem(void* u, void* padre, const char* nombre) {
  auto* r = static_cast<Registro*>(u);
  r->sucesos.push_back(std::string("new ") + nombre);
  if (r->monitor && std::string(nombre) == "stop") r->monitor->Cancelar();
  // The returned pointer becomes the element's context. Only trk and seg get one; null leaves the
  // element as an ordinary node, attached to its parent when it ends.
  return std::string(nombre) == "trk" || std::string(nombre) == "seg" ? u : nullptr;
}

// Called for a finished child or attribute of an element that has a context. The range runs from
// ini up to but not including fin, so its length is fin - ini. A negative ini means there is no
// range, as with the attribute name="t". borrar is left as it was received.
void NuevaProp(void* u, void* ctx, TItemXML* item, bool& borrar, int64_t ini, int64_t fin) {
  auto* r = static_cast<Registro*>(u);
  std::string s = "prop " + Dump(*item);
  if (ini >= 0) s += " [" + r->texto.substr((size_t)ini, (size_t)(fin - ini)) + "]";
  r->sucesos.push_back(s);
}

void FinItem(void* u, void* ctx) { static_cast<Registro*>(u)->sucesos.push_back("end"); }

}  // namespace

TEST(XmlLee, StreamingCallbacksHandOverFinishedNodes) {
  Registro r;
  // The two pt elements have different spacing, so the recorded pieces prove that the offsets
  // point into the source text and not into something written again from the tree.
  r.texto = "<gpx v=\"1\"><trk name=\"t\"><pt lat=\"1\"/>\n<pt   lat=\"2\"><e>5</e></pt></trk><seg/><x/></gpx>";
  TGestorXML g;
  g.usuario = &r;
  g.OnNewItem = NuevoItem;
  g.OnNewProp = NuevaProp;
  g.OnEndItem = FinItem;
  TItemXML root;
  DString error, t(r.texto.c_str());
  ASSERT_TRUE(g.Lee_Str(t, root, error)) << error.c_str();
  // pt has no context, so its lat and e are not reported on their own: they gather under it, and
  // the whole node goes to NuevaProp because its parent trk has one. "end" comes only for elements
  // that have a context, hence none for gpx or x.
  std::vector<std::string> esperado = {
      "new gpx",
      "new trk",
      "prop name=\"t\"",
      "new pt",
      "prop pt{lat=\"1\"} [<pt lat=\"1\"/>]",
      "new pt",
      "new e",
      "prop pt{lat=\"2\";e=\"5\"} [<pt   lat=\"2\"><e>5</e></pt>]",
      "end",  // trk: its parent has no context
      "new seg",
      "end",
      "new x",
  };
  EXPECT_EQ(r.sucesos, esperado);
  // Only the nodes nobody took stay in the tree.
  EXPECT_EQ(Dump(root), "gpx{v=\"1\";x}");

  // Kept: a node that took a context stays in its place, without what its callbacks took,
  // its context with it, and nothing goes to OnEndItem.
  Registro r2;
  // NuevaProp cuts its pieces from the record it is given, so the second record needs the text
  // too.
  r2.texto = r.texto;
  TGestorXML g2;
  g2.usuario = &r2;
  g2.OnNewItem = NuevoItem;
  g2.OnNewProp = NuevaProp;
  g2.OnEndItem = FinItem;
  g2.ConservaConContexto = true;
  TItemXML root2;
  DString t2(r.texto.c_str());
  ASSERT_TRUE(g2.Lee_Str(t2, root2, error)) << error.c_str();
  // This checks the events, while the tree below shows the other half: trk is still there, but its
  // name and both pt elements, which were handed over, are gone.
  EXPECT_EQ(std::count(r2.sucesos.begin(), r2.sucesos.end(), "end"), 0);
  EXPECT_EQ(Dump(root2), "gpx{v=\"1\";trk;seg;x}");
  // The count is asserted because fixed positions are read next: v is 0, trk 1, seg 2 and x 3.
  ASSERT_EQ(root2.Numero(), 4);
  EXPECT_EQ(root2[1].contexto, &r2);
  EXPECT_EQ(root2[3].contexto, nullptr);
}

TEST(XmlLee, MonitorFollowsAndCancels) {
  TMonitorProc m;
  Registro r;
  r.monitor = &m;
  TGestorXML g;
  g.usuario = &r;
  g.OnNewItem = NuevoItem;
  TItemXML root;
  DString error, t("<a><b>1</b><stop/><c/></a>");
  // The cancel is made inside the callback for "stop", in the middle of the parse. The read must
  // return false with an error text, and "c" must never be announced.
  EXPECT_FALSE(g.Lee_Str(t, root, error, &m));
  EXPECT_STRNE(error.c_str(), "");
  EXPECT_EQ(r.sucesos.back(), "new stop");
  // The reader does not keep the caller's monitor.
  EXPECT_EQ(g.monitor, nullptr);

  TMonitorProc m2;
  DString t2("<a><b>1</b></a>");
  TGestorXML g2;
  ASSERT_TRUE(g2.Lee_Str(t2, root, error, &m2));
  // The number of steps is the length of the text, 15 here. The position is only required to have
  // passed 10, so the reader need not report the last character.
  EXPECT_EQ(m2.npasos.load(), t2.strlen());
  EXPECT_GT(m2.pos.load(), 10);
}

TEST(XmlLee, FileReadsAreTheSameAsStringReads) {
  varno_test::TempDir dir;
  std::string xml = "<?xml version=\"1.0\"?>\r\n<gpx>\r\n  <wpt lat=\"1.5\" lon=\"2\"><name>A &amp; B</name></wpt>\r\n</gpx>\r\n";
  // The same document is read with and without a UTF-8 mark, which must not show up in the values.
  for (const char* marca : {"", "\xEF\xBB\xBF"}) {
    varno_test::WriteFile(dir.file("a.gpx"), marca + xml);
    TItemXML root;
    DString error;
    TGestorXML g;
    ASSERT_TRUE(g.Lee(TStringNomFitx(dir.file("a.gpx").c_str()), root, error)) << error.c_str();
    // The first comparison ties the file read to the string read. The second fixes the result
    // itself, so the two cannot agree on a wrong tree. The line ends and indents between elements
    // leave no value on gpx or wpt.
    EXPECT_EQ(Dump(root), LeeDump(xml));
    EXPECT_EQ(Dump(root), "gpx{wpt{lat=\"1.5\";lon=\"2\";name=\"A & B\"}}");
  }
}

TEST(XmlLee, SizesClaimedByContainersCostNoMemory) {
  // A UTF-16 document is read whole before it is parsed: a tiny file whose header claims
  // 1 GiB must not make the reader take that.
  varno_test::TempDir dir;
  // The length is given because the literal holds zero bytes that would end a C string: the
  // two-byte mark and four UTF-16 units make 10.
  const std::string doc("\xFF\xFE<\0a\0/\0>\0", 10);
  std::string c = dir.file("x.btrk"), z = dir.file("x.zip");
  ASSERT_TRUE(varno_test::ContenedorQueMiente(c, "a.xml", doc, (int64_t)1 << 30));
  ASSERT_TRUE(varno_test::ZipQueMiente(z, "a.xml", doc, false, 1u << 30));
  // An entry inside the first container is named after a plain "/", and one inside the zip after
  // "!/".
  for (const std::string& nombre : {c + "/a.xml", z + "!/a.xml"}) {
    SCOPED_TRACE(nombre);
    // A peak does not come down by itself. Without this reset, memory used by earlier tests could
    // hide what this read takes.
    varno_test::ReiniciaPicoMemoria();
    long antes = varno_test::PicoMemoriaKb();
    TItemXML root;
    DString error;
    TGestorXML g;
    // The entry holds 10 bytes where 1 GiB was announced, so the read must fail with a message and
    // not pass off the short data as a document.
    EXPECT_FALSE(g.Lee(TStringNomFitx(nombre.c_str()), root, error));
    EXPECT_GT(error.strlen(), 0);
    // The allowance of 64 MiB is a sixteenth of the claimed size, so taking the claim at its word
    // would exceed it.
    EXPECT_LT(varno_test::PicoMemoriaKb() - antes, 64 * 1024);
  }
}

// Random damage to a sample document: every read ends with a tree or an error text.
TEST(XmlLee, MutatedDocumentsNeverCrash) {
  // The sample has one of each kind of markup, so that random damage can land on a declaration, a
  // DOCTYPE, a comment, CDATA, references, a processing instruction or either style of quotes.
  const std::string base =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE gpx [<!ENTITY e \"x\">]>\n"
      "<gpx version=\"1.1\" creator='t'><!-- c --><metadata><name>N &amp; &#233;</name>"
      "</metadata><wpt lat=\"1\" lon=\"2\"><desc><![CDATA[<b>x</b>]]></desc><?pi x?></wpt>"
      "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>3</ele></trkpt></trkseg></trk></gpx>\n";
  // The last written character is a zero byte, and the literal adds its own terminator after it.
  // Drawing from sizeof piezas - 1 leaves out only the terminator, so the zero byte is one of the
  // pieces.
  const char piezas[] = "<>/?!-[]&;\"'= \n\xFF\x00";
  // VARNO_FUZZ_SEED picks other damage for longer runs (sanitizer builds).
  const char* semilla = std::getenv("VARNO_FUZZ_SEED");
  // With no variable set the seed is fixed, so a failure comes back on the next run of the same
  // build.
  std::mt19937 rnd(semilla ? (unsigned)std::atoi(semilla) : 1234u);
  for (int iter = 0; iter < 3000; iter++) {
    std::string s = base;
    int cambios = 1 + (int)(rnd() % 8);
    for (int k = 0; k < cambios; k++) {
      // The remainder needs a text that is not empty. An erase, or a cut at position 0, can leave
      // nothing, and for that reason the loop puts back a "<" after each change.
      size_t p = rnd() % s.size();
      switch (rnd() % 4) {
        case 0: s[p] = piezas[rnd() % (sizeof piezas - 1)]; break;
        case 1: s.erase(p, 1 + rnd() % 10); break;
        case 2: s.insert(p, s.substr(rnd() % s.size(), rnd() % 30)); break;
        default: s.resize(p); break;
      }
      if (s.empty()) s = "<";
    }
    TItemXML root;
    DString error;
    bool ok = Lee_Xml(s, root, error);
    if (!ok) {
      EXPECT_GT(error.strlen(), 0) << s;
    }
    DString out;
    // The tree is written even when the read failed, since a partly built one must not break the
    // writer. The result is not checked here, and the write comes after the test of the read's
    // error because it is given the same variable.
    TGestorXML().Guarda_aStr(out, root, error);
    // What was read writes back into a document that reads again.
    TItemXML otra;
    // Only an accepted document has to survive the round trip; after a failure the tree may be
    // incomplete.
    if (ok) {
      EXPECT_TRUE(Lee_Xml(out.c_str(), otra, error)) << s << "\n->\n" << out.c_str();
    }
  }
}

namespace {

// Every callback with what it was given, the tree left and the error's line and words.
std::string Lectura_Completa(TGestorXML& g, TFicheroQRB* f, const std::string& texto, bool flujo) {
  Registro r;
  r.texto = texto;
  // Without callbacks the reader builds the whole tree, so the dump carries the result; with them
  // most of it is in the events. The reader is left pointing at the local record, so each one
  // serves a single call.
  if (flujo) {
    g.usuario = &r;
    g.OnNewItem = NuevoItem;
    g.OnNewProp = NuevaProp;
    g.OnEndItem = FinItem;
  }
  TItemXML root;
  DString error, t(texto.c_str());
  // A null file picks the string road, otherwise the text is read from the open file. The same
  // text is still needed in the second case for the offsets that NuevaProp cuts with.
  const bool ok = f ? g.Lee(*f, root, error) : g.Lee_Str(t, root, error);
  std::string e = error.c_str();
  // A file's error names the file first.
  const size_t linea = e.find("ine ");
  if (linea != std::string::npos) e = e.substr(linea);
  std::string s = (ok ? "ok " : "error ") + e + "\n" + Dump(root);
  for (const std::string& x : r.sucesos) s += "\n" + x;
  return s;
}

}  // namespace

// The common markup is read straight from the block; a file read without its cache goes byte
// by byte through the tokens. Both roads must give the same callbacks, byte positions, lines,
// trees and errors, for the forms the direct road takes and for all it must leave alone.
TEST(XmlLee, DirectReadingIsTheTokensReading) {
  // The samples mix plain leaves with the forms that differ slightly: empty and blank values,
  // blanks inside end tags, comments and CDATA within text, text between children, CRLF line ends,
  // and attributes with odd spacing, either quote, references or line breaks.
  const std::vector<std::string> bases = {
      "<?xml version=\"1.0\"?>\n<gpx><trk name=\"t\"><seg>\n  <pt lat=\"1\" lon=\"2\">\n"
      "    <ele>3.5</ele>\n    <time>  2023-11-14T22:13:20Z  </time>\n  </pt>\n"
      "  <pt><ele></ele><e>   </e><x.y-1>a\nb</x.y-1><e>&amp;&#233;</e></pt>\n"
      "  <pt><e>a<!-- c -->b</e><e><![CDATA[<x>]]></e><e>a?b</e><e>a>b</e><e>a<b/>c</e></pt>\n"
      "  <pt><e>x</ e><e>y</e ><e>z</e\n></pt><pt><e><e>n</e></e></pt>\n</seg></trk>\n<x/></gpx>\n",
      "<TrainingCenterDatabase>\r\n <Courses>\r\n  <Course>\r\n   <Track>\r\n    <Trackpoint>\r\n"
      "     <Time>2023-11-14T22:13:20Z</Time>\r\n     <Position>\r\n"
      "      <LatitudeDegrees>42.000000</LatitudeDegrees>\r\n"
      "      <LongitudeDegrees>1.000000</LongitudeDegrees>\r\n     </Position>\r\n"
      "     <AltitudeMeters>1000.0</AltitudeMeters>\r\n    </Trackpoint>\r\n   </Track>\r\n"
      "  </Course>\r\n </Courses>\r\n</TrainingCenterDatabase>\r\n",
      "<a>t<b>1</b>u<c>2</c>  <d>3</d></a>",
      "<gpx>\n<trk><seg><pt lat=\"1\" lon='2' a=\"x y\" b=\"p&amp;q\" c=\"t\tu\">\n<e>1</e></pt>\n"
      "<pt\n  d = \"5\" e=\"<>?'/\" f='\"' g=\"\"/><pt h=\"1\"i=\"2\" />"
      "<pt l=\"a\nb\" m:n.o-1=\"3\" >x</pt></seg></trk></gpx>",
  };
  varno_test::TempDir dir;
  const std::string nombre = dir.file("d.xml");
  std::mt19937 rnd(4321u);
  // Unlike the other mutation test there is no zero byte among the pieces. The string road would
  // stop at it while the file holds more, and the two would differ for a reason that has nothing
  // to do with the parser.
  const char piezas[] = "<>/?!-[]&;\"'= \n\t\r.:x1";
  for (int iter = 0; iter < 1500; iter++) {
    std::string s = bases[(size_t)iter % bases.size()];
    // The first read of each sample is undamaged.
    const int cambios = iter < (int)bases.size() ? 0 : 1 + (int)(rnd() % 6);
    for (int k = 0; k < cambios; k++) {
      size_t p = rnd() % s.size();
      switch (rnd() % 3) {
        case 0: s[p] = piezas[rnd() % (sizeof piezas - 1)]; break;
        case 1: s.erase(p, 1 + rnd() % 6); break;
        default: s.insert(p, s.substr(rnd() % s.size(), rnd() % 20)); break;
      }
      if (s.empty()) s = "<";
    }
    varno_test::WriteFile(nombre, s);
    for (bool flujo : {true, false}) {
      SCOPED_TRACE(s + (flujo ? " (streamed)" : " (tree)"));
      // Each road has a reader of its own, so no state left by one can help or harm the other.
      TGestorXML directo, tokens;
      TFicheroQRB f;
      ASSERT_TRUE(f.Abre(TStringNomFitx(nombre.c_str()), mfLectura | mfTexto));
      // The comparison rests on this: with a cache active, the file might be read by the direct
      // road as well, and the test would compare that road with itself.
      ASSERT_FALSE(f.CacheActiva());
      const std::string a = Lectura_Completa(directo, nullptr, s, flujo);
      EXPECT_EQ(a, Lectura_Completa(tokens, &f, s, flujo));
      // Two equal errors would also satisfy the comparison, so the four undamaged samples must be
      // read successfully.
      if (iter < (int)bases.size() && flujo) EXPECT_EQ(a.rfind("ok ", 0), 0u) << a;
    }
  }
}
