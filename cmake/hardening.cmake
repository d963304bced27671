# The hardening an installed program gets, the same that dpkg-buildflags gives a Debian
# package build with hardening=+all: a stack protector, format strings checked, glibc's
# checked functions, a position-independent executable, and relocations read-only and bound
# at start. Included by the top CMakeLists.txt before any target is made.
#
# Left out of the sanitizer, fuzzing and WebAssembly builds: the sanitizers bring their own
# checks (and glibc's checked functions would hide calls from AddressSanitizer), and the
# WebAssembly linker knows none of these.
if(EMSCRIPTEN OR SANITIZE OR FUZZ)
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)  # -fPIE, and -pie for the executables
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-Wl,-z,relro -Wl,-z,now)
# glibc's checked functions need the optimiser, so not in a Debug build (-O0); in a None
# build the flags are the caller's, as in a package build, which brings its own.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
