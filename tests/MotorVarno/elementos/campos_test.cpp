// The field catalogue: names over a dictionary whose texts name themselves, variants, labels,
// hints, magnitudes, icons, widths and row heights.
#include "MotorVarno/elementos/campos.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/Utf16_Test.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/elementos/diccionario_prueba.h"

namespace {

// Every built-in name that is a plain reference or literal, as "number reference" pieces.
const char* const kTablaNombres = R"TABLA(
0 "Mouse Coordinates"; 1 DirizAVE 11 + " (UTC)"; 2 Vuelos 26 + " (UTC)"; 3 DirizAVE 60;
4 DirizAVE 19; 5 Vuelos 27; 6 DirizAVE 63; 7 DirizAVE 22; 8 DirizAVE 17; 9 DirizAVE 16;
11 DirizAVE 67; 12 DirizAVE 64; 13 DirizAVE 38; 14 Vuelos 101; 15 Vuelos 97; 16 Vuelos 116;
17 MovingMap 17; 18 DirizAVE 58; 19 DirizAVE 21; 20 DirizAVE 59; 21 DirizAVE 61;
22 DirizAVE 62; 23 DirizAVE 37; 24 DirizAVE 21; 25 MovingMap 54; 26 MovingMap 54;
27 MovingMap 52; 29 "CAMPOGPS_contenedor"; 30 Menu 515; 31 Vuelos 153; 32 Vuelos 266;
33 Vuelos 267; 34 DirizAVE 11; 35 Vuelos 26; 36 DirizAVE 79; 37 DirizAVE 80;
38 "Valid XY point"; 39 MovingMap 18; 41 MovingMap 22; 42 "Vision 3D MovingMap";
43 DirizAVE 89; 44 DirizAVE 90; 45 DirizAVE 101; 46 DirizAVE 101; 47 3D 59;
48 "Barra de Navegación"; 49 MovingMap 46; 56 Vuelos 194; 57 DirizAVE 37; 58 Vuelos 153;
59 Vuelos 202; 60 Vuelos 202; 61 "Potencia"; 63 Vuelos 225; 64 MovingMap 56;
65 MovingMap 183; 66 MovingMap 158; 67 MovingMap 78; 68 DirizAVE 17; 69 DirizAVE 16;
70 "Sentido giro th"; 71 Vuelos 37; 72 Vuelos 16; 73 "T.Proceso"; 74 DirizAVE 67;
75 DirizAVE 19; 76 DirizAVE 123; 77 "GPS Battery"; 78 DirizAVE 305; 79 Vuelos 39;
80 DirizAVE 240; 81 "Send Status"; 82 "Stress"; 83 Vuelos 207; 84 Vuelos 14; 85 Vuelos 208;
86 MovingMap 133; 87 MovingMap 94; 88 Vuelos 267; 89 DirizAVE 238; 90 DirizAVE 187;
91 DirizAVE 89; 92 DirizAVE 90; 93 DirizAVE 257; 94 "RPM"; 95 "Via actual";
96 "PK  actual"; 97 Balizas 5; 98 DirizAVE 189; 99 DirizAVE 239; 100 Vuelos 42;
102 Vuelos 57; 103 Opciones 27; 104 Vuelos 65; 105 Vuelos 66; 106 Vuelos 67; 107 Vuelos 15;
108 Vuelos 14; 109 DirizAVE 11; 110 Vuelos 12; 112 Vuelos 17; 113 Vuelos 47; 114 Vuelos 40;
115 Vuelos 98; 116 Vuelos 39; 117 Vuelos 19; 118 Vuelos 46; 119 Vuelos 37; 121 Vuelos 38;
122 Vuelos 68; 123 Vuelos 69; 124 Vuelos 322; 125 Vuelos 71; 126 Vuelos 16; 127 Vuelos 18;
128 Vuelos 99; 129 Vuelos 100; 130 Vuelos 58; 131 Vuelos 60;
132 "Número de vuelo en el aparato:"; 133 Vuelos 42; 137 Vuelos 114; 138 Vuelos 115;
139 Vuelos 125; 140 Vuelos 272; 141 Vuelos 160; 142 Vuelos 159; 143 Vuelos 154;
144 "Email"; 145 "Distancia media entre puntos"; 146 Trailhub 9; 147 "Date of last point";
148 OLC 25; 149 Vuelos 24; 152 DirizAVE 218; 153 Vuelos 167; 154 Vuelos 188;
155 Vuelos 189; 156 Vuelos 190; 157 Vuelos 197; 158 Vuelos 200; 159 Vuelos 201;
160 DirizAVE 108; 161 Vuelos 207; 162 Vuelos 208; 163 "CAMPOVOL_tiempo_subiendo";
164 DirizAVE 109; 165 Vuelos 230; 166 Vuelos 229; 167 Vuelos 235; 168 Vuelos 236;
169 Vuelos 22; 170 "3D Icon"; 171 Vuelos 247; 172 Opciones 148; 173 Vuelos 273;
174 Vuelos 296; 175 Mapas 175; 176 Vuelos 297; 177 Vuelos 298; 178 Vuelos 295;
179 "CAMPOVOL_K_Aire"; 180 Vuelos 293; 181 Vuelos 294; 182 Vuelos 299; 183 Vuelos 300;
184 "Title"; 185 "Category"; 186 Vuelos 323; 188 Opciones 90; 189 Vuelos 251;
190 Vuelos 252; 191 Menu 32; 192 "GPS"; 193 Vuelos 250; 194 Vuelos 248; 195 Vuelos 249;
196 "IGC"; 197 Vuelos 296; 198 "latitud"; 199 "longitud"; 200 Vuelos 87; 201 Vuelos 88;
202 Vuelos 89; 203 Vuelos 90; 204 Vuelos 203; 205 Vuelos 204; 206 Vuelos 205;
207 Vuelos 206; 208 Vuelos 91; 209 Vuelos 157; 210 Vuelos 191; 211 Vuelos 24;
212 Vuelos 116; 213 MovingMap 55; 214 Vuelos 202; 215 Vuelos 65; 216 Vuelos 66;
217 Vuelos 214; 219 Vuelos 325; 220 Vuelos 326; 221 Menu 389; 222 Menu 401; 223 "CATS";
300 MovingMap 19; 301 MovingMap 20; 302 MovingMap 23; 303 MovingMap 24; 304 MovingMap 25;
305 MovingMap 26; 306 Vuelos 18; 307 MovingMap 27; 308 MovingMap 21; 309 "Dist Made";
310 "Posicion Ruta DEBUG"; 311 MovingMap 225; 312 MovingMap 66; 313 MovingMap 85;
314 Menu 231; 315 MovingMap 65; 316 MovingMap 67; 317 MovingMap 124; 318 MovingMap 226;
319 "Radar Icon"; 320 Menu 390; 321 Menu 385; 322 Menu 429; 330 "GPS stat"; 331 Vuelos 24;
332 Menu 231; 333 "Max. Permited Speed"; 334 DirizAVE 237; 335 MovingMap 136;
336 MovingMap 200; 337 MovingMap 177; 338 MovingMap 178; 339 MovingMap 159;
340 DirizAVE 258; 341 DirizAVE 259; 342 MovingMap 166; 343 DirizAVE 273; 344 MovingMap 167;
345 MovingMap 168; 346 MovingMap 181; 347 "Speed Delta Max";
348 "CAMPOGPS_vision_nocturna"; 350 "HDOP"; 351 MovingMap 230; 352 MovingMap 231;
353 Menu 465; 354 Menu 464; 360 "TMainboard"; 361 "TBarom"; 362 "TBateria";
363 MovingMap 219; 366 Vuelos 77; 372 MovingMap 228; 373 MovingMap 229; 376 Menu 358;
377 Menu 359; 378 Menu 360; 381 Menu 442; 382 Menu 521; 383 Menu 520; 384 Menu 522;
385 Menu 554; 386 Menu 555; 387 Menu 556; 401 "CAT IDIOMA"; 402 "CAT DIFICULTAD";
403 "CAT ACTIVIDAD"; 601 "Time without paquets (global)"; 602 "Selected Moving";
603 "Not Treated Messages"; 604 "Last Messages"; 605 "Id"; 606 "APRS Message";
607 MovingMap 68; 608 MovingMap 69; 609 MovingMap 70; 610 "Usuarios Con:"; 611 "Canal";
612 "Flota"; 701 Balizas 6; 702 Balizas 5; 703 Vuelos 24; 704 MovingMap 199;
705 DirizAVE 21; 706 Balizas 24; 707 DirizAVE 20; 708 Balizas 16; 709 Balizas 17;
711 Balizas 15; 713 Balizas 55; 714 "LON"; 715 "LAT"; 716 DirizAVE 173; 717 DirizAVE 124;
718 Balizas 50; 719 Balizas 51; 720 Balizas 52; 721 Balizas 53; 722 Menu 253;
723 Balizas 61; 724 Balizas 58; 725 Vuelos 96; 726 MovingMap 200; 727 DirizAVE 59;
728 DirizAVE 61; 729 "Radar de Frente"; 730 Vuelos 96; 731 Vuelos 26; 732 Opciones 90;
733 MovingMap 237; 734 MovingMap 238; 735 MovingMap 239; 736 "Proto"; 738 DirizAVE 217;
739 Vuelos 96; 740 Vuelos 320; 741 Menu 413; 801 Mapas 82; 802 Mapas 82; 803 "_!!!!";
804 "_!!!!"; 805 DirizAVE 35; 806 Mapas 83; 807 Mapas 84; 808 "CAMPOMAP_codepage";
809 "Actual Zoom"; 810 Mapas 12; 811 Mapas 155; 812 Mapas 20; 813 Mapas 13; 814 Mapas 65;
815 Mapas 16; 816 Mapas 18; 817 Mapas 49; 818 "VECT Transparente"; 819 Mapas 158;
821 Mapas 159; 822 Vuelos 39; 823 "Memory used for RMAP and CDEM";
824 "Map's cache Memory"; 825 "CAMPOMAP_Orientacion_Y"; 826 "Map Folder"; 827 Mapas 171;
828 Mapas 172; 829 "Max Memory for ECW driver"; 830 Mapas 178; 831 "MapList Memory";
832 Mapas 229; 833 Mapas 187; 834 Mapas 188; 835 Mapas 203; 836 Mapas 204;
837 "CAMPOMAP_Info_Debug"; 838 "MPVF Map's cache Memory"; 840 "CAMPOMAP_paleta";
841 "CAMPOMAP_num_colores_paleta"; 842 Menu 272; 843 "Display Projection";
845 "CAMPOMAP_orientacion"; 846 "CAMPOMAP_matrix"; 847 "CAMPOMAP_compresion";
848 "CAMPOMAP_tilesize"; 849 Balizas 5; 850 "Network Memory"; 851 "CAMPOMAP_level_to_draw";
852 "CAMPOMAP_extension_coords"; 853 "TimeLastCell"; 854 "CAMPOMAP_version";
855 DirizAVE 54; 901 "ID APRS"; 902 "excluido"; 903 Vuelos 24; 904 Vuelos 276;
905 "Matricula"; 906 Vuelos 245; 907 "Email"; 908 "Track Visible"; 1001 Vuelos 226;
1002 Vuelos 37; 1003 Vuelos 65; 1004 Vuelos 66; 1005 Vuelos 227; 1006 Vuelos 228;
1007 Vuelos 16; 1008 Vuelos 17; 1009 Vuelos 18; 1010 Vuelos 70; 1101 Windows 20;
1102 Windows 19; 1103 Vuelos 22; 1104 Mapas 122; 1105 Mapas 139; 1106 Mapas 188;
1107 DirizAVE 153; 1108 DirizAVE 154; 1109 Mapas 92; 1110 Mapas 120; 1111 Mapas 175;
1112 Mapas 187; 1114 Mapas 201; 1115 DirizAVE 208; 1116 Vuelos 16;
1117 "CAMPOCAPA_tipo_global"; 1118 Balizas 50; 1119 "CAMPOCAPA_ocultarsubcapas";
1120 "CAMPOCAPA_opciones_relleno_poligono"; 1121 "Font Size"; 1122 "Font Type";
1123 "Font Just."; 1124 "Font Orientation"; 1125 DirizAVE 20;
1126 "CAMPOCAPA_nombre_idiomas"; 1127 "CAMPOCAPAS_lista_idiomas"; 1128 "CAMPOCAPA_dim";
1129 "CAMPOCAPAS_nombre_clayb"; 1201 Rutas 23; 1202 DirizAVE 7; 1203 DirizAVE 109;
1204 Vuelos 22; 1205 DirizAVE 153; 1206 DirizAVE 154; 1207 "CAMPORUTA_fai_record";
1208 "CAMPORUTA_fai_distance"; 1209 "timecalc_total"; 1210 " timecalc_red1";
1211 " timecalc_red0"; 1212 "calc_retrys_tot"; 1213 "calc_retrys_parc";
1214 "  timecalc_red0 search"; 1215 "  timecalc_red0 ints"; 1216 "  timecalc_red0_back";
1217 "  timecalc_red0 wpts"; 1218 "  timecalc_red0 polys"; 1219 "reloads";
1220 "max branc"; 1221 "v. nodes"; 1222 Rutas 23; 1301 Rutas 14; 1302 Rutas 19;
1303 DirizAVE 103; 1304 "WPT number"; 1305 Menu 17; 1307 Vuelos 91; 1401 DirizAVE 105;
1502 "Scale %"; 1503 "Scale m/pix"; 1601 Relieves 138; 1602 Relieves 139;
1603 DirizAVE 135; 1604 DirizAVE 136; 1701 3D 2; 1702 3D 3; 1703 3D 4; 1704 3D 5;
1705 3D 1; 1706 "zNear"; 1707 "zFar"; 1708 "ms/frame"; 1802 Balizas 43; 1803 Balizas 42;
1804 DirizAVE 144; 1805 "CAMPOWPS_database_name"; 1806 Balizas 60; 1807 Balizas 43;
1901 Vuelos 226; 1902 Vuelos 39; 2001 Relieves 137; 2101 Mapas 156;
2103 "CAMPOMAPAS_porcentaje_descarga"; 2201 DirizAVE 4; 2202 DirizAVE 151;
2203 DirizAVE 152; 2204 Opciones 15; 2207 "Alloc Memory"; 2208 "CAMPOVARNOXIS_matrix";
2209 "Icon Memory:"; 2210 "CAMPOVARNOXIS_Undo_Levels";
2211 "CAMPOVARNOXIS_Undo_MemoryUsed"; 2301 Balizas 5; 2302 Windows 20; 2303 Mapas 121;
2304 Mapas 122; 2305 Mapas 120; 2306 Mapas 92; 2307 Mapas 188; 2308 Mapas 125;
2309 Mapas 124; 2310 Mapas 123; 2311 DirizAVE 153; 2312 DirizAVE 154; 2313 Mapas 128;
2314 DirizAVE 7; 2315 DirizAVE 109; 2316 Vuelos 39; 2317 Mapas 175;
2318 "PK0-!!!-tipo_dato_aux"; 2319 Vuelos 24; 2320 DirizAVE 173;
2321 "CAMPOLIN_ext_routing"; 2322 "CAMPOLIN_capa_id"; 2323 "CAMPOLINRTNG_id";
2324 "CAMPOLINRTNG_speed"; 2325 "CAMPOLINRTNG_start_restrict_1";
2326 "CAMPOLINRTNG_start_restrict_2"; 2327 "CAMPOLINRTNG_end_restrict_1";
2328 "CAMPOLINRTNG_end_restrict_2"; 2329 "CAMPOLINRTNG_left_start_adress";
2330 "CAMPOLINRTNG_left_end_adress"; 2331 "CAMPOLINRTNG_right_start_adress";
2332 "CAMPOLINRTNG_right_end_adress"; 2333 "CAMPOLINRTNG_left_area_id";
2334 "CAMPOLINRTNG_right_area_id"; 2335 "CAMPOLINRTNG_rotonda"; 2336 "CAMPOLINRTNG_bucle";
2337 "CAMPOLINRTNG_no_trucks"; 2338 "CAMPOLINRTNG_tunnel";
2339 "CAMPOLINRTNG_left_postcode"; 2340 "CAMPOLINRTNG_right_postcode";
2341 "CAMPOLINRTNG_toll"; 2342 "TMC"; 2343 "CAMPOLINRTNG_netCategory";
2344 "CAMPOLINRTNG_speedLimit"; 2345 Opciones 90; 2346 "DBF"; 2347 "CAMPOLIN_telefono";
2348 DirizAVE 172; 2401 Windows 19; 2402 Menu 180; 2403 Fotos 54; 2404 Balizas 24;
2501 DirizAVE 175; 2502 DirizAVE 176; 2503 DirizAVE 177; 2504 Opciones 8; 2505 Opciones 15;
2506 DirizAVE 12; 2507 DirizAVE 230; 2508 "LAT"; 2509 "LON"; 2514 DirizAVE 20;
2515 DirizAVE 231; 2516 DirizAVE 21; 2601 "velocidad_corredera"; 2602 "water_temperature";
2603 "depth"; 2604 "aparent_wind_speed"; 2605 "aparent_wind_dir"; 2606 "boat_wind_picture";
2607 "current_speed"; 2608 "current_dir"; 2609 "rumbo_aparente";
2610 "CAMPOGPSSEA_aparent_wind_dir_proa"; 2611 "CAMPOGPSSEA_wind_dir_proa";
2701 DirizAVE 193; 2702 Vuelos 320; 2703 DirizAVE 136; 2704 DirizAVE 135; 2705 Vuelos 45;
2706 Mapas 84; 2707 DirizAVE 193; 2708 DirizAVE 144; 2710 "Number of Entities";
2711 Menu 306; 2801 "CAMPOCONT_accion"; 2802 "CAMPOCONT_tipo"; 2901 Comunicaciones 60;
3001 DirizAVE 84; 3002 DirizAVE 229; 3003 "Login"; 3004 "Password"; 3101 "";
3102 DirizAVE 87; 3103 ""; 3104 DirizAVE 88; 3105 ""; 3106 MovingMap 39; 3107 Opciones 98;
3108 Menu 485; 3109 Menu 486;
)TABLA";

