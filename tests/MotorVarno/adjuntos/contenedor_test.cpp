#include "MotorVarno/adjuntos/contenedor.h"

#include <gtest/gtest.h>

TEST(TContenedor, LookupsByKindExtensionAndAction) {
  TElementoGPS propietario(TIPO_OBJ_BALIZA, nullptr);
  TContenedor c(&propietario);
  c.Anyade_Archivo("/fotos/vista.JPG", "", TipoCont_Default);
  c.Anyade_Archivo("icono.png", "Cumbre", TipoCont_Logo);
  c.Anyade_Archivo("llegada.wav", "", TipoCont_Default);
  EXPECT_EQ(c.F_Busca_Tipo(TipoCont_Logo)->comentario, DString("Cumbre"));
  EXPECT_STREQ(c.F_Busca_Tipo(TipoCont_Sonido)->nombre.c_str(), "llegada.wav");
  EXPECT_EQ(c.Busca_Tipo(TipoCont_Foto), DString("/fotos/vista.JPG"));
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
  EXPECT_EQ(copia.Archivo(1).Padre(), &otro);
  EXPECT_EQ(copia.Archivo(1).contenedor, &copia);
  EXPECT_TRUE(copia.Busca_ExtGPXtag("groundspeak:cache"));
  EXPECT_TRUE(copia.Contiene(&copia.Archivo(2)));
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
