/*
 * Capture copies the window's client pixels into a memory bitmap with BitBlt and reads its raw
 * bits. ReduireCapture then builds the packed red, green, blue buffer that JpegFile::EcrireJpeg
 * writes. Each failure on that path returns false, and allocation failures are caught here rather
 * than passed on to the caller.
 */
#include "shell/CaptureEcran.h"

#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "platform/Wnd.h"
#include "raster/JpegFile.h"

#include <cstddef>
#include <new>

void ReduireCapture(const unsigned char* pixels, int pas, int largeur, int hauteur, int facteur,
                    std::vector<unsigned char>& rvb, int& largeurSortie, int& hauteurSortie) {
  // Any factor other than 2 means full size, so a factor of 0 can never reach the divisions below.
  if (facteur != 2) facteur = 1;
  const int w = largeur / facteur, h = hauteur / facteur;
  largeurSortie = w;
  hauteurSortie = h;
  rvb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  unsigned char* sortie = rvb.data();
  for (int r = 0; r < h; ++r) {
    // Rows are stepped by pas, the source's own row length, not by 4 × largeur. With factor 2,
    // each output row starts two source rows down.
    const unsigned char* ligne = pixels + static_cast<std::size_t>(r) * facteur * static_cast<std::size_t>(pas);
    if (facteur == 1) {
      for (int c = 0; c < w; ++c, sortie += 3) {
        const unsigned char* p = ligne + 4 * static_cast<std::size_t>(c);
        sortie[0] = p[2];
        sortie[1] = p[1];
        sortie[2] = p[0];
      }
      continue;
    }
    const unsigned char* suivante = ligne + pas;
    for (int c = 0; c < w; ++c, sortie += 3) {
      const unsigned char* a = ligne + 8 * static_cast<std::size_t>(c);
      const unsigned char* b = suivante + 8 * static_cast<std::size_t>(c);
      for (int k = 0; k < 3; ++k)
        sortie[2 - k] = static_cast<unsigned char>((a[k] + a[4 + k] + b[k] + b[4 + k]) / 4);
    }
  }
}

bool CapturerFenetre(CWnd* fenetre, int largeur, int hauteur, int facteur, const char* chemin, int qualite) {
  if (!fenetre || largeur <= 0 || hauteur <= 0) return false;
  CClientDC dc(fenetre);
  CDC memoire;
  if (!memoire.CreateCompatibleDC(&dc)) return false;
  CBitmap image;
  if (!image.CreateCompatibleBitmap(&dc, largeur, hauteur)) return false;
  CBitmap* ancienne = memoire.SelectObject(&image);
  memoire.BitBlt(0, 0, largeur, hauteur, &dc, 0, 0, SRCCOPY);
  memoire.SelectObject(ancienne);
  BITMAP description{};
  image.GetBitmap(&description);
  // Only a 32-bit surface matches the 4-byte pixels that ReduireCapture reads; a screen at another
  // depth gives no file.
  if (description.bmBitsPixel != 32) return false;
  const std::size_t octets = static_cast<std::size_t>(description.bmWidthBytes) * static_cast<std::size_t>(hauteur);
  std::vector<unsigned char> pixels, rvb;
  try {
    pixels.resize(octets);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A short read of the bits counts as a failure, not as a partial image.
  if (image.GetBitmapBits(static_cast<DWORD>(octets), pixels.data()) != octets) return false;
  int w = 0, h = 0;
  try {
    ReduireCapture(pixels.data(), description.bmWidthBytes, largeur, hauteur, facteur, rvb, w, h);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (w <= 0 || h <= 0) return false;
  return JpegFile::EcrireJpeg(chemin, rvb.data(), w, h, true, qualite);
}
