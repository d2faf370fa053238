// JPEG pictures written by libjpeg in scan scripts of the test's choosing,
// and segments put into a JPEG.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace test {

// A 64 x 64 JPEG written by libjpeg in memory in the scan script `script`,
// of `composantes` components in `espace`, its settings then changed by
// `regler` (after libjpeg's defaults), each pixel's samples given by
// `pixel(x, y, echantillons)`.
template <typename Regler, typename Pixel>
std::string Jpeg64(int composantes, J_COLOR_SPACE espace, std::vector<jpeg_scan_info>& script, Regler regler,
                   Pixel pixel) {
  jpeg_compress_struct codec;
  jpeg_error_mgr erreurs;
  codec.err = jpeg_std_error(&erreurs);
  jpeg_create_compress(&codec);
  unsigned char* sortie = nullptr;
  unsigned long taille = 0;
  jpeg_mem_dest(&codec, &sortie, &taille);
  codec.image_width = codec.image_height = 64;
  codec.input_components = composantes;
  codec.in_color_space = espace;
  jpeg_set_defaults(&codec);
  regler(codec);
  codec.scan_info = script.data();
  codec.num_scans = static_cast<int>(script.size());
  jpeg_start_compress(&codec, TRUE);
  std::vector<JSAMPLE> ligne(static_cast<std::size_t>(composantes) * 64);
  while (codec.next_scanline < 64) {
    for (unsigned x = 0; x < 64; ++x) pixel(x, codec.next_scanline, &ligne[static_cast<std::size_t>(composantes) * x]);
    JSAMPROW rangee = ligne.data();
    jpeg_write_scanlines(&codec, &rangee, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  std::string s(reinterpret_cast<const char*>(sortie), taille);
  std::free(sortie);
  return s;
}

// A 64 x 64 grey JPEG of a gradient written by libjpeg in `balayages`
// progressive scans (64 to 127): the DC coefficients, then each AC
// coefficient on its own, the first `balayages` - 64 of them in two passes
// (their high bits, then the low one), as a scan script may ask. With a
// restart marker every `intervalle` blocks when it is not 0, in arithmetic
// coding when asked.
inline std::string JpegEnBalayages(int balayages, unsigned intervalle = 0, bool arithmetique = false) {
  std::vector<jpeg_scan_info> script;
  script.push_back({1, {0}, 0, 0, 0, 0});
  const int doubles = balayages - 64;
  for (int k = 1; k < 64; ++k) script.push_back({1, {0}, k, k, 0, k <= doubles ? 1 : 0});
  for (int k = 1; k <= doubles; ++k) script.push_back({1, {0}, k, k, 1, 0});
  return Jpeg64(
      1, JCS_GRAYSCALE, script,
      [&](jpeg_compress_struct& codec) {
        codec.restart_interval = intervalle;
        codec.arith_code = arithmetique ? TRUE : FALSE;
      },
      [](unsigned x, unsigned y, JSAMPLE* e) { e[0] = static_cast<JSAMPLE>((x * 4 + y * 3) & 255); });
}

// A 64 x 64 colour JPEG written by libjpeg in `balayages` progressive
// scans (67 to 130), its components of ids 1, 4 and 1 (Y sampled 2x2, Cb
// and Cr 1x1): a DC scan of the first and the last, whose selectors read
// 1 and 1, one of the second, then each AC coefficient of the first on its
// own, the whole AC spectrum of the others, and the first `balayages` - 67
// AC coefficients of the first in two passes (their high bits, then the
// low one). In arithmetic coding when asked.
inline std::string JpegIdsUnQuatreUn(int balayages, bool arithmetique = false) {
  const int doubles = balayages - 67;
  std::vector<jpeg_scan_info> script = {{2, {0, 2}, 0, 0, 0, 0}, {1, {1}, 0, 0, 0, 0}};
  for (int k = 1; k < 64; ++k) script.push_back({1, {0}, k, k, 0, k <= doubles ? 1 : 0});
  script.push_back({1, {1}, 1, 63, 0, 0});
  script.push_back({1, {2}, 1, 63, 0, 0});
  for (int k = 1; k <= doubles; ++k) script.push_back({1, {0}, k, k, 1, 0});
  return Jpeg64(
      3, JCS_RGB, script,
      [&](jpeg_compress_struct& codec) {
        codec.comp_info[1].component_id = 4;
        codec.comp_info[2].component_id = 1;
        codec.arith_code = arithmetique ? TRUE : FALSE;
      },
      [](unsigned x, unsigned y, JSAMPLE* e) {
        e[0] = static_cast<JSAMPLE>(x * 4);
        e[1] = static_cast<JSAMPLE>(y * 4);
        e[2] = 90;
      });
}

// A JPEG with `segment` put right after its start of image.
inline std::string JpegApresDebut(const std::string& jpeg, const std::string& segment) {
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

// A JPEG with `segment` put right after its first scan's data, before the
// first marker that follows them.
inline std::string JpegApresPremierBalayage(const std::string& jpeg, const std::string& segment) {
  const std::size_t balayage = jpeg.find("\xFF\xDA");
  if (balayage == std::string::npos || balayage + 4 > jpeg.size()) return jpeg;
  const std::size_t entete =
      static_cast<unsigned char>(jpeg[balayage + 2]) << 8 | static_cast<unsigned char>(jpeg[balayage + 3]);
  std::size_t p = balayage + 2 + entete;
  for (; p + 1 < jpeg.size(); ++p) {
    const unsigned char suivant = static_cast<unsigned char>(jpeg[p + 1]);
    // Not a 0xFF of the data (stuffed with a 0) nor a restart marker.
    if (static_cast<unsigned char>(jpeg[p]) == 0xFF && suivant != 0 && (suivant < 0xD0 || suivant > 0xD7)) break;
  }
  return jpeg.substr(0, p) + segment + jpeg.substr(p);
}

// A JPEG with the marker 0xFF `code` put right before the last restart
// marker of its first scan (its data before, all but the last interval's,
// whole), followed by two bytes that read as the length `longueur`; or,
// when it is negative, as the length of a segment that would run to the
// end-of-image marker that ends the file, over the scans after it.
inline std::string JpegMarqueurAvantRedemarrage(const std::string& jpeg, unsigned code, long longueur = -1) {
  const std::size_t balayage = jpeg.find("\xFF\xDA");
  if (balayage == std::string::npos || balayage + 4 > jpeg.size()) return jpeg;
  const std::size_t entete =
      static_cast<unsigned char>(jpeg[balayage + 2]) << 8 | static_cast<unsigned char>(jpeg[balayage + 3]);
  std::size_t dernier = std::string::npos;
  for (std::size_t p = balayage + 2 + entete; p + 1 < jpeg.size(); ++p) {
    if (static_cast<unsigned char>(jpeg[p]) != 0xFF) continue;
    const unsigned char suivant = static_cast<unsigned char>(jpeg[p + 1]);
    if (suivant >= 0xD0 && suivant <= 0xD7) {
      dernier = p;
    } else if (suivant != 0) {
      break;  // the end of the scan's data
    }
  }
  if (dernier == std::string::npos) return jpeg;
  if (longueur < 0) longueur = static_cast<long>(2 + jpeg.size() - 2 - dernier);
  const std::string marqueur = {'\xFF', static_cast<char>(code), static_cast<char>((longueur >> 8) & 255),
                                static_cast<char>(longueur & 255)};
  return jpeg.substr(0, dernier) + marqueur + jpeg.substr(dernier);
}

}  // namespace test
