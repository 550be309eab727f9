# giflib, the GIF encoder of the animated turn (picture/animated_gif.h). On
# Linux it is Debian's library; the Windows build compiles Debian's source
# of the same version, which tools/deps fetches and unpacks, so that both
# systems write a turn's GIF to the same bytes.
if(WIN32)
  set(CRYSTAL_GIFLIB_SOURCE "${PROJECT_SOURCE_DIR}/.cache/deps/giflib"
      CACHE PATH "giflib's source, as tools/deps unpacks Debian's")
  if(NOT EXISTS "${CRYSTAL_GIFLIB_SOURCE}/egif_lib.c")
    message(FATAL_ERROR "no giflib source in ${CRYSTAL_GIFLIB_SOURCE}: run tools/deps")
  endif()
  enable_language(C)
  # The encoder, and the decoder for the tests; the quantizer and the tools
  # stay out. A program links only the parts it calls.
  set(crystal_giflib_sources dgif_lib.c egif_lib.c gif_err.c gif_hash.c gifalloc.c openbsd-reallocarray.c)
  list(TRANSFORM crystal_giflib_sources PREPEND "${CRYSTAL_GIFLIB_SOURCE}/")
  add_library(crystal_giflib STATIC ${crystal_giflib_sources})
  set_target_properties(crystal_giflib PROPERTIES UNITY_BUILD OFF)
  # giflib's own build warns with -Wall only, and its code is not ours to
  # mend: what -Wextra adds to that is not asked of it.
  target_compile_options(crystal_giflib PRIVATE -Wno-sign-compare -Wno-unused-parameter)
  target_include_directories(crystal_giflib SYSTEM PUBLIC "${CRYSTAL_GIFLIB_SOURCE}")
  add_library(GIF::GIF ALIAS crystal_giflib)
else()
  find_package(GIF 5.2 REQUIRED GLOBAL)
endif()
