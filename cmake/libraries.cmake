# The outside libraries the floors link, one target each: qrv_lib_<name>.
#
# A build that links the module into each program (every build but the sanitizer build's shared
# module) takes the permissively licensed libraries from their static archives (QRV_STATIC_LIBRARIES):
# each shared object a program loads is mapped, relocated and initialised at every start, and the
# loader's page faults were most of the time a short run (a report printed in a process of its own)
# spent before main. GnuTLS and what it stands on (LGPL; qpdf's cryptography) stay shared.
# Cairo is taken under its MPL 1.1 licence. The C++ runtime is linked in too once no shared C++
# library is left (static-libstdc++).
#
# qrv_library(<name> <imported target> [ARCHIVES <archive>...]): qrv_lib_<name> is the imported
# target, or in a static build its include folders and compile options with the archives named
# (qrv_archive below), which bring what they stand on.

include(CheckLinkerFlag)
option(QRV_STATIC_LIBRARIES "Link the permissively licensed outside libraries from their static archives"
       ${QRV_STATIC_LIBRARIES_DEFAULT})

# qrv_archive(<name> <file> [LINKS <archive name or library>...]): qrv_archive_<name>, the static
# archive <file> and, after it on the link line, what it stands on.
function(qrv_archive name file)
  cmake_parse_arguments(A "" "" "LINKS" ${ARGN})
  find_library(QRV_ARCHIVE_${name} NAMES ${file})
  if(NOT QRV_ARCHIVE_${name})
    message(FATAL_ERROR "${file} was not found: install its Debian -dev package (scripts/install-deps.sh), "
                        "or configure with -DQRV_STATIC_LIBRARIES=OFF to link the shared libraries.")
  endif()
  set(links "")
  foreach(l IN LISTS A_LINKS)
    if(TARGET qrv_archive_${l})
      list(APPEND links qrv_archive_${l})
    else()
      list(APPEND links ${l})
    endif()
  endforeach()
  add_library(qrv_archive_${name} STATIC IMPORTED GLOBAL)
  set_target_properties(qrv_archive_${name} PROPERTIES IMPORTED_LOCATION "${QRV_ARCHIVE_${name}}"
                                                       INTERFACE_LINK_LIBRARIES "${links}")
endfunction()

function(qrv_library name target)
  cmake_parse_arguments(L "" "" "ARCHIVES" ${ARGN})
  add_library(qrv_lib_${name} INTERFACE)
  if(NOT QRV_STATIC_LIBRARIES OR NOT L_ARCHIVES)
    target_link_libraries(qrv_lib_${name} INTERFACE ${target})
    return()
  endif()
  target_include_directories(qrv_lib_${name} SYSTEM INTERFACE
                             $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(qrv_lib_${name} INTERFACE $<TARGET_PROPERTY:${target},INTERFACE_COMPILE_OPTIONS>)
  foreach(a IN LISTS L_ARCHIVES)
    target_link_libraries(qrv_lib_${name} INTERFACE qrv_archive_${a})
  endforeach()
endfunction()

if(QRV_STATIC_LIBRARIES)
  pkg_check_modules(GNUTLS REQUIRED gnutls)  # qpdf's cryptography, shared
  qrv_archive(z libz.a)
  qrv_archive(brotlicommon libbrotlicommon.a)
  qrv_archive(brotlidec libbrotlidec.a LINKS brotlicommon)
  qrv_archive(png libpng16.a LINKS z m)
  qrv_archive(freetype libfreetype.a LINKS png brotlidec z)
  qrv_archive(expat libexpat.a LINKS m)
  qrv_archive(fontconfig libfontconfig.a LINKS freetype expat Threads::Threads)
  qrv_archive(pixman libpixman-1.a LINKS m Threads::Threads)
  qrv_archive(Xau libXau.a)
  qrv_archive(Xdmcp libXdmcp.a)
  qrv_archive(xcb libxcb.a LINKS Xau Xdmcp)
  qrv_archive(xcb_shm libxcb-shm.a LINKS xcb)
  qrv_archive(xcb_render libxcb-render.a LINKS xcb)
  qrv_archive(X11 libX11.a LINKS xcb Threads::Threads ${CMAKE_DL_LIBS})
  qrv_archive(Xext libXext.a LINKS X11)
  qrv_archive(Xrender libXrender.a LINKS X11)
  qrv_archive(cairo libcairo.a
              LINKS pixman fontconfig freetype png xcb_shm xcb_render Xrender Xext X11 xcb z m Threads::Threads)
  qrv_archive(sqlite libsqlite3.a LINKS z m Threads::Threads ${CMAKE_DL_LIBS})
  qrv_archive(crypto libcrypto.a LINKS Threads::Threads ${CMAKE_DL_LIBS})
  qrv_archive(ssl libssl.a LINKS crypto)
  qrv_archive(hunspell libhunspell-1.7.a)
  qrv_archive(jpeg libjpeg.a)
  qrv_archive(qpdf libqpdf.a LINKS jpeg z ${GNUTLS_LINK_LIBRARIES})
  add_link_options(-static-libstdc++ -static-libgcc)
  # What a program does not use is not loaded; lazy binding (the default) leaves each remaining shared
  # function's look-up to its first call, so -fno-plt (every look-up at the start) is not used.
  add_link_options(-Wl,-O1 -Wl,--as-needed)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" QRV_LINKER_PACKS_RELOCATIONS)
  if(QRV_LINKER_PACKS_RELOCATIONS)
    add_link_options(-Wl,-z,pack-relative-relocs)
  endif()
endif()

qrv_library(sqlite SQLite::SQLite3 ARCHIVES sqlite)
qrv_library(ssl OpenSSL::SSL ARCHIVES ssl)
qrv_library(crypto OpenSSL::Crypto ARCHIVES crypto)
qrv_library(cairo PkgConfig::CAIRO ARCHIVES cairo)
qrv_library(cairo_ft PkgConfig::CAIRO_FT ARCHIVES cairo freetype)
qrv_library(hunspell PkgConfig::HUNSPELL ARCHIVES hunspell)
qrv_library(qpdf PkgConfig::QPDF ARCHIVES qpdf)
qrv_library(zlib ZLIB::ZLIB ARCHIVES z)
