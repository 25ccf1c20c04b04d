/*
 * Checks the container that holds an element's attachments, GPX extensions and proximity alerts.
 * Entries are added directly or read from text lines, waypoint and track files and binary streams,
 * then looked up by kind, action or extension and written back out. A container belongs to an
 * element, and when that element lies in a file, names read are looked for in the file's folder.
 * The kind of an entry may be stored, judged from its extension or learnt from the picture itself,
 * so a lookup can change it. Files are created in temporary folders, and a test stream records
 * what is handed over for attaching.
 */
#include "MotorVarno/adjuntos/contenedor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "support/TestSupport.h"

TEST(TContenedor, LookupsByKindExtensionAndAction) {
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  c.Anyade_Archivo("/fotos/vista.JPG", "", TipoCont_Default);
  c.Anyade_Archivo("icono.png", "Cumbre", TipoCont_Logo);
  c.Anyade_Archivo("llegada.wav", "", TipoCont_Default);
  // Only the logo has a stored kind; the sound and the photo are found by their extensions, JPG in
  // capitals included.
  EXPECT_EQ(c.F_Busca_Tipo(TipoCont_Logo)->comentario, DString("Cumbre"));
  EXPECT_STREQ(c.F_Busca_Tipo(TipoCont_Sonido)->nombre.c_str(), "llegada.wav");
  EXPECT_EQ(c.Busca_Tipo(TipoCont_Foto), DString("/fotos/vista.JPG"));
  // The symbol action resolves to the logo entry, while opening takes the photo, the first in the
  // list.
  EXPECT_EQ(c.Busca(AccionCont_Simbolo), DString("icono.png"));
  EXPECT_EQ(c.Busca(AccionCont_Abrir), DString("/fotos/vista.JPG"));
  EXPECT_EQ(c.Busca(99), DString(""));
  EXPECT_EQ(c.Comentario(), DString("Cumbre"));
  EXPECT_EQ(c.Descripcion(), DString("vista.JPG, icono.png, llegada.wav"));
  EXPECT_TRUE(c.Hay_Tipo_Diferente_Para_Play(TipoCont_Sonido));
  DString n;
  c.Nom__Elemento(n);
  EXPECT_EQ(n, DString("Cumbre"));

  c.Anyade_ExtGPX("groundspeak:cache");
  TElementoGPS otro(TIPO_OBJ_BALIZA, nullptr);
  TContenedor copia(&otro);
  copia = c;
  ASSERT_EQ(copia.Numero_Archivos(), 3);
  // Assignment copies the entries but binds them to the new container and its owner; still
  // pointing at c would leave them dangling once c is gone.
  EXPECT_EQ(copia.Archivo(1).Padre(), &otro);
  EXPECT_EQ(copia.Archivo(1).contenedor, &copia);
  EXPECT_TRUE(copia.Busca_ExtGPXtag("groundspeak:cache"));
  EXPECT_TRUE(copia.Contiene(&copia.Archivo(2)));
  // Contiene compares identity: the entry at the same position in the source is not part of the
  // copy.
  EXPECT_FALSE(copia.Contiene(&c.Archivo(2)));
}

TEST(TContenedor, EntryTextsAndOziFields) {
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  struct Caso {
    const char* texto;
    const char* fichero;
    int tipo, accion;
    const char* comentario;
  };
  // The parts are name, flag, kind, action and comment. With flag 0 the rest is ignored, which is
  // why c.txt keeps kind 0 although 7 follows. Commas and line breaks in a comment are written as
  // %2C and %0D%0A, so they cannot split the text.
  const Caso casos[] = {
      {"  a.jpg ,0", "a.jpg", 0, 0, ""},
      {"b.wav,1,1,3,north%2C high%0D%0Apass", "b.wav", 1, 3, "north, high\r\npass"},
      {"c.txt,0,7,5,ignored", "c.txt", 0, 0, ""},
      {"d.pdf", "d.pdf", 0, 0, ""},
  };
  for (const Caso& k : casos) {
    ASSERT_TRUE(c.LeeStr(DString(k.texto)));
    const TFitxCont& f = c.Archivo(c.Numero_Archivos() - 1);
    EXPECT_STREQ(f.nombre.c_str(), k.fichero) << k.texto;
    EXPECT_EQ(f.tipo_fitx, k.tipo) << k.texto;
    EXPECT_EQ(f.accion, k.accion) << k.texto;
    EXPECT_STREQ(f.comentario.c_str(), k.comentario) << k.texto;
  }
  // Written back: names relative to the reference's folder when inside it.
  DString t;
  c.Archivo(1).Guarda(t, "/w/points.wpt");
  EXPECT_STREQ(t.c_str(), "b.wav,1,1,3,north%2C high%0D%0Apass");
  TFitxCont& g = c.Anyade_Archivo("/w/sub/e.jpg", "", 0);
  t = "";
  g.Guarda(t, "/w/points.wpt");
  EXPECT_STREQ(t.c_str(), "sub/e.jpg,0");
  EXPECT_FALSE(c.Lee_Linea_WPT(DString("x y")));
  EXPECT_TRUE(c.Lee_Linea_WPT(DString("a f.png,0")));
  EXPECT_STREQ(c.Archivo(c.Numero_Archivos() - 1).nombre.c_str(), "f.png");

  // OziExplorer fields 23, 22 and 21 (this one opened from the menu), when present.
  TContenedor o(&propietario);
  Vector<DString> campos;
  // Counting from 0, sound.wav is field 23 and run.htm field 21; field 22 is empty and gives no
  // entry. The split must keep empty fields or these positions would shift.
  DString("1,N,1,2,,0,1,3,0,65535,d,0,0,0,0,6,0,17,0,0,0,run.htm,,sound.wav").Separa_En_Palabras(",", campos, -1, true);
  ASSERT_TRUE(o.Lee_Linea_WPT_Ozi(campos));
  ASSERT_EQ(o.Numero_Archivos(), 2);
  EXPECT_STREQ(o.Archivo(0).nombre.c_str(), "sound.wav");
  EXPECT_STREQ(o.Archivo(1).nombre.c_str(), "run.htm");
  EXPECT_EQ(o.Archivo(1).accion, AccionCont_Abrir);
  Vector<DString> cortos;
  DString("1,N,1,2").Separa_En_Palabras(",", cortos, -1, true);
  TContenedor v(&propietario);
  EXPECT_FALSE(v.Lee_Linea_WPT_Ozi(cortos));
}

