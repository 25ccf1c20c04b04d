/*
 * Checks what happens to accented and wide characters when text moves between DString, wxString
 * and the toolkit's clipboard. Text leaves a DString through its own code page and comes back as
 * UTF-8, unless the receiving string was given a code page before.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/string.h>

#include <cstdlib>

#include "ModulosComunes/texto/DGstring.h"
#include "pda/Linux/lsan_toolkit.h"

namespace {

TEST(DStringWx, ToolkitStringsCarryUTF8) {
  DString latin("\xE9t\xE9");
  latin.SetCodepage(1252);
  wxString w = latin;
  EXPECT_TRUE(w == wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));
  EXPECT_STREQ(latin.c_str(), "\xE9t\xE9") << "the string itself is not converted";

  const wxString entrada = wxString::FromUTF8("\xC3\xB1 \xE2\x82\xAC \xF0\x9F\x98\x80");
  DString d(entrada);
  EXPECT_STREQ(d.c_str(), "\xC3\xB1 \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_TRUE(static_cast<wxString>(d) == entrada) << "a round trip keeps every character";

  DString t("old");
  t.SetCodepage(1252);
  // U+00E9 has a byte in 1252 but U+0141 has none, so it becomes a question mark.
  t = wxString::FromUTF8("\xC3\xA9\xC5\x81");
  EXPECT_STREQ(t.c_str(), "\xE9?") << "into the string's own code page";
  EXPECT_EQ(t.f_codepageC(), 1252);
  t = wxString();
  EXPECT_STREQ(t.c_str(), "");
}

TEST(DStringWx, ClipboardWithoutToolkitDoesNothing) {
  DString texto("kept");
  Clipboard_SetTextBuf(DString("new"));
  Clipboard_GetTextBuf(texto);
  EXPECT_STREQ(texto.c_str(), "kept");
}

// Through the real clipboard once the toolkit runs (needs a display: the test script gives
// one through xvfb).
TEST(DStringWx, ClipboardRoundTrip) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  int argc = 1;
  // wxEntryStart takes a writable argv closed by a null pointer, so the name is a local array.
  char nombre[] = "varnoxis_test";
  char* argv[] = {nombre, nullptr};
  wxApp::SetInstance(new wxApp);
  ASSERT_TRUE(wxEntryStart(argc, argv));
  DString latin("ca\xF1\xF3n");
  latin.SetCodepage(1252);
  Clipboard_SetTextBuf(latin);
  // leido gets no code page, so 0xF1 comes back as C3 B1.
  DString leido("x");
  Clipboard_GetTextBuf(leido);
  EXPECT_STREQ(leido.c_str(), "ca\xC3\xB1\xC3\xB3n");
  wxEntryCleanup();
}

}  // namespace
