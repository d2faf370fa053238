/*
 * A CImageList keeps its images as separate QImage tiles in an owned ImagesListe, which Create
 * makes and DeleteImageList drops. Bitmap and icon handles are QImage pointers read through
 * ImageDeHandle. A strip is cut into tiles of the list's width, with mask-coloured pixels made
 * transparent. Callers read tiles back by index through ImageDeListe.
 */
#include "platform/ImageList.h"

#include "platform/DCInterne.h"
#include "platform/FenetreQt.h"
#include "platform/ObjetsGdi.h"

#include <QImage>

#include <vector>

namespace plateforme {
QImage* ImageDeHandle(const void* h) { return static_cast<QImage*>(const_cast<void*>(h)); }

struct ImagesListe {
  int largeur = 16, hauteur = 16;
  std::vector<QImage> images;
};
// The image of index i of a list, or a null image.
QImage ImageDeListe(const CImageList* liste, int i) {
  // A list not yet created, or an index out of range, yields a default null QImage.
  if (!liste || !liste->Images() || i < 0 || i >= static_cast<int>(liste->Images()->images.size())) return {};
  return liste->Images()->images[static_cast<std::size_t>(i)];
}
}  // namespace plateforme

using plateforme::ImagesListe;

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  m_images = std::make_unique<ImagesListe>();
  m_images->largeur = cx;
  m_images->hauteur = cy;
  return TRUE;
}

BOOL CImageList::Create(HBITMAP bande, int cx, int, COLORREF masque) {
  QImage* image = plateforme::ImageDeHandle(bande);
  if (!image || image->isNull() || cx <= 0) return FALSE;
  // The list's height is the strip's own, so each tile keeps the whole strip height.
  Create(cx, image->height(), ILC_MASK, 0, 0);
  return Add(bande, masque) >= 0;
}

BOOL CImageList::Create(UINT idBitmap, int cx, int croissance, COLORREF masque) {
  CBitmap bande;
  if (!bande.LoadBitmap(idBitmap)) return FALSE;
  return Create(reinterpret_cast<HBITMAP>(bande.m_hObject), cx, croissance, masque);
}

int CImageList::Add(CBitmap* bande, COLORREF masque) {
  return bande ? Add(reinterpret_cast<HBITMAP>(bande->m_hObject), masque) : -1;
}

int CImageList::Add(HBITMAP bande, COLORREF masque) {
  QImage* image = plateforme::ImageDeHandle(bande);
  if (!m_images || !image || image->isNull()) return -1;
  int premier = static_cast<int>(m_images->images.size());
  int cx = m_images->largeur;
  QImage source = image->convertToFormat(QImage::Format_ARGB32);
  // COLORREF holds red in its low byte and blue in its third, so masque 0xFF00FF gives qRgb(255,
  // 0, 255).
  QRgb transparent = qRgb(masque & 0xFF, (masque >> 8) & 0xFF, (masque >> 16) & 0xFF);
  // Only whole tiles are cut: a 40-pixel strip with cx 16 gives tiles at x 0 and 16, and its last
  // 8 columns are dropped.
  for (int x = 0; x + cx <= source.width(); x += cx) {
    QImage morceau = source.copy(x, 0, cx, std::min(source.height(), m_images->hauteur));
    for (int y = 0; y < morceau.height(); ++y) {
      auto* ligne = reinterpret_cast<QRgb*>(morceau.scanLine(y));
      for (int i = 0; i < morceau.width(); ++i)
        if ((ligne[i] & 0xFFFFFF) == (transparent & 0xFFFFFF)) ligne[i] = 0;
    }
    m_images->images.push_back(std::move(morceau));
  }
  // A strip narrower than cx adds nothing and gives -1.
  return static_cast<int>(m_images->images.size()) > premier ? premier : -1;
}

int CImageList::Add(HICON icone) {
  QImage* image = plateforme::ImageDeHandle(icone);
  if (!m_images || !image || image->isNull()) return -1;
  // Icons are scaled to the list's size rather than cut.
  m_images->images.push_back(image->scaled(m_images->largeur, m_images->hauteur));
  return static_cast<int>(m_images->images.size()) - 1;
}

int CImageList::GetImageCount() const { return m_images ? static_cast<int>(m_images->images.size()) : 0; }

BOOL CImageList::Remove(int index) {
  if (!m_images) return FALSE;
  // -1 empties the list but keeps it created; only DeleteImageList makes GetSafeHandle false.
  if (index == -1) {
    m_images->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= GetImageCount()) return FALSE;
  m_images->images.erase(m_images->images.begin() + index);
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  m_images.reset();
  return TRUE;
}
