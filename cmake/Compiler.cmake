# Flags, the compiler cache and the precompiled headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Velmora is built with clang: configure with one of the presets")
endif()

# The rules must give the same result on every device and on the service: integers wrap and floats are never fused.
set(VELMORA_FLAGS
    -std=c++20 -fwrapv -ffp-contract=off -pthread -fPIE -gline-tables-only -D_GLIBCXX_ASSERTIONS
    -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_link_options(-fuse-ld=mold -pthread)

if(VELMORA_SANITIZERS)
    list(APPEND VELMORA_FLAGS -fsanitize=${VELMORA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELMORA_SANITIZERS})
endif()
if(VELMORA_FUZZ)
    list(APPEND VELMORA_FLAGS -fsanitize=fuzzer-no-link)
endif()
add_compile_options(${VELMORA_FLAGS})

# With paths made relative to the checkout, one cache serves every clone and work tree.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=15G CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Precompiles system headers. CMake's own support records the checkout's path in the result, which would defeat the
# cache; read from standard input, the same headers give the same bytes wherever the checkout is.
function(velmora_precompile flavour optimisation)
    set(pch ${PROJECT_BINARY_DIR}/${flavour}.pch)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/cmake/ OUTPUT_VARIABLE headers)
    add_custom_command(
        OUTPUT ${pch}
        COMMAND cat ${headers} | ${CMAKE_CXX_COMPILER} ${VELMORA_FLAGS} ${optimisation} -x c++-header -
                -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${pch}.d -MT ${pch} -o ${pch}
        DEPENDS ${headers}
        DEPFILE ${pch}.d
        WORKING_DIRECTORY /
        COMMENT "Precompiling the ${flavour} headers")
    add_custom_target(${flavour}_pch DEPENDS ${pch})
    set_target_properties(${flavour}_pch PROPERTIES FILE ${pch} OPTIMISATION ${optimisation})
endfunction()

if(VELMORA_SANITIZERS)
    velmora_precompile(optimised -O1 StandardHeaders.h)
else()
    velmora_precompile(optimised -O2 StandardHeaders.h)
endif()
velmora_precompile(quick -O0 StandardHeaders.h)
velmora_precompile(testing -O0 StandardHeaders.h TestHeaders.h)

# Compiles a target as `optimised`, `quick` or `testing`.
function(velmora_compile_as target flavour)
    get_target_property(pch ${flavour}_pch FILE)
    get_target_property(optimisation ${flavour}_pch OPTIMISATION)
    get_target_property(sources ${target} SOURCES)
    target_compile_options(${target} PRIVATE ${optimisation} "SHELL:-include-pch ${pch}")
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${pch})
    add_dependencies(${target} ${flavour}_pch)
endfunction()
