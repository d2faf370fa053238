# Options shared by every target of the program: the program's texts are
# 8-bit Windows Latin-1, so every literal is stored as CP1252 bytes.
function(vt_options_programme cible)
  target_compile_options(${cible} PRIVATE -fexec-charset=CP1252 -Wall -Wextra
    -Wno-unused-parameter -Wno-missing-field-initializers)
  # GCC 12 reports impossible overlaps in inlined std::string concatenation at
  # -O2 (GCC bug 105329, fixed in GCC 13): the warning says nothing about our
  # code there, so it is silenced for that compiler only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${cible} PRIVATE -Wno-restrict)
  endif()
  target_include_directories(${cible} PRIVATE ${PROJECT_SOURCE_DIR})
  # GCC leaves float-cast-overflow out of "undefined": a double from a file
  # converted to an int out of range must fail the suite like any other
  # undefined behaviour.
  if(VANTREL_SANITIZE)
    target_compile_options(${cible} PRIVATE
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
    target_link_options(${cible} PRIVATE
      -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Couches.cmake)

# vt_library(nom [LIBS cible...])
# One static library per folder, made of every .cpp below it (main.cpp
# excepted), linked to the libraries of the folders it uses
# (cmake/Couches.cmake) and to the outside libraries given.
function(vt_library nom)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  if(NOT nom IN_LIST VANTREL_FOLDERS)
    message(FATAL_ERROR "${nom}/ has no floor in cmake/Couches.cmake")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/vide.cpp)
  endif()
  add_library(vt_${nom} STATIC ${sources})
  vt_options_programme(vt_${nom})
  target_include_directories(vt_${nom} PUBLIC ${PROJECT_SOURCE_DIR})
  # resources/ holds the tables the platform reads: it is linked under the
  # platform rather than above it (it calls nothing of the platform).
  set(utilises ${VT_UTILISE_${nom}})
  if(nom STREQUAL "resources")
    set(utilises "")
  elseif(nom STREQUAL "platform")
    set(utilises resources)
  endif()
  list(TRANSFORM utilises PREPEND vt_)
  target_link_libraries(vt_${nom} PUBLIC ${utilises} ${A_LIBS})
endfunction()

# The program and the tools link the top floor, which brings every other.
function(vt_lier_programme cible)
  target_link_libraries(${cible} PRIVATE vt_shell)
endfunction()

# vt_tests(dossier): one GoogleTest executable per folder, from tests/<dossier>/*.cpp.
# Tests whose name contains "Interop" call outside tools and carry the label interop.
function(vt_tests dossier)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dossier}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe tests_${dossier})
  add_executable(${exe} ${sources})
  vt_options_programme(${exe})
  # The tests of a folder link that folder's library and the floors below it.
  target_link_libraries(${exe} PRIVATE vt_${dossier} vt_test_commun GTest::gtest GTest::gmock)
  # One CTest entry per executable (the Qt start-up is paid once); the
  # interoperability tests form a second entry with the label interop.
  add_test(NAME ${exe} COMMAND ${exe} --gtest_filter=-*Interop*)
  add_test(NAME ${exe}.interop COMMAND ${exe} --gtest_filter=*Interop*)
  set_tests_properties(${exe} PROPERTIES LABELS ${dossier} TIMEOUT 1800)
  set_tests_properties(${exe}.interop PROPERTIES LABELS interop TIMEOUT 1800)
endfunction()
