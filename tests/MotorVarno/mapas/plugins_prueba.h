#pragma once
// A program folder of the test's own ("prog/bin" for the executable, "prog/plugins" beside it)
// into which the test plug-ins built with the tests are copied, then loaded as the start-up
// does. Everything is unloaded and the real executable restored at the end.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/mapas/mapas_dll.h"
#include "pda/Linux/Linux_PlugIns.h"
#include "support/TestSupport.h"

class PlugInsPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever the umask, only the owner may write there: the loader refuses anything else.
    Sh("mkdir -p '" + Bin() + "' '" + Carpeta() + "' && chmod go-w '" + Carpeta() + "'");
    Linux_FijaRutaExePlugIns((Bin() + "/varnoxis").c_str());
    // A viewer started by an earlier test leaves the program's own plug-ins loaded.
    ListaMapasPlugIn.Cierra();
  }
  void TearDown() override {
    ListaMapasPlugIn.Cierra();
    Linux_FijaRutaExePlugIns("");
  }

  static std::string Construido(const std::string& v) {
    return varno_test::BinaryDir() + "/tests/plugins_prueba/VarnoPlugIn_" + v + ".so";
  }
  std::string Bin() const { return dir_.path() + "/prog/bin"; }
  std::string Carpeta() const { return dir_.path() + "/prog/plugins"; }
  // Copies a built plug-in under a name into a folder (the plug-in folder by default).
  void Copia(const std::string& v, std::string carpeta = "", std::string nombre = "") {
    if (carpeta.empty()) carpeta = Carpeta();
    if (nombre.empty()) nombre = "VarnoPlugIn_" + v + ".so";
    Sh("cp '" + Construido(v) + "' '" + carpeta + "/" + nombre + "' && chmod go-w '" + carpeta + "/" + nombre + "'");
  }
  // Copies the plug-ins and loads the folder; answers the loading messages.
  std::string Carga(std::initializer_list<const char*> versiones) {
    for (const char* v : versiones) Copia(v);
    DString error;
    ListaMapasPlugIn.Cierra();
    ListaMapasPlugIn.Init2(error, nullptr);
    return error.c_str();
  }
  static void Sh(const std::string& cmd) {
    varno_test::RunResult r = varno_test::Run(cmd + " >/dev/null 2>&1; echo $?");
    ASSERT_EQ(r.output, "0\n") << cmd;
  }

  varno_test::TempDir dir_;
};