namespace {

using varno_test::TempDir;

// The owner of a container that lies in a file, as a waypoint file does.
class FicheroPrueba : public TElementoGPS {
 public:
  explicit FicheroPrueba(const std::string& n) : TElementoGPS(TIPO_OBJ_BALIZAS, nullptr) { nombre = n.c_str(); }
  bool IsFile() const override { return true; }
};

// A stream that records what is handed to it to attach.
class StreamAdjuntos : public TFicheroStreamElementoGPS {
 public:
  explicit StreamAdjuntos(TFicheroQRB& f) : TFicheroStreamElementoGPS(f) {}
  void Adjunta_Archivo(const TStringNomFitx& f) override { adjuntos.push_back(f.c_str()); }
  std::vector<std::string> adjuntos;
};

// A 24-bit BMP of that size.
void EscribeBMP(const std::string& nombre, int w, int h) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16. The 54
  // bytes before the pixels are the file header of 14 and the picture header of 40.
  const int fila = (w * 3 + 3) & ~3;
  const uint32_t datos = (uint32_t)(fila * h), total = 54 + datos;
  std::string b;
  // Adds the n lowest bytes of v, lowest first, as BMP stores its numbers.
  auto pon = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; i++) b.push_back((char)((v >> (8 * i)) & 0xFF));
  };
  b += "BM";
  pon(total, 4), pon(0, 4), pon(54, 4);
  pon(40, 4), pon((uint32_t)w, 4), pon((uint32_t)h, 4), pon(1, 2), pon(24, 2), pon(0, 4), pon(datos, 4);
  pon(2835, 4), pon(2835, 4), pon(0, 4), pon(0, 4);
  b.append(datos, '\x40');
  varno_test::WriteFile(nombre, b);
}

std::string Bytes(TFicheroQRBdatos& f) {
  // cPtr points at the current position, so taking PosActual away gives the start of the data.
  return std::string(reinterpret_cast<const char*>(f.cPtr() - f.PosActual()), (size_t)f.Len());
}

std::string LE32(int32_t v) {
  std::string s(4, '\0');
  // The cast to unsigned makes the shift give the two's complement bytes of a negative number: -5
  // becomes FB FF FF FF.
  for (int i = 0; i < 4; i++) s[i] = (char)(((uint32_t)v >> (8 * i)) & 0xFF);
  return s;
}

std::string TextoBin(const std::string& t) {
  std::string s;
  // Length in two bytes, low one first, then the text and a zero that the length does not count:
  // the letter c is 01 00 63 00.
  s.push_back((char)(t.size() & 0xFF));
  s.push_back((char)(t.size() >> 8));
  return s + t + std::string(1, '\0');
}

}  // namespace

TEST(TContenedor, EntryTextEdgeCasesAndBadLines) {
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  TFitxCont& a = c.Anyade_Archivo("vista.jpg", "a,b", TipoCont_Foto);
  DString t;
  a.Guarda(t, "");
  // Kind and comment are written behind flag 1, while an entry without them ends at flag 0. The
  // comma of the comment is encoded, and reading back restores it.
  EXPECT_STREQ(t.c_str(), "vista.jpg,1,2,0,a%2Cb");
  ASSERT_TRUE(c.LeeStr(t.c_str()));
  const TFitxCont& r = c.Archivo(c.Numero_Archivos() - 1);
  EXPECT_EQ(r.tipo_fitx, TipoCont_Foto);
  EXPECT_EQ(r.accion, 0);
  EXPECT_STREQ(r.comentario.c_str(), "a,b");
  TFitxCont& b = c.Anyade_Archivo("plano.pdf", "", 0);
  t = "";
  b.Guarda(t, "");
  EXPECT_STREQ(t.c_str(), "plano.pdf,0");

  // Damaged texts: refused without a name, numbers clamped, the 20th part keeps the rest.
  struct Caso {
    const char* texto;
    bool leido;
    int tipo, accion;
    const char* comentario;
  };
  // In f.jpg,x,7,5,c the x stands where the flag goes and reads as 0, so 7, 5 and c are ignored.
  // Numbers too large for 32 bits stop at its limits instead of wrapping. In the last text parts 3
  // to 5 are kind, action and comment, and those after them have no effect here.
  const Caso casos[] = {
      {"", false, 0, 0, ""},
      {"   ,1,2,3,x", false, 0, 0, ""},
      {",", false, 0, 0, ""},
      {"f.jpg,x,7,5,c", true, 0, 0, ""},
      {"f.jpg,1,99999999999999999999,-99999999999999999999,%25%2C", true, INT32_MAX, INT32_MIN, "%,"},
      {"f.jpg,1,,,", true, 0, 0, ""},
      {"f.jpg,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", true, 3, 4, "5"},
  };
  for (const Caso& k : casos) {
    TContenedor d(&propietario);
    EXPECT_EQ(d.LeeStr(k.texto), k.leido) << k.texto;
    ASSERT_EQ(d.Numero_Archivos(), k.leido ? 1 : 0) << k.texto;
    if (!k.leido) continue;
    EXPECT_EQ(d.Archivo(0).tipo_fitx, k.tipo) << k.texto;
    EXPECT_EQ(d.Archivo(0).accion, k.accion) << k.texto;
    EXPECT_STREQ(d.Archivo(0).comentario.c_str(), k.comentario) << k.texto;
  }
  // Lines of the other formats that carry nothing are refused, not read as empty entries.
  for (const char* l : {"LZQJ     TRA", "A ", "a \r\n", "LVARNOXIST", "B1234", ""}) {
    TContenedor d(&propietario);
    EXPECT_FALSE(d.Lee_Linea_TRK_IGC(l)) << l;
    EXPECT_EQ(d.Numero_Archivos(), 0) << l;
  }
  EXPECT_FALSE(c.Lee_Linea_TRK_IGC(nullptr));
  TContenedor o(&propietario);
  Vector<DString> campos;
  DString("1,N,1,2,,0,1,3,0,65535,d,0,0,0,0,6,0,17,0,0,0,  ,   ,").Separa_En_Palabras(",", campos, -1, true);
  // Fields 21 to 23 hold only spaces or nothing, so no entry results and the line counts as not
  // read.
  EXPECT_FALSE(o.Lee_Linea_WPT_Ozi(campos));
}

