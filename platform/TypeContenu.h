// The content-type recogniser of the URL moniker library: names the type of
// a buffer from its first bytes. Known here: the PNG, JPEG, GIF and TIFF
// signatures, an HTML text ("<!DOCTYPE html" or "<html", in any case, after
// leading blanks) and any other text starting with "<" after leading blanks
// (an XML document). Anything else gets no answer.
#pragma once

#include "platform/PagesCode.h"
#include "platform/Telechargement.h"

// On S_OK *type receives a new NUL-terminated UTF-16 text, to be released
// by CoTaskMemFree. E_FAIL when nothing is recognised (or no buffer);
// E_INVALIDARG without type. The address, proposed type and flags are kept
// for form.
HRESULT FindMimeFromData(void* contexte, LPCWSTR adresse, const void* tampon, DWORD taille, LPCWSTR propose,
                         DWORD options, LPWSTR* type, DWORD reserve);

void CoTaskMemFree(void* bloc);

#ifndef E_INVALIDARG
#define E_INVALIDARG static_cast<HRESULT>(0x80070057L)
#endif
