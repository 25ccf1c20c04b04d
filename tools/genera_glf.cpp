// Build step: draws the 3D labels' glyph font from an installed face and writes it as
// "symbols/<name>.glf" of the program data folder.
//   genera_glf <data folder> <face> <name> <size>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ModulosComunes/dibujo/gl_Font.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/wx_Font_Render.h"
#include "pda/Linux/lsan_toolkit.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "use: genera_glf <data folder> <face> <name> <size>\n");
    return 2;
  }
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "genera_glf: the toolkit needs a display\n");
    return 1;
  }
  const std::string datos = argv[1];
  TStringNomFitx::Set_this_Path_Exe((datos + "/varnoxis").c_str());
  TFitxUtils::Crea_Carpeta((datos + "/symbols").c_str());
  int r = 0;
  {
    TFontRender render(argv[2]);
    render.Instala();
    GLFont8 f;
    if (!f.CreatedFont(argv[3], std::atoi(argv[4]), 256, 256, 32, 253, 0, true, true, 65001)) {
      std::fprintf(stderr, "genera_glf: the font could not be built or written\n");
      r = 1;
    }
  }
  wxEntryCleanup();
  return r;
}
