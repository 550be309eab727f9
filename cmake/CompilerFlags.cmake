# One set of flags for every target: the plotting core's results depend on
# x87 extended arithmetic, so nothing may contract or reassociate it.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
  message(FATAL_ERROR "crystal needs x86-64: its arithmetic is the x87 80-bit format")
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -ffp-contract=off -fno-fast-math)

# Off by default: another compiler version may warn where this one does not,
# and that must not stop a user's or a packager's build.
if(CRYSTAL_WERROR)
  add_compile_options(-Werror)
endif()

if(CRYSTAL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CRYSTAL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "the fuzz targets need Clang's libFuzzer: configure with CXX=clang++")
  endif()
  set(coverageIgnorelist ${PROJECT_SOURCE_DIR}/fuzz/coverage-ignorelist.txt)
  add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${coverageIgnorelist})
  # Neither the build tool nor the compiler cache takes the list for an input
  # of the objects: its digest on the command line rebuilds them when it
  # changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${coverageIgnorelist})
  file(SHA1 ${coverageIgnorelist} coverageIgnorelistDigest)
  add_compile_definitions(CRYSTAL_COVERAGE_IGNORELIST_SHA1=${coverageIgnorelistDigest})
endif()

if(WIN32)
  # windows.h without its rarely wanted parts (COM, the shell, the common
  # dialogs, sockets): each Windows source includes the headers of those it uses.
  add_compile_definitions(WIN32_LEAN_AND_MEAN)
  # Each section of a program at a page boundary in the file as in memory, so
  # that a loader maps the sections instead of reading the file into place:
  # Wine reads a program of the linker's usual 512-byte file alignment, which
  # held crystal.exe's start back by some 10 ms.
  add_link_options(-Wl,--file-alignment=4096)
endif()