// One expected name. With a section, literal is a suffix added after the dictionary text; without
// one, literal is the whole name and numero stays 0.
struct Esperado {
  int campo;
  std::string seccion;  // empty: a literal alone
  int numero;
  std::string literal;
};

// Turns the table text into entries by repeated regex search. The search steps over text that does
// not match without any error, so a mistyped entry would just vanish; the caller's check on the
// number of entries is what catches that.
std::vector<Esperado> Tabla() {
  std::vector<Esperado> r;
  std::string t(kTablaNombres);
  // Groups 2 and 3 hold a section and text number, group 4 an optional suffix, group 5 a lone
  // literal. The section is \w+ and not letters only, because "3D" is one of them.
  std::regex pieza(R"RE((\d+) (?:(\w+) (\d+)(?: \+ "([^"]*)")?|"([^"]*)");)RE");
  for (std::sregex_iterator it(t.begin(), t.end(), pieza), fin; it != fin; ++it) {
    const std::smatch& m = *it;
    // Entry 1 becomes {1, "DirizAVE", 11, " (UTC)"} and entry 0 becomes {0, "", 0, "Mouse
    // Coordinates"}. Group 3 is tested before conversion because std::stoi throws on an empty
    // string.
    Esperado e{std::stoi(m[1]), m[2], m[3].matched ? std::stoi(m[3]) : 0,
               m[4].matched ? m[4].str() : m[5].str()};
    r.push_back(e);
  }
  return r;
}