TEST(TContenedor, TrackIgcAndWaypointFileLines) {
  TElementoGPS propietario(TIPO_OBJ_PUNTO_TRACK, nullptr);
  TContenedor c(&propietario);
  c.Anyade_Archivo("/v/fotos/uno.jpg", "", 0);
  // The returned reference sets the action, which this call to Anyade_Archivo does not take.
  c.Anyade_Archivo("/w/dos.wav", "llegada", TipoCont_Sonido).accion = AccionCont_Sonido;
  c.Anyade_Archivo("tres.txt", "", 0);
  DString trk, igc;
  c.Guarda_TRK(trk, false, "/v/ruta.trk");
  // Names inside the reference file's folder /v become relative, names elsewhere keep their path.
  // TRK ends each entry with a line break; IGC only puts breaks between entries.
  EXPECT_STREQ(trk.c_str(), "a fotos/uno.jpg,0\r\na /w/dos.wav,1,1,3,llegada\r\na tres.txt,0\r\n");
  // The flag picks the record: true writes TTA, false TRA as further down.
  c.Guarda_IGC(igc, true, "/v/vuelo.igc");
  EXPECT_STREQ(igc.c_str(),
               "LZQJ     TTAfotos/uno.jpg,0\r\nLZQJ     TTA/w/dos.wav,1,1,3,llegada\r\nLZQJ     TTAtres.txt,0");

  // Every prefix reads, the own-logger one included, which is never written.
  TContenedor r(&propietario);
  // Three of the lines carry a line end, each in a different form, which must not end up in the
  // last part.
  for (const char* l : {"LVARNOXISTRAx.png,1,3,0,Cima\r\n", "LZQJ     TRAy.wav,0", "LZQJ     TTAz.jpg,0\n",
                        "A s.txt,0\r", "a t.txt,0"})
    EXPECT_TRUE(r.Lee_Linea_TRK_IGC(l)) << l;
  ASSERT_EQ(r.Numero_Archivos(), 5);
  EXPECT_STREQ(r.Archivo(0).nombre.c_str(), "x.png");
  EXPECT_STREQ(r.Archivo(0).comentario.c_str(), "Cima");
  EXPECT_STREQ(r.Archivo(2).nombre.c_str(), "z.jpg");
  EXPECT_STREQ(r.Archivo(3).nombre.c_str(), "s.txt");
  // A line break in a name cannot start a record of its own.
  TContenedor rota(&propietario);
  rota.Anyade_Archivo("x\r\nB1101355206343N00006198WA0058700558.jpg", "", 0);
  DString una;
  rota.Guarda_IGC(una, false, "");
  // The carriage return and the line feed each become a space, so the record stays on one line.
  EXPECT_STREQ(una.c_str(), "LZQJ     TRAx  B1101355206343N00006198WA0058700558.jpg,0");

  // Waypoint files: "a" lines relative to the file, then each kept extension between "e" and "ee".
  TempDir dir;
  const std::string wpt = dir.file("puntos.wpt");
  TElementoGPS baliza(TIPO_OBJ_BALIZA, nullptr);
  TContenedor w(&baliza);
  w.Anyade_Archivo(dir.file("icono.png").c_str(), "Logo", TipoCont_Logo);
  w.Anyade_Archivo("/otra/parte/plano.pdf", "", 0);
  TItemXML ext("mio:nota");
  ext.AddStr("mio:texto", "hola", false);
  bool anyadido = false;
  DString icono;
  ASSERT_TRUE(w.Anyade_Extension_GPX(ext, -1, -1, anyadido, icono));
  EXPECT_TRUE(anyadido);
  {
    // The inner block ends this writer's life before the same file is read back.
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(TStringNomFitx(wpt.c_str()), mfEscritura | mfTexto));
    ASSERT_TRUE(w.Guarda_WPT(f));
  }
  const std::string texto = varno_test::ReadFile(wpt);
  // The file may begin with the three-byte UTF-8 mark; the lines are expected right after it when
  // present.
  const size_t bom = texto.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  EXPECT_EQ(texto.find("a icono.png,0\r\na /otra/parte/plano.pdf,0\r\ne\r\n<mio:nota>"), bom) << texto;
  EXPECT_NE(texto.find("</mio:nota>"), std::string::npos) << texto;
  EXPECT_EQ(texto.substr(texto.size() - 4), "ee\r\n");
  TFicheroQRB f;
  ASSERT_TRUE(f.Abre(TStringNomFitx(wpt.c_str()), mfLectura | mfTexto));
  TContenedor l(&baliza);
  DString linea, error;
  // Reads the two a lines and the e line. The file must then stand just after the e, where
  // Lee_Extension_Fitx starts.
  for (int i = 0; i < 3; i++) {
    ASSERT_TRUE(f.get_linea_CR(linea));
    if (linea.c_str()[0] == 'a') {
      EXPECT_TRUE(l.Lee_Linea_WPT(linea)) << linea.c_str();
    }
  }
  ASSERT_TRUE(l.Lee_Extension_Fitx(f, error, icono)) << error.c_str();
  ASSERT_EQ(l.Numero_Archivos(), 2);
  EXPECT_STREQ(l.Archivo(1).nombre.c_str(), "/otra/parte/plano.pdf");
  EXPECT_TRUE(l.Busca_ExtGPXtag("mio:nota"));
  EXPECT_STREQ(l.GetExtensionsGPX().c_str(), "mio:nota;");
}

