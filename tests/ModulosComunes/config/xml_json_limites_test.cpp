// XML and JSON readers at their limits: bytes that look like markers, character references,
// text around comments, long values, hostile nesting, surrogates, and saves that fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ModulosComunes/config/json.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "support/TestSupport.h"

namespace {
// The default code page is a process-wide static, so a test that changed it and left it changed
// would alter what later tests decode. The destructor puts the old value back on each way out,
// including the early return of a failed ASSERT.
struct Utf8PorDefecto {
  int antes;
  Utf8PorDefecto() : antes(DUString::default_codepage) { DUString::default_codepage = 65001; }
  ~Utf8PorDefecto() { DUString::default_codepage = antes; }
};

bool LeeXml(const std::string& text, TItemXML& root, DString& error) {
  TGestorXML g;
  DString t;
  t.strncpy(text.c_str(), (int)text.size());
  return g.Lee_Str(t, root, error);
}
}  // namespace

TEST(XmlLimites, ValuesDecodeWhateverTheirForm) {
  Utf8PorDefecto u;
  // The two references sit after 20000 plain characters, so a value cut short or decoded only near
  // its start fails. The result is the 20000 letters, then "&" and the two UTF-8 bytes of U+00E9.
  std::string largo(20000, 'a');
  largo += "&amp;&#233;";
  struct Case {
    std::string doc, valor;
  } cases[] = {
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a>x\xFFy</a>", "x\xC3\xBFy"},
      {"<a>&#233;&#xE9;&#XE9;</a>", "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"<a v='&#233;&#x1F600;'/>", "\xC3\xA9\xF0\x9F\x98\x80"},
      {"<a>one<!-- c -->two</a>", "onetwo"},
      {"<a>" + largo + "</a>", std::string(20000, 'a') + "&\xC3\xA9"},
      {"<a v='" + largo + "'/>", std::string(20000, 'a') + "&\xC3\xA9"},
  };
  for (const Case& c : cases) {
    TItemXML root;
    DString error;
    ASSERT_TRUE(LeeXml(c.doc, root, error)) << error.c_str() << " " << c.doc.substr(0, 60);
    // An attribute is stored as a child of its element, so its value is in root[0]. An element
    // with only text has no children and holds the value itself.
    const char* v = root.Numero() ? root[0].valor.c_str() : root.valor.c_str();
    EXPECT_EQ(std::string(v), c.valor) << c.doc.substr(0, 60);
  }
}

TEST(XmlLimites, DeepNestingIsRefused) {
  // The tags are balanced, so depth is the only thing wrong with either document. The first is
  // just past the limit, and the second is deep enough to strain a reader that recursed without
  // one.
  for (int n : {TGestorXML::MaxProfundidad + 1, 100000}) {
    std::string doc;
    for (int i = 0; i < n; i++) doc += "<a>";
    for (int i = 0; i < n; i++) doc += "</a>";
    TItemXML root;
    DString error;
    EXPECT_FALSE(LeeXml(doc, root, error)) << n;
    EXPECT_GT(error.strlen(), 0);
  }
}

TEST(JsonLimites, DeepNestingAndEscapes) {
  Utf8PorDefecto u;
  for (int n : {CJSON::MaxProfundidad + 2, 100000}) {
    std::string t(n, '[');
    t += std::string(n, ']');
    CJSON j;
    DString error;
    EXPECT_FALSE(j.Parse(DString(t.c_str()), error)) << n;
    EXPECT_GT(error.strlen(), 0);
  }
  // Rows that must fail carry a null value, and the loop then compares only the result of Parse.
  struct Case {
    const char* text;
    bool ok;
    const char* value;
  } cases[] = {
      {"\"\\uD83D\\uDE00\"", true, "\xF0\x9F\x98\x80"},
      {"\"\\u00e9\"", true, "\xC3\xA9"},
      {"\"\\uD83D\"", true, "\xEF\xBF\xBD"},  // a lone half is no character
      {"\"\\uD83D\\u0041\"", true, "\xEF\xBF\xBD" "A"},
      // A text that ends inside a string, wherever its escapes stop, is a format error.
      {"\"\\uD83D\\u", false, nullptr},
      {"\"\\uD8", false, nullptr},
      {"\"\\u", false, nullptr},
  };
  // The pair D83D DE00 joins as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8. A
  // half on its own becomes U+FFFD, and the escape after it is still read as its own character,
  // which gives the "A".
  for (const Case& c : cases) {
    CJSON j;
    DString error;
    bool ok = j.Parse(DString(c.text), error);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.value) {
      EXPECT_STREQ(j.valuestring.c_str(), c.value) << c.text;
    }
  }
}

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(XmlLimites, SaveThatCannotWriteKeepsThePreviousFile) {
  varno_test::TempDir dir;
  std::string nombre = dir.file("o.xml");
  varno_test::WriteFile(nombre, "<old/>");
  // The size limit is set in a child process because it holds for the whole process and, with the
  // hard limit lowered too, could not be raised again for later tests.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A file-size limit makes the writes fail part way, as a full disk would.
    signal(SIGXFSZ, SIG_IGN);
    // The 5000 texts of 26 characters come to 130000 bytes, far over the 4096 allowed. With
    // SIGXFSZ ignored, the write returns an error instead of killing the child.
    struct rlimit rl = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &rl);
    TItemXML r("r");
    for (int i = 0; i < 5000; i++) r.AddStr("p", "some text to fill the file", false);
    TGestorXML g;
    DString error;
    bool ok = g.Guarda(TStringNomFitx(nombre.c_str()), r, error);
    // _exit leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent. The status is the only report: 0 means the save failed and said why.
    _exit(ok ? 1 : (error.strlen() > 0 ? 0 : 2));
  }
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0) << "1: reported as saved, 2: no error text";
  EXPECT_EQ(varno_test::ReadFile(nombre), "<old/>");
}

