#pragma once
// The loopback server of the download queue and storage client tests (servidor_descargas.py),
// started in its own folder and stopped by its pid.
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/TestSupport.h"

class ServidorDescargas {
 public:
  ServidorDescargas() {
    varno_test::Run(std::string(varno_test::Python()) + " '" + varno_test::SourceDir() +
                    "/tests/ModulosComunes/internet/servidor_descargas.py' '" + dir_.path() +
                    "' >/dev/null 2>&1 &");
    varno_test::Espera_Hasta([&] {
      std::ifstream f(dir_.file("port"));
      if (f >> port_ >> pid_) return true;
      port_ = 0;
      return false;
    }, 120, 25);
  }
  ~ServidorDescargas() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string store(const std::string& name) const { return dir_.file("store/" + name); }

 private:
  varno_test::TempDir dir_;
  int port_ = 0;
  int pid_ = 0;
};