const char* const kSecciones[] = {"Windows", "Printer", "Macros", "DirizAVE", "Competicion",
                                  "Opciones", "Menu", "Vuelos", "Rutas", "Mapas", "Balizas",
                                  "Comunicaciones", "Relieves", "Race", "OLC", "Trailhub",
                                  "MovingMap", "Graphs", "VarnoPocketComm", "Layers", "3D",
                                  "Fotos", "Video", "Project1", "MapFactory"};

// A language file in which text n of section S reads "S n" (the standard buttons excepted).
std::string Fichero_Autonombrado(int maximo) {
  // The file starts with its language list, then gives each section a header, a count and that
  // many quoted texts, each closed by FINIDIOMA. The result is plain text; the caller converts it
  // to UTF-16 before writing it.
  std::string s = "[Idiomas]\n\"English|en\"\nFINIDIOMA\n";
  TIdiomaWindows w;
  for (const char* n : kSecciones) {
    std::string sec(n);
    s += "[" + sec + "]\n";
    // Macros has a different layout, with a key line before the text, so it gets one fixed entry
    // and skips the numbered texts below.
    if (sec == "Macros") {
      s += "numero=1\n%VUELO%=\n\"flight\"\nFINIDIOMA\n";
      continue;
    }
    // The declared count has to agree with the loop that follows, so both use maximo.
    s += "numero=" + std::to_string(maximo) + "\n";
    for (int i = 0; i < maximo; i++) {
      // Because the text spells out its own position, a wrong section or number in a field name
      // shows up directly in the failed comparison, for example "Vuelos 27" where "Vuelos 26" was
      // expected.
      std::string texto = sec + " " + std::to_string(i);
      if (sec == "Windows" && i < TIdiomaWindows::NumInternos) texto = w.Linea(i).titulo.c_str();
      // The file messages the dictionary hands to the file class keep their usual form.
      if (sec == "DirizAVE" && i == 50) texto = "Error: %s File not found";
      if (sec == "DirizAVE" && i == 51) texto = "Error writing %s file.";
      s += "\"" + texto + "\"\nFINIDIOMA\n";
    }
  }
  return s;
}

