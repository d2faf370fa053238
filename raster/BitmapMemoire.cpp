/*
 * Keeps an off-screen device context with a bitmap selected into it. Creer releases any earlier
 * pair first, and Liberer puts the original bitmap back before deleting both, so a bitmap is never
 * deleted while it is still selected.
 */
#include "raster/BitmapMemoire.h"

#include "commun/PaletteLumora.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

BitmapMemoire::BitmapMemoire() = default;

BitmapMemoire::~BitmapMemoire() { Liberer(); }

void BitmapMemoire::Creer(CDC& ecran, int largeur, int hauteur) {
  Liberer();
  auto memoire = std::make_unique<CDC>();
  auto bitmap = std::make_unique<CBitmap>();
  // If either creation fails, both unique_ptrs go out of scope here and Dc() stays null.
  if (!memoire->CreateCompatibleDC(&ecran) || !bitmap->CreateCompatibleBitmap(&ecran, largeur, hauteur)) return;
  m_ancien = memoire->SelectObject(bitmap.get());
  memoire->SelectPalette(&PaletteEcran, FALSE);
  memoire->PatBlt(0, 0, largeur, hauteur, BLACKNESS);
  m_memoire = std::move(memoire);
  m_bitmap = std::move(bitmap);
}

void BitmapMemoire::Liberer() {
  if (!m_memoire) return;
  m_memoire->SelectObject(m_ancien);
  m_memoire->DeleteDC();
  m_bitmap->DeleteObject();
  m_memoire.reset();
  m_bitmap.reset();
  m_ancien = nullptr;
}
