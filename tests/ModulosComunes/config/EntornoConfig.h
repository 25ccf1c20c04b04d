#pragma once
// Test environment of the settings: the application-data and program folders of the run
// pointed at a fresh temporary folder, restored afterwards.
#include <sys/stat.h>

#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "support/TestSupport.h"

namespace varno_test {

class EntornoConfig {
 public:
  EntornoConfig() {
    app_ = tmp_.path() + "/app";
    prog_ = tmp_.path() + "/prog";
    ::mkdir(app_.c_str(), 0700);
    ::mkdir(prog_.c_str(), 0700);
    viejoApp_ = TStringNomFitx::Ret_Path_AppData().c_str();
    viejoExe_ = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_de_AppData(app_.c_str());
    TStringNomFitx::Set_this_Path_Exe((prog_ + "/varnoxis").c_str());
  }
  ~EntornoConfig() {
    TStringNomFitx::Set_this_Path_de_AppData(viejoApp_.c_str());
    TStringNomFitx::Set_this_Path_Exe(viejoExe_.empty() ? "" : (viejoExe_ + "/x").c_str());
  }
  EntornoConfig(const EntornoConfig&) = delete;
  EntornoConfig& operator=(const EntornoConfig&) = delete;

  // A file of the application-data folder and of the program folder.
  std::string App(const std::string& name) const { return app_ + "/" + name; }
  std::string Prog(const std::string& name) const { return prog_ + "/" + name; }

  static int Modo(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return -1;
    return (int)(st.st_mode & 0777);
  }
  static bool Existe(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
  }

 private:
  TempDir tmp_;
  std::string app_, prog_, viejoApp_, viejoExe_;
};

}  // namespace varno_test
