#pragma once
// The language dictionary of one test: the shipped "idioma.def" in English, or a given file,
// read into the program's dictionary pointer and put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "support/TestSupport.h"

class DiccionarioPrueba {
 public:
  explicit DiccionarioPrueba(const std::string& fichero = varno_test::DataDir() + "/idioma.def")
      : dic(new TIdiomaDefGPS(fichero.c_str())), anterior(PtrIdiomaDef) {
    DString error;
    ok = dic->Init2(0, error, -1, -1);
    EXPECT_TRUE(ok) << error.c_str();
    PtrIdiomaDef = dic.get();
  }
  ~DiccionarioPrueba() { PtrIdiomaDef = anterior; }
  DiccionarioPrueba(const DiccionarioPrueba&) = delete;
  DiccionarioPrueba& operator=(const DiccionarioPrueba&) = delete;

  bool ok = false;

 private:
  varno_test::EntornoConfig env;  // the dictionary's cache goes to a folder of its own
  std::unique_ptr<TIdiomaDefGPS> dic;
  TIdiomaDefGPS* anterior;
};

// A fresh field registry for one test, the program's put back afterwards.
struct RegistroNuevo {
  TCamposRegistrados* anterior = CamposR;
  RegistroNuevo() { CamposR = new TCamposRegistrados(); }
  ~RegistroNuevo() {
    Campos_DeleteGlobals();
    CamposR = anterior;
  }
  RegistroNuevo(const RegistroNuevo&) = delete;
  RegistroNuevo& operator=(const RegistroNuevo&) = delete;
};
