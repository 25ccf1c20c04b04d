// Mounted volumes: mount points read from mountinfo text, and a volumes root standing for
// them; the file-name operations that work on volumes.
#include "ModulosComunes/ficheros/volumenes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Junta(const Vector<DString>& v) {
  std::string r;
  for (int i = 0; i < v.Numero(); i++) r += std::string(i ? "," : "") + v[i].c_str();
  return r;
}

}  // namespace

TEST(Volumenes, MountPointsUnderTheUsersRootsOnly) {
  const char* info =
      "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "40 22 8:17 / /media/ana/CARD rw,nosuid - vfat /dev/sdb1 rw\n"
      "41 22 8:18 / /media/ana/MY\\040DISK rw - vfat /dev/sdb2 rw\n"
      "42 22 8:19 / /run/media/ana/Dev1 rw - vfat /dev/sdb3 rw\n"
      "43 22 8:20 / /media/bob/OTHER rw - vfat /dev/sdc1 rw\n"
      "44 22 8:21 / /media/ana rw - tmpfs tmpfs rw\n"
      "45 22 8:22 / /media/anabel/X rw - vfat /dev/sdd1 rw\n"
      "broken line\n";
  Vector<DString> raices(0, 2), puntos(0, 4);
  raices.Anyade(DString("/media/ana"));
  raices.Anyade(DString("/run/media/ana/"));
  Puntos_Montaje(info, raices, puntos);
  EXPECT_EQ(Junta(puntos), "/media/ana/CARD,/media/ana/MY DISK,/run/media/ana/Dev1");
}

TEST(Volumenes, ARootOfFoldersStandsForTheVolumes) {
  varno_test::TempDir tmp;
  namespace fs = std::filesystem;
  fs::create_directories(tmp.file("CARD/QuelbyData"));
  fs::create_directories(tmp.file("DEV1"));
  varno_test::WriteFile(tmp.file("not_a_volume"), "x");
  // Named through a link, the root is resolved.
  fs::create_directory_symlink(tmp.path(), tmp.file("CARD/enlace"));
  setenv(kVariableRaizVolumenes, (tmp.file("CARD/enlace") + "/").c_str(), 1);

  Vector<DString> puntos(0, 4);
  Lista_Volumenes(puntos);
  EXPECT_EQ(Junta(puntos), tmp.file("CARD") + "," + tmp.file("DEV1"));
  struct Caso {
    std::string ruta, unidad;
  } const casos[] = {
      {tmp.file("CARD/QuelbyData/RegInfo.ini"), tmp.file("CARD")},
      {tmp.file("CARD"), tmp.file("CARD")},
      {tmp.file("CARDX/a"), ""},  // a prefix of a name is not the volume
      {"/etc/passwd", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(TStringNomFitx(c.ruta.c_str()).Obten_Unidad().c_str(), c.unidad) << c.ruta;

  TStringNomFitx n("QuelbyData\\data");
  n.Arregla_dir_carac();
  n.Set_Path_Volume("DEV1");
  EXPECT_STREQ(n.c_str(), (tmp.file("DEV1") + "/QuelbyData/data/").c_str());
  TStringNomFitx m("maps");
  m.Set_Path_Volume(tmp.file("CARD").c_str());
  EXPECT_STREQ(m.c_str(), (tmp.file("CARD") + "/maps/").c_str());
  unsetenv(kVariableRaizVolumenes);
}
