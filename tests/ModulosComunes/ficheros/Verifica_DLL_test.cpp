/*
 * Verifica_DLL looks for a file in the program folder and, if it is absent or is a folder,
 * composes an error from the caller's format and the full path. The program folder is
 * process-wide, so the test sets it first and releases it at the end.
 */
#include "ModulosComunes/ficheros/Verifica_DLL.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(VerificaDLL, FindsFilesInTheProgramFolderOnly) {
  varno_test::TempDir tmp;
  varno_test::WriteFile(tmp.file("plugin.so"), "x");
  mkdir(tmp.file("carpeta").c_str(), 0700);
  // Only the folder of this path matters; no file "varnoxis" is created.
  TStringNomFitx::Set_this_Path_Exe(tmp.file("varnoxis").c_str());

  DString error("untouched");
  EXPECT_TRUE(Verifica_DLL("plugin.so", "Missing %s", error));
  EXPECT_EQ(std::string(error.c_str()), "untouched");

  struct Case {
    const char* name;
    const char* format;
    std::string error;
  };
  // The first "%s" takes the name; a second one stays as text.
  const Case cases[] = {
      {"other.so", "Missing %s", "Missing other.so\r\n(" + tmp.file("other.so") + ")\r\n"},
      {"carpeta", "%s is no file", "carpeta is no file\r\n(" + tmp.file("carpeta") + ")\r\n"},
      // Only "%s" is filled: a format from a language file can hold anything else.
      {"x.so", "%n%d %s %s %%", "%n%d x.so %s %%\r\n(" + tmp.file("x.so") + ")\r\n"},
      {"y.so", "No file", "No file\r\n(" + tmp.file("y.so") + ")\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Verifica_DLL(c.name, c.format, error)) << c.name;
    EXPECT_EQ(std::string(error.c_str()), c.error);
  }
  TStringNomFitx::DeleteGlobals();
}

}  // namespace