TEST(TContenedor, LookupsPreferListOrderAndKindsFromFiles) {
  TempDir dir;
  EscribeBMP(dir.file("chico.bmp"), 32, 32);
  EscribeBMP(dir.file("medio.bmp"), 320, 240);
  EscribeBMP(dir.file("grande.bmp"), 640, 480);
  varno_test::WriteFile(dir.file("rota.jpg"), "not a picture");
  struct Caso {
    const char* fichero;
    int tipo;
  };
  // Existing pictures are sorted by their size: 32 by 32 is a logo, 320 by 240 a large logo, 640
  // by 480 a photo. One that cannot be read is an unknown logo, and for a missing file the
  // extension decides.
  const Caso casos[] = {{"chico.bmp", TipoCont_Logo},
                        {"medio.bmp", TipoCont_Logo_Grande},
                        {"grande.bmp", TipoCont_Foto},
                        {"rota.jpg", TipoCont_Logo_Unknown},
                        {"falta.doc", TipoCont_Externo},
                        {"falta.wav", TipoCont_Sonido}};
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  for (const Caso& k : casos) {
    TContenedor c(&propietario);
    TFitxCont& f = c.Anyade_Archivo(dir.file(k.fichero).c_str(), "", 0);
    EXPECT_EQ(f.SmellFile(), k.tipo) << k.fichero;
    EXPECT_EQ(f.tipo_fitx, k.tipo) << k.fichero;
  }

  TContenedor c(&propietario);
  c.Anyade_Archivo("a.png", "", 0);
  c.Anyade_Archivo("b.jpg", "", 0);
  // The order of the extensions wins over that of the entries: jpg is asked for first, so b.jpg is
  // returned before a.png.
  EXPECT_STREQ(c.F_Busca_Extension("jpg;png")->nombre.c_str(), "b.jpg");
  EXPECT_EQ(c.Busca_Extension("gif;PNG"), DString("a.png"));
  EXPECT_EQ(c.F_Busca_Fichero("B.JPG"), &c.Archivo(1));
  EXPECT_EQ(c.F_Busca_Fichero("c.jpg"), nullptr);

  // "mp4" is a video only by name, "bmp" a photo only by kind search.
  TContenedor v(&propietario);
  v.Anyade_Archivo("clip.mp4", "", 0);
  v.Anyade_Archivo(dir.file("chico.bmp").c_str(), "", 0);
  EXPECT_EQ(v.Busca_Tipo(TipoCont_Video), DString("clip.mp4"));
  EXPECT_EQ(v.F_Busca_Tipo(TipoCont_Video), nullptr);
  // F_Busca_Tipo accepts the 32 by 32 bitmap as a photo. By the end of the next search its kind
  // has become logo, from its size, and Busca_Tipo passes over it; the photo it does return is the
  // 640 by 480 one added later.
  EXPECT_EQ(v.F_Busca_Tipo(TipoCont_Foto), &v.Archivo(1));
  EXPECT_EQ(v.Busca_Tipo(TipoCont_Foto), DString(""));
  EXPECT_EQ(v.Archivo(1).tipo_fitx, TipoCont_Logo);  // learnt on the way
  v.Anyade_Archivo(dir.file("grande.bmp").c_str(), "", 0);
  EXPECT_EQ(v.Busca_Tipo(TipoCont_Foto), DString(dir.file("grande.bmp").c_str()));

  TContenedor p(&propietario);
  p.Anyade_Archivo("logo.png", "", TipoCont_Logo);
  p.Anyade_Archivo("grande.bmp", "", TipoCont_Logo_Grande);
  // Logos do not count as something to play. One sound gives a single candidate; with the video
  // there are two, so none is chosen.
  EXPECT_EQ(p.F_Busca_Unico_Para_Play(), nullptr);
  p.Anyade_Archivo("son.wav", "", 0);
  EXPECT_EQ(p.F_Busca_Unico_Para_Play(), &p.Archivo(2));
  p.Anyade_Archivo("vid.avi", "", 0);
  EXPECT_EQ(p.F_Busca_Unico_Para_Play(), nullptr);

  // The icon of an entry by its kind; a container's is its logo's.
  int icono = 0;
  TStringNomFitx nf;
  EXPECT_TRUE(p.Archivo(2).GetIcon(icono, nf));
  EXPECT_EQ(icono, 22);
  EXPECT_FALSE(p.Archivo(3).GetIcon(icono, nf));
  EXPECT_EQ(icono, -1);
  EXPECT_FALSE(p.GetIcon(icono, nf));  // no icon cache bound
  // The binding is global, not part of p: it maps a symbol's name to its file for GetIcon and
  // VerificaPathSymbols alike.
  Enlaza_Iconos_Adjuntos([](const char* n, TStringNomFitx& f) {
    if (std::string(n) != "logo.png") return false;
    f = "/symbols/pack/logo.png";
    return true;
  });
  EXPECT_TRUE(p.GetIcon(icono, nf));
  EXPECT_STREQ(nf.c_str(), "/symbols/pack/logo.png");
  TStringNomFitx leido("logo.png");
  p.VerificaPathSymbols(leido);
  EXPECT_STREQ(leido.c_str(), "/symbols/pack/logo.png");
  // Unbound again because later tests would otherwise see this lookup.
  Enlaza_Iconos_Adjuntos(nullptr);
}

