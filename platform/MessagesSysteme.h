// The system's error texts (FormatMessageA with FORMAT_MESSAGE_FROM_SYSTEM):
// an error number of the C library gives its text; the result of the last
// failed download (URLDownloadToFileA) gives libcurl's text of that failure,
// with the HTTP status when the server answered with an error. Other
// numbers have no text here.
#pragma once

#include "platform/TypesWindows.h"

#include <cstdarg>

#ifndef FORMAT_MESSAGE_ALLOCATE_BUFFER
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#endif
#ifndef LANG_NEUTRAL
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) ((static_cast<DWORD>(s) << 10) | static_cast<DWORD>(p))
#endif

// The text of the message in tampon (at most taille bytes, NUL included),
// or, with FORMAT_MESSAGE_ALLOCATE_BUFFER, in a block stored at
// *(char**)tampon to be released by LocalFree. Returns the text's length
// without the NUL, 0 when there is no text (or it does not fit).
DWORD FormatMessageA(DWORD options, const void* source, DWORD message, DWORD langue, LPSTR tampon, DWORD taille,
                     va_list* arguments);

void* LocalFree(void* bloc);

DWORD GetLastError();
