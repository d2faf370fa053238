// CImageList: the images of list and tree controls (all of one size).
#pragma once

#include "platform/Wnd.h"

#include <memory>

#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

class CBitmap;

namespace plateforme {
struct ImagesListe;
}

class CImageList : public CObject {
 public:
  CImageList();
  ~CImageList() override;
  BOOL Create(int cx, int cy, UINT drapeaux, int initial, int croissance);
  // A strip of images cx pixels wide cut from a bitmap; pixels of the
  // colour masque become transparent.
  BOOL Create(HBITMAP bande, int cx, int croissance, COLORREF masque);
  // The same from a bitmap of the program's resources.
  BOOL Create(UINT idBitmap, int cx, int croissance, COLORREF masque);
  // Adds the images of a bitmap strip (several when it is wider than cx);
  // returns the index of the first, -1 on failure.
  int Add(HBITMAP image, COLORREF masque);
  int Add(CBitmap* image, COLORREF masque);
  int Add(HICON icone);
  int GetImageCount() const;
  BOOL Remove(int index);
  BOOL DeleteImageList();
  BOOL GetSafeHandle() const { return m_images != nullptr; }

  plateforme::ImagesListe* Images() const { return m_images.get(); }

 private:
  std::unique_ptr<plateforme::ImagesListe> m_images;
};
