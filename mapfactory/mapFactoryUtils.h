#pragma once
// Map factory helpers: layer-style edits, platform-specific copies of XML files and the country-border file.
#include <string>
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

class TItemXML;
class TCapasPolilineas;

// The text without the spaces and tabs around it.
std::string Sin_Blancos_Utils(const std::string& t);
// The whole file's bytes; empty when it cannot be read.
std::string Lee_Fichero_Utils(const std::string& fichero);

class TMapFactoryUtils {
 public:
  // Reads a layer-style file, applies one operation and saves the result to salida:
  // "Clean" (comma list of layer ids to delete), "Translate" (comma list of id=name),
  // "Icons" (comma list of icon names, "|", a text appended to those icons). Empty
  // parameters save the styles unchanged. False with a text on any error.
  static bool ProcessCLay(const char* entrada, const char* salida, const char* operacion, const char* parametros,
                          DString& error);
  // Appends texto to the icon name of every layer (sub-layers included) whose icon is one of
  // the names.
  static bool ReplaceClayIcons(const std::vector<std::string>& nombres, TCapasPolilineas& capas, const char* texto,
                               DString& error);
  // Whether the item stays for the platforms: a platform of its "remove" attribute drops it;
  // otherwise an empty "add" keeps it and a non-empty one keeps it only for a platform it
  // lists. With quitar the two attributes go from the item.
  static bool CheckPlatform(TItemXML& item, const std::vector<std::string>& plataformas, bool quitar);
  // Filters the item's children (never the item itself) with CheckPlatform, depth first.
  static void CheckItems(TItemXML& item, const std::vector<std::string>& plataformas);
  // Reads the element named item from the input, keeps what the "|"-separated platforms
  // want and writes it to the output (a failed write keeps the previous file).
  static bool CreateSpecificCXML(const char* entrada, const char* salida, const char* item, const char* plataformas,
                                 DString& error);
  // The border file of compiled maps from "id:id-file,id-file,..." (files under carpeta): int32
  // 1, the entry count, (map id, polygon position) entries, then one polygon per item. False
  // with a text on a bad item or a missing file, leaving any previous output as it was;
  // false too, the file written, when the last item's text held no coordinate pair.
  static bool CreateBordersFile(const char* carpeta, const char* salida, const char* especificacion, DString& error);
  // Frees the compiled-map writer's table of layer ids.
  static void CleanStatic();
};
