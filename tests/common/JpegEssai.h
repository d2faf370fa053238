// JPEG pictures written by libjpeg in scan scripts of the test's choosing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace test {

// A 64 x 64 grey JPEG of a gradient written by libjpeg in `balayages`
// progressive scans (64 to 127): the DC coefficients, then each AC
// coefficient on its own, the first `balayages` - 64 of them in two passes
// (their high bits, then the low one), as a scan script may ask.
inline std::string JpegEnBalayages(int balayages) {
  std::vector<jpeg_scan_info> script;
  script.push_back({1, {0}, 0, 0, 0, 0});
  const int doubles = balayages - 64;
  for (int k = 1; k < 64; ++k) script.push_back({1, {0}, k, k, 0, k <= doubles ? 1 : 0});
  for (int k = 1; k <= doubles; ++k) script.push_back({1, {0}, k, k, 1, 0});
  jpeg_compress_struct codec;
  jpeg_error_mgr erreurs;
  codec.err = jpeg_std_error(&erreurs);
  jpeg_create_compress(&codec);
  unsigned char* sortie = nullptr;
  unsigned long taille = 0;
  jpeg_mem_dest(&codec, &sortie, &taille);
  codec.image_width = codec.image_height = 64;
  codec.input_components = 1;
  codec.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&codec);
  codec.scan_info = script.data();
  codec.num_scans = static_cast<int>(script.size());
  jpeg_start_compress(&codec, TRUE);
  std::vector<JSAMPLE> ligne(64);
  while (codec.next_scanline < 64) {
    for (unsigned x = 0; x < 64; ++x) ligne[x] = static_cast<JSAMPLE>((x * 4 + codec.next_scanline * 3) & 255);
    JSAMPROW rangee = ligne.data();
    jpeg_write_scanlines(&codec, &rangee, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  std::string s(reinterpret_cast<const char*>(sortie), taille);
  std::free(sortie);
  return s;
}

}  // namespace test