TEST(TContenedor, EntryFieldsAndMenu) {
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  TFitxCont& f = c.Anyade_Archivo("nota.txt", "hola", TipoCont_Texto);
  TValCampo v;
  TParamsRetValCampo p;
  // Field 2701 is the name, 2702 the comment and 2802 the kind, given as a number.
  ASSERT_TRUE(f.Retorna_Val_Campo_Global2(2701, v, p));
  EXPECT_STREQ(v.texto.c_str(), "nota.txt");
  ASSERT_TRUE(f.Retorna_Val_Campo_Global2(2801, v, p));
  EXPECT_STREQ(v.texto.c_str(), "_!!!!!!");
  ASSERT_TRUE(f.Retorna_Val_Campo_Global2(2802, v, p));
  EXPECT_EQ(v.numero, 10);
  VectorP<TValCampo> lista(11, 5, true);
  ASSERT_TRUE(f.Get_Lista_Campo(nullptr, 2802, lista));
  ASSERT_EQ(lista.Numero(), 11);
  EXPECT_STREQ(lista[8].texto.c_str(), "TipoCont_Logo_Grande");

  DString error;
  TValCampo nuevo(TipoCont_Foto, "");
  EXPECT_TRUE(f.Campo_Global_Editable(2802));
  ASSERT_TRUE(f.Modifica_Campo_Global2(2802, nuevo, error));
  EXPECT_EQ(f.tipo_fitx, TipoCont_Foto);
  EXPECT_TRUE(f.Modificado());
  TValCampo malo(57, "");
  // 57 is no kind, so the change is refused and the earlier kind stays.
  EXPECT_FALSE(f.Modifica_Campo_Global2(2802, malo, error));
  EXPECT_EQ(f.tipo_fitx, TipoCont_Foto);
  TValCampo texto(0, "adios");
  ASSERT_TRUE(f.Modifica_Campo_Global2(2702, texto, error));
  EXPECT_STREQ(f.comentario.c_str(), "adios");
  EXPECT_FALSE(f.Campo_Global_Editable(2701));
  EXPECT_FALSE(f.Modifica_Campo_Global2(2701, texto, error));

  TVectorComandas menu;
  ASSERT_TRUE(f.SetMenuPopup(menu, CMENU_NINGUNO, 0));
  ASSERT_EQ(menu.Numero(), 4);
  EXPECT_EQ(menu[0].comanda, 151);
  EXPECT_EQ(menu[1].comanda, 2000);
  // Command 2000 is the default here; the next test checks that programs do not get it.
  EXPECT_EQ(menu.GetComandaDefault(), 2000);
  EXPECT_EQ(menu[2].comanda, 2001);
  EXPECT_EQ(menu[3].comanda, 2609);
  TVectorComandas corto;
  ASSERT_TRUE(f.SetMenuPopup(corto, (EFlagsContextMenuElemGPS)0x40, 0));
  ASSERT_EQ(corto.Numero(), 1);
  EXPECT_EQ(corto.Defecto(), -1);
  // With a read-only owner the same call leaves the menu empty and returns false.
  propietario.flags |= FLAG_ELEM_SOLO_LECTURA;
  TVectorComandas nada;
  EXPECT_FALSE(f.SetMenuPopup(nada, CMENU_NINGUNO, 0));
  EXPECT_EQ(nada.Numero(), 0);
}

// Attachments are data: programs among them are never offered to be opened or run, and no
// operation on a container runs anything.
TEST(TContenedor, ProgramsAreNeverOpenedOrRun) {
  TempDir dir;
  // Each file made here holds a script that would create this mark; the last line of the test
  // checks that it does not exist.
  const std::string marca = dir.file("ran");
  const std::string guion = "#!/bin/sh\ntouch '" + marca + "'\n";
  for (const char* n : {"evil.sh", "tool", "plano.pdf"}) {
    varno_test::WriteFile(dir.file(n), guion);
    // tool has no extension but is executable, while plano.pdf holds the same script without
    // execution permission and counts as a document.
    chmod(dir.file(n).c_str(), std::string(n) == "plano.pdf" ? 0600 : 0700);
  }
  FicheroPrueba fichero(dir.file("puntos.wpt"));
  TElementoGPS baliza(TIPO_OBJ_BALIZA, &fichero);
  TContenedor c(&baliza);
  // setup.EXE and lanzar.desktop are not created in the folder, so their names alone must mark
  // them as programs, capitals included.
  for (const char* l : {"a evil.sh,0", "a tool,1,0,5,", "a setup.EXE,0", "a lanzar.desktop,0", "a plano.pdf,0"})
    ASSERT_TRUE(c.Lee_Linea_WPT(DString(l))) << l;
  ASSERT_EQ(c.Numero_Archivos(), 5);
  EXPECT_STREQ(c.Archivo(0).nombre.c_str(), dir.file("evil.sh").c_str());  // found beside the file
  for (int i = 0; i < 4; i++) {
    const TFitxCont& f = c.Archivo(i);
    EXPECT_TRUE(f.Es_Programa()) << f.nombre.c_str();
    EXPECT_FALSE(f.EsAccion(AccionCont_Abrir)) << f.nombre.c_str();
    TVectorComandas menu, corto;
    c.Archivo(i).SetMenuPopup(menu, CMENU_NINGUNO, 0);
    EXPECT_FALSE(menu.Contiene(2000)) << f.nombre.c_str();
    EXPECT_FALSE(c.Archivo(i).SetMenuPopup(corto, (EFlagsContextMenuElemGPS)0x40, 0));
  }
  EXPECT_FALSE(c.Archivo(4).Es_Programa());
  // The programs come first in the list, yet opening resolves to the document after them.
  EXPECT_EQ(c.Busca(AccionCont_Abrir), DString(dir.file("plano.pdf").c_str()));

  // Everything else a container does with its files leaves them alone.
  for (int i = 0; i < c.Numero_Archivos(); i++) {
    int icono;
    TStringNomFitx nf;
    c.Archivo(i).SmellFile();
    c.Archivo(i).GetIcon(icono, nf);
  }
  c.Busca_Tipo(TipoCont_Foto);
  c.Busca_Tipo(TipoCont_Exe);
  TFicheroQRBdatos g(mfEscritura | mfBinario, 100);
  StreamAdjuntos s(g);
  s.tipo_stream = STREAM_ELEM_BLOQUES;
  s.version = 8;
  ASSERT_TRUE(c.GravaStream(s));
  DString lineas;
  c.Guarda_TRK(lineas, false, "");
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(marca.c_str()));
}