// Returns the name as a std::string so that the checks compare contents. A null c_str() is turned
// into "", since building a std::string from a null pointer is undefined.
std::string Nombre(int campo, int variante = 0) {
  DString t;
  Nombre_Campo(campo, t, variante);
  return t.c_str() ? t.c_str() : "";
}

// The hook is bound as a plain function without arguments, so the value it reports has to live
// outside it, where the test can change it.
bool flota_Campos = false;
bool Flota_Campos() { return flota_Campos; }

}  // namespace

TEST(Nombre_Campo, EveryBuiltInNameIsItsReferenceOrLiteral) {
  varno_test::TempDir tmp;
  std::string def = tmp.file("idioma.def");
  // The highest text number in the table is 556, in Menu, so 560 texts per section, numbered 0 to
  // 559, cover every reference.
  varno_test::WriteFile(def, varno_test::Utf16LE(Fichero_Autonombrado(560)));
  DiccionarioPrueba dic(def);
  // Stops here if the dictionary did not load, as hundreds of name comparisons would then fail for
  // a reason that has nothing to do with the names.
  ASSERT_TRUE(dic.ok);
  std::vector<Esperado> tabla = Tabla();
  // Guards the parser as well as the table: an entry the regex skipped would lower the count.
  // Adding or removing a plain name means changing this number and the total at the end of the
  // test.
  ASSERT_EQ(tabla.size(), 583u);
  std::set<int> vistos;
  for (const Esperado& e : tabla) {
    // Entry 1 gives "DirizAVE 11 (UTC)": section, space, number, then the suffix, which brings its
    // own leading space.
    std::string esperado = e.seccion.empty() ? e.literal : e.seccion + " " + std::to_string(e.numero) + e.literal;
    // Variants are picked from parts separated by a bar. The generated texts have no bar, so all
    // three variants must give the same name.
    for (int v = 0; v < 3; v++) EXPECT_EQ(Nombre(e.campo, v), esperado) << e.campo << " variant " << v;
    vistos.insert(e.campo);
  }
  // The numbered entries, an unknown number and the names that follow mode and setting.
  EXPECT_EQ(Nombre(2851, 2), "1");
  // Fields 2851 to 2861 are named by their place in the run, the number less 2850, so the last one
  // is "11".
  EXPECT_EQ(Nombre(2861), "11");
  // A number without a name gives an error text that includes the number, whether it falls in a
  // gap of the catalogue, as 28 does, or is negative.
  EXPECT_EQ(Nombre(28), "Error (28)");
  EXPECT_EQ(Nombre(-1), "Error (-1)");
  {
    // Fields 10 and 62 share a name that depends on the mode. This block and the next differ only
    // in the first flag, which moves both from DirizAVE 102 to DirizAVE 23.
    Modos m(false, false);
    EXPECT_EQ(Nombre(10), "DirizAVE 102");
    EXPECT_EQ(Nombre(62), "DirizAVE 102");
  }
  {
    Modos m(true, false);
    EXPECT_EQ(Nombre(10), "DirizAVE 23");
    EXPECT_EQ(Nombre(62), "DirizAVE 23");
  }
  EXPECT_EQ(Nombre(101), "Vuelos 9");
  flota_Campos = true;
  // With the hook bound and returning true, field 101 changes from a dictionary text to the
  // literal "Id".
  Enlaza_Modo_Control_Flota(Flota_Campos);
  EXPECT_EQ(Nombre(101), "Id");
  // Unbound again so that later tests do not get their names through this file's function.
  Enlaza_Modo_Control_Flota(nullptr);
  EXPECT_EQ(Nombre(111), "Vuelos 158");  // on by default
  Config.tracks.Use_Flight_for_Track = false;
  EXPECT_EQ(Nombre(111), "Vuelos 13");
  // Config is shared by the whole program, so the setting goes back to its default before anything
  // else reads it.
  Config.SetValorDefault("Tracks", "Use_Flight_for_Track");
  // Fields from 367 on each take one entry of this comma-separated list, by position: 367 takes
  // "Fuel", 368 takes "Hotel", and 369 finds no third entry.
  Config.tiempo_real.DistToNext_Poi_Types = "Fuel,Hotel";
  EXPECT_EQ(Nombre(367), "DistTo: Fuel");
  EXPECT_EQ(Nombre(368), "DistTo: Hotel");
  EXPECT_EQ(Nombre(369), "Error (369)");  // the list is shorter
  Config.SetValorDefault("TiempoReal", "DistToNext_Poi_Types");
  // With the default list back, even the first position has no entry, so 367 also gives the error
  // text.
  EXPECT_EQ(Nombre(367), "Error (367)");
  // 603 named numbers in all: the table, the rules (10, 62, 101, 111, 367-371) and 2851-2861.
  for (int c : {10, 62, 101, 111, 367, 368, 369, 370, 371}) vistos.insert(c);
  for (int c = 2851; c <= 2861; c++) vistos.insert(c);
  EXPECT_EQ(vistos.size(), 603u);
}

