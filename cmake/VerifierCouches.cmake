# Checks every #include "folder/..." of the program's folders against the
# floors of cmake/Couches.cmake. Run at configuration and as a test:
#   cmake -DSOURCE=<source tree> -P cmake/VerifierCouches.cmake
cmake_policy(VERSION 3.25)
if(NOT SOURCE)
  set(SOURCE ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Couches.cmake)

set(_vt_fautes "")
foreach(_vt_dossier IN LISTS VANTREL_FOLDERS)
  file(GLOB_RECURSE _vt_fichiers ${SOURCE}/${_vt_dossier}/*.cpp ${SOURCE}/${_vt_dossier}/*.h)
  foreach(_vt_fichier IN LISTS _vt_fichiers)
    file(STRINGS ${_vt_fichier} _vt_lignes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(_vt_ligne IN LISTS _vt_lignes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" _vt_inclus "${_vt_ligne}")
      if(_vt_inclus IN_LIST VANTREL_FOLDERS AND NOT _vt_inclus IN_LIST VT_ACCESSIBLES_${_vt_dossier})
        file(RELATIVE_PATH _vt_relatif ${SOURCE} ${_vt_fichier})
        string(STRIP "${_vt_ligne}" _vt_ligne)
        list(APPEND _vt_fautes "${_vt_relatif}: ${_vt_ligne}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_vt_fautes)
  list(JOIN _vt_fautes "\n  " _vt_texte)
  message(FATAL_ERROR "Includes of a floor that the folder may not use "
          "(cmake/Couches.cmake holds the floors):\n  ${_vt_texte}")
endif()