TEST(TContenedor, BinaryStreamRoundTrip) {
  TempDir dir;
  EscribeBMP(dir.file("logo.bmp"), 16, 16);
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  c.Anyade_Archivo(dir.file("logo.bmp").c_str(), "Pe\xc3\xb1" "a", TipoCont_Logo);
  c.Anyade_Archivo("/lejos/son.wav", "", TipoCont_Sonido).accion = AccionCont_Sonido;
  TItemXML ext("mio:nota");
  ext.AddStr("mio:texto", "<b>hola</b>", false);
  bool anyadido;
  DString icono;
  c.Anyade_Extension_GPX(ext, -1, -1, anyadido, icono);
  c.Anyade_Aviso(300, true);

  for (int version : {4, 7, 8}) {
    TFicheroQRBdatos g(mfEscritura | mfBinario, 100);
    StreamAdjuntos w(g);
    w.tipo_stream = STREAM_ELEM_BLOQUES;
    w.version = version;
    ASSERT_TRUE(c.GravaStream(w)) << version;
    EXPECT_EQ(w.adjuntos, (std::vector<std::string>{dir.file("logo.bmp"), "/lejos/son.wav"}));
    const std::string bytes = Bytes(g);
    // Pictures are stored by the block file as "cbmp"; the comment's code page follows the version.
    EXPECT_NE(bytes.find("logo.cbmp"), std::string::npos) << version;
    // Looks for the wrong encoding and expects not to find it: above version 4 the 1252 bytes must
    // be absent, in version 4 the UTF-8 ones. The reader returns UTF-8 in both cases.
    EXPECT_EQ(bytes.find(version > 4 ? "Pe\xf1" "a" : "Pe\xc3\xb1" "a") == std::string::npos, true) << version;
    TFicheroQRBdatos h(mfLectura | mfBinario, bytes.data(), (int)bytes.size());
    TFicheroStreamElementoGPS r(h);
    r.tipo_stream = STREAM_ELEM_BLOQUES;
    r.version = version;
    r.carpeta_adjuntos = "/extraidos";
    TContenedor l(&propietario);
    ASSERT_TRUE(l.LeeStream(r)) << r.error.c_str();
    // Nothing may be left over: a reader that stopped early would make whatever follows in a block
    // file start at the wrong byte.
    EXPECT_EQ(h.LenQueda(), 0) << version;
    ASSERT_EQ(l.Numero_Archivos(), 2);
    EXPECT_STREQ(l.Archivo(0).nombre.c_str(), "/extraidos/logo.cbmp");
    EXPECT_STREQ(l.Archivo(0).comentario.c_str(), "Pe\xc3\xb1" "a");
    EXPECT_EQ(l.Archivo(0).tipo_fitx, TipoCont_Logo);
    EXPECT_EQ(l.Archivo(1).accion, AccionCont_Sonido);
    EXPECT_EQ(l.Archivo(1).Padre(), &propietario);
    ASSERT_EQ(l.Numero_ExtGPX(), version >= 8 ? 1 : 0);
    if (version >= 8) {
      EXPECT_STREQ((*l.ItemExtGPX(0))["mio:texto"].c_str(), "hola");
    }
  }

  // The count byte: 0 without extensions, at most 254.
  TContenedor muchas(&propietario);
  for (int k : {0, 300}) {
    // Goes on from the count already there, so the second round fills the container up to 300.
    for (int i = muchas.Numero_ExtGPX(); i < k; i++) {
      TItemXML e("x");
      e.valor = "1";
      muchas.Anyade_Extension_GPX(e, -1, -1, anyadido, icono);
    }
    TFicheroQRBdatos g(mfEscritura | mfBinario, 100);
    TFicheroStreamElementoGPS w(g);
    w.tipo_stream = STREAM_ELEM_BLOQUES;
    w.version = 8;
    ASSERT_TRUE(muchas.GravaStream(w));
    const std::string bytes = Bytes(g);
    ASSERT_GE(bytes.size(), 5u);
    // Byte 4 follows the four-byte count of entries. With 300 extensions it says 254, and exactly
    // that many must be written or the reader would lose its place.
    EXPECT_EQ((unsigned char)bytes[4], k ? 254 : 0);
    TFicheroQRBdatos h(mfLectura | mfBinario, bytes.data(), (int)bytes.size());
    TFicheroStreamElementoGPS r(h);
    r.tipo_stream = STREAM_ELEM_BLOQUES;
    r.version = 8;
    TContenedor l(&propietario);
    ASSERT_TRUE(l.LeeStream(r)) << r.error.c_str();
    EXPECT_EQ(l.Numero_ExtGPX(), k ? 254 : 0);
  }

  // Text streams carry the "a " lines.
  TFicheroQRBdatos g(mfEscritura | mfTexto, 100);
  TFicheroStreamElementoGPS w(g);
  ASSERT_TRUE(c.GravaStream(w));
  const std::string bytes = Bytes(g);
  // Unlike the block form, text keeps the full path and the bmp ending.
  EXPECT_EQ(bytes.rfind("a " + dir.file("logo.bmp") + ",1,3,0,Pe", 0), 0u) << bytes;
  TFicheroQRBdatos h(mfLectura | mfTexto, bytes.data(), (int)bytes.size());
  TFicheroStreamElementoGPS r(h);
  TContenedor l(&propietario);
  ASSERT_TRUE(l.LeeStream(r));
  ASSERT_EQ(l.Numero_Archivos(), 2);
  EXPECT_STREQ(l.Archivo(1).nombre.c_str(), "/lejos/son.wav");
  EXPECT_EQ(l.Archivo(1).tipo_fitx, TipoCont_Sonido);
}

