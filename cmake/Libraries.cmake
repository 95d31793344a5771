# The system's libraries, from the packages in packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS json)
find_package(GTest REQUIRED CONFIG)
find_package(benchmark REQUIRED CONFIG)

pkg_check_modules(CoreLibraries REQUIRED IMPORTED_TARGET libcrypto zlib icu-uc)
pkg_check_modules(EngineLibraries REQUIRED IMPORTED_TARGET
    sdl2 glesv2 egl freetype2 harfbuzz imgui libpng stb sndfile theoradec theoraenc libcurl libssl libzip pugixml)
find_library(TinyGltf tinygltf REQUIRED)

set(CORE_LIBRARIES PkgConfig::CoreLibraries Boost::json)
set(ENGINE_LIBRARIES PkgConfig::EngineLibraries ${TinyGltf})
