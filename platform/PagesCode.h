// Code pages: the default 8-bit ("ANSI") code page of the program, and the
// conversions between code pages and UTF-16 that the Windows calls of the
// same names make. Code page 1252 uses the strict Windows Latin-1 table (a
// character outside it becomes the default character and is reported);
// UTF-8 is decoded here; every other code page goes through iconv, and a
// code page that has no iconv converter on this system is not valid.
#pragma once

#include "platform/TypesWindows.h"

typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef BOOL* LPBOOL;

#ifndef CP_ACP
#define CP_ACP 0
#endif
#ifndef CP_UTF7
#define CP_UTF7 65000
#endif
#ifndef CP_UTF8
#define CP_UTF8 65001
#endif

// 1252.
UINT GetACP();

// Whether conversions to and from the code page can be made here (CP_ACP,
// 1252, UTF-8 and the code pages that iconv knows).
BOOL IsValidCodePage(UINT page);

// Multibyte text of the code page to UTF-16. longueur -1: up to and with
// the NUL. Without a target (or capacite 0) only counts. Returns the count of
// units written (or needed); 0 on failure: an invalid code page, a target
// too small, or bytes iconv cannot decode (for 1252 and UTF-8 every byte
// gives a character: an invalid UTF-8 sequence becomes U+FFFD).
int MultiByteToWideChar(UINT page, DWORD options, LPCSTR source, int longueur, LPWSTR cible, int capacite);

// UTF-16 to multibyte text of the code page. A character without a form in
// the code page becomes defaut (or '?') and sets *defautUtilise (for 1252
// and the code pages of iconv; UTF-8 and UTF-7 represent everything, and
// take neither defaut nor the flag, as on Windows). Same counting, target
// and failure rules as MultiByteToWideChar.
int WideCharToMultiByte(UINT page, DWORD options, LPCWSTR source, int longueur, LPSTR cible, int capacite,
                        LPCSTR defaut, LPBOOL defautUtilise);

namespace plateforme {
// The iconv name that stands for a Windows code page, or nullptr.
const char* NomIconvDePage(UINT page);
}  // namespace plateforme
