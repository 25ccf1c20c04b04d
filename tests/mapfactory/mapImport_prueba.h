#pragma once
// A map-factory run laid out on disk: a configuration folder (formats folder "prod/" with its
// "map.cfg", "autonum.ini") and a run folder with "version.ini" and creator files.
#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace mapimport_prueba {

struct Ejecucion {
  varno_test::TempDir dir;
  std::string config, run;

  // version and creador are extra lines of "version.ini" and of the creator file "x.creator",
  // written first: a key's first line is the one read.
  explicit Ejecucion(const std::string& version = "", const std::string& creador = "",
                     const std::string& mapcfg = "factorX=3000\nfactorY=3000\n") {
    config = dir.file("config") + "/";
    run = dir.file("run") + "/";
    for (const std::string& c : {config, config + "Formats", config + "Formats/prod", run, run + "src"})
      ::mkdir(c.c_str(), 0700);
    Version(version);
    Creador("x.creator", creador);
    varno_test::WriteFile(config + "Formats/prod/map.cfg", mapcfg);
  }
  void Version(const std::string& extra) {
    varno_test::WriteFile(run + "version.ini", extra + "\nserieId=3\nnombre_fecha=2010\nconfig_path=" + config + "\n");
  }
  // A creator file that passes every check unless the extra lines say otherwise; its one
  // source folder is "src" of the run folder, empty.
  std::string Creador(const std::string& nombre, const std::string& extra) {
    const std::string n = run + nombre;
    varno_test::WriteFile(n, extra + "\ncfgPath=prod\\\ninternationalId=34\nKeyboard=es\nsrc1=" + run + "src/\n");
    return n;
  }
  std::string Autonum() const { return varno_test::ReadFile(config + "autonum.ini"); }
};

// The compiled maps (".vmap") in a folder, in the folder's order.
inline std::vector<std::string> Mapas_Salida(const std::string& carpeta) {
  std::vector<std::string> r;
  if (DIR* d = ::opendir(carpeta.c_str())) {
    while (dirent* f = ::readdir(d)) {
      const std::string n = f->d_name;
      if (n.size() > 5 && n.substr(n.size() - 5) == ".vmap") r.push_back(carpeta + n);
    }
    ::closedir(d);
  }
  return r;
}

// The map a run compiled into "output_2010"; empty when there is none.
inline std::string Mapa_Salida(const Ejecucion& e) {
  const std::vector<std::string> m = Mapas_Salida(e.run + "output_2010/");
  return m.empty() ? std::string() : m.back();
}

// Whether the compiled map at vmap ends in the zlib CRC-32 of all that comes before, as
// python's zlib reads it.
inline bool Suma_Correcta(const std::string& py, const std::string& vmap) {
  return varno_test::Run(py + " -c \"import zlib,struct,sys; b=open(sys.argv[1],'rb').read(); "
                              "sys.exit(0 if struct.unpack('<I', b[-4:])[0] == zlib.crc32(b[:-4]) else 1)\" '" +
                         vmap + "'")
             .status == 0;
}

}  // namespace mapimport_prueba
