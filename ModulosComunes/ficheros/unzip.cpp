#include "ModulosComunes/ficheros/unzip.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

// Streams of the archives opened here, by handle: minizip keeps its stream to itself.
std::mutex g_mutex;
std::map<unzFile, FILE*>& Streams() {
  static std::map<unzFile, FILE*> m;
  return m;
}

// The stream opened for the archive being opened: minizip opens it before the handle exists.
thread_local FILE* t_abierto = nullptr;

zlib_filefunc64_def g_base;
std::once_flag g_base_once;

voidpf ZCALLBACK AbreYAnota(voidpf opaque, const void* filename, int mode) {
  voidpf s = g_base.zopen64_file(g_base.opaque, filename, mode);
  t_abierto = static_cast<FILE*>(s);
  return s;
}

}  // namespace

extern "C" {

unzFile unzQRBOpen(const char* path) {
  if (!path) return nullptr;
  std::call_once(g_base_once, [] { fill_fopen64_filefunc(&g_base); });
  zlib_filefunc64_def f = g_base;
  f.zopen64_file = AbreYAnota;
  t_abierto = nullptr;
  unzFile h = unzOpen2_64(path, &f);
  if (h && t_abierto) {
    std::lock_guard<std::mutex> l(g_mutex);
    Streams()[h] = t_abierto;
  }
  t_abierto = nullptr;
  return h;
}

int unzQRBClose(unzFile file) {
  if (!file) return UNZ_QRB_PARAMERROR;
  {
    std::lock_guard<std::mutex> l(g_mutex);
    Streams().erase(file);
  }
  return unzClose(file);
}

int64_t unzQRBFileStartPos(unzFile file) {
  if (!file) return UNZ_QRB_PARAMERROR;
  ZPOS64_T p = unzGetCurrentFileZStreamPos64(file);
  // minizip answers 0 when no member is open for reading; data never starts at 0.
  if (p == 0) return UNZ_QRB_PARAMERROR;
  return (int64_t)p;
}

FILE* unzQRBFilePointer(unzFile file) {
  if (!file) return nullptr;
  std::lock_guard<std::mutex> l(g_mutex);
  auto it = Streams().find(file);
  return it == Streams().end() ? nullptr : it->second;
}

int64_t unzQRBFileGetPCent(unzFile file) {
  if (!file) return UNZ_QRB_PARAMERROR;
  unz64_file_pos p;
  int r = unzGetFilePos64(file, &p);
  if (r != UNZ_OK) return r;
  return (int64_t)p.pos_in_zip_directory;
}

int unzQRBGoToFile(unzFile file, int64_t number, int64_t position) {
  if (!file) return UNZ_QRB_PARAMERROR;
  unz64_file_pos p;
  p.pos_in_zip_directory = (ZPOS64_T)position;
  p.num_of_file = (ZPOS64_T)number;
  return unzGoToFilePos64(file, &p);
}

}  // extern "C"

bool unzQRBCurrentFileInfo(unzFile file, unz_file_info64& info, std::string& name) {
  name.clear();
  if (!file) return false;
  if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  std::vector<char> b((size_t)info.size_filename + 1, 0);
  if (unzGetCurrentFileInfo64(file, &info, b.data(), (uLong)b.size(), nullptr, 0, nullptr, 0) !=
      UNZ_OK)
    return false;
  name.assign(b.data(), (size_t)info.size_filename);
  return true;
}