TEST(Nombre_Campo, VariantsLabelsAndHintsOverTheShippedDictionary) {
  // Built without a path, it loads the shipped dictionary, so the expected texts below are real
  // English ones and change if that dictionary is edited.
  DiccionarioPrueba dic;
  // Three captions with four, two and one parts cover the ways a variant can be chosen. The tests
  // keep the returned numbers and do not assume 10000, as no fresh registry is set up here.
  TEnumCampo tres = RegistraCampo("Test:Tres", "Heart &rate|Heart|HR|x", (TEnumTipoMagnitudes)43, 33);
  TEnumCampo dos = RegistraCampo("Test:Dos", "Cadence|Cad", (TEnumTipoMagnitudes)44, 33);
  TEnumCampo uno = RegistraCampo("Test:Uno", "Power", (TEnumTipoMagnitudes)9, 33);
  // With three parts or more, variant n takes part n, and a fourth is ignored. With two, variant 1
  // falls back to the full name and only variant 2 is short. With one, all variants are equal. The
  // "&" in "Heart &rate" is removed from the displayed name.
  struct Case {
    TEnumCampo campo;
    std::string v0, v1, v2;
  } cases[] = {
      {tres, "Heart rate", "Heart", "HR"},
      {dos, "Cadence", "Cadence", "Cad"},
      {uno, "Power", "Power", "Power"},
      {6, "Altitude", "Alt.", "Alt"},      // three parts in the dictionary
      {56, "Heart rate", "Heart rate", "HR"},  // two parts
      {2, "Time (UTC)", "Time (UTC)", "Time (UTC)"},
      {94, "RPM", "RPM", "RPM"},
      {3101, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Nombre(c.campo, 0), c.v0) << c.campo;
    EXPECT_EQ(Nombre(c.campo, 1), c.v1) << c.campo;
    EXPECT_EQ(Nombre(c.campo, 2), c.v2) << c.campo;
  }
  DString t;
  Nombre_Campo_Ex(uno, t);
  // The registered name is added in brackets, which tells apart run-time fields with the same
  // caption. A built-in field, like 6 below, gets its plain name.
  EXPECT_STREQ(t.c_str(), "Power  [Test:Uno]");
  Nombre_Campo_Ex(6, t);
  EXPECT_STREQ(t.c_str(), "Altitude");
  Hint_Campo(107, t);
  EXPECT_STREQ(t.c_str(), "Distance in a straight line from the first point to the last");
  // A registered field has no hint text of its own, so the hint is the same caption and bracketed
  // name as above.
  Hint_Campo(uno, t);
  EXPECT_STREQ(t.c_str(), "Power  [Test:Uno]");
  // Some fields have an abbreviation unrelated to their name, such as "#" for 1304, whose name is
  // "WPT number". Others use variant 1, as 6 and tres do. Field 0 gives a single space, not an
  // empty string.
  struct Abrev {
    TEnumCampo campo;
    const char* texto;
  } abrevs[] = {{0, " "}, {11, "Temp."}, {101, "Pilot"}, {102, "Take-off"}, {133, "File"},
                {149, "Icon"}, {333, "Perm.Sp"}, {1304, "#"}, {6, "Alt."}, {tres, "Heart"}};
  for (const Abrev& a : abrevs) {
    Abreviacion_Campo(a.campo, t);
    EXPECT_STREQ(t.c_str(), a.texto) << a.campo;
  }
}