TEST(XmlLimites, RepeatedSimpleChildIsWrittenAsAnElement) {
  // A leaf element read beside an attribute of the same name must not become a second
  // attribute when the tree is written back.
  TItemXML root;
  DString error;
  ASSERT_TRUE(LeeXml("<r k='1'><k>2</k><k>3</k></r>", root, error)) << error.c_str();
  DString texto;
  TGestorXML g;
  // Without the declaration, the expected text can start at the root element.
  g.GuardaDeclaracion = false;
  ASSERT_TRUE(g.Guarda_aStr(texto, root, error));
  EXPECT_STREQ(texto.c_str(), "<r k=\"1\">\r\n  <k>2</k>\r\n  <k>3</k>\r\n</r>\r\n");
}

namespace {
// A non-null context for each element makes the reader hand its attributes and children to
// PropStream instead of keeping them in the tree.
void* ItemStream(void* usuario, void*, const char*) { return usuario; }
// Asks for the node to be dropped and counts it. Attributes such as lat and lon are counted too,
// so the total is checked only as a lower bound.
void PropStream(void* usuario, void*, TItemXML*, bool& borrar, int64_t, int64_t) {
  borrar = true;
  ++*(long*)usuario;
}
}  // namespace

TEST(XmlLimites, StreamingALargeTrackHoldsOneBranch) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers' own memory hides the reader's";
#endif
  varno_test::TempDir dir;
  std::string nombre = dir.file("big.gpx");
  FILE* f = std::fopen(nombre.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("<?xml version=\"1.0\"?>\n<gpx><trk><trkseg>\n", f);
  const long puntos = 150000;  // about 16 MB
  for (long i = 0; i < puntos; i++)
    std::fprintf(f, "<trkpt lat=\"%.7f\" lon=\"2.5\"><ele>%ld.5</ele><time>2024-05-01T10:00:00Z</time></trkpt>\n",
                 41.0 + i * 1e-6, i % 900);
  std::fputs("</trkseg></trk></gpx>\n", f);
  std::fclose(f);
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    struct rusage antes;
    // ru_maxrss is a peak that never falls, so it is sampled before the reader exists and the
    // difference is what the read added.
    getrusage(RUSAGE_SELF, &antes);
    long nodos = 0;
    TGestorXML g;
    g.usuario = &nodos;
    g.OnNewItem = ItemStream;
    g.OnNewProp = PropStream;
    TItemXML root;
    DString error;
    bool ok = g.Lee(TStringNomFitx(nombre.c_str()), root, error);
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    long r[3] = {ok ? 1L : 0L, nodos, ru.ru_maxrss - antes.ru_maxrss};
    ssize_t w = write(tubo[1], r, sizeof r);
    _exit(w == (ssize_t)sizeof r ? 0 : 2);
  }
  // The parent must give up its own write end. If the child died before writing, read would
  // otherwise wait for ever instead of returning 0 and failing the assertion.
  close(tubo[1]);
  long r[3] = {0, 0, 0};
  ASSERT_EQ(read(tubo[0], r, sizeof r), (ssize_t)sizeof r);
  close(tubo[0]);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(r[0], 1);
  EXPECT_GE(r[1], puntos);  // every point handed over
  // The limit of 64 MiB shared among 150000 points is about 447 bytes a point.
  EXPECT_LT(r[2], 64L * 1024) << "KB of growth";
}
