// Building textures of a cell being written. Byte 0 picks the picture's extension (mod 4:
// bmp, cbmp, png, jpg) and whether the face has 3 or 4 texture points; bytes 1 to 8 are the
// points (each byte / 64 - 1, so from -1 to 3, but 254 and 255 are -1e300 and 1e300); the rest
// is the picture file. Whatever the
// bytes, rectifying never crashes: the texture is either kept (a rectified picture of at most
// 1024 pixels a side, the unit square's corners) or dropped (no name, no points), and the
// building's colour in the cell is the record's.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial_fast/TdibVect.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  static const std::string carpeta = [] {
    char plantilla[] = "/tmp/fuzz_texturas_XXXXXX";
    const char* c = mkdtemp(plantilla);
    if (!c) varno_fuzz::Falla("no temporary folder");
    return std::string(c);
  }();
  static const char* const kExtensiones[4] = {"bmp", "cbmp", "png", "jpg"};
  const std::string fichero = carpeta + "/t." + kExtensiones[data[0] % 4];
  if (FILE* f = std::fopen(fichero.c_str(), "wb")) {
    std::fwrite(data + 9, 1, size - 9, f);
    std::fclose(f);
  } else {
    varno_fuzz::Falla("cannot write %s", fichero.c_str());
  }
  const int n = (data[0] / 4) % 2 ? 3 : 4;
  auto valor = [](uint8_t b) { return b == 255 ? 1e300 : (b == 254 ? -1e300 : b / 64.0 - 1); };
  std::string coordenadas;
  for (int i = 0; i < n; i++) {
    if (i) coordenadas += "|";
    coordenadas += "(" + std::to_string(valor(data[1 + 2 * i])) + "," + std::to_string(valor(data[2 + 2 * i])) + ")";
  }

  TMapaVectorialFastCreator mapa(nullptr);
  mapa.proyeccion.Set_Proyeccion(PROY_LATLON);
  TLevelVectorialFastCreator nivel(&mapa, 0);
  nivel.InitCrea(TRectIGd(0, 100, 100, 0), 1, 1, 1, 12);
  TInfoAltsBuildingsCreator edificio;
  edificio.altura = 1000;
  if (!edificio.LeeDeString(fichero.c_str(), coordenadas.c_str())) varno_fuzz::Falla("coordinates %s", coordenadas.c_str());
  TDatosExtraAnyade extras;
  extras.edificio = &edificio;
  TPolilineaCoords casa(nullptr);
  casa.tipo_linea = TIPO_LINEA_POLIGONO;
  casa.capa_id = 2;
  const double esquinas[4][2] = {{10, 10}, {60, 10}, {60, 50}, {10, 50}};
  for (int i = 0; i < n; i++) {
    TPuntoCoord p;
    p.Set_xy(vector2D(esquinas[i][0], esquinas[i][1]));
    casa.Anyade_Punto(p);
  }
  if (!nivel.Anyade(casa, nullptr, 0, 1, -1, -1, &extras, 2)) return 0;
  TCeldaMapaVectFastCreator& c = *nivel.CreaCelda(0, 0);
  TParamsCreateVect params;
  params.carpeta_texturas_rect = (carpeta + "/rect").c_str();
  c.params = &params;
  c.Prepara_Texturas();
  FUZZ_CHECK(c.edificios_creador.size() >= 1 && c.edificios_creador[0]);
  const TInfoAltsBuildingsCreator& e = *c.edificios_creador[0];
  if (e.rectificada) {
    FUZZ_CHECK(e.fichero_textura.strlen() > 0 && e.coords_rect && e.num_coords_rect == n);
    FUZZ_CHECK(e.tams[2] >= 1 && e.tams[2] <= 1024 && e.tams[3] >= 1 && e.tams[3] <= 1024);
    for (int i = 0; i < n; i++) FUZZ_CHECK(e.coords_rect[i].x == (i == 1 || i == 2) && e.coords_rect[i].y == (i >= 2));
  } else {
    FUZZ_CHECK(e.fichero_textura.strlen() == 0 && !e.coords_textura && e.num_coords_textura == 0);
  }
  FUZZ_CHECK(c.dib.polilineas.Numero() == 1 && c.dib.polilineas[0].edificio);
  FUZZ_CHECK(TDibVect::Edificio_u16(c.dib.polilineas[0].edificio, 2) == e.color);
  return 0;
}