TEST(Catalogo, MagnitudesIconsWidthsHeightsAndFileKinds) {
  // The rows for -1 and 3110 show the fallback: magnitude 0, icon 0, width 50. The lookups are
  // independent of each other and of the names: 28 has no name yet has icon 20, and 39 has icon
  // -1, which differs from the usual 0.
  struct Case {
    TEnumCampo campo;
    int magnitud, icono, ancho;
  } cases[] = {
      {0, 18, 1, 50},    {1, 16, 2, 50},    {6, 2, 4, 50},     {10, 4, 6, 50},
      {19, 0, 1, 140},   {39, 7, -1, 50},   {46, 0, 0, 300},   {50, 7, 0, 50},
      {56, 43, 26, 50},  {94, 44, 0, 50},   {149, 19, 0, 35},  {170, 45, 0, 50},
      {175, 39, 0, 50},  {188, 27, 0, 50},  {362, 5, 13, 50},  {385, 46, 0, 50},
      {606, 0, 0, 250},  {703, 19, 0, 30},  {742, 25, 0, 50},  {855, 40, 0, 50},
      {1001, 20, 0, 50}, {1110, 38, 0, 50}, {1222, 0, 0, 200}, {2508, 33, 0, 50},
      {2701, 29, 0, 50}, {2861, 29, 0, 50}, {3109, 20, 0, 50}, {28, 0, 20, 50},
      {3110, 0, 0, 50},  {-1, 0, 0, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((int)Magnitud_Campo(c.campo), c.magnitud) << c.campo;
    EXPECT_EQ(IDicon_Campo(c.campo), c.icono) << c.campo;
    EXPECT_EQ(Espesor_Campo(c.campo), c.ancho) << c.campo;
  }
  TEnumCampo r = RegistraCampo("Test:Catalogo", "Depth", (TEnumTipoMagnitudes)46, -1);
  // The magnitude of a registered field comes from its registration and not from the built-in
  // catalogue.
  EXPECT_EQ((int)Magnitud_Campo(r), 46);
  // A number far past the registered ones gives magnitude 0, so callers can ask about a field that
  // is not registered.
  EXPECT_EQ((int)Magnitud_Campo(r + 100000), 0);
  EXPECT_EQ(Decimales_Display_Campo(28), 1);
  // Field 6 has magnitude 2, a height, and takes its decimals from the settings for that
  // magnitude. Comparing with Unidades instead of a fixed number keeps the check valid under any
  // unit setting. Its unit is checked the same way below.
  EXPECT_EQ(Decimales_Display_Campo(6), Unidades.Decimales_Display(MAG_ALTURA));
  EXPECT_EQ((int)Unidad_Campo(313), 0);
  // Field 828 has a unit of its own, whereas field 6 below follows the default of its magnitude.
  EXPECT_EQ((int)Unidad_Campo(828), 101);
  EXPECT_EQ(Unidad_Campo(6), Unidades.Unidad_Por_Defecto(MAG_ALTURA));
  // Row height and extra value for fields that need more space than the 18 of an ordinary one such
  // as 6. The extra is -1 in every row.
  struct Alto {
    TEnumCampo campo;
    int altura, extra;
  } altos[] = {{113, 80, -1}, {849, 80, -1}, {1110, 40, -1}, {1109, 30, -1}, {837, 200, -1},
               {2208, 130, -1}, {2403, 130, -1}, {170, 32, -1}, {2508, 32, -1}, {2502, 32, -1},
               {149, 32, -1}, {903, 40, -1}, {314, 100, -1}, {6, 18, -1}};
  for (const Alto& a : altos) {
    // Both start at 0, a value no row expects, so a call that left either one unwritten would fail
    // the checks.
    int h = 0, x = 0;
    // The call returns the magnitude as well as filling both outputs, and it has to agree with
    // Magnitud_Campo for the same field.
    EXPECT_EQ(AlturaProps_Campo(a.campo, h, x), Magnitud_Campo(a.campo));
    EXPECT_EQ(h, a.altura) << a.campo;
    EXPECT_EQ(x, a.extra) << a.campo;
  }
  EXPECT_EQ(Tipo_Archivo_Campo(2851), 58);
  EXPECT_EQ(Tipo_Archivo_Campo(2861), 58);
  EXPECT_EQ(Tipo_Archivo_Campo(3107), 48);
  // Both registered fields here have magnitude 29, so the name makes the difference:
  // "Test:Doc_attach" gives 48, as built-in field 3107 does, and "Test:Doc" gives 45.
  EXPECT_EQ(Tipo_Archivo_Campo(RegistraCampo("Test:Doc_attach", "Doc", (TEnumTipoMagnitudes)29, -1)), 48);
  EXPECT_EQ(Tipo_Archivo_Campo(RegistraCampo("Test:Doc", "Doc", (TEnumTipoMagnitudes)29, -1)), 45);
}

TEST(Catalogo, TheModeOfUseBindsTheAirAndSeaHooks) {
  // TipoPrograma is global, so its value is kept here and put back after the loop.
  const int antes = TipoPrograma;
  // Bound once, before the loop changes TipoPrograma. The checks therefore pass only if the hooks
  // read the program type at each call and do not remember the one in force when they were bound.
  Enlaza_Modos_Uso_Programa();
  // Type 0 is air and type 4 is sea. Type 1 is neither, which shows that the two modes are not
  // simply opposites.
  struct Caso {
    int tipo;
    bool aire, mar;
  } casos[] = {{0, true, false}, {1, false, false}, {4, false, true}};
  for (const Caso& c : casos) {
    TipoPrograma = c.tipo;
    EXPECT_EQ(Modo_Uso_Aire(), c.aire) << c.tipo;
    EXPECT_EQ(Modo_Uso_Mar(), c.mar) << c.tipo;
  }
  TipoPrograma = antes;
  // Both hooks are cleared so that later tests start without a mode bound by this one.
  Enlaza_Modo_Uso_Aire(nullptr);
  Enlaza_Modo_Uso_Mar(nullptr);
}
