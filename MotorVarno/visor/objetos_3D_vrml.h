#pragma once
// The VRML 2.0 subset that 3D objects are imported from: shapes of one polygon each, with an
// optional texture, normal and texture coordinates, moved by the translation of a
// "Transform", and the geographic entry point of the world information. The reader keeps
// what it found in plain shapes; the object turns them into its polygons.
//
// The file is outside input: every size comes from the text read, a block body is limited,
// and texture names resolve inside the folder of the file.
#include <functional>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"
#include "ModulosComunes/texto/DGstring.h"

class TFicheroQRB;
class TObjeto3D;

struct TFormaWRL {
  std::vector<vector3D> puntos;
  vector3D normal{0, 0, 1};
  std::vector<vector2D> coords_textura;
  TStringNomFitx imagen;  // the texture image, resolved; empty without texture
  int textura = -1;       // what the texture hook answered
};

class TLectorWRL {
 public:
  // Longest block body kept, in characters.
  static const int MaxCuerpo = 9999900;

  // Makes the texture of an image (a path inside the file's folder): its number, or -1 with
  // the error text written. Without a hook the image name is only recorded.
  std::function<int(const TStringNomFitx& imagen, DString& error)> activa_textura;

  TStringNomFitx nom_fitx;
  std::vector<TFormaWRL> formas;
  vector3D traslacion_wrl{0, 0, 0};
  vector2D entrada_wgs84{0, 0};
  bool hay_entrada = false;

  // VRML models are y-up; the view is z-up: the whole model is turned by this.
  static TMatriz4 Giro_Modelo();

  // True when the file read to its end without an error; the shapes read before a failure
  // stay in formas.
  bool Lee_WRL(const TStringNomFitx& nombre, DString& error);
  bool Lee_WRL(TFicheroQRB& f, DString& error);

  // One block: a head line of up to three words and, when a bracket opens on it, the body up
  // to the matching bracket. False at the end of the text (error untouched) or on a syntax
  // error (error written).
  static bool Lee_Bloque_WRML(TFicheroQRB& f, DString& nombre, DString& segunda, DString& cuerpo, DString& error);

  bool Lee_Transform_WRML(const DString& segunda, const DString& cuerpo, DString& error);
  bool Lee_Shape_WRML(const DString& segunda, const DString& cuerpo, DString& error);
  bool Lee_Appearance_WRML(TFormaWRL& p, const DString& segunda, const DString& cuerpo, DString& error);
  bool Lee_Geometry_WRML(TFormaWRL& p, const DString& segunda, const DString& cuerpo, DString& error);
  bool Lee_Texturas_WRML(TFormaWRL& p, const DString& texto, DString& error);
  bool Lee_WorldInfo_WRML(const DString& segunda, const DString& cuerpo);
  bool Lee_Translation_WRML(const DString& texto);
  static void Lee_Normal_WRML(const DString& texto, vector3D& normal);
  bool Lee_PolyPoints_WRML(const DString& texto, std::vector<vector3D>& puntos, DString& error) const;
  static bool Lee_PolyPoints2D_WRML(const DString& texto, std::vector<vector2D>& puntos, DString& error);
  static bool Lee_Str_Corchetes_VMRL(const DString& texto, DString& nombre, DString& datos, DString& error);

  // The image a texture url names, kept inside the folder of the file: a relative name
  // below it as given, anything else (absolute, "..") by its bare file name.
  TStringNomFitx Resuelve_Imagen(const char* url) const;
};

// Reads a VRML file into an object: the turn of the model, one light grey polygon per shape,
// the closing pop; textures through the object's texture list. The object's own reading by
// extension comes here.
bool Lee_WRL_Objeto3D(TObjeto3D& o, const TStringNomFitx& nombre, DString& error);
