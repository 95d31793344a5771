# How a folder becomes a library or a program.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# The sources below FOLDERS (relative to the calling file), except those below EXCEPT.
function(velmora_sources result)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCEPT" "FOLDERS")
    list(TRANSFORM arg_FOLDERS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${arg_EXCEPT}/")
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# velmora_library(<name> FOLDERS <folder>... [EXCEPT <folder>] [AS <flavour>] [USES <target>...])
#
# An object library: a static one would lose the files whose only job is to register their types. Whoever uses it gets
# its objects and those of everything that it uses. Without AS, it is optimised unless the build is a quick one.
function(velmora_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCEPT;AS" "FOLDERS;USES")
    velmora_sources(sources FOLDERS ${arg_FOLDERS} EXCEPT ${arg_EXCEPT})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_USES})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    if(NOT sources)
        return()
    endif()

    if(NOT arg_AS AND VELMORA_QUICK)
        set(arg_AS quick)
    elseif(NOT arg_AS)
        set(arg_AS optimised)
    endif()
    add_library(${name}_objects OBJECT ${sources})
    velmora_compile_as(${name}_objects ${arg_AS})
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS)
        set_property(TARGET ${name}_objects APPEND PROPERTY ${property} $<TARGET_PROPERTY:${name},INTERFACE_${property}>)
    endforeach()
    target_include_directories(${name}_objects SYSTEM PRIVATE
        $<FILTER:$<TARGET_PROPERTY:${name},INTERFACE_INCLUDE_DIRECTORIES>,INCLUDE,^/usr/>)
    target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
endfunction()

# velmora_program(<name> FOLDERS <folder>... [EXCEPT <folder>] [AS <flavour>] [USES <target>...])
#
# Optimised unless AS says otherwise. Defines no target when the folders hold no source.
function(velmora_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCEPT;AS" "FOLDERS;USES")
    velmora_sources(sources FOLDERS ${arg_FOLDERS} EXCEPT ${arg_EXCEPT})
    if(NOT sources)
        return()
    endif()
    if(NOT arg_AS)
        set(arg_AS optimised)
    endif()
    add_executable(${name} ${sources})
    velmora_compile_as(${name} ${arg_AS})
    target_link_libraries(${name} PRIVATE ${arg_USES})
endfunction()
