# Every third-party library of the project, found once and exposed as imported targets (scripts/install-deps
# installs them). Areas link the targets they need; nothing else calls find_package.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(V4L2 REQUIRED IMPORTED_TARGET libv4l2)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)

# Standalone asio and cpp-httplib are header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(vantor_asio INTERFACE)
target_include_directories(vantor_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(vantor_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(vantor_asio INTERFACE Threads::Threads)

# Debian splits cpp-httplib into a header and a compiled library; its pkg-config file carries both.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(vantor_httplib INTERFACE)
target_link_libraries(vantor_httplib INTERFACE PkgConfig::CPPHTTPLIB Threads::Threads)

if(VANTOR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(VANTOR_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