// Sizes and counts of a stream record are checked against the bytes left: a damaged record
// is a corrupted file, never a large allocation or a read past its end.
TEST(TContenedor, DamagedStreamRecordsAreRefused) {
  // One entry: comment, name and two closing bytes. The length 2 is given because the literal
  // contains a zero byte, at which it would otherwise be cut.
  const std::string entrada = TextoBin("c") + TextoBin("f.jpg") + std::string("\x02\x00", 2);
  const std::string xml = "<x>1</x>";
  struct Caso {
    const char* que;
    std::string bytes;
    int leidos;  // entries kept from before the damage
  };
  // In the cut record the second entry lacks its last two bytes, so only the first remains.
  // Version 8 needs the extension count even when there are no extensions. The short case
  // announces 9 bytes for an XML text of 8, and the last one counts three extensions but holds
  // one.
  const Caso casos[] = {
      {"huge count", LE32(0x7FFFFFFF), 0},
      {"negative count", LE32(-1), 0},
      {"count beyond the bytes", LE32(1000) + entrada, 0},
      {"text length beyond the bytes", LE32(1) + std::string("\xff\xff", 2) + "abc", 0},
      {"cut in an entry", LE32(2) + entrada + TextoBin("c") + TextoBin("g"), 1},
      {"no extension count", LE32(1) + entrada, 1},
      {"huge extension length", LE32(1) + entrada + "\x01" + LE32(0x7FFFFFF0) + xml, 1},
      {"negative extension length", LE32(0) + "\x01" + LE32(-5) + xml, 0},
      {"extension one byte short", LE32(0) + "\x01" + LE32((int)xml.size() + 1) + xml, 0},
      {"fewer extensions than counted", LE32(0) + "\x03" + LE32((int)xml.size()) + xml, 0},
  };
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  for (const Caso& k : casos) {
    TFicheroQRBdatos h(mfLectura | mfBinario, k.bytes.data(), (int)k.bytes.size());
    TFicheroStreamElementoGPS r(h);
    r.tipo_stream = STREAM_ELEM_BLOQUES;
    r.version = 8;
    TContenedor c(&propietario);
    EXPECT_FALSE(c.LeeStream(r)) << k.que;
    EXPECT_STREQ(r.error.c_str(), "Error, corrupted file, TContenedor::LeeStream") << k.que;
    EXPECT_EQ(c.Numero_Archivos(), k.leidos) << k.que;
  }
  // An extension that is not XML ends the reading with the XML reader's words.
  const std::string malo = LE32(0) + "\x01" + LE32(5) + "<x><y";
  TFicheroQRBdatos h(mfLectura | mfBinario, malo.data(), (int)malo.size());
  TFicheroStreamElementoGPS r(h);
  r.tipo_stream = STREAM_ELEM_BLOQUES;
  r.version = 8;
  TContenedor c(&propietario);
  EXPECT_FALSE(c.LeeStream(r));
  // The five bytes announced are there, so the size check passes and the XML reader is the one to
  // fail.
  EXPECT_EQ(std::string(r.error.c_str()).rfind("Error reading gpx extension:", 0), 0u) << r.error.c_str();
  // A folder in a stored name is not followed.
  const std::string fuera = LE32(1) + TextoBin("") + TextoBin("../../etc/passwd") + std::string("\0\0", 2);
  TFicheroQRBdatos h2(mfLectura | mfBinario, fuera.data(), (int)fuera.size());
  TFicheroStreamElementoGPS r2(h2);
  r2.tipo_stream = STREAM_ELEM_BLOQUES;
  // Version 7 has no extension count, so the record may end after its entry.
  r2.version = 7;
  r2.carpeta_adjuntos = "/extraidos";
  TContenedor d(&propietario);
  ASSERT_TRUE(d.LeeStream(r2));
  // Only the last part of the stored path is used, inside the attachment folder.
  EXPECT_STREQ(d.Archivo(0).nombre.c_str(), "/extraidos/passwd");
}

