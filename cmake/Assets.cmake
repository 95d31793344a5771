# How assets/ becomes the data folder beside the programs. See docs/engine.md.

set(VELMORA_ASSETS ${PROJECT_SOURCE_DIR}/assets)

# Keeps a folder of assets/ out of the data folder.
function(velmora_skip_assets folder)
    set_property(GLOBAL APPEND PROPERTY VELMORA_ASSET_ARGUMENTS --skip ${folder})
endfunction()

# velmora_generate_assets(<tool> FROM <folder> [INTO <folder>] [ARGS <argument>...] [DEPENDS <file>...])
#
# Runs `<tool> assets/<FROM> <output> <ARGS>` whenever the tool or anything in that folder changes. What it writes is then
# treated as if it lay in assets/<INTO> (FROM by default; "." for the top), and the folder itself is left out.
function(velmora_generate_assets tool)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM;INTO" "ARGS;DEPENDS")
    if(NOT arg_INTO)
        set(arg_INTO ${arg_FROM})
    endif()
    string(MAKE_C_IDENTIFIER ${arg_FROM} name)
    set(output ${PROJECT_BINARY_DIR}/generated/${name})

    # The list is rewritten only when it changes, which is how a deleted recipe is noticed.
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${VELMORA_ASSETS}/${arg_FROM}/*)
    file(CONFIGURE OUTPUT ${output}.inputs CONTENT "${inputs}" @ONLY)
    add_custom_command(
        OUTPUT ${output}.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${output} ${output}.stamp
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output}/${arg_INTO}
        COMMAND ${tool} ${VELMORA_ASSETS}/${arg_FROM} ${output}/${arg_INTO} ${arg_ARGS}
        COMMAND ${CMAKE_COMMAND} -E touch ${output}.stamp
        DEPENDS ${tool} ${inputs} ${output}.inputs ${arg_DEPENDS}
        COMMENT "Generating from assets/${arg_FROM}")
    add_custom_target(${name}_assets DEPENDS ${output}.stamp)

    velmora_skip_assets(${arg_FROM})
    set_property(GLOBAL APPEND PROPERTY VELMORA_ASSET_ARGUMENTS --generated ${output})
    set_property(GLOBAL APPEND PROPERTY VELMORA_ASSET_GENERATORS ${name}_assets)
endfunction()

# The targets `data` and `check_data`. Call it once, after every generator has been declared.
function(velmora_data_targets)
    get_property(arguments GLOBAL PROPERTY VELMORA_ASSET_ARGUMENTS)
    get_property(generators GLOBAL PROPERTY VELMORA_ASSET_GENERATORS)

    # Always run: the tool finds out what has changed, and touches the stamp only when something has.
    add_custom_target(data ALL
        COMMAND build_assets ${VELMORA_ASSETS} ${PROJECT_BINARY_DIR} ${arguments}
        BYPRODUCTS ${PROJECT_BINARY_DIR}/data.stamp
        COMMENT "Updating the data folder")
    add_dependencies(data build_assets ${generators})

    # The check reads the game's code too, for what adds a component or opens a screen.
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
    add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/data.checked
        COMMAND check_assets ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/src
        COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/data.checked
        DEPENDS check_assets ${PROJECT_BINARY_DIR}/data.stamp ${sources}
        COMMENT "Checking scenes, templates and data assets")
    add_custom_target(check_data ALL DEPENDS ${PROJECT_BINARY_DIR}/data.checked)
    add_dependencies(check_data data)

    if(TARGET velmora)
        add_dependencies(velmora data)
        install(TARGETS velmora)
    endif()
    install(DIRECTORY ${PROJECT_BINARY_DIR}/data/ DESTINATION share/velmora)
    velmora_desktop_entry()
endfunction()

# The desktop's entry and icon for an installed game, from assets/desktop. The icon is drawn as the other art is, and the
# entry names the program by its place under the prefix that the installation is given.
function(velmora_desktop_entry)
    set(source ${VELMORA_ASSETS}/desktop)
    set(output ${PROJECT_BINARY_DIR}/desktop)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    add_custom_command(
        OUTPUT ${output}/velmora.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output}
        COMMAND ${RSVG_CONVERT} --width 256 --height 256 --output ${output}/velmora.png ${source}/velmora.svg
        DEPENDS ${source}/velmora.svg
        COMMENT "Drawing the desktop icon")
    add_custom_target(desktop_icon ALL DEPENDS ${output}/velmora.png)

    install(FILES ${output}/velmora.png DESTINATION share/icons/hicolor/256x256/apps)
    install(FILES ${source}/velmora.svg DESTINATION share/icons/hicolor/scalable/apps)
    install(CODE "
        set(VELMORA_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/bin/velmora\")
        configure_file(\"${source}/velmora.desktop\" \"${output}/velmora.desktop\" @ONLY)
        file(INSTALL \"${output}/velmora.desktop\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")")
endfunction()