TEST(TContenedor, ProximityAlerts) {
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  float d = 100;
  bool flag = false;
  EXPECT_FALSE(c.Avisar_Proximidad(d, flag, 10));
  c.Anyade_Aviso(800, true);
  c.Anyade_Aviso(300, false);
  c.Anyade_Aviso(60, true);
  // Margin 5, look-ahead 10 x 4: effective 805 at 845, 804 at 844.
  d = 845;
  // The distance ahead must fall below alert plus margin: 845 less 40 is 805, which is not below
  // 800 + 5, while 804 is.
  EXPECT_FALSE(c.Avisar_Proximidad(d, flag, 10));
  EXPECT_EQ(c.Numero_Avisos(), 3);
  d = 844;
  ASSERT_TRUE(c.Avisar_Proximidad(d, flag, 10));
  // d and flag are outputs too: they take the distance and flag of the alert that fired, which is
  // then removed.
  EXPECT_EQ(d, 800);
  EXPECT_TRUE(flag);
  EXPECT_EQ(c.Numero_Avisos(), 2);
  // Already well past one: it is removed without firing.
  d = 100;
  EXPECT_FALSE(c.Avisar_Proximidad(d, flag, 10));
  // Backwards or unknown speed: alerts beyond the distance are dropped.
  TContenedor b(&propietario);
  b.Anyade_Aviso(500, true);
  b.Anyade_Aviso(200, false);
  d = 300;
  // The alert at 500 lies beyond 300 and goes, with true as the result; the one at 200 stays.
  EXPECT_TRUE(b.Avisar_Proximidad(d, flag, -1));
  EXPECT_TRUE(flag);
  EXPECT_EQ(b.Numero_Avisos(), 1);
  EXPECT_FALSE(b.Avisar_Proximidad(d, flag, std::nanf("")));
  TContenedor copia(&propietario);
  copia = b;
  ASSERT_EQ(copia.Numero_Avisos(), 1);
  EXPECT_EQ(copia.Aviso(0).distancia, 200);
}

TEST(TContenedor, ExtensionFieldsAndMainText) {
  // The path names the extension and then one of its children; ALL stands for the text of every
  // child.
  const TEnumCampo profundidad = RegistraCampo("EXT/mar:poi/prof", "Depth", MAG_TEXTO, TIPO_OBJ_BALIZA);
  const TEnumCampo todo = RegistraCampo("EXT/mar:poi/ALL", "All", MAG_TEXTO, TIPO_OBJ_BALIZA);
  const TEnumCampo falta = RegistraCampo("EXT/mar:poi/nada", "None", MAG_TEXTO, TIPO_OBJ_BALIZA);
  const TEnumCampo otro = RegistraCampo("WPT:otro", "Other", MAG_TEXTO, TIPO_OBJ_BALIZA);
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_FALSE(c.Retorna_Val_Campo_Global_ext(profundidad, v, p, nullptr));
  TItemXML poi("mar:poi");
  poi.AddStr("prof", "<i>12</i> m", false);
  TItemXML& notas = poi.NewItem("notas");
  notas.AddStr("n", "uno", false);
  notas.AddStr("n", "dos", false);
  bool anyadido;
  DString icono;
  c.Anyade_Extension_GPX(poi, -1, -1, anyadido, icono);
  ASSERT_TRUE(c.Retorna_Val_Campo_Global_ext(profundidad, v, p, nullptr));
  EXPECT_STREQ(v.texto.c_str(), "12 m");
  ASSERT_TRUE(c.Retorna_Val_Campo_Global_ext(todo, v, p, nullptr));
  // ALL goes down into nested items: prof, then both n texts, one per line, followed by two more
  // line breaks.
  EXPECT_STREQ(v.texto.c_str(), "12 m\r\nuno\r\ndos\r\n\r\n\r\n");
  // The extension exists but has no such child; the field after it has no EXT path at all.
  EXPECT_FALSE(c.Retorna_Val_Campo_Global_ext(falta, v, p, nullptr));
  EXPECT_FALSE(c.Retorna_Val_Campo_Global_ext(otro, v, p, nullptr));
  TItemXML suelto("mar:poi");
  suelto.AddStr("prof", "3", false);
  // An item passed in is read instead of the stored one, so 3 comes back, not 12 m.
  ASSERT_TRUE(c.Retorna_Val_Campo_Global_ext(profundidad, v, p, &suelto));
  EXPECT_STREQ(v.texto.c_str(), "3");
}

TEST(TContenedor, NamesReadFromFilesFoundBesideTheFile) {
  TempDir dir;
  varno_test::WriteFile(dir.file("foto.jpg"), "x");
  FicheroPrueba fichero(dir.file("puntos.wpt"));
  TElementoGPS baliza(TIPO_OBJ_BALIZA, &fichero);
  TContenedor c(&baliza);
  struct Caso {
    const char* leido;
    std::string esperado;
  };
  // The last part of a path is looked for beside the file, so names from another system or folder
  // are found again. A relative path going up stays as it was read although foto.jpg exists, and
  // so does a name that is not found.
  const Caso casos[] = {
      {"foto.jpg", dir.file("foto.jpg")},
      {"C:/Users/x/foto.jpg", dir.file("foto.jpg")},
      {"/otro/sitio/foto.jpg", dir.file("foto.jpg")},
      {"../foto.jpg", "../foto.jpg"},
      {"nada.jpg", "nada.jpg"},
  };
  for (const Caso& k : casos) {
    TStringNomFitx n(k.leido);
    c.VerificaPathSymbols(n);
    EXPECT_STREQ(n.c_str(), k.esperado.c_str()) << k.leido;
  }
  Vector<DString> campos;
  DString("1,N,1,2,,0,1,3,0,65535,d,0,0,0,0,6,0,17,0,0,0,,,foto.jpg").Separa_En_Palabras(",", campos, -1, true);
  ASSERT_TRUE(c.Lee_Linea_WPT_Ozi(campos));
  EXPECT_STREQ(c.Archivo(0).nombre.c_str(), dir.file("foto.jpg").c_str());
}
